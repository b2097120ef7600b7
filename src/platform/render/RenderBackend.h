#pragma once
// The GL ES 3.0 work behind Renderer (private to the renderer): gathering what the cameras see,
// the scene pass, the post pass and the overlay.
#include "platform/render/ClearTexels.h"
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
    RenderHoldings holdings() const;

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
        const GpuMesh* gpu = nullptr; // its buffers, once uploadFirst() has put them up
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
        GLint model, viewProj, normalMatrix, color, emission, texture, texScale, ambient, sunDir, sunColor,
            lightCount, lightPos, lightColor, lightDir, cameraPos, fog, fogSquared;
    };
    // What a surface variant works out per pixel (see shaders::kSurfaceFragment).
    enum SurfaceFeature : unsigned { kTextured = 1, kLit = 2, kPointLights = 4, kFog = 8, kAllFeatures = 15 };
    // One variant of the surface program, built when first asked for. It keeps the uniforms it was
    // last given, so a switch between variants sets again only what it missed.
    struct SurfaceVariant {
        GlProgram program;
        SurfaceUniforms u{};
        bool built = false, failed = false;
        uint64_t viewStamp = 0;             // the camera view whose uniforms it holds
        const Material* material = nullptr; // the material whose uniforms it holds
    };
    // The uniforms every surface draw of one camera shares.
    struct ViewUniforms {
        mat4 viewProj{1.f};
        vec3 cameraPos{0.f}, ambient{0.f}, sunDir{0.f, -1.f, 0.f}, sunColor{0.f};
        vec4 fog{0.f};
        bool fogSquared = false;
    };
    struct CameraView {
        mat4 viewProj;
        vec3 position;
        ViewVolume volume;
    };

    void gather(Engine& engine, Gathered& out) const;
    // Puts batches of still scenery in place of their members.
    void batchScenery(Gathered& frame);
    void uploadFirst(std::vector<DrawItem>& items);
    void buildSiblings(unsigned features);
    void drawCamera(const Camera& camera, const Gathered& frame, const Atmosphere& settings, glm::ivec2 size,
                    RenderStats& stats);
    // Clears for the camera; true when the sky is to be drawn behind what the camera draws.
    bool clearCamera(const Camera& camera, const Atmosphere& settings);
    void drawSky(const Material& sky, const CameraView& view);
    void setFrameUniforms(const CameraView& view, const Gathered& frame, const Atmosphere& settings);
    // Makes the variant for these features current, with this camera's uniforms; false when it
    // cannot be built.
    bool useSurface(unsigned features);
    bool buildSurface(unsigned features, std::string& error);
    // The GL state of a material and, for the current variant, its uniforms.
    void setMaterial(const Material& m);
    // The nearest lights whose reach touches the box, into lights_; returns how many.
    int gatherLights(const Bounds& bounds, const std::vector<FrameLight>& lights);
    void setLights(int count);
    void drawItem(const DrawItem& item, const std::vector<FrameLight>& lights, RenderStats& stats);
    void drawLines(const std::vector<LineDrawable*>& lines, const CameraView& view, uint32_t mask, RenderStats& stats);
    // The overlay's first quad when it covers the whole screen, upright: the composite (or the
    // stretch) blends it in as it writes each pixel, which saves a full-screen blend after.
    static const Quad2D* screenShade(const Draw2D& overlay, glm::ivec2 size);
    // Each returns true when it blended the shade in.
    bool postPass(GLuint target, glm::ivec2 size, const Quad2D* shade, RenderStats& stats);
    bool stretchScene(GLuint target, glm::ivec2 size, const Quad2D* shade);
    // Whether a shade's picture, as it lies over the screen, has texels at least this many pixels
    // wide and high, filtered: then it can be sampled that coarsely and look the same.
    static bool smoothAt(const Quad2D& shade, vec2 pixelsPerTexel);
    // A shade's picture and how it lies over the screen; a clear one when there is none.
    void setShade(GlProgram& program, const Quad2D* shade, glm::ivec2 size);
    // The overlay's quads but the first `skip`; returns the pixels they cover.
    long drawOverlay(const Draw2D& overlay, size_t skip, GLuint target, glm::ivec2 size);
    long drawQuads(const Quad2D* quadsBegin, const Quad2D* quadsEnd, GLuint target, glm::ivec2 size);
    // Blends a screen shade into the smaller scene image, where it lies over the same part of
    // the picture, before the stretch; returns the pixels it covers there.
    long shadeSceneImage(const Quad2D& shade, glm::ivec2 size);
    bool ensureTarget(RenderTarget& t, glm::ivec2 size, bool colorTexture, bool withDepth);
    // Frames without a program build before the compiler's state is let go.
    static constexpr int kCompilerIdleFrames = 20;
    // Lets the compiler's state go once no program was built for kCompilerIdleFrames frames.
    void releaseIdleCompiler();
    static void freeTarget(RenderTarget& t);

    GlProgram sky_, overlay_;
    GlProgram bright_;      // the blur across, reading only what is bright
    GlProgram screenLight_; // the blur down, writing the light over the graded scene
    // The glow's programs, built when a glow is first drawn; false when they cannot be.
    bool glowPrograms();
    bool buildGlow(std::string& error);
    bool glowFailed_ = false;
    // kLight: the glow, the vignette and a shade come in one picture the glow's passes made.
    enum CompositeFeature : unsigned { kLight = 1, kSameSize = 2, kShade = 4, kPlain = 8, kAllComposite = 15 };
    struct CompositeVariant {
        GlProgram program;
        bool built = false, failed = false;
    };
    // The variant of the composite for these features, built when first asked for; none when it
    // cannot be built.
    GlProgram* composite(unsigned features);
    bool buildComposite(unsigned features, std::string& error);
    std::array<CompositeVariant, kAllComposite + 1> composites_;
    std::array<SurfaceVariant, kAllFeatures + 1> surfaces_;
    SurfaceVariant* surface_ = nullptr; // the current variant
    std::string colorPrecision_;        // the #define line for the overlay and the post pass
    ViewUniforms view_;
    uint64_t viewStamp_ = 0;
    bool fogOn_ = false;
    struct LightUniforms {
        int count = 0;
        std::array<vec4, Renderer::kMaxLightsPerDraw> pos{}, color{}, dir{};
    } lights_;
    GpuCache cache_;
    GLuint emptyVao_ = 0;
    GLuint overlayVao_ = 0, overlayBuffer_ = 0;
    RenderTarget sceneImage_, bloomA_, bloomB_, capture_;
    uint64_t buildsSeen_ = 0;
    int framesSinceBuild_ = 0;
    bool compilerHeld_ = true;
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
    ClearTexels clearTexels_;
    std::vector<Quad2D> overlayParts_; // this frame's overlay, large quads split
    struct OverlayVertex {
        vec2 position;
        vec2 uv;
        Color color;
    };
    std::vector<OverlayVertex> overlayVertices_; // kept from frame to frame, like the parts
    std::vector<Vertex> lineVertices_;
    std::vector<uint32_t> lineIndices_;
};

} // namespace holdout
