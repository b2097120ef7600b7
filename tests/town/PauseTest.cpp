// The pause in the real town, played through its HUD, keys, pad and the system's events.
#include "PauseFixture.h"

#include "controls/FixedTouchField.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundSource.h"
#include "state/DeveloperKeys.h"
#include "state/SceneIndex.h"

using namespace holdout;
using namespace holdout::test;

namespace {

// Plays the town and checks who may pause it, what a pause freezes, and what resuming or leaving
// gives back. Tests launch with playFrom, ask for a pause by key, pad, HUD button or system event,
// and then read three things that must agree: the panel, the engine's time scale and the audio
// system's pause. Buttons are tapped by their path below the canvas, so a tap works only while
// that part of the panel is up. Tests about saving compare the save file's bytes before and after.
class Pause : public WithSettings<RealTown> {
protected:
    AudioSystem& audio() const { return engine->service<AudioSystem>(); }
    float timeScale() const { return engine->time().timeScale(); }
    bool anyFieldHeld() const {
        for (const FixedTouchField* f : engine->findComponents<FixedTouchField>())
            if (f->Pressed) return true;
        return false;
    }
    // A failed ASSERT returns only from this helper. The test is marked failed but carries on with
    // its next line.
    void tapPart(const std::string& path) { ASSERT_TRUE(tap(pausePart(path))); }
};

enum class Ask { Escape, PadStart, HudButton };

TEST_F(Pause, EveryWayToAskFreezesTimeAndSoundAndLetsGoOfTheHeldControls) {
    for (const Ask ask : {Ask::Escape, Ask::PadStart, Ask::HudButton}) {
        SCOPED_TRACE(static_cast<int>(ask));
        playFrom(continuedGame);
        // Fire held with one finger, the heal button with another.
        vec2 fireAt, healAt;
        // spotOf fills in the point to touch, and the same point is used later to lift the finger.
        ASSERT_TRUE(spotOf(item->fire.get(), fireAt));
        ASSERT_TRUE(spotOf(named("Heal"), healAt));
        input->touchDown(0, fireAt);
        input->touchDown(1, healAt);
        frames(2);
        // Proves that both kinds of hold are active before the pause, otherwise finding them
        // released afterwards would mean nothing.
        ASSERT_TRUE(nilaiplayer.lagitembak);
        ASSERT_TRUE(anyFieldHeld());

        switch (ask) {
        case Ask::Escape: press(Key::Escape); break;
        case Ask::PadStart:
            input->padButton(PadButton::Start, true);
            frames(1);
            input->padButton(PadButton::Start, false);
            frames(1);
            break;
        case Ask::HudButton: {
            vec2 at;
            ASSERT_TRUE(spotOf(pauseButton(), at));
            // Finger 2, because 0 and 1 are still down on fire and heal.
            input->touchDown(2, at);
            frames(1);
            input->touchUp(2, at);
            frames(1);
            break;
        }
        }
        EXPECT_TRUE(panelShown());
        EXPECT_TRUE(pauseMenu()->paused());
        EXPECT_EQ(timeScale(), 0.f);
        EXPECT_TRUE(audio().paused());
        // Both fingers are still down here, so it is the pause itself that has let go of the
        // controls.
        EXPECT_FALSE(nilaiplayer.lagitembak);
        EXPECT_FALSE(nilaiplayer.suaratembak);
        EXPECT_FALSE(anyFieldHeld());
        EXPECT_FALSE(shown(item->canvasgame)) << "the HUD is hidden under the panel";
        // Lifted before Resume is tapped, so the release arrives while the game is paused and must
        // not turn into a shot later.
        input->touchUp(0, fireAt);
        input->touchUp(1, healAt);
        frames(1);

        tapPart("Pause/Choices/Resume");
        EXPECT_FALSE(panelShown());
        EXPECT_EQ(timeScale(), 1.f);
        EXPECT_FALSE(audio().paused());
        EXPECT_TRUE(shown(item->canvasgame));
        EXPECT_FALSE(nilaiplayer.lagitembak) << "a finger lifted while paused fires nothing after";
    }
}

TEST_F(Pause, ResumeGivesBackTheTimeScaleAndSoundPauseThatWereInForce) {
    // scale is what must be in force before the pause and again after it. Resuming to a fixed 1
    // would break the 0.25 case, and always restarting sound would break the third.
    struct Case {
        const char* name;
        bool slowMotion;
        bool soundPaused;
        float scale;
    };
    for (const Case c : {Case{"slow motion", true, false, 0.25f}, Case{"full speed", false, false, 1.f},
                         Case{"sound already paused", false, true, 1.f}}) {
        SCOPED_TRACE(c.name);
        // Must be set before playFrom, which runs it while the engine is set up. The developer
        // keys give Q its slow motion.
        onEngine = [](Engine& e) { e.registerService<DeveloperKeys>(true); };
        playFrom(continuedGame);
        if (c.slowMotion) {
            input->keyDown(Key::Q);
            frames(2);
        }
        // Done before Escape, so this is the sound state the pause finds and has to restore.
        audio().setPaused(c.soundPaused);
        ASSERT_EQ(timeScale(), c.scale);
        press(Key::Escape);
        ASSERT_TRUE(pauseMenu()->paused());
        EXPECT_EQ(timeScale(), 0.f);
        tapPart("Pause/Choices/Resume");
        EXPECT_EQ(timeScale(), c.scale);
        EXPECT_EQ(audio().paused(), c.soundPaused);
        onEngine = nullptr;
    }
}

TEST_F(Pause, EscapeOnThePanelBacksOutOneStepAtATime) {
    playFrom(continuedGame);
    press(Key::Escape);
    tapPart("Pause/Choices/Settings");
    EXPECT_TRUE(shown(ObjectRef(pausePart("Pause/Settings"))));
    // The first Escape closes only Settings and time stays frozen; the second, on the choices,
    // resumes.
    press(Key::Escape);
    EXPECT_FALSE(shown(ObjectRef(pausePart("Pause/Settings"))));
    EXPECT_TRUE(shown(ObjectRef(pausePart("Pause/Choices"))));
    EXPECT_TRUE(pauseMenu()->paused());
    press(Key::Escape);
    EXPECT_FALSE(pauseMenu()->paused());
    EXPECT_EQ(timeScale(), 1.f);
}

TEST_F(Pause, NoPauseOverTheResultsOrTheGameOverPanel) {
    for (const bool results : {true, false}) {
        SCOPED_TRACE(results ? "results" : "game over");
        playFrom([results](NilaiPlayer& save) {
            continuedGame(save);
            // Comes after continuedGame so that its health does not replace the zero that brings
            // up the game over.
            if (!results) save.health = 0.f;
        });
        if (results) {
            walkInto(*named("Door Zone"));
            ASSERT_TRUE(tap(item->tblinteract));
            ASSERT_TRUE(shown(item->canvaspause));
        } else {
            // 65 frames of 0.1 s give 6.5 seconds, enough for the game over panel to appear.
            engine->runFrames(65, 0.1f);
            ASSERT_TRUE(shown(item->uilose));
        }
        press(Key::Escape);
        input->appEvent(AppEvent::FocusLost);
        frames(1);
        // Asks directly as well, after the key and the focus loss. A refused pause returns false.
        EXPECT_FALSE(pauseMenu()->pause());
        EXPECT_FALSE(panelShown());
        EXPECT_FALSE(pauseMenu()->paused());
        // A scale of 0 does not show who froze time, which is why paused and the panel are checked
        // separately.
        EXPECT_EQ(timeScale(), 0.f) << "still the panel's own freeze";
    }
}

TEST_F(Pause, FocusLossMinimisingAndTheBackgroundOpenThePanelAndComingBackLeavesItOpen) {
    struct Case {
        AppEvent away;
        AppEvent back;
    };
    for (const Case c : {Case{AppEvent::FocusLost, AppEvent::FocusGained}, Case{AppEvent::Minimised, AppEvent::Restored},
                         Case{AppEvent::WillEnterBackground, AppEvent::WillEnterForeground},
                         Case{AppEvent::DidEnterBackground, AppEvent::DidEnterForeground}}) {
        SCOPED_TRACE(static_cast<int>(c.away));
        playFrom(continuedGame);
        input->appEvent(c.away);
        frames(1);
        EXPECT_TRUE(panelShown());
        EXPECT_EQ(timeScale(), 0.f);
        EXPECT_TRUE(audio().paused());
        input->appEvent(c.back);
        // Gives an unwanted automatic resume a few frames in which to show itself.
        frames(3);
        EXPECT_TRUE(panelShown()) << "the player resumes by choice";
        EXPECT_EQ(timeScale(), 0.f);
    }
}

TEST_F(Pause, OnTheMenuAndInTheShopTheSystemsEventsPauseNothing) {
    for (const int sceneIndex : {kMainMenuScene, kShopScene}) {
        SCOPED_TRACE(sceneIndex);
        playFrom(continuedGame);
        nilaiplayer.sudahperingatan = true;
        engine->scenes().loadScene(sceneIndex);
        frames(2);
        input->appEvent(AppEvent::FocusLost);
        input->appEvent(AppEvent::DidEnterBackground);
        frames(1);
        press(Key::Escape);
        // These scenes hold no PauseMenu at all, so the events and Escape find nothing that would
        // freeze time or sound.
        EXPECT_EQ(engine->findComponent<PauseMenu>(), nullptr);
        EXPECT_EQ(timeScale(), 1.f);
        EXPECT_FALSE(audio().paused());
    }
}

TEST_F(Pause, LeavingAsksOnceThenReachesTheMenuWithSoundRunningAndTheSaveUntouched) {
    playFrom(continuedGame);
    const std::vector<uint8_t> before = saveBytes();
    // Two empty reads would compare equal at the end, so there must be a real save to begin with.
    ASSERT_FALSE(before.empty());
    // Something happens in the day that a save would keep.
    town->ubahdarahplayer(-20.f);
    // With 20 health lost and 7 points gained, a save written on the way out would differ from the
    // bytes kept above.
    nilaiplayer.point += 7;
    press(Key::Escape);
    tapPart("Pause/Choices/Main Menu");
    EXPECT_TRUE(shown(ObjectRef(pausePart("Pause/Leave"))));
    EXPECT_EQ(textOn(ObjectRef(pausePart("Pause/Leave/Question"))), "Leave the town?\nThis day will not be saved.");
    EXPECT_EQ(scene(), kTownScene) << "nothing leaves before the answer";
    // Stay goes back to the choices with the game still paused, so leaving has to be asked for and
    // answered again.
    tapPart("Pause/Leave/Stay");
    EXPECT_TRUE(shown(ObjectRef(pausePart("Pause/Choices"))));
    tapPart("Pause/Choices/Main Menu");
    tapPart("Pause/Leave/Leave Town");
    ASSERT_TRUE(runUntilScene(kMainMenuScene));
    frames(2);
    EXPECT_EQ(saveBytes(), before);
    // The freeze must not follow the player out: the menu needs time and sound running although no
    // Resume was tapped.
    EXPECT_EQ(timeScale(), 1.f);
    EXPECT_FALSE(audio().paused());
}

TEST_F(Pause, TheSystemEndingTheProgramWritesTheSettingsAndLeavesTheSave) {
    for (const AppEvent e : {AppEvent::Terminating, AppEvent::LowMemory}) {
        SCOPED_TRACE(static_cast<int>(e));
        // Removed before each launch, so the file found at the end was written in this pass and is
        // not left from the previous event.
        std::filesystem::remove(settingsPath());
        playFrom(continuedGame);
        const std::vector<uint8_t> before = saveBytes();
        // Makes the running day differ from the save, so a save written on this event would show
        // in the bytes.
        town->ubahdarahplayer(-20.f);
        input->appEvent(e);
        frames(1);
        EXPECT_TRUE(std::filesystem::exists(settingsPath()));
        EXPECT_EQ(saveBytes(), before);
    }
}

} // namespace
