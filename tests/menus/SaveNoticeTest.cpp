// What the player sees when the game cannot be saved: a notice across the top of every scene
// that says why, kept until a save succeeds again.
#include "MenuFixture.h"
#include "state/DeveloperKeys.h"

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace holdout;
using namespace holdout::test;

namespace {

constexpr const char* kNotice = "Save Notice Canvas/Notice";
constexpr const char* kWarningClose = "Menu Rig/Menu Canvas/Warning/Box/Close";
constexpr const char* kLight = "Menu Rig/Menu Canvas/Buttons/Light Effect/Label";

class SaveNotice : public MenuFixture {
protected:
    // Saves the way developer key T does, for one frame, in a run with the developer keys on.
    void saveWithKeyT() {
        if (!engine->findService<DeveloperKeys>()) engine->registerService<DeveloperKeys>(true);
        input->keyDown(Key::T);
        frames(1);
        input->keyUp(Key::T);
        frames(1);
    }
    // A small file size limit fails the next write part-way, as a full disk does.
    static void fillTheDisk(bool full) {
        std::signal(SIGXFSZ, full ? SIG_IGN : SIG_DFL);
        const rlimit limit{full ? rlim_t{100} : RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
};

TEST_F(SaveNotice, AFailedSaveShowsWhyUntilALaterSaveSucceeds) {
    start(kMainMenuScene);
    ASSERT_TRUE(tap(kWarningClose));
    EXPECT_FALSE(shown(kNotice)) << "all is well after the first save";
    const auto before = saveBytes();

    fillTheDisk(true);
    const bool tapped = tap(kLight); // switching the light effect saves
    fillTheDisk(false);
    ASSERT_TRUE(tapped);
    EXPECT_TRUE(nilaiplayer.lighteffect) << "play goes on";
    EXPECT_EQ(saveBytes(), before);
    EXPECT_TRUE(shown(kNotice));
    EXPECT_EQ(textOf(kNotice), "The game could not be saved: cannot write the save (File too large)");

    frames(30);
    EXPECT_TRUE(shown(kNotice)) << "it stays until a save succeeds";
    ASSERT_TRUE(tap(kLight)) << "the notice takes no presses";
    EXPECT_FALSE(shown(kNotice));
    ASSERT_TRUE(readSave());
    EXPECT_FALSE(readSave()->lighteffect);
}

// Why saves are refused for a whole launch, set up before the game starts.
struct Refusal {
    const char* name;
    int scene;
    bool fifo; // a FIFO named defend.abin; otherwise another game holds the folder
    const char* told;
};

TEST_F(SaveNotice, EverySceneTellsThePlayerWhenSavesAreRefused) {
    const Refusal cases[] = {
        {"another game in the main menu", kMainMenuScene, false,
         "The game could not be saved: another game is using the save folder"},
        {"another game in the shop", kShopScene, false,
         "The game could not be saved: another game is using the save folder"},
        {"another game in the town", kTownScene, false,
         "The game could not be saved: another game is using the save folder"},
        {"a FIFO for a save", kMainMenuScene, true,
         "The game could not be saved: defend.abin is not a regular file; it is left as it is"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        newLaunch();
        std::filesystem::remove(savePath());
        int other = -1;
        if (c.fifo) ASSERT_EQ(::mkfifo(savePath().c_str(), 0600), 0);
        else {
            other = ::open((dir / "defend.abin.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
        }
        start(c.scene);
        saveWithKeyT();
        EXPECT_TRUE(shown(kNotice));
        EXPECT_EQ(textOf(kNotice), c.told);
        if (c.fifo) EXPECT_TRUE(std::filesystem::is_fifo(savePath())) << "left as it is";
        else EXPECT_FALSE(saveExists()) << "nothing written";
        if (other >= 0) ::close(other);
        std::filesystem::remove(savePath());
    }
}

} // namespace
