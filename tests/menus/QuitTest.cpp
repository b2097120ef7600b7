// Leaving the game from the main menu: the Quit button, Escape asking first with a small panel,
// Escape stepping back from the credits and the panel, and a phone's back gesture leaving at once.
#include "MenuFixture.h"

#include "menus/QuitPrompt.h"
#include "menus/mainmenu.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/core/ExitRequest.h"

using namespace holdout;
using namespace holdout::test;

namespace {

constexpr const char* kQuit = "Menu Rig/Menu Canvas/Buttons/Quit";
constexpr const char* kPanel = "Menu Rig/Menu Canvas/Quit Panel";
constexpr const char* kPanelQuit = "Menu Rig/Menu Canvas/Quit Panel/Box/Quit";
constexpr const char* kPanelStay = "Menu Rig/Menu Canvas/Quit Panel/Box/Stay";
constexpr const char* kWarning = "Menu Rig/Menu Canvas/Warning";
constexpr const char* kWarningClose = "Menu Rig/Menu Canvas/Warning/Box/Close";
constexpr const char* kCredits = "Menu Rig/Menu Canvas/Buttons/Credits";
constexpr const char* kNewGame = "Menu Rig/Menu Canvas/Buttons/New Game";
constexpr const char* kSettings = "Menu Rig/Menu Canvas/Buttons/Settings";
constexpr const char* kSettingsPanel = "Menu Rig/Menu Canvas/Settings";
constexpr const char* kContinue = "Menu Rig/Menu Canvas/Buttons/Continue";

class QuitFromMenu : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        exitRequest = &engine->registerService<ExitRequest>();
    }
    // The menu started and its warning closed, ready for the player.
    void openMenu() {
        start(kMainMenuScene);
        ASSERT_TRUE(tap(kWarningClose));
        ASSERT_FALSE(shown(kWarning));
    }
    void escape() {
        input->keyDown(Key::Escape);
        frames(1);
        input->keyUp(Key::Escape);
        frames(1);
    }
    bool credits() { return engine->findComponent<mainmenu>()->animasi.get()->getBool("credit"); }

    ExitRequest* exitRequest = nullptr;
};

TEST_F(QuitFromMenu, TheQuitButtonEndsTheProgramWithoutAsking) {
    openMenu();
    const std::vector<uint8_t> saved = saveBytes();
    ASSERT_FALSE(exitRequest->asked());
    ASSERT_TRUE(tap(kQuit));
    EXPECT_TRUE(exitRequest->asked());
    EXPECT_FALSE(shown(kPanel));
    EXPECT_EQ(saveBytes(), saved) << "leaving from the menu changes nothing in the save";
}

TEST_F(QuitFromMenu, EscapeAsksFirstAndThePanelQuitsOrStays) {
    openMenu();
    escape();
    ASSERT_TRUE(shown(kPanel));
    EXPECT_EQ(textOf("Menu Rig/Menu Canvas/Quit Panel/Box/Question"), "Quit Holdout?");
    EXPECT_FALSE(exitRequest->asked()) << "Escape only asks";
    EXPECT_FALSE(tap(kNewGame)) << "the panel covers the menu while it asks";

    ASSERT_TRUE(tap(kPanelStay));
    EXPECT_FALSE(shown(kPanel));
    EXPECT_FALSE(exitRequest->asked());

    escape();
    ASSERT_TRUE(shown(kPanel));
    escape();
    EXPECT_FALSE(shown(kPanel)) << "Escape on the panel stays";
    EXPECT_FALSE(exitRequest->asked());

    escape();
    ASSERT_TRUE(tap(kPanelQuit));
    EXPECT_TRUE(exitRequest->asked());
}

TEST_F(QuitFromMenu, EscapeDoesWhatTheScreenShownCallsFor) {
    struct Case {
        const char* screen;
        std::function<void()> reach;   // from the freshly started menu
        bool panelAfter;               // the quit panel shows after Escape
        bool creditsAfter;
    };
    const std::vector<Case> cases = {
        {"the warning panel", [] {}, false, false},
        {"the menu", [&] { ASSERT_TRUE(tap(kWarningClose)); }, true, false},
        {"the credits",
         [&] {
             ASSERT_TRUE(tap(kWarningClose));
             ASSERT_TRUE(tap(kCredits));
             frames(90);
         },
         false, false},
        {"the settings panel",
         [&] {
             ASSERT_TRUE(tap(kWarningClose));
             ASSERT_TRUE(tap(kSettings));
             ASSERT_TRUE(shown(kSettingsPanel));
         },
         false, false},
        {"the loading screen",
         [&] {
             ASSERT_TRUE(tap(kWarningClose));
             ASSERT_TRUE(tap(kNewGame));
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        newLaunch();
        exitRequest = &engine->registerService<ExitRequest>();
        start(kMainMenuScene);
        c.reach();
        const bool warningBefore = shown(kWarning);
        escape();
        EXPECT_EQ(shown(kPanel), c.panelAfter);
        EXPECT_EQ(credits(), c.creditsAfter);
        EXPECT_EQ(shown(kWarning), warningBefore) << "Escape does not close the warning";
        EXPECT_FALSE(shown(kSettingsPanel)) << "Escape closes the settings";
        EXPECT_FALSE(exitRequest->asked());
    }
}

TEST_F(QuitFromMenu, OnAPhoneTheBackGestureLeavesFromTheMenuAtOnce) {
    openMenu();
    engine->findComponent<QuitPrompt>()->phone = true;
    ASSERT_TRUE(tap(kCredits));
    frames(90);
    escape(); // back from the credits first
    EXPECT_FALSE(credits());
    EXPECT_FALSE(exitRequest->asked());
    frames(90);
    escape();
    EXPECT_TRUE(exitRequest->asked());
    EXPECT_FALSE(shown(kPanel)) << "a phone does not ask";
}

TEST_F(QuitFromMenu, LeavingDuringTheFirstDayLeavesNoGameToContinue) {
    openMenu();
    ASSERT_TRUE(tap(kNewGame));
    ASSERT_TRUE(runUntilScene(kTownScene));
    frames(30); // into the day; the program ends here, before the day is done
    newLaunch();
    start(kMainMenuScene);
    EXPECT_FALSE(shown(kContinue)) << "the day was not finished, so there is nothing to continue";
}

} // namespace
