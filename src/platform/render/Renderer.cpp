/*
 * Ties the engine's render and end-of-frame hooks to a backend that exists only while a window
 * surface is attached. Each frame takes two calls in order: the first has the backend draw the
 * cameras, the second has it add the overlay, and then the surface presents. Both steps fill the
 * same stats. A capture runs the same two steps into an off-screen target and presents nothing.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/ScreenOverlay.h"

#include <algorithm>
#include <cmath>

namespace holdout {
namespace {

glm::ivec2 pixels(vec2 size) { return {static_cast<int>(size.x), static_cast<int>(size.y)}; }

} // namespace

Renderer::Renderer(Engine& engine) : engine_(engine) {
    // The overlay clears itself at the start of a frame, so it is registered before the renderer.
    engine_.service<ScreenOverlay>();
}

// GL objects belong to the context; without detach() they go when the window closes it.
Renderer::~Renderer() = default;

bool Renderer::attach(RenderSurface surface) {
    // Whatever was attached goes first, so a failed attach leaves the renderer detached rather
    // than on its old surface.
    detach();
    error_.clear();
    auto backend = std::make_unique<RenderBackend>();
    if (!backend->create(error_)) {
        Log::warning("renderer: " + error_);
        return false;
    }
    // Stored only after create() succeeded, since a non-null backend is what attached() and the
    // frame calls test.
    backend_ = std::move(backend);
    surface_ = std::move(surface);
    return true;
}

void Renderer::detach() {
    if (backend_) backend_->release();
    backend_.reset();
    surface_ = {};
}

bool Renderer::attached() const { return backend_ != nullptr; }

RenderHoldings Renderer::holdings() const { return backend_ ? backend_->holdings() : RenderHoldings{}; }

void Renderer::setOptions(const RenderOptions& options) {
    options_ = options;
    // NaN would pass through the clamp, so anything not finite becomes 1; otherwise 0.1 becomes
    // 0.25 and 3 becomes 1.
    options_.renderScale = std::isfinite(options.renderScale) ? std::clamp(options.renderScale, 0.25f, 1.f) : 1.f;
}

void Renderer::render() {
    if (!backend_ || !surface_.drawableSize) return;
    const glm::ivec2 size = pixels(surface_.drawableSize());
    // Sizes are truncated to whole pixels, so a side of 0.8 counts as 0 and the frame is skipped.
    if (size.x <= 0 || size.y <= 0) return;
    backend_->drawScene(engine_, 0, size, options_, stats_);
}

void Renderer::endFrame() {
    if (!backend_ || !surface_.drawableSize) return;
    const glm::ivec2 size = pixels(surface_.drawableSize());
    if (size.x <= 0 || size.y <= 0) return;
    backend_->finishFrame(engine_.service<ScreenOverlay>().draw(), 0, size, stats_);
    if (surface_.present) surface_.present();
}

Texture2D Renderer::captureFrame() {
    if (!backend_ || !surface_.drawableSize) return {};
    const glm::ivec2 size = pixels(surface_.drawableSize());
    if (size.x <= 0 || size.y <= 0) return {};
    const GLuint target = backend_->captureTarget(size);
    if (!target) return {};
    // Local stats, so that a capture does not overwrite the figures of the last shown frame.
    RenderStats stats;
    backend_->drawScene(engine_, target, size, options_, stats);
    backend_->finishFrame(engine_.service<ScreenOverlay>().draw(), target, size, stats);
    Texture2D image = backend_->readPixels(target, size);
    // Leaves the window's framebuffer bound again after the off-screen work.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return image;
}

bool Renderer::saveScreenshot(const std::string& path) {
    const Texture2D image = captureFrame();
    if (image.width <= 0) {
        Log::warning("screenshot: nothing to capture without a window");
        return false;
    }
    if (!writePng(path, image)) {
        Log::warning("screenshot: cannot write " + path);
        return false;
    }
    return true;
}

} // namespace holdout
