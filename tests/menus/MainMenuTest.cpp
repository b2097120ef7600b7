// The main menu as a player meets it: first launch, the warning, the light effect, credits,
// continuing a game and starting a new one through the loading screen into the town.
#include "MenuFixture.h"

#include "menus/mainmenu.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/render/Atmosphere.h"
#include "platform/scenedata/AssetFolder.h"
#include "platform/ui/Toggle.h"

using namespace holdout;
using namespace holdout::test;

namespace {

// The part before the first slash names a root object and the rest is looked up below it. A path
// without a slash, like kEffects, is a root itself.
constexpr const char* kButtons = "Menu Rig/Menu Canvas/Buttons";
constexpr const char* kContinue = "Menu Rig/Menu Canvas/Buttons/Continue";
constexpr const char* kNewGame = "Menu Rig/Menu Canvas/Buttons/New Game";
constexpr const char* kCredits = "Menu Rig/Menu Canvas/Buttons/Credits";
constexpr const char* kLight = "Menu Rig/Menu Canvas/Buttons/Light Effect";
constexpr const char* kWarning = "Menu Rig/Menu Canvas/Warning";
constexpr const char* kWarningClose = "Menu Rig/Menu Canvas/Warning/Box/Close";
constexpr const char* kCreditsPanel = "Menu Rig/Menu Canvas/Credits";
constexpr const char* kCreditsBack = "Menu Rig/Menu Canvas/Credits/Back";
constexpr const char* kMenuCanvas = "Menu Rig/Menu Canvas";
constexpr const char* kEffects = "Post Processing";

// A game five days in with every weapon bought: what New game must undo.
void gameUnderWay(NilaiPlayer& s) {
    // Each value down to dapatsniper differs from what New game sets, for example jam 3 against 1
    // and zombieroaming 35 against 10, so a field the reset forgets shows up in the comparison.
    s.lanjutan = true;
    s.jam = 3;
    s.daysurvive = 5;
    s.jumlahmedkit = 2;
    s.zombieroaming = 35;
    s.killcount = 48;
    s.point = 420;
    s.batasmobspawn = 9;
    s.jumlahpelururifle = 17;
    s.jumlahpelurushotgun = 3;
    s.jumlahpelurusniper = 4;
    s.weaponnow = 1;
    s.health = 40.f;
    s.ambilkuncipln = true;
    s.berhasilpln = true;
    s.dapatrifle = true;
    s.dapatshotgun = true;
    s.dapatsniper = true;
    // Not part of a new game: these stay. (A save can hold only the one value the rules give
    // the first two; a load takes any other back to it.)
    s.healAmmount = 13;
    s.maxholdrifle = 300;
    s.maxcastingloottime = 3.f;
    s.areadengarzombie = 25.f;
    // The opposite of the first-launch value, so a reset that wrongly touched the setting would be
    // noticed.
    s.lighteffect = true;
}

// One value of the game: in memory now, in the save file, and what it should be.
struct Value {
    // Brings bool, int and float fields to one type so that a single table can hold them. True
    // becomes 1, and the whole numbers used here convert exactly, so comparing with EXPECT_EQ is
    // sound.
    template <class Now, class Saved>
    Value(const char* n, Now a, Saved b, double e)
        : name(n), now(static_cast<double>(a)), saved(static_cast<double>(b)), expected(e) {}
    const char* name;
    double now;
    double saved;
    double expected;
};

class MainMenu : public MenuFixture {
protected:
    // The menu started and its warning closed, ready for the player.
    void openMenu() {
        // A failed ASSERT in here returns from this helper only; the calling test carries on, with
        // the failure recorded.
        start(kMainMenuScene);
        ASSERT_TRUE(shown(kWarning));
        ASSERT_TRUE(tap(kWarningClose));
        ASSERT_FALSE(shown(kWarning));
    }
    // Both accessors need the menu scene loaded, and their references last only until the scene or
    // the engine is replaced.
    Toggle& lightToggle() { return *at(kLight).getComponent<Toggle>(); }
    AnimationPlayer& cameraAnimator() { return *engine->findComponent<mainmenu>()->animasi.get(); }
};

TEST_F(MainMenu, FirstLaunchHasNoContinueAndLeavesASave) {
    // SetUp empties the data directory, so the save found further down can only come from opening
    // the menu.
    ASSERT_FALSE(saveExists());
    start(kMainMenuScene);

    EXPECT_FALSE(shown(kContinue)) << "there is no game to continue";
    EXPECT_TRUE(shown(kNewGame));
    EXPECT_TRUE(shown(kWarning));
    EXPECT_FALSE(lightToggle().isOn());
    EXPECT_FALSE(shown(kEffects));
    EXPECT_FALSE(shown("Loading Canvas"));
    EXPECT_EQ(engine->service<Atmosphere>().ambientLight, Color::rgba8(41, 41, 41, 255));
    EXPECT_FALSE(Log::enabled()) << "the menu silences the log for the rest of the launch";

    ASSERT_TRUE(saveExists());
    const std::optional<playerdata> saved = readSave();
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->lanjutan);
    EXPECT_EQ(saved->point, 0);
    EXPECT_FLOAT_EQ(saved->health, 100.f);
    EXPECT_FALSE(saved->lighteffect);
}

