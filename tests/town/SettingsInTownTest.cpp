// The player's settings acting in the real town: the look speed for the same finger travel, the
// volume of each kind of sound, and the Settings panel's rows.
#include "PauseFixture.h"

#include "controls/playerlook.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundSource.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "state/SceneIndex.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

using namespace holdout;
using namespace holdout::test;

namespace {

// Plays the real town with its settings attached and checks that a changed setting reaches what
// the player sees and hears. The helpers measure from outside: degrees turned by a simulated
// finger, gains of the voices being played, and the text of the settings file. A test changes a
// value through the settings or through the panel, lets a frame or more pass so that the town
// takes it up, and then measures.
class SettingsInTown : public WithSettings<RealTown> {
protected:
    float yaw() const { return named("Player")->transform().angles().y; }
    // Degrees turned by a finger sliding 120 pixels right over the look area, 6 a frame.
    float turnFor120Pixels() {
        vec2 at{screen.x * 0.6f, screen.y * 0.55f};
        input->touchDown(0, at);
        frames(2);
        const float from = yaw();
        for (int i = 0; i < 20; ++i) {
            at.x += 6.f;
            input->touchMove(0, at);
            frames(1);
        }
        // One more frame before reading the angle, so that a turn applied a frame after the last
        // move is still counted.
        frames(1);
        // The difference is wrapped because the yaw may pass the end of its circle: from 355 to
        // 9.4 degrees is a turn of 14.4, not 345.6.
        const float turned = std::abs(wrapAngle(yaw() - from));
        input->touchUp(0, at);
        frames(2);
        return turned;
    }
    // The loudest gain of the voices of each kind of sound now playing.
    std::map<SoundCategory, float> gains() const {
        std::map<SoundCategory, float> out;
        const AudioSystem& audio = engine->service<AudioSystem>();
        // A voice knows only its source's handle, so each voice is matched to the component
        // holding that handle to learn its category. A category with no voice gets no entry, and
        // reading it later with [] gives 0, the same as a muted one.
        for (const AudioVoice& v : audio.voices())
            for (const SoundSource* s : engine->findComponents<SoundSource>())
                if (s->handle() == v.source) out[s->category] = std::max(out[s->category], v.gain);
        return out;
    }
    std::string fileText() const {
        std::ifstream in(settingsPath());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(SettingsInTown, ALookSpeedChangeTurnsTheViewByTheNewAmountForTheSameTravel) {
    playFrom(continuedGame);
    frames(10); // the body settles
    const float atDefault = turnFor120Pixels();
    EXPECT_NEAR(atDefault, 1.2f * 12.f, 0.2f) << "12 degrees per 100 pixels";
    for (const float speed : {6.f, 24.f, 40.f}) {
        SCOPED_TRACE(speed);
        ASSERT_TRUE(settings->change("touch_look", speed));
        frames(1);
        EXPECT_EQ(town->sensitivitynormal, speed);
        // 120 pixels are 1.2 times the 100 that the speed is stated for: speed 40 should turn 48
        // degrees, give or take 0.9. The tolerance grows with the speed.
        EXPECT_NEAR(turnFor120Pixels(), 1.2f * speed, 0.02f * speed + 0.1f);
    }
}

TEST_F(SettingsInTown, InvertedLookTurnsTheViewDownForAnUpwardDrag) {
    for (const bool inverted : {false, true}) {
        SCOPED_TRACE(inverted);
        // The override is set before the town is loaded, so the day starts with it. Each pass
        // loads the town afresh.
        overrides = {{"invert_look", inverted ? 1.f : 0.f}};
        playFrom(continuedGame);
        frames(2);
        vec2 at{screen.x * 0.6f, screen.y * 0.45f};
        input->touchDown(0, at);
        frames(2);
        const playerlook* look = engine->findComponent<playerlook>();
        ASSERT_NE(look, nullptr);
        const float before = look->xaxisclamp;
        for (int i = 0; i < 10; ++i) {
            at.y += 5.f; // upwards
            input->touchMove(0, at);
            frames(1);
        }
        frames(1);
        // The pitch is positive looking down: an upward drag lowers it unless inverted.
        const float change = look->xaxisclamp - before;
        // Ten moves of 5 pixels make 50, half of the 100 the speed is stated for, so 12 degrees
        // become 6: down to -6 normally, up to +6 when inverted.
        EXPECT_NEAR(change, (inverted ? 1.f : -1.f) * 0.5f * 12.f, 0.5f);
        input->touchUp(0, at);
        frames(1);
    }
}

TEST_F(SettingsInTown, OnTheMenuTheLightEffectRowIsTheMenusOwnSwitchAndSavesLikeIt) {
    playFrom(continuedGame);
    nilaiplayer.sudahperingatan = true;
    engine->scenes().loadScene(kMainMenuScene);
    frames(2);
    // The switch must start off, since the single tap below is expected to turn it on.
    ASSERT_FALSE(nilaiplayer.lighteffect);
    ASSERT_TRUE(tap(named("Menu Canvas/Buttons/Settings")));
    // The row sits in whichever column the table's length puts it.
    const auto lightRow = [this](const std::string& part) {
        SceneObject* left = named("Menu Canvas/Settings/Box/Left/Light effect/" + part);
        return left ? left : named("Menu Canvas/Settings/Box/Right/Light effect/" + part);
    };
    ASSERT_TRUE(tap(lightRow("Switch")));
    EXPECT_TRUE(nilaiplayer.lighteffect);
    EXPECT_TRUE(named("Menu Canvas/Buttons/Light Effect")->getComponent<Toggle>()->isOn());
    ASSERT_TRUE(saved());
    EXPECT_TRUE(saved()->lighteffect) << "saved as the menu's switch saves";
    EXPECT_EQ(textOn(ObjectRef(lightRow("Value"))), "On");
}

TEST_F(SettingsInTown, AVolumeOfNoneMutesItsKindOfSoundAndOnlyThat) {
    struct Case {
        const char* key;
        bool music, ambience, effects; // heard afterwards
    };
    playFrom(continuedGame);
    item->mobtheme->play();
    item->kokangshotgun->play();
    frames(1);
    std::map<SoundCategory, float> heard = gains();
    ASSERT_GT(heard[SoundCategory::Music], 0.f);
    ASSERT_GT(heard[SoundCategory::Ambience], 0.f) << "the morning's ambience";
    ASSERT_GT(heard[SoundCategory::Effects], 0.f);
    // The effects volume governs the ambience as well as the effects, while the music volume
    // touches the music alone.
    for (const Case c : {Case{"music_volume", false, true, true}, Case{"effects_volume", true, false, false},
                         Case{"master_volume", false, false, false}}) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(settings->change(c.key, 0.f));
        item->kokangshotgun->play(); // a short sound: played again so it is still sounding
        frames(1);
        heard = gains();
        EXPECT_EQ(heard[SoundCategory::Music] > 0.f, c.music);
        EXPECT_EQ(heard[SoundCategory::Ambience] > 0.f, c.ambience);
        EXPECT_EQ(heard[SoundCategory::Effects] > 0.f, c.effects);
        // Without the reset the volume muted here would stay at 0 and fail the next case, which
        // expects other kinds to be heard.
        settings->resetToDefaults();
    }
}

TEST_F(SettingsInTown, ASliderOnThePanelChangesItsSettingAtOnceAndResetGivesTheDefaultsBack) {
    playFrom(continuedGame);
    press(Key::Escape);
    ASSERT_TRUE(tap(pausePart("Pause/Choices/Settings")));
    SceneObject* row = pausePart("Pause/Settings/Box/Right/HUD scale");
    ASSERT_NE(row, nullptr);
    const Rect bar = row->findChild("Slider")->getComponent<WidgetRect>()->screenRect();
    const vec2 at{bar.x + bar.width * 0.75f, bar.y + bar.height * 0.5f};
    input->touchDown(0, at);
    frames(1);
    input->touchUp(0, at);
    frames(1);
    EXPECT_EQ(settings->value("hud_scale"), 125.f) << "on the slider's steps of 5";
    EXPECT_EQ(textOn(ObjectRef(row->findChild("Value"))), "125 %");
    // The file is read while the panel is still open: lifting the finger is enough to have the
    // value written.
    EXPECT_NE(fileText().find("\"hud_scale\": 125"), std::string::npos) << fileText();

    ASSERT_TRUE(tap(pausePart("Pause/Settings/Box/Reset")));
    frames(1);
    // The setting, its label and the slider's handle are checked apart, on the same row object,
    // because the open panel has to follow the reset without being rebuilt.
    EXPECT_EQ(settings->value("hud_scale"), 100.f);
    EXPECT_EQ(textOn(ObjectRef(row->findChild("Value"))), "100 %");
    EXPECT_EQ(row->findChild("Slider")->getComponent<Slider>()->value(), 100.f);
}

} // namespace
