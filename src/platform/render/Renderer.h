#pragma once
// Draws the frame with OpenGL ES 3.0: the cameras' views of the scene in the render hook, then
// the post pass (when a screen-effects layer is active) and the screen overlay after the GUI
// pass, then asks the window to present. Without an attached context (headless runs) it makes
// no GL call at all and draws nothing.
#include "platform/core/Math.h"
#include "platform/core/Service.h"
#include "platform/render/Draw2D.h"

#include <functional>
#include <memory>
#include <string>

namespace holdout {

class RenderBackend;

// What the renderer needs from the window, without knowing it.
struct RenderSurface {
    std::function<vec2()> drawableSize; // pixels, asked every frame
    std::function<void()> present;      // shows the finished frame
};

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    long triangles = 0;
    bool postProcessed = false;
    long scenePixels = 0; // the size of the image the cameras draw into
    long postPixels = 0;  // pixels written by the screen effects' passes (or the stretch of a smaller image)
    long overlayPixels = 0; // the overlay's quads, each counted over its area on the screen
    int overlayDraws = 0;   // one per run of quads that share a texture
};

// What the renderer keeps in the GL driver, for memory reports: its programs, and the bytes of
// its textures, mesh buffers and off-screen images as the driver holds them (uncompressed; the
// window's own buffers are the window system's).
struct RenderHoldings {
    int programs = 0;
    int textures = 0;
    long long textureBytes = 0;
    int meshes = 0; // vertex and index buffer pairs
    long long meshBytes = 0;
    int targets = 0; // off-screen framebuffers
    long long targetBytes = 0;
    // The shader compiler keeps what it needs to build programs (its built-in functions, some
    // megabytes in a software driver); the renderer lets it go once no program was built for a
    // while, and it comes back with the next build.
    bool compilerHeld = false;
};

// How much drawing a frame costs, for slower devices.
struct RenderOptions {
    // The cameras draw into an image this fraction of the window's size (0.25 to 1), which is
    // then stretched over the window; the overlay is always drawn at full size.
    float renderScale = 1.f;
    // Screen effects (glow, colour grading, vignette) when the scene has them; off, the scene
    // is shown as drawn.
    bool screenEffects = true;
};

class Renderer : public Service {
public:
    // Point and spot lights that light one draw: the nearest ones that reach it.
    static constexpr int kMaxLightsPerDraw = 8;

    explicit Renderer(Engine& engine);
    ~Renderer() override;

    // Call with the window's GL ES 3.0 context current. Returns false (see error()) when the
    // shaders cannot be built; the renderer then stays detached.
    bool attach(RenderSurface surface);
    // Frees the GL objects; call while the context is still current, before closing the window.
    void detach();
    bool attached() const;
    const std::string& error() const { return error_; }

    void render() override;
    void endFrame() override;

    // The last frame as an image (first row at the top): the scene as it stands and the
    // frame's overlay are drawn again off screen at the drawable size. Empty when detached.
    Texture2D captureFrame();
    // captureFrame() written as a PNG file; false when detached or the file cannot be written.
    bool saveScreenshot(const std::string& path);

    const RenderStats& stats() const { return stats_; }
    // Empty when detached.
    RenderHoldings holdings() const;
    const RenderOptions& options() const { return options_; }
    // Takes effect from the next frame; the scale is kept within 0.25 and 1.
    void setOptions(const RenderOptions& options);

private:
    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    RenderSurface surface_;
    RenderStats stats_;
    RenderOptions options_;
    std::string error_;
};

// Writes an image (first row at the top) as PNG; false when the file cannot be written.
bool writePng(const std::string& path, const Texture2D& image);

} // namespace holdout
