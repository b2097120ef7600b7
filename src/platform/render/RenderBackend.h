#pragma once
// The GL ES 3.0 work behind Renderer (private to the renderer): gathering what the cameras see,
// the scene pass, the post pass and the overlay.
#include "platform/render/Draw2D.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneryBatches.h"
#include "platform/render/ViewVolume.h"

#include <GLES3/gl3.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace holdout {

class Engine;
class Camera;
class LineDrawable;
class MeshDrawable;
class ScreenEffects;
struct Material;
class Atmosphere;

class RenderBackend {
public:
    bool create(std::string& error);
    void release();

    // Every camera's view, into `target` (0 is the window) or, while a screen-effects layer
    // is active or the render scale is below 1, into the off-screen scene image that
    // finishFrame() composites or stretches.
    void drawScene(Engine& engine, GLuint target, glm::ivec2 size, const RenderOptions& options, RenderStats& stats);
    // The post pass or the stretch (when drawScene went off screen), then the overlay, into `target`.
    void finishFrame(const Draw2D& overlay, GLuint target, glm::ivec2 size, RenderStats& stats);
    // An off-screen framebuffer of this size for screenshots.
    GLuint captureTarget(glm::ivec2 size);
    Texture2D readPixels(GLuint target, glm::ivec2 size);

private:
    struct RenderTarget {
        GLuint fbo = 0, color = 0, depth = 0;
        glm::ivec2 size{0};
        bool colorIsTexture = false;
    };
    struct FrameLight {
        vec3 position;
        float range;
        vec3 color;
        bool spot;
        vec3 direction;
        float cosHalfAngle;
    };
    struct DrawItem {
        const MeshDrawable* renderer; // none for a batch of scenery
        const Material* material;
        Bounds bounds;
        float distance = 0.f;
        int layer = 0;
        const std::shared_ptr<const Mesh>* baked = nullptr; // a batch's mesh, already in world space
    };
    struct Sun {
        vec3 direction{0.f, -1.f, 0.f};
        vec3 color{0.f};
    };
    struct Gathered {
        std::vector<Camera*> cameras;
        std::vector<DrawItem> items;
        std::vector<LineDrawable*> lines;
        std::vector<FrameLight> lights;
        Sun sun;
        ScreenEffects* post = nullptr;
    };
    struct SurfaceUniforms {
        GLint model, viewProj, normalMatrix, color, emission, texture, texScale, lit, ambient, sunDir, sunColor,
            lightCount, lightPos, lightColor, lightDir, cameraPos, fog, fogSquared;
    };
    struct CameraView {
        mat4 viewProj;
        vec3 position;
        ViewVolume volume;
    };

    void gather(Engine& engine, Gathered& out) const;
    // Puts batches of still scenery in place of their members.
    void batchScenery(Gathered& frame);
    void drawCamera(const Camera& camera, const Gathered& frame, const Atmosphere& settings, glm::ivec2 size,
                    RenderStats& stats);
    // Clears for the camera; true when the sky is to be drawn behind what the camera draws.
    bool clearCamera(const Camera& camera, const Atmosphere& settings);
    void drawSky(const Material& sky, const CameraView& view);
    void setFrameUniforms(const CameraView& view, const Gathered& frame, const Atmosphere& settings);
    void setMaterial(const Material& m);
    void setLights(const Bounds& bounds, const std::vector<FrameLight>& lights);
    void drawItem(const DrawItem& item, RenderStats& stats);
    void drawLines(const std::vector<LineDrawable*>& lines, const CameraView& view, uint32_t mask, RenderStats& stats);
    void postPass(GLuint target, glm::ivec2 size, RenderStats& stats);
    void stretchScene(GLuint target, glm::ivec2 size);
    void drawOverlay(const Draw2D& overlay, GLuint target, glm::ivec2 size);
    bool ensureTarget(RenderTarget& t, glm::ivec2 size, bool colorTexture, bool withDepth);
    static void freeTarget(RenderTarget& t);

    GlProgram surface_, sky_, overlay_, bright_, blur_, composite_;
    SurfaceUniforms u_{};
    GpuCache cache_;
    GLuint emptyVao_ = 0;
    GLuint overlayVao_ = 0, overlayBuffer_ = 0;
    RenderTarget sceneImage_, bloomA_, bloomB_, capture_;
    bool postPending_ = false;    // drawScene went off screen for the effects; finishFrame composites
    bool stretchPending_ = false; // drawScene went off screen at a smaller size; finishFrame stretches
    struct PostParams {
        float threshold, intensity, vignette, exposure, contrast, saturation;
        Color filter;
    } post_{};
    const Material* boundMaterial_ = nullptr;
    SceneryBatches scenery_;
    std::vector<SceneryBatches::Candidate> candidates_;
    std::vector<SceneryBatches::Batch> batches_; // this frame's, alive while it is drawn
    std::vector<bool> drawnAlone_;
    std::vector<Vertex> lineVertices_;
    std::vector<uint32_t> lineIndices_;
};

} // namespace holdout