TEST_F(MainMenu, SavedGameDecidesContinueAndTheLightEffect) {
    struct Case {
        bool lanjutan;
        bool lighteffect;
    };
    // The remaining pair, both false, is what the first-launch test sees. Each round writes its
    // own save and starts a new launch, so no state carries over from the round before.
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(::testing::Message() << "lanjutan " << c.lanjutan << ", light effect " << c.lighteffect);
        writeEarlierSave([&](NilaiPlayer& s) {
            s.lanjutan = c.lanjutan;
            s.lighteffect = c.lighteffect;
        });
        start(kMainMenuScene);
        EXPECT_EQ(shown(kContinue), c.lanjutan);
        EXPECT_EQ(lightToggle().isOn(), c.lighteffect);
        EXPECT_EQ(shown(kEffects), c.lighteffect);
    }
}

TEST_F(MainMenu, ClockFrozenByTheLastDayRunsAgainInTheMenu) {
    // Game over leaves the time scale at 0; without the menu restarting it the loading screen
    // would wait for ever.
    engine->time().setTimeScale(0.f);
    // openMenu keeps the engine it finds, so the zero time scale set above is still in force when
    // the menu starts.
    openMenu();
    EXPECT_FLOAT_EQ(engine->time().timeScale(), 1.f);
    ASSERT_TRUE(tap(kNewGame));
    // The default limit of 300 frames is five seconds of game time, well past the one-second wait
    // before the load.
    EXPECT_TRUE(runUntilScene(kTownScene));
}

TEST_F(MainMenu, WarningShowsOnceALaunchAndItsButtonClosesIt) {
    start(kMainMenuScene);
    ASSERT_TRUE(shown(kWarning));
    // tap() finds the covering widget by raycast and returns before sending any touch, so this
    // failed attempt does not press New Game or the warning.
    EXPECT_FALSE(tap(kNewGame)) << "the warning covers the menu until it is closed";
    // The flag lives in nilaiplayer, outside the engine. That is why it outlasts the scene change
    // and the new engine below, and why only newLaunch, which resets nilaiplayer, brings the
    // warning back.
    EXPECT_TRUE(nilaiplayer.sudahperingatan);
    ASSERT_TRUE(tap(kWarningClose));
    EXPECT_FALSE(shown(kWarning));

    // New game, the town, and back to the menu: no second warning in this launch.
    ASSERT_TRUE(tap(kNewGame));
    ASSERT_TRUE(runUntilScene(kTownScene));
    // The way back from the town is the game-over panel's button.
    at("Town UI/Game Over").setActive(true);
    ASSERT_TRUE(tap("Town UI/Game Over/Box/Main Menu"));
    ASSERT_EQ(scene(), kMainMenuScene);
    // A scene's first-frame set-ups run in the frame after it loads, so the warning's state is
    // checked only after one more frame.
    frames(1);
    EXPECT_FALSE(shown(kWarning));
    EXPECT_TRUE(tap(kNewGame)) << "the menu is free to use";

    // Even a menu built on a new engine belongs to the same launch.
    closeEngine();
    openEngine();
    start(kMainMenuScene);
    EXPECT_FALSE(shown(kWarning));

    // The next launch warns again.
    newLaunch();
    start(kMainMenuScene);
    EXPECT_TRUE(shown(kWarning));
}

TEST_F(MainMenu, LightEffectSwitchFlipsTheEffectsAndSaves) {
    // The box and its label both work the switch: players aim at the words.
    for (const char* part : {"Background", "Label"}) {
        SCOPED_TRACE(part);
        // The first pass leaves a save behind. The new launch lets go of the save folder before
        // the file is removed, and nothing reads it until openMenu, so both parts start from a
        // switch that is off.
        newLaunch();
        std::filesystem::remove(savePath());
        openMenu();
        const std::string target = std::string(kLight) + "/" + part;
        for (const bool expected : {true, false}) {
            ASSERT_TRUE(tap(target));
            EXPECT_EQ(nilaiplayer.lighteffect, expected);
            EXPECT_EQ(lightToggle().isOn(), expected);
            EXPECT_EQ(shown(kEffects), expected);
            // Read from disk straight after the tap: the switch itself must save, without waiting
            // for a scene change or for the game to end.
            const std::optional<playerdata> saved = readSave();
            ASSERT_TRUE(saved);
            EXPECT_EQ(saved->lighteffect, expected);
        }
    }
}

