/*
 * Draws a frame with OpenGL in two steps, which must come in this order. drawScene() gathers the
 * live components, merges scenery into batches, and draws the scene camera by camera, either
 * straight into the target or into an image of its own; finishFrame() then grades or stretches
 * that image onto the target and draws the 2D overlay on top. The two share the pending flags and
 * the copied effect settings. Shader variants are chosen by feature bits, built when first needed
 * and remembered when they fail. Cached pointers to the bound variant and material spare GL calls,
 * so code that changes GL state behind them has to clear them.
 */
#include "platform/render/RenderBackend.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineDrawable.h"
#include "platform/render/MeshDrawable.h"
#include "platform/render/ScreenEffects.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/ColorGrade.h"
#include "platform/render/Shaders.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace holdout {
namespace {

vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

// Rounds the two edges, not the width, so that viewports which share an edge meet without a gap or
// an overlap. On a target 101 pixels wide, halves at 0 and 0.5 give 0 to 51 and 51 to 101, so
// widths of 51 and 50. Edges outside 0..1 are clamped, and a negative size comes out as 0, which
// drawCamera() skips.
glm::ivec4 pixelViewport(const Rect& vp, glm::ivec2 size) {
    const auto at = [](float f, int extent) { return static_cast<int>(std::lround(std::clamp(f, 0.f, 1.f) * static_cast<float>(extent))); };
    const int x0 = at(vp.x, size.x), y0 = at(vp.y, size.y);
    const int x1 = at(vp.x + vp.width, size.x), y1 = at(vp.y + vp.height, size.y);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

} // namespace

// ---- set-up ---------------------------------------------------------------------------------

bool RenderBackend::create(std::string& error) {
    using namespace shaders;
    // Software rasterisers work in full floats: half floats there only add conversions. GPUs
    // (a phone's) do colour work faster at half precision.
    const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString gives null when it fails, and a string cannot be made from null; an empty name
    // counts as a GPU.
    const std::string name = rendererName ? rendererName : "";
    const bool software = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos;
    colorPrecision_ = software ? "#define COLOR_PRECISION highp\n" : "#define COLOR_PRECISION mediump\n";
    const auto build = [this, &error](GlProgram& p, const char* vertex, const char* fragment) {
        // withDefines() returns a string by value, so the text lives just until build() returns.
        return p.build(vertex, withDefines(fragment, colorPrecision_).c_str(), error);
    };
    // Every variant shares the full one's text: if it builds, the rest will.
    if (!buildSurface(kAllFeatures, error) || !sky_.build(kSkyVertex, kSkyFragment, error) ||
        !build(overlay_, kOverlayVertex, kOverlayFragment)) {
        release();
        return false;
    }
    // The glow's programs and the composite (with the features that take the most) are built here
    // to know they build, then let go: they are made again when first drawn, so a day without
    // screen effects keeps none of them.
    const bool postBuilds = buildGlow(error) && buildComposite(kLight, error) && buildComposite(kShade, error);
    bright_.release();
    screenLight_.release();
    // Resetting the entry clears its built flag as well, so composite() will build the variant
    // again instead of handing out a released program.
    for (unsigned features : {kLight, kShade}) {
        composites_[features].program.release();
        composites_[features] = {};
    }
    if (!postBuilds) {
        release();
        return false;
    }
    if (!cache_.create()) {
        error = "cannot create the default texture";
        release();
        return false;
    }
    // No attributes are ever set up on this vertex array. The full-screen passes bind it and draw
    // three vertices, whose places can come only from the vertex number in the shader.
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayBuffer_);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
    // The vertex array records this layout together with the buffer bound now: two floats of
    // position, two of uv and four of colour at locations 0, 1 and 2. Locations, OverlayVertex and
    // the overlay's vertex shader have to change together. drawQuads() later binds the array and
    // refills the same buffer.
    const auto stride = static_cast<GLsizei>(sizeof(OverlayVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(OverlayVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(OverlayVertex, color)));
    glBindVertexArray(0);
    // GL keeps an error until it is asked for, so this one check covers the calls above it.
    const GLenum problem = glGetError();
    if (problem != GL_NO_ERROR) {
        error = "GL error " + std::to_string(problem) + " while setting up";
        release();
        return false;
    }
    return true;
}

// Also the way out of a create() that stopped halfway, so names still at zero are passed over, and
// what is freed is set back to its empty state. The GL context has to be current.
void RenderBackend::release() {
    for (GlProgram* p : {&sky_, &overlay_, &bright_, &screenLight_}) p->release();
    for (CompositeVariant& v : composites_) {
        v.program.release();
        v = {};
    }
    for (SurfaceVariant& v : surfaces_) {
        v.program.release();
        v = {};
    }
    // It points at an entry of surfaces_ that has just been emptied; left as it was, useSurface()
    // could take that entry for the program in use.
    surface_ = nullptr;
    cache_.release();
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (overlayVao_) glDeleteVertexArrays(1, &overlayVao_);
    if (overlayBuffer_) glDeleteBuffers(1, &overlayBuffer_);
    emptyVao_ = overlayVao_ = overlayBuffer_ = 0;
    for (RenderTarget* t : {&sceneImage_, &bloomA_, &bloomB_, &capture_}) freeTarget(*t);
}

// The feature bits are the index into surfaces_ and also choose the defines. Point lights without
// kLit add no define. On failure the entry keeps failed set, so that useSurface() does not compile
// it again for each draw. On success the new program is left in use while surface_ is not updated;
// useSurface() puts that right.
bool RenderBackend::buildSurface(unsigned features, std::string& error) {
    SurfaceVariant& v = surfaces_[features];
    std::string defines;
    if (features & kTextured) defines += "#define TEXTURED\n";
    if (features & kLit) defines += "#define LIT\n";
    if ((features & kLit) && (features & kPointLights)) defines += "#define POINT_LIGHTS\n";
    if (features & kFog) defines += "#define FOG\n";
    v = {};
    if (!v.program.build(shaders::kSurfaceVertex, shaders::withDefines(shaders::kSurfaceFragment, defines).c_str(), error)) {
        v.failed = true;
        return false;
    }
    GlProgram& s = v.program;
    // The locations are filled in by position, so this list must keep the order of the fields in
    // SurfaceUniforms. A swapped pair would still compile if both are plain locations, and would
    // send values to the wrong uniform.
    v.u = {s.uniform("uModel"), s.uniform("uViewProj"), s.uniform("uNormalMatrix"), s.uniform("uColor"),
           s.uniform("uEmission"), s.uniform("uTexture"), s.uniform("uTexScale"), s.uniform("uAmbient"),
           s.uniform("uSunDir"), s.uniform("uSunColor"), s.uniform("uLightCount"), s.uniform("uLightPos"),
           s.uniform("uLightColor"), s.uniform("uLightDir"), s.uniform("uCameraPos"), s.uniform("uFog"),
           s.uniform("uFogSquared")};
    v.built = true;
    // glUniform calls act on the program in use, so it is made current first. The sampler's unit
    // is stored in the program, so setting it once is enough: setMaterial() binds the texture to
    // unit 0.
    s.use();
    glUniform1i(v.u.texture, 0);
    return true;
}

// The variants with the same fog as one just built, built with it. Waking the shader compiler
// costs several megabytes each time, and a variant first needed in the middle of a day (the
// first point light, the first see-through surface) put that on top of everything the day
// holds: the peak of a windowed day. A scene keeps its fog, so its first frame builds all it
// will draw, and the compiler is let go once.
void RenderBackend::buildSiblings(unsigned features) {
    // The loop stops short of kAllFeatures because create() has built that one already.
    for (unsigned other = 0; other < kAllFeatures; ++other) {
        if ((other & kPointLights) && !(other & kLit)) continue; // drawn by the variant without lights
        if ((other & kFog) != (features & kFog) || surfaces_[other].built || surfaces_[other].failed) continue;
        std::string problem;
        // A sibling that fails is only logged here. Its failed flag makes later draws that need it
        // be left out, while the others go on.
        if (!buildSurface(other, problem)) Log::warning("renderer: " + problem);
    }
}

// Makes the variant for these features current and brings its view values up to date. False means
// that it cannot be built, and the caller then skips the draw. After true, surface_ is valid,
// which setLights() and the code that sends the model matrix rely on.
bool RenderBackend::useSurface(unsigned features) {
    if (!(features & kLit)) features &= ~static_cast<unsigned>(kPointLights);
    SurfaceVariant& v = surfaces_[features];
    if (!v.built) {
        if (v.failed) return false;
        std::string problem;
        if (!buildSurface(features, problem)) {
            Log::warning("renderer: " + problem);
            return false;
        }
        buildSiblings(features);
    }
    // Building leaves some other program in use, perhaps a sibling's. That does no harm here: a
    // variant that was not built until now cannot be the one surface_ points to, so use() is
    // called for it.
    if (surface_ != &v) {
        v.program.use();
        surface_ = &v;
    }
    // Uniforms belong to a program, so each variant needs its own copy of the view's values. They
    // are sent the first time the variant is used after setFrameUniforms() has raised the stamp:
    // with the stamp at 7, a variant last marked 6 gets them once, and its later draws in that
    // view skip this block.
    if (v.viewStamp != viewStamp_) {
        v.viewStamp = viewStamp_;
        const SurfaceUniforms& u = v.u;
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(view_.viewProj));
        glUniform3fv(u.cameraPos, 1, glm::value_ptr(view_.cameraPos));
        glUniform3fv(u.ambient, 1, glm::value_ptr(view_.ambient));
        glUniform3fv(u.sunDir, 1, glm::value_ptr(view_.sunDir));
        glUniform3fv(u.sunColor, 1, glm::value_ptr(view_.sunColor));
        glUniform4fv(u.fog, 1, glm::value_ptr(view_.fog));
        glUniform1i(u.fogSquared, view_.fogSquared ? 1 : 0);
        // A material can have changed since the last view and still have the same address, so it
        // is forgotten here and setMaterial() sends its colours again.
        v.material = nullptr;
    }
    return true;
}

