// Mouse, keyboard and pad through SDL's own event queue (dummy video driver, a virtual pad):
// the mouse turns the view like a drag, keys walk and press the HUD's controls, the pad walks,
// looks and fires, and a pad pulled out mid-move stops the move.
#include "controls/ControlsFixture.h"
#include "input/SdlEvents.h"
#include "platform/input/SystemEvents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "town/TownFixture.h"

#include <string>
#include <vector>

using namespace holdout;
using namespace holdout::test;

namespace {

// Counts the clicks of the HUD buttons it is bound to.
struct ClickCounter : ComponentOf<ClickCounter> {
    std::vector<std::string> heard;
    bool receiveMessage(std::string_view name, const MessageArg&) override {
        heard.emplace_back(name);
        return true;
    }
    void declareOperations(OperationList& ops) const override {
        for (const char* n : {"reload", "NextWeapon", "main", "pistol"}) ops.add(n);
    }
};

class Devices : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        if (!sdl.start()) GTEST_SKIP() << "SDL cannot start its events here: " << sdl.error();
        events.startPads();
    }
    // Frames as the program runs them: the system's events first.
    void play(int n) {
        for (int i = 0; i < n; ++i) {
            events.pump(*input);
            frames(1);
        }
    }

    SdlEvents sdl;
    SystemEvents events;
};

TEST_F(Devices, TheHeldMouseTurnsTheViewAsADragOfAsManyPixelsWould) {
    open();
    play(1);
    ASSERT_TRUE(input->mouseCaptured()) << "held while playing";
    events.setRelativeMouse(true); // what the window does once it holds the mouse
    // Taking the mouse warps the pointer to the window's middle; that jump is no turn.
    const float yawAtCapture = yaw();
    const float pitchAtCapture = headPitch();
    sdl.mouseMotion({0.f, 0.f}, {0.f, 360.f});
    play(1);
    EXPECT_NEAR(yaw(), yawAtCapture, 1e-4f);
    EXPECT_NEAR(headPitch(), pitchAtCapture, 1e-4f);
    const float yaw0 = yaw();
    sdl.mouseMotion({0.f, 0.f}, {50.f, 0.f});
    play(3);
    EXPECT_NEAR(wrapAngle(yaw() - yaw0), 5.f, 1e-3f); // 50 pixels at 10 degrees per 100
    sdl.mouseMotion({0.f, 0.f}, {0.f, -30.f});         // the mouse pushed away: look up
    play(3);
    EXPECT_NEAR(headPitch(), -3.f, 1e-3f);

    // The left button fires while held.
    sdl.mouseButton(MouseButton::Left, true, {0.f, 0.f});
    play(1);
    EXPECT_TRUE(nilaiplayer.lagitembak);
    EXPECT_TRUE(nilaiplayer.suaratembak);
    sdl.mouseButton(MouseButton::Left, false, {0.f, 0.f});
    play(1);
    EXPECT_FALSE(nilaiplayer.lagitembak);
    EXPECT_FALSE(nilaiplayer.suaratembak);

    // Escape lets the mouse go: it no longer turns the view; a click takes it back, unfired.
    sdl.key(Key::Escape, true);
    sdl.key(Key::Escape, false);
    play(2);
    EXPECT_FALSE(input->mouseCaptured());
    const float yaw1 = yaw();
    sdl.mouseMotion({0.f, 0.f}, {80.f, 0.f});
    play(3);
    EXPECT_NEAR(yaw(), yaw1, 1e-4f);
    sdl.mouseButton(MouseButton::Left, true, {0.f, 0.f});
    play(1);
    EXPECT_TRUE(input->mouseCaptured());
    EXPECT_FALSE(nilaiplayer.lagitembak) << "the click that takes the mouse back is no shot";
    sdl.mouseButton(MouseButton::Left, false, {0.f, 0.f});
    play(1);
}

TEST_F(Devices, KeysWalkThroughTheStickAndPressTheHudsButtons) {
    open();
    sdl.key(Key::W, true);
    play(1);
    vec3 from = feet();
    play(50);
    EXPECT_NEAR(feet().z - from.z, 7.f, 0.15f);
    sdl.key(Key::W, false);
    sdl.key(Key::Left, true);
    play(1);
    from = feet();
    play(50);
    EXPECT_NEAR(feet().x - from.x, -7.f, 0.15f);
    sdl.key(Key::Left, false);

    ClickCounter& counter = engine->createObject("Counter").addComponent<ClickCounter>();
    hud.reload->onClick.add(counter, "reload");
    hud.switchWeapon->onClick.add(counter, "NextWeapon");
    hud.mainWeaponButton->onClick.add(counter, "main");
    hud.pistolButton->onClick.add(counter, "pistol");
    struct Case {
        Key key;
        const char* heard;
    };
    const Case cases[] = {{Key::R, "reload"}, {Key::Tab, "NextWeapon"}, {Key::Num1, "main"}, {Key::Num2, "pistol"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heard);
        counter.heard.clear();
        sdl.key(c.key, true);
        play(3); // held: one tap, not one a frame
        sdl.key(c.key, false);
        play(1);
        EXPECT_EQ(counter.heard, std::vector<std::string>{c.heard});
    }
    // A hidden button cannot be tapped, nor pressed by its key.
    counter.heard.clear();
    hud.switchWeapon->object().setActive(false);
    sdl.key(Key::Tab, true);
    sdl.key(Key::Tab, false);
    play(2);
    EXPECT_TRUE(counter.heard.empty());
}

