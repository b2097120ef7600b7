#pragma once
// A hidden window with a GL ES context, an engine and a renderer, for tests that look at
// pixels. Tests using it skip themselves when there is no display to open a window on.
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshDrawable.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenOverlay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace holdout::testing {

struct Pixel {
    int r, g, b;
};

inline Pixel pixelAt(const Texture2D& image, int x, int yFromTop) {
    const size_t i = (static_cast<size_t>(yFromTop) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

inline int brightness(Pixel p) { return p.r + p.g + p.b; }

// A small picture for a test: its texels row by row from the top, filtered or read texel by texel.
inline std::shared_ptr<Texture2D> smallPicture(int width, int height, std::vector<uint8_t> texels, bool filtered = true,
                                               TexelFormat format = TexelFormat::Rgba8) {
    auto t = std::make_shared<Texture2D>();
    t->width = width;
    t->height = height;
    t->format = format;
    t->rgba = std::move(texels);
    t->linearFilter = filtered;
    return t;
}

class DisplayScene : public ::testing::Test {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run to check what is drawn";
        const WindowOptions options = WindowOptions::offscreen(kWidth, kHeight);
        if (!window.open(options)) GTEST_SKIP() << "cannot open a GL ES 3.0 window: " << window.error();
        engine = std::make_unique<Engine>();
        // In the order registerPlatformServices (platform/services) makes them.
        engine->registerService<ScreenOverlay>();
        settings = &engine->registerService<Atmosphere>();
        renderer = &engine->registerService<Renderer>();
        ASSERT_TRUE(renderer->attach({[this] { return window.drawableSize(); }, [this] { window.present(); }}))
            << renderer->error();
    }

    void TearDown() override {
        if (renderer) renderer->detach();
        engine.reset();
        window.close();
    }

    // A camera at `position` looking at `target`.
    Camera& addCamera(const vec3& position, const vec3& target, const std::string& name = "Camera") {
        SceneObject& o = engine->createObject(name);
        o.transform().setPosition(position);
        o.transform().lookAt(target);
        return o.addComponent<Camera>();
    }

    MeshDrawable& addMesh(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                          const vec3& position) {
        SceneObject& o = engine->createObject(name);
        o.transform().setPosition(position);
        return o.addComponent<MeshDrawable>(std::move(mesh), std::move(material));
    }

    Light& addLight(LightType type, const vec3& position, const vec3& direction, Color color, float intensity) {
        SceneObject& o = engine->createObject("Light");
        o.transform().setPosition(position);
        o.transform().setRotation(quatLookRotation(direction, std::abs(direction.y) > 0.99f ? axis::forward : axis::up));
        Light& l = o.addComponent<Light>();
        l.type = type;
        l.color = color;
        l.intensity = intensity;
        return l;
    }

    // Runs a frame through the whole loop (scene pass, overlay, present) and reads it back.
    Texture2D frame() {
        engine->frame(1.f / 60.f);
        Texture2D image = renderer->captureFrame();
        EXPECT_EQ(image.width, kWidth);
        EXPECT_EQ(image.height, kHeight);
        return image;
    }

    // Keeps a copy for a person to look at when HOLDOUT_SCREENSHOT_DIR is set.
    void keep(const std::string& name) {
        if (const char* dir = std::getenv("HOLDOUT_SCREENSHOT_DIR")) {
            EXPECT_TRUE(renderer->saveScreenshot(std::string(dir) + "/" + name + ".png"));
        }
    }

    Window window;
    std::unique_ptr<Engine> engine;
    Renderer* renderer = nullptr;
    Atmosphere* settings = nullptr;
};

} // namespace holdout::testing
