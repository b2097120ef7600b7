#pragma once
// The real town drawn into a hidden window under a (virtual) display, for the tests that look at
// what the player sees. Without a display they are skipped. The frames are kept as PNG files in
// HOLDOUT_SCREENSHOT_DIR, or else in a folder of the system's temporary directory named in the
// test's output.
#include "RealTownFixture.h"

#include "platform/input/Window.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace holdout::test {

// Share of a region's pixels whose colour passes a test.
template <class Test>
float shareOf(const Texture2D& image, int x0, int y0, int x1, int y1, Test test) {
    long hits = 0, all = 0;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x, ++all) {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
            hits += test(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]);
        }
    return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.f;
}

// Share of a widget's drawn rectangle covered by light text.
inline float lightShare(const Texture2D& image, const Rect& r) {
    return shareOf(image, static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
                   static_cast<int>(r.y + r.height), [](int red, int green, int blue) {
                       return red > 200 && green > 200 && blue > 190;
                   });
}

class RealTownPictures : public RealTown {
protected:
    // Skips the test without a display; the frames go to HOLDOUT_SCREENSHOT_DIR or `folder`.
    void beginPictures(const char* folder, const char* what) {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run to see " << what;
        const char* keep = std::getenv("HOLDOUT_SCREENSHOT_DIR");
        shots = keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path() / folder;
        std::filesystem::create_directories(shots);
        std::printf("screenshots in %s\n", shots.string().c_str());
    }
    void TearDown() override {
        closeWindow();
        RealTown::TearDown();
    }

    // A hidden window of this size, and the next launch's engine drawing into it.
    bool openWindow(int width, int height) {
        closeWindow();
        if (!window.open(WindowOptions::offscreen(width, height))) return false;
        screen = window.drawableSize();
        onEngine = [this](Engine& e) {
            renderer = &e.service<Renderer>();
            EXPECT_TRUE(renderer->attach({[this] { return window.drawableSize(); }, [this] { window.present(); }}))
                << renderer->error();
        };
        return true;
    }
    // The last frame drawn, kept as `file` among the screenshots.
    Texture2D keepFrame(const std::string& file) {
        Texture2D image = renderer->captureFrame();
        EXPECT_TRUE(writePng((shots / file).string(), image));
        return image;
    }

    Window window;
    Renderer* renderer = nullptr;
    std::filesystem::path shots;

private:
    void closeWindow() {
        if (renderer) renderer->detach();
        renderer = nullptr;
        engine.reset();
        window.close();
    }
};

} // namespace holdout::test
