// The developer keys in the real town: nothing at all in a run without --developer; with it, each
// shortcut's effect, slow motion's time scale and physics step, and that slow motion leaves the
// freeze of the results panel and of the game over alone.
#include "RealTownFixture.h"

#include "platform/render/Atmosphere.h"
#include "state/DeveloperKeys.h"

#include <functional>

using namespace holdout;
using namespace holdout::test;

namespace {

// Starts an afternoon day in the town, feeds keys to the simulated input and reads the results
// from the global nilaiplayer, the sky material, the log, the save and the engine's time. Each
// test calls startTheDay first, since that decides whether DeveloperKeys is registered and puts
// the known ammunition counts in place. The key presses and the freeze at the door then act on
// that running day.
class DeveloperKeysInTown : public RealTown {
protected:
    // A day in the afternoon of a continued game, in a run with the developer keys on or off.
    void startTheDay(bool developer) {
        // The flag is captured by value because the stored hook outlives this call. It is set
        // before playFrom so that it is in place when the day starts.
        onEngine = [developer](Engine& e) {
            if (developer) e.registerService<DeveloperKeys>(true);
        };
        // The afternoon is set after continuedGame so that it wins over that setup. The three
        // counts differ, so the log lines for X cannot be mistaken for one another.
        playFrom([](NilaiPlayer& s) {
            continuedGame(s);
            s.jam = 2;
            s.jumlahpelururifle = 120;
            s.jumlahpelurushotgun = 40;
            s.jumlahpelurusniper = 15;
        });
    }
    // The frame after the release lets the game see the key up, so presses in a row stay separate.
    void press(Key k) {
        input->keyDown(k);
        frames(1);
        input->keyUp(k);
        frames(1);
    }
    const std::shared_ptr<Material>& sky() const { return engine->service<Atmosphere>().skybox; }
    // A failed ASSERT leaves only this helper, so the calling test still goes on to its own
    // checks.
    void freezeAtTheDoor() {
        walkInto(*named("Door Zone"));
        ASSERT_TRUE(tap(item->tblinteract));
        ASSERT_EQ(engine->time().timeScale(), 0.f) << "the results panel freezes the game";
    }
};

TEST_F(DeveloperKeysInTown, WithoutTheDeveloperSwitchNoKeyDoesAnything) {
    startTheDay(false);
    // Taken once the day is running, so a save written while starting it does not count as a
    // change.
    const std::vector<uint8_t> save = saveBytes();
    for (const Key k : {Key::B, Key::C, Key::Z, Key::J, Key::K, Key::L, Key::X, Key::T}) press(k);
    // Q is held rather than pressed, because its effect lasts only while it is down and must be
    // looked for before the release.
    input->keyDown(Key::Q);
    frames(5);
    EXPECT_EQ(engine->time().timeScale(), 1.f);
    EXPECT_FLOAT_EQ(engine->time().stepLength(), 0.02f);
    input->keyUp(Key::Q);
    frames(1);
    EXPECT_FALSE(nilaiplayer.ambilkuncipln);
    EXPECT_FALSE(nilaiplayer.berhasilpln);
    EXPECT_FALSE(town->infhealth);
    EXPECT_EQ(sky(), item->sore) << "still the afternoon's look";
    EXPECT_FALSE(log->contains("jmlrifle"));
    EXPECT_EQ(saveBytes(), save) << "T saved nothing";
}

TEST_F(DeveloperKeysInTown, EachShortcutKeyDoesItsOneThing) {
    startTheDay(true);
    // The rows share one day, so their order matters. C comes before L because the night look is
    // lit only with the quest done, and J comes before K because the day already starts with the
    // afternoon look, which K could not be seen to bring back otherwise.
    const struct {
        Key key;
        const char* what;
        std::function<void()> check;
    } cases[] = {
        {Key::B, "the access card", [] { EXPECT_TRUE(nilaiplayer.ambilkuncipln); }},
        {Key::C, "the quest done, the look unchanged until the next phase change",
         [this] {
             EXPECT_TRUE(nilaiplayer.berhasilpln);
             EXPECT_EQ(sky(), item->sore);
         }},
        {Key::Z, "invulnerable",
         [this] {
             EXPECT_TRUE(town->infhealth);
             const float before = nilaiplayer.health;
             town->ubahdarahplayer(-10.f);
             EXPECT_EQ(nilaiplayer.health, before);
         }},
        {Key::J, "the morning look", [this] { EXPECT_EQ(sky(), item->siang); }},
        {Key::K, "the afternoon look", [this] { EXPECT_EQ(sky(), item->sore); }},
        {Key::L, "the night look, lit now that the quest is done",
         [this] {
             EXPECT_EQ(sky(), item->gelap);
             EXPECT_TRUE(shown(item->smalampln));
         }},
        {Key::X, "the saved rounds in the log",
         [this] {
             EXPECT_TRUE(log->contains(LogLevel::Debug, "jmlrifle 120"));
             EXPECT_TRUE(log->contains(LogLevel::Debug, "jmlshtgun 40"));
             EXPECT_TRUE(log->contains(LogLevel::Debug, "jmlsniper 15"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        press(c.key);
        c.check();
        EXPECT_EQ(nilaiplayer.jam, 2) << "the looks never change the phase of the day";
    }
}

TEST_F(DeveloperKeysInTown, HoldingTSavesInADeveloperRun) {
    startTheDay(true);
    // Changed after the day has started, so a save holding 777 must have been written since.
    nilaiplayer.point = 777;
    press(Key::T);
    ASSERT_TRUE(saved());
    EXPECT_EQ(saved()->point, 777);
}

TEST_F(DeveloperKeysInTown, HoldingQSlowsTimeAndTheStepAndLettingGoRestoresThem) {
    startTheDay(true);
    const Time& time = engine->time();
    input->keyDown(Key::Q);
    frames(1);
    EXPECT_FLOAT_EQ(time.timeScale(), 0.25f);
    // The step shrinks with the time scale, 0.02 x 0.25 = 0.005, so a real second still holds 50
    // steps: 0.25 / 0.005, as 1 / 0.02 at full speed.
    EXPECT_FLOAT_EQ(time.stepLength(), 0.005f);
    // Read after the first slowed frame, so the whole measured second runs at quarter speed.
    const double before = time.time();
    seconds(1.0);
    EXPECT_NEAR(time.time() - before, 0.25, 0.01) << "a second of play is a quarter second of game";
    input->keyUp(Key::Q);
    frames(1);
    EXPECT_FLOAT_EQ(time.timeScale(), 1.f);
    EXPECT_FLOAT_EQ(time.stepLength(), 0.02f);
}

TEST_F(DeveloperKeysInTown, SlowMotionNeverUndoesAFreeze) {
    const struct {
        const char* name;
        bool slowedBeforeTheFreeze;
    } cases[] = {{"Q pressed while frozen", false}, {"Q let go while frozen", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startTheDay(true);
        if (c.slowedBeforeTheFreeze) {
            input->keyDown(Key::Q);
            frames(1);
            ASSERT_FLOAT_EQ(engine->time().timeScale(), 0.25f);
        }
        freezeAtTheDoor();
        // Either way Q changes state only once the freeze is on: the first row presses it, the
        // second lets it go.
        if (c.slowedBeforeTheFreeze) input->keyUp(Key::Q);
        else input->keyDown(Key::Q);
        frames(10);
        EXPECT_EQ(engine->time().timeScale(), 0.f) << "the results panel stays frozen";
        input->keyUp(Key::Q);
        frames(1);
    }

    // The game over's freeze, with Q held through it.
    startTheDay(true);
    input->keyDown(Key::Q);
    frames(1);
    nilaiplayer.health = 0.f;
    town->ubahdarahplayer(-1.f);
    // 25 x 0.25 gives 6.25 seconds of game time, just past the six needed.
    seconds(25.0); // the game over's six seconds of game time, at a quarter speed
    ASSERT_TRUE(shown(item->uilose));
    input->keyUp(Key::Q);
    frames(10);
    EXPECT_EQ(engine->time().timeScale(), 0.f) << "the game over stays frozen";
}

} // namespace