TEST_F(Devices, TheSystemsFocusAndLifeEventsReachTheGameForOneFrame) {
    open();
    play(1);
    for (const AppEvent e : {AppEvent::FocusLost, AppEvent::FocusGained, AppEvent::Minimised, AppEvent::Restored,
                             AppEvent::WillEnterBackground, AppEvent::DidEnterBackground,
                             AppEvent::WillEnterForeground, AppEvent::DidEnterForeground, AppEvent::Terminating,
                             AppEvent::LowMemory}) {
        SCOPED_TRACE(static_cast<int>(e));
        sdl.appEvent(e);
        play(1);
        EXPECT_EQ(input->appEvents(), std::vector<AppEvent>{e});
        EXPECT_TRUE(input->appEventThisFrame(e));
        play(1);
        EXPECT_TRUE(input->appEvents().empty()) << "seen in one frame only";
    }
    // Two at once arrive in the order the system sent them.
    sdl.appEvent(AppEvent::WillEnterBackground);
    sdl.appEvent(AppEvent::DidEnterBackground);
    play(1);
    EXPECT_EQ(input->appEvents(), (std::vector<AppEvent>{AppEvent::WillEnterBackground, AppEvent::DidEnterBackground}));
}

TEST_F(Devices, APadWalksLooksAndFiresAndStopsWhenPulledOut) {
    open();
    if (!sdl.plugPad()) GTEST_SKIP() << "no virtual game pads in this SDL: " << sdl.error();
    play(2);
    ASSERT_EQ(input->padCount(), 1);

    sdl.padSticks({0.f, 1.f}, {0.f, 0.f});
    play(1);
    vec3 from = feet();
    play(50);
    EXPECT_NEAR(feet().z - from.z, 7.f, 0.2f);

    // The right stick turns at lookSpeed pixels a second: 1200 * 0.02 = 24 pixels a frame.
    sdl.padSticks({0.f, 0.f}, {1.f, 0.f});
    play(2);
    const float yaw0 = yaw();
    play(10);
    EXPECT_NEAR(wrapAngle(yaw() - yaw0), 10 * 2.4f, 0.5f);
    sdl.padSticks({0.f, 0.f}, {0.f, 0.f});
    play(2);

    sdl.padTriggers(0.f, 1.f);
    play(2);
    EXPECT_TRUE(nilaiplayer.lagitembak);
    EXPECT_TRUE(input->buttonHeld("Fire"));
    sdl.padTriggers(0.f, 0.f);
    play(2);
    EXPECT_FALSE(nilaiplayer.lagitembak);

    // Pulled out mid-move and mid-turn: both stop.
    sdl.padSticks({0.f, 1.f}, {1.f, 0.f});
    play(10);
    sdl.unplugPad();
    play(2);
    EXPECT_EQ(input->padCount(), 0);
    from = feet();
    const float yaw1 = yaw();
    play(20);
    EXPECT_NEAR(glm::distance(feet(), from), 0.f, 1e-3f);
    EXPECT_NEAR(yaw(), yaw1, 1e-4f);
}

// The keys on the town's own controller, as the HUD's take and heal controls call it.
class TownKeys : public TownFixture {
protected:
    void SetUp() override {
        TownFixture::SetUp();
        if (!sdl.start()) GTEST_SKIP() << "SDL cannot start its events here: " << sdl.error();
        continuedGame(nilaiplayer);
        startDay();
        SceneObject& devices = engine->createObject("Controls");
        healButton = &engine->createObject("Heal Button");
        devices.addComponent<DesktopControls>().buttons.heal = ObjectRef(*healButton);
        input = &engine->service<Input>();
    }
    void play(double s) {
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5); ++i) {
            events.pump(*input);
            frames(1);
        }
    }
    SdlEvents sdl;
    SystemEvents events;
    Input* input = nullptr;
    SceneObject* healButton = nullptr;
};