// ---- render targets -------------------------------------------------------------------------

void RenderBackend::freeTarget(RenderTarget& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) {
        // Textures and renderbuffers are numbered apart in GL, so the same number may name one of
        // each. The flag decides which of the two to delete.
        if (t.colorIsTexture) glDeleteTextures(1, &t.color);
        else glDeleteRenderbuffers(1, &t.color);
    }
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = {};
}

// Makes the target fit the size, keeping it when it already does. Only the size is compared, so a
// given target has to be asked for with the same colour kind and depth each time, as the callers
// do. A new target is left bound and a kept one is not, so callers bind the framebuffer they want
// afterwards. On failure the target is emptied and the next call tries again.
bool RenderBackend::ensureTarget(RenderTarget& t, glm::ivec2 size, bool colorTexture, bool withDepth) {
    if (t.fbo && t.size == size) return true;
    freeTarget(t);
    t.size = size;
    t.colorIsTexture = colorTexture;
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    if (colorTexture) {
        glGenTextures(1, &t.color);
        glBindTexture(GL_TEXTURE_2D, t.color);
        // The null pointer reserves storage without filling it, so a pass has to clear or cover
        // the image before anything reads it.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // These images have one level, while GL's default minifying filter expects mipmaps and
        // would leave the texture incomplete. Clamping at the edges keeps the blur from picking up
        // colour from the opposite side.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    } else {
        glGenRenderbuffers(1, &t.color);
        glBindRenderbuffer(GL_RENDERBUFFER, t.color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    }
    if (withDepth) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete) freeTarget(t);
    return complete;
}

// The backend keeps ownership: the name holds until a call with another size or release(). Failure
// gives 0, which is also GL's name for the default framebuffer, so a caller has to check for it
// before drawing.
GLuint RenderBackend::captureTarget(glm::ivec2 size) {
    return ensureTarget(capture_, size, false, true) ? capture_.fbo : 0;
}

