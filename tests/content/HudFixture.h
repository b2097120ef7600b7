#pragma once
// The town's HUD alone in a scene over a plain backdrop, on a headless engine with a screen of a
// chosen size; a finger that presses and lets go on a widget's centre through input and the
// event system; what a branch of widgets draws (its ink).
#include "content/TownHud.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Visual.h"
#include "platform/ui/WidgetRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace holdout::test {

inline constexpr float kHudFrame = 1.f / 60.f;
inline constexpr int kHudScene = 0;

struct HudScreen {
    int width, height;
    const char* name;
};

// Pixels, origin top left.
struct InkBox {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    bool empty() const { return right < left; }
    float width() const { return right - left; }
    float height() const { return bottom - top; }
    void add(const Rect& r) {
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.x + r.width);
        bottom = std::max(bottom, r.y + r.height);
    }
    bool inside(const InkBox& outer, float margin = -1.f) const {
        return left >= outer.left + margin && top >= outer.top + margin && right <= outer.right - margin &&
               bottom <= outer.bottom - margin;
    }
    // By more than a pixel: boxes that merely touch are apart.
    bool overlaps(const InkBox& o) const {
        return left + 1.f < o.right && o.left + 1.f < right && top + 1.f < o.bottom && o.top + 1.f < bottom;
    }
};

inline std::ostream& operator<<(std::ostream& out, const InkBox& b) {
    return out << "[" << b.left << ", " << b.top << " .. " << b.right << ", " << b.bottom << "]";
}

class HudFixture : public ::testing::Test {
protected:
    void SetUp() override { log = std::make_unique<LogCapture>(); }
    void TearDown() override {
        engine.reset();
        for (const LogCapture::Line& line : log->lines())
            if (line.level == LogLevel::Warning) ADD_FAILURE() << "warning: " << line.text;
    }

    // A new engine with a screen of this size and the HUD scene loaded; its set-ups run in the
    // first frame. `extra` runs in the scene's build, after the HUD is made.
    void open(vec2 screen = {1280.f, 720.f}, std::function<void(Engine&, TownHud&)> extra = {}) {
        engine.reset();
        engine = std::make_unique<Engine>();
        registerPlatformServices(*engine);
        input = &engine->service<Input>();
        input->setScreenSize(screen);
        input->setSafeArea(safeArea);
        input->setDisplayDpi(displayDpi);
        engine->scenes().registerScene(kHudScene, {"HUD", [this, extra](Engine& e) {
                                                       SceneObject& camera = e.createObject("Camera");
                                                       auto& cam = camera.addComponent<Camera>();
                                                       cam.clearFlags = ClearFlags::SolidColor;
                                                       cam.backgroundColor = Color::rgba8(118, 124, 112);
                                                       hud = buildTownHud(e);
                                                       if (extra) extra(e, hud);
                                                   }});
        engine->scenes().loadScene(kHudScene);
        frames(1);
    }
    void open(const HudScreen& s) { open(vec2{static_cast<float>(s.width), static_cast<float>(s.height)}); }

    void frames(int n) { engine->runFrames(n, kHudFrame); }

    // What the next open() tells Input about the screen's notch and density (0: none reported).
    ScreenInsets safeArea{};
    float displayDpi = 0.f;

    static vec2 centreOf(const SceneObject& widget) {
        const Rect r = widget.getComponent<WidgetRect>()->screenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }

    // Whether a press at the widget's centre lands on it (or on one of its children).
    ::testing::AssertionResult reachable(const SceneObject& widget) const {
        if (!widget.activeInTree()) return ::testing::AssertionFailure() << widget.name() << " is not shown";
        const Visual* hit = engine->service<UiSystem>().raycast(centreOf(widget));
        for (const SceneObject* o = hit ? &hit->object() : nullptr; o; o = o->parent())
            if (o == &widget) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << widget.name() << " is covered by " << (hit ? hit->object().name() : "nothing");
    }

    // A finger down on the widget's centre for `held` frames, then up.
    ::testing::AssertionResult tap(const SceneObject& widget, int held = 1) {
        if (auto r = reachable(widget); !r) return r;
        const vec2 p = centreOf(widget);
        input->touchDown(0, p);
        frames(held);
        input->touchUp(0, p);
        frames(1);
        return ::testing::AssertionSuccess();
    }

    static bool within(const SceneObject& o, const SceneObject& root) {
        for (const SceneObject* p = &o; p; p = p->parent())
            if (p == &root) return true;
        return false;
    }

    // What an object and its shown children draw this frame.
    InkBox ink(const SceneObject& root) const {
        InkBox box;
        FontLibrary& fonts = engine->service<FontLibrary>();
        engine->service<UiSystem>().forEachGraphic([&](const UiSystem::Visit& v) {
            if (!within(v.graphic.object(), root)) return;
            Draw2D out;
            v.graphic.draw({out, v.graphic.rectTransform()->drawRect(), v.groupAlpha, v.scale, fonts});
            for (const Quad2D& q : out.quads())
                if (q.color.a > 0.f) box.add(q.screen);
        });
        return box;
    }
    // The rectangle presses land on (pixels, origin top left).
    static InkBox pressArea(const SceneObject& o) {
        InkBox box;
        box.add(o.getComponent<WidgetRect>()->drawRect());
        return box;
    }
    InkBox screenBox() const {
        const vec2 s = input->screenSize();
        return {0.f, 0.f, s.x, s.y};
    }

    std::unique_ptr<LogCapture> log;
    std::unique_ptr<Engine> engine;
    Input* input = nullptr;
    TownHud hud;
};

// Sample texts of the longest kind each widget shows in play (for layout and screenshots).
inline void fillSampleHud(TownHud& h) {
    h.darahplayer->setText("100");
    h.daysurvive->setText("DAY : 100");
    h.medkit->setText("6");
    h.mainweapon->setText("30");
    h.sisamainweapon->setText("240");
    h.peluru->setText("12");
    h.notifikasi->getComponent<Text>()->setText("You need an access to start 'Light the Street' quest.");
    h.timerquest->getComponent<Text>()->setText("2:10");
}

// Everything a day can show together, with sample texts: take (or, in its place, interact), the
// scope button, both bars, the notice and the quest timer, a weapon's icon with its marker.
inline void showEverything(TownHud& h, bool interactInsteadOfTake) {
    fillSampleHud(h);
    (interactInsteadOfTake ? h.tblinteract : h.tblsupply)->setActive(true);
    for (SceneObject* o : {h.tombolsnipe, h.castloot, h.castmedkit, h.notifikasi, h.timerquest, h.iconsniper, h.chomain})
        o->setActive(true);
}

inline void fillSampleResults(TownHud& h) {
    h.daysurvive->setText("Days Survived: 100");
    h.point->setText("Point: 123456");
    h.boxlooted->setText("Box(es) looted: 5/5 (50 points)");
    h.pointkillzombie->setText("Zombie(s) killed today: 128 (128 point)");
    h.statusmakanan->setText("Foods & Drinks: None (-10 Health)");
    h.statusmakanan->color = Color::rgba8(182, 87, 87);
}

inline void fillSampleGameOver(TownHud& h) { h.result->setText("Survived 100 Days \nZombies killed 1057"); }

} // namespace holdout::test