TEST_F(TownKeys, HoldingHHealsAndHoldingEOpensABoxThatFTakes) {
    nilaiplayer.health = 50.f;
    nilaiplayer.jumlahmedkit = 2;
    sdl.key(Key::H, true);
    play(3.0);
    sdl.key(Key::H, false); // let go half way: nothing used
    play(0.1);
    EXPECT_EQ(nilaiplayer.jumlahmedkit, 2);
    sdl.key(Key::H, true);
    play(6.2);
    sdl.key(Key::H, false);
    play(0.1);
    EXPECT_EQ(nilaiplayer.jumlahmedkit, 1);
    EXPECT_FLOAT_EQ(nilaiplayer.health, 63.f);

    const std::vector<SceneObject*> placed = boxes();
    ASSERT_FALSE(placed.empty());
    const ObjectRef box(*placed.front());
    walkTo(*box);
    play(0.1);
    ASSERT_TRUE(shown(t.item->tblsupply)) << "the take button shows at a box";
    sdl.key(Key::E, true);
    play(4.2);
    sdl.key(Key::E, false);
    play(0.1);
    ASSERT_TRUE(box->getComponent<coliderdetect>()->sudahdibuka) << "held four seconds: open";
    ASSERT_TRUE(shown(t.item->tblinteract));
    sdl.key(Key::F, true);
    sdl.key(Key::F, false);
    play(0.2);
    EXPECT_EQ(box.get(), nullptr) << "taken";
}

// The HUD's key badges follow the device used last: the keyboard's keys after a key, the pad's
// buttons after a pad button, none after a touch. Each control's badge is checked against the
// key its device really presses it with.
class DeviceHintBadges : public Devices {
protected:
    struct Badge {
        const char* control;
        SceneObject* badge;
        const char* keyboard;
        const char* pad;
    };
    std::vector<Badge> badges() const {
        return {{"take", hud.takeKey, "E", "RB"},          {"interact", hud.interactKey, "F", "A"},
                {"heal", hud.healKey, "H", "LB"},          {"reload", hud.reloadKey, "R", "X"},
                {"switch", hud.switchKey, "Tab", "Y"},     {"scope", hud.scopeKey, "RMB", "LT"},
                {"fire", hud.fireKey, "LMB", "RT"},        {"main weapon", hud.mainWeaponKey, "1", "Up"},
                {"pistol", hud.pistolKey, "2", "Down"}};
    }
    // Every badge shows its device's name (nullptr: every badge hidden).
    void expectBadges(const char* Badge::*name) const {
        for (const Badge& b : badges()) {
            SCOPED_TRACE(b.control);
            ASSERT_NE(b.badge, nullptr);
            EXPECT_EQ(b.badge->activeFlag(), name != nullptr);
            if (name) {
                EXPECT_EQ(b.badge->getComponent<Text>()->text(), b.*name);
            }
        }
    }
    void touchLookArea() {
        const Rect r = hud.paneltouch->getComponent<WidgetRect>()->screenRect();
        const vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        input->touchDown(3, at);
        play(1);
        input->touchUp(3, at);
        play(1);
    }
};

TEST_F(DeviceHintBadges, KeysShowTheKeyboardsNamesAPadItsButtonsAndATouchNone) {
    open();
    play(2);
    expectBadges(nullptr); // a phone shows no keys

    sdl.key(Key::W, true);
    play(1);
    sdl.key(Key::W, false);
    play(1);
    expectBadges(&Badge::keyboard);
    // Walking with the keys does not unsettle them, nor a finger merely resting on the screen.
    play(3);
    expectBadges(&Badge::keyboard);

    touchLookArea();
    expectBadges(nullptr);

    sdl.mouseButton(MouseButton::Right, true, {10.f, 10.f});
    sdl.mouseButton(MouseButton::Right, false, {10.f, 10.f});
    play(2);
    expectBadges(&Badge::keyboard);

    if (!sdl.plugPad()) GTEST_SKIP() << "no virtual game pads in this SDL: " << sdl.error();
    play(2);
    expectBadges(&Badge::keyboard); // a pad plugged in is not yet a pad in use
    sdl.padButton(PadButton::A, true);
    play(1);
    sdl.padButton(PadButton::A, false);
    play(1);
    expectBadges(&Badge::pad);

    sdl.key(Key::E, true);
    play(1);
    sdl.key(Key::E, false);
    play(1);
    expectBadges(&Badge::keyboard);

    sdl.padSticks({0.f, 1.f}, {0.f, 0.f});
    play(2);
    sdl.padSticks({0.f, 0.f}, {0.f, 0.f});
    play(1);
    expectBadges(&Badge::pad);

    touchLookArea();
    expectBadges(nullptr);
}

} // namespace
