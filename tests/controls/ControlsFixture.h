#pragma once
// The player's rig standing on a floor, the town's real HUD over it and the player's controls
// on both, on a headless engine with a 1920 x 1080 screen and one physics step a frame. Fingers
// press and drag through the Input service; a test may write the look input directly.
#include "content/PlayerControls.h"
#include "content/PlayerRig.h"
#include "content/TownHud.h"
#include "controls/DesktopControls.h"
#include "controls/PadControls.h"
#include "controls/playerlook.h"
#include "controls/playermove.h"
#include "controls/playershake.h"
#include "controls/virtualjoystick.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/WidgetRect.h"
#include "state/nilaiplayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace holdout::test {

inline constexpr float kStep = 0.02f;
inline constexpr float kSensitivity = 10.f;

class ControlsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        log = std::make_unique<LogCapture>();
        resetNilaiPlayer();
        Random::seed(5);
    }
    void TearDown() override {
        engine.reset();
        resetNilaiPlayer();
    }

    // Loads the scene; `before` runs in its build once the rig and HUD exist.
    void open(vec2 screen = {1920.f, 1080.f}, std::function<void(Engine&)> before = {}) {
        engine.reset();
        resetNilaiPlayer();
        engine = std::make_unique<Engine>();
        registerPlatformServices(*engine);
        engine->time().setStepLength(kStep);
        input = &engine->service<Input>();
        input->setScreenSize(screen);
        engine->scenes().registerScene(0, {"controls", [this, before](Engine& e) {
                                               SceneObject& floor = e.createObject("Floor");
                                               floor.transform().setPosition({0.f, -0.5f, 0.f});
                                               floor.addComponent<BoxCollider>(vec3(400.f, 1.f, 400.f));
                                               rig = buildPlayerRig(e);
                                               hud = buildTownHud(e);
                                               look = &rig.cameraObject->addComponent<playerlook>();
                                               look->mousesensitivity = kSensitivity;
                                               if (before) before(e);
                                               controls = addPlayerControls(e, rig, hud, look);
                                           }});
        engine->scenes().loadScene(0);
        frames(5); // set-ups, and the body settles on the floor
    }

    void frames(int n) { engine->runFrames(n, kStep); }

    // The plate's pivot on the screen, and a point given in the plate's local units.
    vec2 plateToScreen(vec2 local) const {
        const WidgetRect& plate = *hud.joystickBackground->object().getComponent<WidgetRect>();
        const Rect r = plate.screenRect();
        const vec2 pivot{r.x + r.width * plate.pivot.x, r.y + r.height * plate.pivot.y};
        return pivot + local * plate.scaleFactor();
    }
    // A finger pressing the stick at its centre, then dragged to a point of the plate.
    void dragStickTo(vec2 local) {
        input->touchDown(0, plateToScreen({0.f, 0.f}));
        frames(1);
        input->touchMove(0, plateToScreen(local));
        frames(1);
    }
    void releaseStick() {
        input->touchUp(0, plateToScreen({0.f, 0.f}));
        frames(1);
    }
    vec2 knobOffset() const { return hud.joystickKnob->object().getComponent<WidgetRect>()->anchorOffset; }
    vec3 feet() const { return rig.player->transform().position(); }
    float yaw() const { return rig.player->transform().angles().y; }
    // The head's pitch, positive looking down, in -180..180.
    float headPitch() const { return wrapAngle(rig.head->transform().localAngles().x); }
    // Where the camera looks, positive down: the head's pitch and the shake's tilt together.
    float viewPitch() const {
        const vec3 f = rig.cameraObject->transform().forward();
        return glm::degrees(std::asin(std::clamp(-f.y, -1.f, 1.f)));
    }

    std::unique_ptr<LogCapture> log;
    std::unique_ptr<Engine> engine;
    Input* input = nullptr;
    PlayerRig rig;
    TownHud hud;
    playerlook* look = nullptr;
    PlayerControls controls;
};

} // namespace holdout::test
