#pragma once
// A scripted player for `holdout --bot DAYS`: it plays the real scenes from the main menu with
// the same touches a person gives (taps and holds on the widgets it sees, the stick dragged to
// walk, the look area dragged to turn), day after day: a new game, the town (BotTownDay), the
// results panel, the shop, the next day. After the days, or on death, it goes back to the menu.
//
// It prints one line a day on `out` and how long each day took on `err`. It ends with 0 when the
// player survived the days, 1 when the player died, and 2 on a fault: a required reference left
// unset, a bad control binding, a failed save, a scene that failed to load, a panel nothing
// asked for, or no progress for a long time; the fault is one line on `err` saying what it was
// doing. The program runs it with a fixed frame time, so one seed plays the same days.
#include "app/BotFingers.h"
#include "app/BotTownDay.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace holdout {

class Engine;
class SceneObject;

// The gun the scripted player carries out of the shop (0 rifle, 1 shotgun, 2 sniper rifle, -1
// none owned): the one bought this visit; the rifle while the street-light quest is ahead; else
// the owned guns in turn, by day.
int shopChoice(const std::array<bool, 3>& owned, int boughtToday, bool questAhead, int day);

class ScriptedPlayer {
public:
    // What a death does: end the run (code 1), or start a new game and play on (a soak).
    enum class AfterDeath { Stop, NewGame };

    ScriptedPlayer(Engine& engine, int days, std::FILE* out, std::FILE* err, AfterDeath afterDeath = AfterDeath::Stop);
    ~ScriptedPlayer();
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    // Looks at the screen and moves the fingers for the coming frame.
    void beforeFrame();
    // Checks the frame just run for faults.
    void afterFrame();
    // The run is over; exitCode() says how it ended.
    bool finished() const { return code_.has_value(); }
    int exitCode() const { return code_.value_or(2); }
    // The day lines printed so far.
    const std::vector<std::string>& dayLines() const { return lines_; }

private:
    enum class Stage { Menu, Town, Results, Shop, Leaving };

    void onMenu();
    void onTown();
    void onResults();
    void onShop();
    void enter(Stage stage);
    void finish(int code);
    void fault(const std::string& why);
    std::string doing() const;
    SceneObject* shown(const char* name) const;
    bool tapNamed(const char* name);
    void printDay(bool died);
    void printCensus() const;

    Engine& engine_;
    BotFingers fingers_;
    std::unique_ptr<BotTownDay> day_;
    const int days_;
    const AfterDeath afterDeath_;
    int deaths_ = 0;
    bool diedToday_ = false;
    std::FILE* out_;
    std::FILE* err_;
    Stage stage_ = Stage::Menu;
    int scene_ = -1;
    long frames_ = 0;     // frames in this stage
    int step_ = 0;        // where it is in a menu's short plan
    int exitWanted_ = -1; // the code to end with once the menu is back
    int daysPlayed_ = 0;
    int phase_ = 0;
    int shopGun_ = -1;     // the card picked in the shop
    int boughtToday_ = -1; // the gun bought in this visit to the shop
    bool questSaid_ = false, questDoneSaid_ = false;
    std::chrono::steady_clock::time_point dayStarted_;
    long dayFrames_ = 0;
    std::vector<std::string> lines_;
    std::optional<int> code_;
};

} // namespace holdout