Texture2D RenderBackend::readPixels(GLuint target, glm::ivec2 size) {
    Texture2D image;
    image.width = size.x;
    image.height = size.y;
    image.rgba.resize(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    // With an alignment of 1 the rows lie end to end, as the row arithmetic below expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL reads the bottom row first; images keep the top row first.
    const size_t row = static_cast<size_t>(size.x) * 4;
    // One spare row is enough to turn the picture over in place. With 5 rows, 0 changes with 4 and
    // 1 with 3, and the middle row stays where it is; the halved bound also keeps rows from being
    // swapped back.
    std::vector<uint8_t> swap(row);
    for (int y = 0; y < size.y / 2; ++y) {
        uint8_t* a = image.rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* b = image.rgba.data() + static_cast<size_t>(size.y - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return image;
}

// Adds the backend's own programs and targets to the counts that the cache reports. A target
// counts if it has a framebuffer, since freeTarget() zeroes that name. A scene image of 1280 by
// 720 with depth comes to 921600 pixels at 8 bytes, or 7372800; the glow's images have no depth
// and take 4 bytes a pixel.
RenderHoldings RenderBackend::holdings() const {
    RenderHoldings h = cache_.holdings();
    h.compilerHeld = compilerHeld_;
    for (const GlProgram* p : {&sky_, &overlay_, &bright_, &screenLight_}) h.programs += p->id() ? 1 : 0;
    for (const CompositeVariant& v : composites_) h.programs += v.built ? 1 : 0;
    for (const SurfaceVariant& v : surfaces_) h.programs += v.built ? 1 : 0;
    for (const RenderTarget* t : {&sceneImage_, &bloomA_, &bloomB_, &capture_}) {
        if (!t->fbo) continue;
        ++h.targets;
        // Four bytes a pixel for the colour (RGBA8) and for the depth (24 bits kept in 32).
        h.targetBytes += static_cast<long long>(t->size.x) * t->size.y * (t->depth ? 8 : 4);
    }
    return h;
}

// ---- gathering ------------------------------------------------------------------------------

void RenderBackend::gather(Engine& engine, Gathered& out) const {
    // Sorts the live components into the lists that one frame needs. The lists hold plain pointers
    // to components and materials, so they are good only while the scene stays unchanged, within
    // this drawScene() call.
    const Atmosphere& settings = engine.service<Atmosphere>();
    const Light* sun = settings.sun.get();
    // The sun named in the settings counts only while it is live and directional. Otherwise the
    // first directional light met below takes its place, and with none at all out.sun keeps its
    // default.
    if (sun && (!sun->isLive() || sun->type != LightType::Directional)) sun = nullptr;
    const Light* firstDirectional = nullptr;
    engine.forEachDrawnComponent([&](Component& c) { // live ones only
        if (auto* drawable = dynamic_cast<Drawable*>(&c)) {
            if (!drawable->isDrawn()) return;
            if (auto* mr = dynamic_cast<MeshDrawable*>(drawable))
                out.items.push_back({mr, mr->commonMaterial().get(), mr->bounds(), 0.f, mr->object().layer()});
            else if (auto* line = dynamic_cast<LineDrawable*>(drawable))
                out.lines.push_back(line);
        } else if (auto* light = dynamic_cast<Light*>(&c)) {
            if (light->type == LightType::Directional) {
                // Directional lights never enter the list of point lights; just one of them lights
                // the scene, as the sun.
                if (!firstDirectional) firstDirectional = light;
                return;
            }
            if (light->range <= 0.f || light->intensity <= 0.f) return;
            const Transform& t = light->transform();
            // The spot angle is the full opening, so the cone's edge lies at half of it: 60
            // degrees gives 30, whose cosine is about 0.866. The clamp keeps the half angle
            // between 0.5 and 89.5 degrees, so the cosine stays above zero. Point lights carry the
            // value too, but are marked as not being spots.
            const float half = glm::radians(std::clamp(light->spotAngle, 1.f, 179.f) * 0.5f);
            out.lights.push_back({t.position(), light->range, rgb(light->color) * light->intensity,
                                  light->type == LightType::Spot, t.forward(), std::cos(half)});
        } else if (auto* camera = dynamic_cast<Camera*>(&c)) {
            out.cameras.push_back(camera);
        } else if (auto* post = dynamic_cast<ScreenEffects*>(&c)) {
            if (!out.post) out.post = post;
        }
    });
    if (!sun) sun = firstDirectional;
    if (sun) out.sun = {sun->transform().forward(), rgb(sun->color) * sun->intensity};
    // Lower depths draw first and later cameras go over them. The stable sort keeps cameras of
    // equal depth in the order they were met, so their order does not flicker between frames that
    // gather them alike.
    std::stable_sort(out.cameras.begin(), out.cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

// Replaces the items that scenery_ has merged by one item for each batch, and keeps the rest as
// they were. Batch items have no renderer, so code that reads an item has to look at baked before
// it touches renderer.
void RenderBackend::batchScenery(Gathered& frame) {
    candidates_.clear();
    batches_.clear();
    std::vector<DrawItem> kept;
    kept.reserve(frame.items.size());
    // Not every item is a candidate, so this maps a candidate's index back to its item. If item 1
    // of four is see-through, the list is 0, 2, 3, and drawnAlone_[1] speaks of item 2.
    std::vector<size_t> candidateItem;
    for (size_t i = 0; i < frame.items.size(); ++i) {
        const DrawItem& item = frame.items[i];
        const Material& m = *item.material;
        // Opaque surfaces only; decals come and go and keep their own draws.
        if (m.blend != Blend::Opaque || m.shading == Shading::Sky || m.depthBias != 0.f) continue;
        candidates_.push_back({item.renderer, item.material, item.bounds, item.layer});
        candidateItem.push_back(i);
    }
    scenery_.update(candidates_, drawnAlone_, batches_, [this](const Mesh& m) { return cache_.holds(m); });
    // Starts as false throughout, so items that were never candidates (see-through ones, sky,
    // decals) are kept below.
    std::vector<bool> batched(frame.items.size(), false);
    for (size_t k = 0; k < candidateItem.size(); ++k) batched[candidateItem[k]] = !drawnAlone_[k];
    for (size_t i = 0; i < frame.items.size(); ++i)
        if (!batched[i]) kept.push_back(frame.items[i]);
    // The items point at meshes inside batches_, which therefore must not change until all cameras
    // have drawn.
    for (const SceneryBatches::Batch& b : batches_) kept.push_back({nullptr, b.material, b.bounds, 0.f, b.layer, &b.mesh});
    frame.items = std::move(kept);
}

// ---- the scene pass -------------------------------------------------------------------------

void RenderBackend::drawScene(Engine& engine, GLuint target, glm::ivec2 size, const RenderOptions& options,
                              RenderStats& stats) {
    stats = {};
    Gathered frame;
    gather(engine, frame);
    batchScenery(frame);
    if (!options.screenEffects) frame.post = nullptr;

    // The scale applies to each side: 1280 by 720 at 0.5 becomes 640 by 360, a quarter of the
    // pixels. It is held between 0.25 and 1, and a side never falls below one pixel, since a
    // target needs some size.
    const glm::ivec2 sceneSize =
        glm::max(glm::ivec2(glm::round(vec2(size) * std::clamp(options.renderScale, 0.25f, 1.f))), glm::ivec2(1));
    const bool offScreen = frame.post || sceneSize != size;
    // If the image cannot be made, the scene is drawn straight into the target at full size, and
    // both pending flags stay false, so finishFrame() adds only the overlay.
    const bool haveImage = offScreen && ensureTarget(sceneImage_, sceneSize, true, true);
    postPending_ = haveImage && frame.post;
    stretchPending_ = haveImage && !frame.post;
    if (postPending_) {
        // Copied because the gathered frame ends with this call, while finishFrame() needs the
        // settings afterwards.
        const ScreenEffects& p = *frame.post;
        post_ = {p.bloomThreshold, p.bloomIntensity, p.vignette, p.exposure, p.contrast, p.saturation, p.colorFilter};
    }
    stats.postProcessed = postPending_;
    const glm::ivec2 drawn = haveImage ? sceneSize : size;
    stats.scenePixels = static_cast<long>(drawn.x) * drawn.y;

    glBindFramebuffer(GL_FRAMEBUFFER, haveImage ? sceneImage_.fbo : target);
    glViewport(0, 0, drawn.x, drawn.y);
    // glClear obeys the scissor box and the depth mask, so both are reset first; a leftover box
    // would leave part of the old picture standing.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const Atmosphere& settings = engine.service<Atmosphere>();
    for (const Camera* camera : frame.cameras) drawCamera(*camera, frame, settings, drawn, stats);
    glDisable(GL_SCISSOR_TEST);
    // The clean-up waits for the last camera, because draw items point at baked meshes in batches_
    // and at GPU meshes in the cache.
    scenery_.discardUploaded([this](const Mesh& m) { return cache_.holds(m); });
    cache_.collectGarbage();
    releaseIdleCompiler();
}

// Runs once per drawScene() and lets the shader compiler go after a stretch of frames without a
// build. Programs built in finishFrame() are noticed one frame later. GL may compile again after
// the release; that raises the build count and starts the wait anew.
void RenderBackend::releaseIdleCompiler() {
    const uint64_t builds = GlProgram::buildCount();
    if (builds != buildsSeen_) {
        buildsSeen_ = builds;
        framesSinceBuild_ = 0;
        compilerHeld_ = true;
        return;
    }
    // The count is raised only while the compiler is held. If kCompilerIdleFrames were 3, the
    // first two quiet frames would return here and the third would release it.
    if (!compilerHeld_ || ++framesSinceBuild_ < kCompilerIdleFrames) return;
    glReleaseShaderCompiler();
    compilerHeld_ = false;
}

// Whatever a view draws goes to the GPU before its first draw. A buffer or image uploaded between
// draws costs the software rasteriser far more than the same upload ahead of them: on the town's
// first frame it held 14 MB more until the frame was done.
void RenderBackend::uploadFirst(std::vector<DrawItem>& items) {
    for (DrawItem& item : items) {
        // The pointer is used after more meshes have gone up, so the cache has to keep its entries
        // in place while others are added.
        item.gpu = &cache_.mesh(item.baked ? *item.baked : item.renderer->mesh);
        if (item.material->texture) cache_.prepare(item.material->texture);
    }
}

void RenderBackend::drawCamera(const Camera& camera, const Gathered& frame, const Atmosphere& settings,
                               glm::ivec2 size, RenderStats& stats) {
    const glm::ivec4 vp = pixelViewport(camera.viewport, size);
    // An empty viewport shows nothing, and its height would be a zero divisor in the aspect ratio
    // below.
    if (vp.z <= 0 || vp.w <= 0) return;
    ++stats.cameras;
    glViewport(vp.x, vp.y, vp.z, vp.w);
    // The viewport alone does not limit glClear. The scissor box does, so a camera that fills part
    // of the target clears only its own part.
    glScissor(vp.x, vp.y, vp.z, vp.w);
    glEnable(GL_SCISSOR_TEST);

    CameraView view;
    view.position = camera.transform().position();
    view.viewProj = camera.projectionMatrix(static_cast<float>(vp.z) / static_cast<float>(vp.w)) * camera.viewMatrix();
    view.volume = ViewVolume::fromViewProjection(view.viewProj);
    const bool sky = clearCamera(camera, settings);

    std::vector<DrawItem> opaque, blended;
    for (const DrawItem& item : frame.items) {
        // The mask has 32 bits, and & 31 keeps the shift within them: layer 33 is tested as layer
        // 1.
        if (!(camera.cullingMask & (1u << (item.layer & 31)))) continue;
        if (item.material->shading == Shading::Sky || !view.volume.meets(item.bounds)) continue;
        // A copy, because the distance depends on this camera and the gathered items are shared by
        // all of them.
        DrawItem d = item;
        d.distance = glm::length(item.bounds.center() - view.position);
        (item.material->blend == Blend::Opaque ? opaque : blended).push_back(d);
    }
    // Opaque from near to far, so the depth test turns hidden pixels away before they are shaded
    // (a material is set again only when it changes); blended from far to near.
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        // Equal distances fall back to the material's address. Its order means nothing in itself,
        // but puts draws of one material side by side, where setMaterial() has less to do.
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.material < b.material;
    });
    std::sort(blended.begin(), blended.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

    setFrameUniforms(view, frame, settings);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW); // our faces wind so that (b - a) x (c - a) points out, which is clockwise on screen
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Both lists go up here, not each before its own loop: the blended uploads would otherwise
    // fall between the opaque draws and the blended ones.
    uploadFirst(opaque);
    uploadFirst(blended);
    for (const DrawItem& item : opaque) drawItem(item, frame.lights, stats);
    // The sky fills only what the opaque surfaces left, at the far end of the depth range.
    if (sky) {
        drawSky(*settings.skybox, view);
        // drawSky() used another program and changed culling, blending and offset. Without
        // forgetting the variant and the material, the next item could skip the calls that set
        // them again.
        surface_ = nullptr;
        boundMaterial_ = nullptr;
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
    }
    glEnable(GL_BLEND);
    // See-through surfaces are still tested against the opaque depth, but write none themselves,
    // so one of them cannot hide another that is drawn after it.
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : blended) drawItem(item, frame.lights, stats);
    drawLines(frame.lines, view, camera.cullingMask, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Clears what the camera's flags ask for, within the scissor box set by drawCamera(), and returns
// true only when a sky is to be drawn. The colour is then left uncleared, since the sky covers
// each pixel that the opaque surfaces leave. A camera that wants a sky but has no sky material
// gets its background colour.
bool RenderBackend::clearCamera(const Camera& camera, const Atmosphere& settings) {
    glDepthMask(GL_TRUE);
    const Color bg = camera.backgroundColor;
    switch (camera.clearFlags) {
    case ClearFlags::Sky:
        if (settings.skybox && settings.skybox->shading == Shading::Sky) {
            glClear(GL_DEPTH_BUFFER_BIT);
            return true;
        }
        [[fallthrough]];
    case ClearFlags::SolidColor:
        glClearColor(bg.r, bg.g, bg.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return false;
    // Keeps the picture of the cameras before it, while a fresh depth lets this camera's surfaces
    // cover them however near those were.
    case ClearFlags::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); return false;
    case ClearFlags::Nothing: return false;
    }
    return false;
}

void RenderBackend::drawSky(const Material& sky, const CameraView& view) {
    sky_.use();
    // Leads from screen positions back to the world, which is how a full-screen triangle can learn
    // the direction behind each pixel.
    const mat4 inverse = glm::inverse(view.viewProj);
    glUniformMatrix4fv(sky_.uniform("uInverseViewProj"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(sky_.uniform("uCameraPos"), 1, glm::value_ptr(view.position));
    const vec3 top = rgb(sky.sky.top), horizon = rgb(sky.sky.horizon), bottom = rgb(sky.sky.bottom);
    glUniform3fv(sky_.uniform("uTop"), 1, glm::value_ptr(top));
    glUniform3fv(sky_.uniform("uHorizon"), 1, glm::value_ptr(horizon));
    glUniform3fv(sky_.uniform("uBottom"), 1, glm::value_ptr(bottom));
    glUniform1f(sky_.uniform("uExponent"), std::max(sky.sky.exponent, 0.01f));
    // At the far end of the depth range, behind everything drawn: it shows where nothing was.
    glEnable(GL_DEPTH_TEST);
    // The sky lies at the same depth as the cleared buffer, so a plain "less" test would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

// Only stores the view's values and raises the stamp; useSurface() sends them to each variant that
// the view really uses. It has to run before the first drawItem() of a camera, which also reads
// fogOn_ to pick a variant.
void RenderBackend::setFrameUniforms(const CameraView& view, const Gathered& frame, const Atmosphere& settings) {
    view_.viewProj = view.viewProj;
    view_.cameraPos = view.position;
    view_.ambient = rgb(settings.ambientLight);
    view_.sunDir = frame.sun.direction;
    view_.sunColor = frame.sun.color;
    fogOn_ = settings.fog && settings.fogDensity > 0.f;
    view_.fog = vec4(rgb(settings.fogColor), fogOn_ ? settings.fogDensity : 0.f);
    view_.fogSquared = settings.fogMode == FogMode::ExponentialSquared;
    ++viewStamp_;
    surface_ = nullptr; // another program may have been used since
    boundMaterial_ = nullptr;
}

// Works on two levels. Colours and texture scale are uniforms, remembered for each variant;
// texture, culling, offset and blending are shared GL state, remembered once in boundMaterial_. If
// one material is drawn with two variants in a row, the second gets its own uniforms, but the
// shared state is left alone.
void RenderBackend::setMaterial(const Material& m) {
    if (surface_ && surface_->material != &m) {
        surface_->material = &m;
        const SurfaceUniforms& u = surface_->u;
        const vec4 color{m.color.r * m.tint.r, m.color.g * m.tint.g, m.color.b * m.tint.b, m.color.a * m.tint.a};
        glUniform4fv(u.color, 1, glm::value_ptr(color));
        const vec3 emission = rgb(m.emission);
        glUniform3fv(u.emission, 1, glm::value_ptr(emission));
        glUniform2fv(u.texScale, 1, glm::value_ptr(m.textureScale));
    }
    if (boundMaterial_ == &m) return;
    boundMaterial_ = &m;
    if (m.texture) cache_.bindTexture(0, m.texture, true);
    if (m.doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    if (m.depthBias != 0.f) {
        // A negative offset draws the surface as if slightly nearer the viewer, so a decal wins
        // the depth test against the wall it lies on.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-m.depthBias, -m.depthBias);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    // Blending mixes colour only: the picture stays opaque (a screenshot, a see-through window).
    if (m.blend == Blend::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
}

// Fills lights_ with the lights that matter to one box, nearest first, and returns their number.
// It touches no GL state, because drawItem() needs the number to choose a variant before
// setLights() can send anything to it.
int RenderBackend::gatherLights(const Bounds& bounds, const std::vector<FrameLight>& lights) {
    // The nearest lights whose reach touches the drawn box.
    std::array<std::pair<float, int>, 64> near{};
    int found = 0;
    for (int i = 0; i < static_cast<int>(lights.size()); ++i) {
        const float d2 = bounds.sqrDistance(lights[static_cast<size_t>(i)].position);
        const float r = lights[static_cast<size_t>(i)].range;
        // Compared in squares to save a root: a light of range 5 that is 6 away from the box gives
        // 36 against 25 and is passed over.
        if (d2 > r * r) continue;
        if (found < static_cast<int>(near.size())) near[static_cast<size_t>(found++)] = {d2, i};
        else {
            // With all 64 places taken, a nearer light pushes out the farthest one kept, so the
            // nearest survive in whatever order the lights come.
            auto worst = std::max_element(near.begin(), near.end());
            if (d2 < worst->first) *worst = {d2, i};
        }
    }
    const int count = std::min(found, Renderer::kMaxLightsPerDraw);
    // Only the first places need sorting. Pairs compare by distance and then by index, so lights
    // at equal distance keep a fixed order.
    std::partial_sort(near.begin(), near.begin() + count, near.begin() + found);
    lights_.count = count;
    for (int k = 0; k < count; ++k) {
        const FrameLight& l = lights[static_cast<size_t>(near[static_cast<size_t>(k)].second)];
        // The fourth component carries a second value: the range with the position, 1 or 0 for a
        // spot with the colour, and the cosine of the half angle with the direction. The shader
        // has to unpack them in the same way.
        lights_.pos[static_cast<size_t>(k)] = vec4(l.position, l.range);
        lights_.color[static_cast<size_t>(k)] = vec4(l.color, l.spot ? 1.f : 0.f);
        lights_.dir[static_cast<size_t>(k)] = vec4(l.direction, l.cosHalfAngle);
    }
    return count;
}

// Needs useSurface() to have succeeded and gatherLights() to have run for the same item, since
// lights_ is overwritten by each lit item. Each array is sent in one call from its first element.
void RenderBackend::setLights(int count) {
    const SurfaceUniforms& u = surface_->u;
    glUniform1i(u.lightCount, count);
    if (count == 0) return;
    glUniform4fv(u.lightPos, count, glm::value_ptr(lights_.pos[0]));
    glUniform4fv(u.lightColor, count, glm::value_ptr(lights_.color[0]));
    glUniform4fv(u.lightDir, count, glm::value_ptr(lights_.dir[0]));
}

void RenderBackend::drawItem(const DrawItem& item, const std::vector<FrameLight>& lights, RenderStats& stats) {
    const Material& m = *item.material;
    const bool lit = m.shading == Shading::Lit;
    // Counted before the variant is chosen, so that a lit item which no light reaches gets the
    // cheaper variant without point lights.
    const int lightCount = lit ? gatherLights(item.bounds, lights) : 0;
    const unsigned features = (m.texture ? kTextured : 0u) | (lit ? kLit : 0u) | (lightCount > 0 ? kPointLights : 0u) |
                              (fogOn_ ? kFog : 0u);
    if (!useSurface(features)) return;
    setMaterial(m);
    if (lightCount > 0) setLights(lightCount);
    const SurfaceUniforms& u = surface_->u;
    static const mat4 identity(1.f);
    // Baked scenery takes the identity: it has no renderer to ask for a transform, and its mesh is
    // drawn where its vertices already lie.
    const mat4& model = item.baked ? identity : item.renderer->transform().localToWorld();
    // The inverse transpose keeps normals square to the surface under uneven scale. Scaled by 2
    // along x, a surface direction (1, -1, 0) becomes (2, -1, 0); the normal (1, 1, 0) becomes
    // (0.5, 1, 0), and their dot product is still 0.
    const glm::mat3 normalMatrix = item.baked ? glm::mat3(1.f) : glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    // drawCamera() has filled in gpu through uploadFirst(); the other branch covers an item that
    // did not go through it.
    const GpuMesh& gpu = item.gpu ? *item.gpu : cache_.mesh(item.baked ? *item.baked : item.renderer->mesh);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += gpu.indexCount / 3;
}

void RenderBackend::drawLines(const std::vector<LineDrawable*>& lines, const CameraView& view, uint32_t mask,
                              RenderStats& stats) {
    const mat4 identity(1.f);
    for (const LineDrawable* line : lines) {
        if (!(mask & (1u << (line->object().layer() & 31))) || !view.volume.meets(line->bounds())) continue;
        // The ribbon is built from the camera's position, so it is made anew for every view. The
        // two vectors are shared scratch space and hold one line at a time.
        line->buildRibbon(view.position, lineVertices_, lineIndices_);
        if (lineIndices_.empty()) continue;
        const Material& m = *line->commonMaterial();
        // Lines take no point lights.
        const unsigned features = (m.texture ? kTextured : 0u) | (m.shading == Shading::Lit ? kLit : 0u) | (fogOn_ ? kFog : 0u);
        if (!useSurface(features)) continue;
        setMaterial(m);
        glDisable(GL_CULL_FACE); // a ribbon has no outside
        // Set for each line, as drawCamera() enters with blending on and an opaque line before
        // this one may have turned it off. Depth writing stays off for both kinds.
        if (m.blend == Blend::Opaque) glDisable(GL_BLEND);
        else glEnable(GL_BLEND);
        boundMaterial_ = nullptr; // culling was changed behind the material's back
        glUniformMatrix4fv(surface_->u.model, 1, GL_FALSE, glm::value_ptr(identity));
        glUniformMatrix3fv(surface_->u.normalMatrix, 1, GL_FALSE, glm::value_ptr(glm::mat3(1.f)));
        const GpuMesh& gpu = cache_.stream(lineVertices_, lineIndices_);
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += gpu.indexCount / 3;
    }
    glBindVertexArray(0);
}

// ---- post pass and overlay --------------------------------------------------------------------

bool RenderBackend::buildComposite(unsigned features, std::string& error) {
    CompositeVariant& v = composites_[features & kAllComposite];
    // The defines start with the precision line chosen in create(), so create() has to set it
    // before the first build.
    std::string defines = colorPrecision_;
    if (features & kLight) defines += "#define LIGHT\n";
    if (features & kSameSize) defines += "#define SAME_SIZE\n";
    if (features & kShade) defines += "#define SHADE\n";
    if (features & kPlain) defines += "#define PLAIN\n";
    v.built = v.program.build(shaders::kFullscreenVertex, shaders::withDefines(shaders::kCompositeFragment, defines).c_str(), error);
    v.failed = !v.built;
    return v.built;
}

// Returns the program for these features, building it on first use, or null if it does not build.
// The failure is remembered, so it is logged and tried only once, and callers fall back to a pass
// without that variant.
GlProgram* RenderBackend::composite(unsigned features) {
    CompositeVariant& v = composites_[features & kAllComposite];
    if (!v.built && !v.failed) {
        std::string problem;
        if (!buildComposite(features, problem)) Log::warning("renderer: " + problem);
    }
    return v.built ? &v.program : nullptr;
}

// Looks for a quad that can be blended in while the scene is copied to the target. Only the first
// will do: it lies beneath the rest of the overlay, so drawing it early changes no order. It must
// cover the whole target unturned, and its positive size also keeps the divisions in setShade()
// off zero. The pointer leads into the overlay's own list.
const Quad2D* RenderBackend::screenShade(const Draw2D& overlay, glm::ivec2 size) {
    if (overlay.quads().empty()) return nullptr;
    const Quad2D& q = overlay.quads().front();
    const Rect& r = q.screen;
    const bool covers = r.width > 0.f && r.height > 0.f && r.x <= 0.f && r.y <= 0.f &&
                        r.x + r.width >= static_cast<float>(size.x) && r.y + r.height >= static_cast<float>(size.y);
    return covers && q.rotationDegrees == 0.f ? &q : nullptr;
}

void RenderBackend::setShade(GlProgram& program, const Quad2D* shade, glm::ivec2 size) {
    glUniform1i(program.uniform("uShade"), 2);
    if (!shade) {
        cache_.bindTexture(2, nullptr, false);
        // A uniform keeps its last value, so a strength of zero has to be sent to undo an earlier
        // frame's shade.
        glUniform4f(program.uniform("uShadeColor"), 0.f, 0.f, 0.f, 0.f);
        return;
    }
    // The composite's coordinates run 0..1 from the bottom left; the quad's from its top left.
    const Rect& r = shade->screen;
    const vec2 screen(size);
    // Finds the uv at the screen's bottom left and the change across the whole screen. For a
    // screen 1000 wide and a quad from -100 that is 1200 wide with uv 0 to 1, u starts at 100 /
    // 1200 = 0.083 and grows by 0.833, ending at 0.917. The y part is negative because one side
    // counts upwards and the other down.
    const vec2 from{shade->uv.x - r.x / r.width * shade->uv.width, shade->uv.y + (screen.y - r.y) / r.height * shade->uv.height};
    const vec2 across{screen.x / r.width * shade->uv.width, -screen.y / r.height * shade->uv.height};
    cache_.bindTexture(2, shade->texture, false);
    glUniform4f(program.uniform("uShadeColor"), shade->color.r, shade->color.g, shade->color.b, shade->color.a);
    glUniform2f(program.uniform("uShadeFrom"), from.x, from.y);
    glUniform2f(program.uniform("uShadeAcross"), across.x, across.y);
}

// Completes what drawScene() began, and needs the same target and size. With neither flag pending
// the scene is in the target already, and only the overlay is drawn. The flags are cleared
// afterwards, so a second call would not use the image again.
void RenderBackend::finishFrame(const Draw2D& overlay, GLuint target, glm::ivec2 size, RenderStats& stats) {
    const Quad2D* shade = postPending_ || stretchPending_ ? screenShade(overlay, size) : nullptr;
    bool folded = false; // the shade went in with the composite or the stretch
    if (postPending_) folded = postPass(target, size, shade, stats);
    else if (stretchPending_) {
        stats.postPixels = static_cast<long>(size.x) * size.y;
        // A shade that changes no faster across the screen than the scene image's pixels do (the
        // HUD's vignette) is blended in at the image's size, which leaves the stretch a plain
        // copy; it is in the image the stretch already waits for, so it costs no pass of its own.
        if (shade && smoothAt(*shade, vec2(size) / vec2(sceneImage_.size))) {
            // The shade has to be in the image before the stretch copies it. This goes through
            // drawQuads(), which also sets overlayDraws_; the drawOverlay() below sets it afresh,
            // so the statistics count the overlay alone.
            stats.postPixels += shadeSceneImage(*shade, size);
            stretchScene(target, size, nullptr);
            folded = true;
        } else {
            folded = stretchScene(target, size, shade);
        }
    }
    postPending_ = stretchPending_ = false;
    // A shade that is already in the picture is skipped, or it would darken the screen twice. If
    // folding it in failed, nothing is skipped and it is drawn as an ordinary quad.
    stats.overlayPixels = drawOverlay(overlay, folded ? 1 : 0, target, size);
    stats.overlayDraws = overlayDraws_;
}

// Copies the scene image over the whole target. True means that the shade went in too; false means
// a plain copy, either because no shade was given or because the combined program could not be
// built.
bool RenderBackend::stretchScene(GLuint target, glm::ivec2 size, const Quad2D* shade) {
    GlProgram* plain = shade ? composite(kPlain | kShade) : nullptr;
    if (!plain) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneImage_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        // A blit obeys the scissor box, so it has to be off for the copy to reach the whole
        // target.
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(0, 0, sceneImage_.size.x, sceneImage_.size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        return false;
    }
    // The stretch and the shade over it in one pass.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(emptyVao_);
    plain->use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneImage_.color);
    // A sampler object left on the unit would override the image's own filter and clamping.
    glBindSampler(0, 0);
    glUniform1i(plain->uniform("uScene"), 0);
    setShade(*plain, shade, size);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Setting the shade works on unit 2. Going back to unit 0 matters to code that binds a texture
    // without choosing a unit, such as ensureTarget().
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    return true;
}

bool RenderBackend::buildGlow(std::string& error) {
    using namespace shaders;
    // Both passes come from one blur shader and differ by a define. The second is not tried when
    // the first fails, so error tells of the first problem.
    return bright_.build(kFullscreenVertex, withDefines(kBlurFragment, colorPrecision_ + "#define BRIGHT\n").c_str(), error) &&
           screenLight_.build(kFullscreenVertex, withDefines(kBlurFragment, colorPrecision_ + "#define SCREEN_LIGHT\n").c_str(), error);
}

// Builds the two programs again after create() let them go. A failure is remembered and logged
// once, and the picture is then finished without a glow.
bool RenderBackend::glowPrograms() {
    if (bright_.id() && screenLight_.id()) return true;
    if (glowFailed_) return false;
    std::string problem;
    if (!buildGlow(problem)) {
        Log::warning("renderer: " + problem);
        glowFailed_ = true;
    }
    return !glowFailed_;
}

bool RenderBackend::smoothAt(const Quad2D& shade, vec2 pixelsPerTexel) {
    const Texture2D* t = shade.texture.get();
    if (!t) return true; // one colour
    if (!t->linearFilter || t->width <= 0 || t->height <= 0) return false;
    // How many screen pixels one texel of the shade covers. A picture 64 wide across 1280 pixels
    // gives 20; a scene image at half size has 2 screen pixels to each of its own, so the shade is
    // smooth enough for it. A uv width of 0.5 shows half the texels and doubles the figure; a
    // mirrored uv counts by its size.
    const vec2 onScreen(shade.screen.width / (float(t->width) * std::abs(shade.uv.width)),
                        shade.screen.height / (float(t->height) * std::abs(shade.uv.height)));
    return onScreen.x >= pixelsPerTexel.x && onScreen.y >= pixelsPerTexel.y;
}

bool RenderBackend::postPass(GLuint target, glm::ivec2 size, const Quad2D* shade, RenderStats& stats) {
    // The glow is worked out at a quarter of the scene image's size (so at a lower render scale
    // it costs less too); the composite writes the window's every pixel.
    const glm::ivec2 small = glm::max(sceneImage_.size / 4, glm::ivec2(1));
    // No glow asked for: no bright pass, no blur, and the composite reads the scene alone.
    const bool glow = post_.intensity > 0.f && glowPrograms() && ensureTarget(bloomA_, small, true, false) &&
                      ensureTarget(bloomB_, small, true, false);
    // The two small passes are counted with the full-screen one: at 1280 by 720 with a scene image
    // of the same size, 921600 plus twice 320 by 180, or 1036800.
    stats.postPixels = static_cast<long>(size.x) * size.y + (glow ? 2L * small.x * small.y : 0L);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(emptyVao_);
    for (GLuint unit : {0u, 1u}) glBindSampler(unit, 0);
    const ColorGrade grade = colorGrade(post_.exposure, post_.contrast, post_.saturation,
                                        vec3(post_.filter.r, post_.filter.g, post_.filter.b));

    if (glow) {
        // One separable blur at a quarter of the size, a soft, wide glow in two small passes:
        // across, reading what is bright straight from the scene, then down, which also grades
        // the glow and brings in a shade's strength, so that the composite reads one picture
        // for both.
        const vec2 texel = 1.f / vec2(small);
        // One texel of the small image is the step of the blur, along x in this pass and along y
        // in the next. Each pass covers its whole target, so neither image needs clearing.
        glViewport(0, 0, small.x, small.y);
        glBindFramebuffer(GL_FRAMEBUFFER, bloomB_.fbo);
        bright_.use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sceneImage_.color);
        glUniform1i(bright_.uniform("uSource"), 0);
        glUniform1f(bright_.uniform("uThreshold"), post_.threshold);
        glUniform2f(bright_.uniform("uStep"), texel.x, 0.f);
        glDrawArrays(GL_TRIANGLES, 0, 3);

        // A shade goes in with the glow only if it is one colour and changes no faster across
        // the screen than the glow's pixels do (the HUD's vignette); any other is left to the
        // overlay.
        if (shade && !(smoothAt(*shade, vec2(size) / vec2(small)) && cache_.isWhite(shade->texture))) shade = nullptr;
        screenLight_.use();
        glUniform1i(screenLight_.uniform("uSource"), 0);
        glBindFramebuffer(GL_FRAMEBUFFER, bloomA_.fbo);
        glBindTexture(GL_TEXTURE_2D, bloomB_.color);
        glUniform2f(screenLight_.uniform("uStep"), 0.f, texel.y);
        // Only the matrix is sent to this pass. The offset goes to the composite alone, so it is
        // not added once for the scene and again for the glow.
        glUniformMatrix3fv(screenLight_.uniform("uGrade"), 1, GL_FALSE, &grade.matrix[0][0]);
        glUniform1f(screenLight_.uniform("uBloomIntensity"), post_.intensity);
        // Comes after the blurred image is bound, since that call relies on unit 0 still being the
        // active one. The shade may have become null just above, and then its colour is sent as
        // zero.
        setShade(screenLight_, shade, size);
        glUniform1f(screenLight_.uniform("uShadeStrength"), shade ? shade->color.a : 0.f);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, size.x, size.y);
    const unsigned features = (glow ? kLight : 0u) | (sceneImage_.size == size ? kSameSize : 0u);
    // Without the glow, the composite reads a shade's picture itself.
    GlProgram* shaded = shade && !glow ? this->composite(features | kShade) : nullptr;
    // If the variant with the shade does not build, the plain one takes over, and the result below
    // tells finishFrame() to draw the shade with the overlay.
    GlProgram* program = shaded ? shaded : this->composite(features);
    if (!program) {
        glBindVertexArray(0);
        return false;
    }
    GlProgram& composite = *program;
    composite.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneImage_.color);
    glUniform1i(composite.uniform("uScene"), 0);
    glUniformMatrix3fv(composite.uniform("uGrade"), 1, GL_FALSE, &grade.matrix[0][0]);
    glUniform3fv(composite.uniform("uGradeOffset"), 1, &grade.offset.x);
    glUniform1f(composite.uniform("uVignette"), post_.vignette);
    if (glow) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, bloomA_.color);
        glUniform1i(composite.uniform("uLight"), 1);
        const vec3 rgb = shade ? glm::clamp(vec3(shade->color.r, shade->color.g, shade->color.b), 0.f, 1.f) : vec3(0.f);
        // Sent without a shade too, as black, because the program would otherwise keep the colour
        // of an earlier frame.
        glUniform3f(composite.uniform("uShadeRgb"), rgb.x, rgb.y, rgb.z);
    }
    if (shaded) setShade(composite, shade, size);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    // True only if the shade is in the picture: with a glow it went in through the light image,
    // without one through the shaded composite. A shade judged unfit for the glow was set to null
    // above and so gives false.
    return shade && (glow || shaded);
}

// Draws the shade into the scene image as an ordinary blended quad, scaled to the image's pixels:
// on a 1280 by 720 target with a 640 by 360 image, a quad 1280 wide becomes 640 wide. It leaves
// the image's framebuffer bound, and stretchScene() binds its own.
long RenderBackend::shadeSceneImage(const Quad2D& shade, glm::ivec2 size) {
    Quad2D scaled = shade;
    const vec2 scale = vec2(sceneImage_.size) / vec2(size);
    scaled.screen = {shade.screen.x * scale.x, shade.screen.y * scale.y, shade.screen.width * scale.x, shade.screen.height * scale.y};
    return drawQuads(&scaled, &scaled + 1, sceneImage_.fbo, sceneImage_.size);
}

long RenderBackend::drawOverlay(const Draw2D& overlay, size_t skip, GLuint target, glm::ivec2 size) {
    const std::vector<Quad2D>& all = overlay.quads();
    // The limit keeps the start within the list when there are fewer quads than are to be skipped.
    const Quad2D* first = all.data() + std::min(skip, all.size());
    return drawQuads(first, all.data() + all.size(), target, size);
}

// Draws a range of quads in pixel coordinates with y pointing down, and returns the pixels they
// cover. The quads pass through three steps that keep the picture: clear cells are cut away, the
// parts are grouped by texture, and each group becomes one draw. The work vectors are members, so
// their storage is reused from call to call.
long RenderBackend::drawQuads(const Quad2D* quadsBegin, const Quad2D* quadsEnd, GLuint target, glm::ivec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_SCISSOR_TEST);
    // Reset before the early return, so an empty overlay does not report the draws of the call
    // before.
    overlayDraws_ = 0;
    if (quadsBegin >= quadsEnd) return 0;
    // Large quads lose the cells their texture leaves clear.
    overlayParts_.clear();
    for (const Quad2D* q = quadsBegin; q != quadsEnd; ++q) clearTexels_.split(*q, overlayParts_);
    overlayDraws_ = static_cast<int>(quadBatches_.group(overlayParts_)); // fewer texture changes, the same picture
    const std::vector<Quad2D>& quads = overlayParts_;
    long pixels = 0; // over the screen, as drawn
    for (const Quad2D& q : quads) {
        // The length of the part on screen, also for a negative extent: 30 pixels from 1270 on a
        // screen of 1280 count as 10. Rotation is left out, so a turned quad counts by its box
        // before turning.
        const auto inside = [](float from, float extent, int limit) {
            const float a = std::clamp(std::min(from, from + extent), 0.f, static_cast<float>(limit));
            const float b = std::clamp(std::max(from, from + extent), 0.f, static_cast<float>(limit));
            return b - a;
        };
        pixels += static_cast<long>(inside(q.screen.x, q.screen.width, size.x) * inside(q.screen.y, q.screen.height, size.y));
    }

    std::vector<OverlayVertex>& vertices = overlayVertices_;
    vertices.clear();
    vertices.reserve(quads.size() * 6);
    for (const Quad2D& q : quads) {
        const vec2 centre{q.screen.x + q.screen.width * 0.5f, q.screen.y + q.screen.height * 0.5f};
        const vec2 half{q.screen.width * 0.5f, q.screen.height * 0.5f};
        // Clockwise on screen: with y pointing down the usual rotation turns that way.
        const float a = glm::radians(q.rotationDegrees);
        const float c = std::cos(a), s = std::sin(a);
        auto corner = [&](float sx, float sy, float u, float v) {
            // Turns a corner about the quad's centre. With half sizes 50 and 10 and a turn of 90
            // degrees, the top right corner (50, -10) moves to (10, 50), below the centre on the
            // right, which is clockwise on screen.
            const vec2 d{sx * half.x, sy * half.y};
            return OverlayVertex{centre + vec2(d.x * c - d.y * s, d.x * s + d.y * c),
                                 {q.uv.x + u * q.uv.width, q.uv.y + v * q.uv.height}, q.color};
        };
        const OverlayVertex tl = corner(-1, -1, 0, 0), tr = corner(1, -1, 1, 0), br = corner(1, 1, 1, 1), bl = corner(-1, 1, 0, 1);
        // Two triangles, six vertices for each quad; the draws below count on that six when they
        // turn quad indices into vertex numbers.
        vertices.insert(vertices.end(), {tl, tr, br, tl, br, bl});
    }

    // The images go up before the first draw, for the reason the scene's do (see uploadFirst).
    for (size_t i = 0; i < quads.size(); ++i)
        if (i == 0 || quads[i].texture != quads[i - 1].texture) cache_.prepare(quads[i].texture);

    overlay_.use();
    glUniform2f(overlay_.uniform("uScreen"), static_cast<float>(size.x), static_cast<float>(size.y));
    glUniform1i(overlay_.uniform("uTexture"), 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE); // the screen stays opaque
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
    // Replaces the buffer's storage as a whole, so the driver need not wait for earlier draws that
    // still read the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(OverlayVertex)), vertices.data(), GL_STREAM_DRAW);
    // One draw per run of quads with the same texture, in the order they were added.
    size_t first = 0;
    // Grouping has put quads of one texture side by side where it could. Textures A, A, B give two
    // draws: 12 vertices from 0, then 6 from 12.
    while (first < quads.size()) {
        size_t end = first + 1;
        while (end < quads.size() && quads[end].texture == quads[first].texture) ++end;
        cache_.bindTexture(0, quads[first].texture, false);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first * 6), static_cast<GLsizei>((end - first) * 6));
        first = end;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    return pixels;
}

} // namespace holdout