TEST_F(MainMenu, NewGameResetsTheGameSavesAndLoadsTheTown) {
    writeEarlierSave(gameUnderWay);
    openMenu();
    ASSERT_TRUE(shown(kContinue));
    std::vector<BarWatch::Sample> bar;
    const auto* menu = engine->findComponent<mainmenu>();
    // The watch sits on the menu's own object but writes to a vector of the test, so the samples
    // can still be read once the town has replaced the menu scene.
    auto& watch = at("Main Menu").addComponent<BarWatch>();
    watch.bar = menu->sliderloading;
    watch.samples = &bar;

    ASSERT_TRUE(tap(kNewGame));
    const double pressed = engine->time().time();
    // Taken before the town loads, so it shows what the button press saved and nothing the town
    // might write later.
    const std::optional<playerdata> saved = readSave();
    ASSERT_TRUE(saved);
    const NilaiPlayer& s = nilaiplayer;
    // The table copies the numbers as they are now, so it checks memory and file at the same
    // moment. A field added to the game's reset needs a row here and a differing value in
    // gameUnderWay.
    const Value values[] = {
        {"lanjutan", s.lanjutan, saved->lanjutan, 0},
        {"jam", s.jam, saved->jam, 1},
        {"daysurvive", s.daysurvive, saved->daysurvive, 0},
        {"jumlahmedkit", s.jumlahmedkit, saved->jumlahmedkit, 0},
        {"zombieroaming", s.zombieroaming, saved->zombieroaming, 10},
        {"killcount", s.killcount, saved->killcount, 0},
        {"point", s.point, saved->point, 0},
        {"batasmobspawn", s.batasmobspawn, saved->batasmobspawn, 5},
        {"jumlahpelururifle", s.jumlahpelururifle, saved->jumlahpelururifle, 255},
        {"jumlahpelurushotgun", s.jumlahpelurushotgun, saved->jumlahpelurushotgun, 80},
        {"jumlahpelurusniper", s.jumlahpelurusniper, saved->jumlahpelurusniper, 30},
        {"weaponnow", s.weaponnow, saved->weaponnow, 3},
        {"health", s.health, saved->health, 100},
        {"ambilkuncipln", s.ambilkuncipln, saved->ambilkuncipln, 0},
        {"berhasilpln", s.berhasilpln, saved->berhasilpln, 0},
        {"dapatrifle", s.dapatrifle, saved->dapatrifle, 0},
        {"dapatshotgun", s.dapatshotgun, saved->dapatshotgun, 0},
        {"dapatsniper", s.dapatsniper, saved->dapatsniper, 0},
        // Kept from the save.
        {"healAmmount", s.healAmmount, saved->healAmmount, 13},
        {"maxholdrifle", s.maxholdrifle, saved->maxholdrifle, 300},
        {"maxcastingloottime", s.maxcastingloottime, saved->maxcastingloottime, 3},
        {"areadengarzombie", s.areadengarzombie, saved->areadengarzombie, 25},
        {"lighteffect", s.lighteffect, saved->lighteffect, 1},
    };
    for (const Value& v : values) {
        EXPECT_EQ(v.now, v.expected) << v.name;
        EXPECT_EQ(v.saved, v.expected) << v.name << " in the save";
    }
    EXPECT_EQ(nilaiplayer.hari, 1) << "the day number lives in memory only";

    EXPECT_FALSE(shown(kMenuCanvas));
    EXPECT_TRUE(shown("Loading Canvas"));
    EXPECT_TRUE(isTip(textOf("Loading Canvas/Tip"))) << textOf("Loading Canvas/Tip");

    ASSERT_TRUE(runUntilScene(kTownScene));
    EXPECT_TRUE(shown("Town UI/Game Display"));
    EXPECT_EQ(nilaiplayer.hari, 1);
    // The bar waits a second empty, then shows the load: half at progress 0.45, full at 0.9 in
    // the frame that lets the town in.
    ASSERT_GE(bar.size(), 3u);
    // The bar shows progress divided by 0.9: 0.45 gives 0.5 and 0.9 gives 1. The size check above
    // keeps the index from wrapping below zero and leaves at least one sample for the empty wait.
    const BarWatch::Sample& half = bar[bar.size() - 2];
    const BarWatch::Sample& full = bar.back();
    EXPECT_FLOAT_EQ(half.value, 0.5f);
    // Checks the drawn width as well as the slider's value. BarWatch records -1 when a rectangle
    // is missing, which fails here too.
    EXPECT_NEAR(half.filled, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(full.value, 1.f);
    EXPECT_NEAR(full.filled, 1.f, 1e-3f);
    // Covers all samples but the last two. Writing i + 2 on the left avoids an unsigned
    // subtraction.
    for (size_t i = 0; i + 2 < bar.size(); ++i) {
        EXPECT_EQ(bar[i].value, 0.f) << "frame " << i;
        EXPECT_NEAR(bar[i].filled, 0.f, 1e-3f) << "frame " << i;
    }
    // The tolerance allows for rounding: sixty steps of 1/60 need not add up to exactly one
    // second.
    EXPECT_GE(half.time - pressed, 1.0 - 1e-6) << "the load begins a second after the press";
}

TEST_F(MainMenu, ATownThatCannotBeLoadedIsNamedOnTheLoadingScreenAndTheMenuStays) {
    const std::filesystem::path assets = dir / "assets";
    std::filesystem::create_directories(assets / "scenes");
    std::ofstream(assets / kTownLayoutFile) << "{\"objects\": [\n  {\"template\": \"house\", \"sise\": [8, 5, 7]}\n]}";
    // The folder belongs to this engine's service, so no new launch may come between here and the
    // load: it would build a fresh engine without this setting.
    engine->service<AssetFolder>().setDirectory(assets);
    openMenu();
    ASSERT_TRUE(tap(kNewGame));
    // Copied before the load begins, as the reference for the last check.
    const std::vector<uint8_t> savedByTheMenu = saveBytes();
    // Three seconds: the one-second wait, then ample time for the load to fail and for its message
    // to replace the tip.
    frames(180);
    const std::string error = (assets / kTownLayoutFile).string() +
                              ":2: /objects/0/sise: unknown key \"sise\" for \"house\" (did you mean \"size\"?)";
    EXPECT_EQ(scene(), kMainMenuScene);
    EXPECT_EQ(engine->scenes().lastLoadError(), error);
    EXPECT_TRUE(shown("Loading Canvas"));
    EXPECT_EQ(textOf("Loading Canvas/Tip"), loadingscreen::failureLine(error));
    EXPECT_EQ(textOf("Loading Canvas/Tip"), "The town could not be loaded:\n" + error);
    EXPECT_EQ(saveBytes(), savedByTheMenu) << "nothing of the town saved over the player's file";
}

TEST_F(MainMenu, ContinueKeepsTheSavedGameAndMarksItUnderWay) {
    writeEarlierSave(gameUnderWay);
    openMenu();
    ASSERT_TRUE(tap(kContinue));
    EXPECT_TRUE(nilaiplayer.lanjutan);
    // New game would have turned these three into 1, 0 and false, so 3, 420 and true show that
    // Continue did not run the reset.
    EXPECT_EQ(nilaiplayer.jam, 3);
    EXPECT_EQ(nilaiplayer.point, 420);
    EXPECT_TRUE(nilaiplayer.dapatsniper);
    EXPECT_FALSE(shown(kMenuCanvas));
    EXPECT_TRUE(shown("Loading Canvas"));
    EXPECT_TRUE(isTip(textOf("Loading Canvas/Tip")));
    ASSERT_TRUE(runUntilScene(kTownScene));
    EXPECT_TRUE(nilaiplayer.lanjutan);
    EXPECT_EQ(nilaiplayer.daysurvive, 5);
}

TEST_F(MainMenu, CreditsAndBackSwitchTheCameraView) {
    openMenu();
    AnimationPlayer& animator = cameraAnimator();
    EXPECT_FALSE(animator.getBool("credit"));
    ASSERT_TRUE(tap(kCredits));
    // The flag changes with the tap, but the panels are checked only after the 90 frames the
    // camera gets for its turn.
    EXPECT_TRUE(animator.getBool("credit"));
    frames(90); // the camera's turn
    EXPECT_TRUE(shown(kCreditsPanel));
    EXPECT_FALSE(shown(kButtons));
    EXPECT_NE(textOf(kCreditsPanel + std::string("/Text")).find("Thank you for playing."), std::string::npos);

    ASSERT_TRUE(tap(kCreditsBack));
    EXPECT_FALSE(animator.getBool("credit"));
    frames(90);
    EXPECT_FALSE(shown(kCreditsPanel));
    EXPECT_TRUE(shown(kButtons));
    // Being shown is not enough: this tap also proves that nothing of the credits view still lies
    // over the buttons.
    EXPECT_TRUE(tap(kNewGame));
}

} // namespace
