/*
 * Plays the game through its own widgets and reports each day. Each frame beforeFrame() matches
 * the active scene to a stage and runs that stage's handler, which taps widgets by name or, in the
 * town, hands the frame to BotTownDay; afterFrame() then turns engine and save problems into a
 * fault. A scene change is what normally moves the stage on; within the town scene the handlers
 * also switch to the results or to leaving by themselves. Frame counters pace the taps and bound
 * each stage. The run ends once code_ is set, through finish(), and from then on both calls return
 * at once.
 */
#include "app/ScriptedPlayer.h"

#include "app/BotArms.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "state/SaveSystem.h"
#include "state/SceneIndex.h"
#include "state/nilaiplayer.h"
#include "town/Item.h"
#include "town/manager.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponSystem.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <unistd.h>

namespace holdout {
namespace {

constexpr long kSecond = 60; // frames: the bot runs at a fixed 1/60 s
// A menu, the shop or a panel that is not done within this is stuck.
constexpr long kScreenLimit = 40 * kSecond;
// A day that is not over within this is stuck, whatever it was doing.
constexpr long kDayLimit = 8 * 60 * kSecond;

// Reads the first run of digits, so "Kills: 12 / 30" gives 12. A sign is skipped with the other
// text, and text without digits, or with a number too large for an int, gives 0.
int numberIn(const std::string& text) {
    int value = 0;
    const auto digit = std::find_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digit != text.end()) std::from_chars(&*digit, text.data() + text.size(), value);
    return value;
}

// An unset reference reads as empty text, which numberIn() turns into 0.
std::string textOf(const Ref<Text>& t) { return t.get() ? t->text() : std::string(); }

// The program's resident memory in kB, from the kernel's own count; 0 where it cannot be read.
long residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    // The second field of statm counts resident pages, so it is scaled by the page size in kB:
    // 1000 pages of 4096 bytes give 4000.
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

const char* stageName(int scene) {
    switch (scene) {
    case kMainMenuScene: return "the main menu";
    case kTownScene: return "the town";
    case kShopScene: return "the shop";
    default: return "an unknown scene";
    }
}

// Rounds the player holds for the weapon in hand: magazine and carried.
int roundsInHand() {
    const manager* town = manager::sgtmanager.get();
    const WeaponSystem* weapons = town ? town->ws.get() : nullptr;
    if (!weapons) return 0;
    // Slots 0 to 2 are taken as they are; a value outside that range, negative ones included,
    // falls back to slot 3.
    const int slot = nilaiplayer.weaponnow >= 0 && nilaiplayer.weaponnow <= 2 ? nilaiplayer.weaponnow : 3;
    // The cast gives null for an empty slot as well as for an object that is not a Weapon, and
    // both count as no rounds.
    const auto* w = dynamic_cast<const Weapon*>(weapons->weaponAt(slot));
    return w ? w->currentAmmo + w->currentcarry : 0;
}

} // namespace

ScriptedPlayer::ScriptedPlayer(Engine& engine, int days, std::FILE* out, std::FILE* err, AfterDeath afterDeath)
    : engine_(engine), fingers_(engine), days_(days), afterDeath_(afterDeath), out_(out), err_(err) {}

ScriptedPlayer::~ScriptedPlayer() = default;

// The scene is compared before the stage runs, so no handler works on a scene that has already
// gone. scene_ starts at -1, which makes the first frame enter a stage too. Loading the same scene
// index again is not seen as a change and would not restart the stage.
void ScriptedPlayer::beforeFrame() {
    if (finished()) return;
    const int scene = engine_.scenes().activeSceneIndex();
    if (scene != scene_) {
        // A hold or drag begun on the old scene's widgets must not carry over into the new one.
        fingers_.liftAll();
        scene_ = scene;
        if (scene == kMainMenuScene) enter(Stage::Menu);
        else if (scene == kTownScene) enter(Stage::Town);
        else if (scene == kShopScene) enter(Stage::Shop);
        else return fault("the game went to scene " + std::to_string(scene));
    }
    // Counted after a possible enter(), so a handler sees 1 on its first frame, not 0.
    ++frames_;
    switch (stage_) {
    case Stage::Menu: onMenu(); break;
    case Stage::Town: onTown(); break;
    case Stage::Results: onResults(); break;
    case Stage::Shop: onShop(); break;
    case Stage::Leaving:
        // Nothing is tapped here: the stage ends when beforeFrame() sees another scene, or by this
        // limit of 2400 frames.
        if (frames_ > kScreenLimit) fault("stuck leaving " + std::string(stageName(scene_)));
        break;
    }
}

// The first problem found ends the run, so the order of these checks decides which one is
// reported.
void ScriptedPlayer::afterFrame() {
    if (finished()) return;
    if (const std::string& e = engine_.scenes().lastLoadError(); !e.empty()) return fault("a scene failed to load: " + e);
    if (!engine_.unsetReferences().empty()) {
        std::string all;
        for (const std::string& line : engine_.unsetReferences()) all += "\n  " + line;
        return fault("unset references in " + std::string(stageName(scene_)) + ":" + all);
    }
    if (const auto& problems = engine_.service<UiSystem>().bindingProblems(); !problems.empty()) {
        std::string all;
        for (const auto& p : problems) all += "\n  " + p.message;
        return fault("bad control bindings in " + std::string(stageName(scene_)) + ":" + all);
    }
    if (const std::optional<std::string> problem = SaveSystem::lastProblem()) return fault("a save failed: " + *problem);
}

// Only a scene change comes through here. The results and leaving stages set stage_ and frames_
// directly, which keeps day_ and the day's counters for the report.
void ScriptedPlayer::enter(Stage stage) {
    stage_ = stage;
    frames_ = 0;
    step_ = 0;
    if (stage == Stage::Town) {
        diedToday_ = false;
        questSaid_ = questDoneSaid_ = false;
        // The day object outlives the town stage: printDay() still reads its shots and counts from
        // the results panel.
        day_ = std::make_unique<BotTownDay>(engine_, fingers_);
        printCensus();
        dayStarted_ = std::chrono::steady_clock::now();
        dayFrames_ = 0;
    }
}

// What is alive as a day starts, for endurance runs: flat from day to day in a sound game.
void ScriptedPlayer::printCensus() const {
    const Engine::Census alive = engine_.census();
    std::fprintf(err_, "day %d start: memory %ld kB, objects %zu, routines %zu, bodies %zu, colliders %zu, components %zu\n",
                 daysPlayed_ + 1, residentKilobytes(), alive.objects, alive.routines,
                 engine_.service<PhysicsWorld>().bodyCount(), engine_.service<PhysicsWorld>().colliderCount(),
                 alive.components);
}

// Setting code_ is what makes finished() true; the fingers are lifted first so that no touch stays
// down after the run.
void ScriptedPlayer::finish(int code) {
    fingers_.liftAll();
    code_ = code;
}

void ScriptedPlayer::fault(const std::string& why) {
    std::fprintf(err_, "bot: fault: %s\n", why.c_str());
    std::fflush(err_);
    finish(2);
}

std::string ScriptedPlayer::doing() const {
    if (stage_ == Stage::Town && day_) return day_->doing();
    return std::string("on ") + stageName(scene_) + " at step " + std::to_string(step_);
}

SceneObject* ScriptedPlayer::shown(const char* name) const {
    SceneObject* o = engine_.findObjectAnywhere(name);
    return o && o->activeInTree() ? o : nullptr;
}

// True only when the object is active and the tap was accepted. Callers advance step_ on true
// alone, so a tap that did not land is tried again on a later pass.
bool ScriptedPlayer::tapNamed(const char* name) {
    SceneObject* o = shown(name);
    return o && fingers_.tap(*o);
}

// ---- the main menu: close the warning, start a new game; or, when the days are over, stop ----

void ScriptedPlayer::onMenu() {
    // exitWanted_ is -1 until the shop or a death sets it, so the first visit to the menu, and one
    // after a death that plays on, go ahead to a new game.
    if (exitWanted_ >= 0) return finish(exitWanted_);
    if (frames_ > kScreenLimit) return fault("stuck " + doing() + " (the town did not load)");
    if (frames_ < kSecond / 2 || step_ > 0) return; // a moment to look; after the tap, the loading screen
    if (shown("Warning")) {
        if (frames_ % 10 == 0) tapNamed("Close");
        return;
    }
    if (tapNamed("New Game")) step_ = 1;
}

// ---- the town ----

void ScriptedPlayer::onTown() {
    ++dayFrames_;
    if (day_->questStarted() && !questSaid_) {
        questSaid_ = true;
        std::fprintf(err_, "bot: day %d: started the street-light quest\n", daysPlayed_ + 1);
    }
    if (day_->questDone() && !questDoneSaid_) {
        questDoneSaid_ = true;
        std::fprintf(err_, "bot: day %d: the street-light quest is done\n", daysPlayed_ + 1);
    }
    // dayFrames_ runs for the whole town stage and stops at the results panel; the limit is 28800
    // frames.
    if (dayFrames_ > kDayLimit) return fault("the day did not end in eight minutes while " + day_->doing());
    switch (day_->step()) {
    case BotTownDay::Outcome::Playing: return;
    case BotTownDay::Outcome::Fault: return fault(day_->fault());
    case BotTownDay::Outcome::ResultsShown:
        // Kept in a member because printDay() runs later, from the results stage.
        phase_ = day_->phase();
        stage_ = Stage::Results;
        frames_ = 0;
        // Where a picture of the day is found again: one seed plays the same frames.
        std::fprintf(err_, "bot: day %d busiest fight at frame %ld with %d zombies in sight; results panel at frame %ld\n",
                     daysPlayed_ + 1, day_->busiestFightFrame(), day_->busiestFightZombies(),
                     engine_.time().frameCount());
        return;
    case BotTownDay::Outcome::Dead:
        // Twice a second is enough here: the first pass reports the death, and each pass looks for
        // the menu button until it takes a tap.
        if (frames_ % 30 != 0) return;
        if (!diedToday_) {
            diedToday_ = true;
            phase_ = day_->phase();
            // Must come before the test of daysPlayed_ below, since printDay() counts the day.
            // With three days asked for, a death on the third makes it 3 and the run ends with 0;
            // a death on the second leaves exitWanted_ at -1.
            printDay(true);
            ++deaths_;
            // A soak plays on in a new game until its days are done.
            if (afterDeath_ == AfterDeath::Stop) exitWanted_ = 1;
            else if (daysPlayed_ >= days_) exitWanted_ = 0;
            if (afterDeath_ == AfterDeath::NewGame)
                std::fprintf(err_, "bot: death %d on day %d; %s\n", deaths_, daysPlayed_,
                             exitWanted_ == 0 ? "the days are done" : "a new game starts");
        }
        if (const Item* item = Item::sgtitem.get(); item && item->uilose.get()) {
            for (SceneObject* c : item->uilose->children())
                if (SceneObject* button = c->findChild("Main Menu"); button && fingers_.tap(*button)) {
                    stage_ = Stage::Leaving;
                    frames_ = 0;
                }
        }
        return;
    }
}

void ScriptedPlayer::onResults() {
    if (frames_ > kScreenLimit) return fault("stuck on the results panel");
    // An exact match prints the day once. Taps start later, at frame 80 (the first multiple of 20
    // from 70 on), so the panel is read before Continue can close it.
    if (frames_ == kSecond) printDay(false); // read it once it has been up a moment
    if (frames_ < kSecond + 10 || frames_ % 20 != 0) return;
    const Item* item = Item::sgtitem.get();
    SceneObject* panel = item ? item->canvaspause.get() : nullptr;
    if (!panel) return fault("the results panel went away");
    for (SceneObject* c : panel->children())
        if (SceneObject* button = c->findChild("Continue"); button && fingers_.tap(*button)) return;
}

// Closes the day: it counts it, prints the result line on out_ and keeps it in lines_, then writes
// the details to err_. A survived day is read from the panel's texts, a death from nilaiplayer's
// own counters.
void ScriptedPlayer::printDay(bool died) {
    const Item* item = Item::sgtitem.get();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - dayStarted_).count();
    // Raised before any printing, so from here on daysPlayed_ is this day's number, while lines
    // written during the day use daysPlayed_ + 1.
    ++daysPlayed_;
    const int kills = item ? numberIn(textOf(item->pointkillzombie)) : 0;
    const int points = item ? numberIn(textOf(item->point)) : 0;
    const int boxes = item ? numberIn(textOf(item->boxlooted)) : 0;
    const std::string health = item ? textOf(item->darahplayer) : std::string("?");
    char line[200];
    const std::string fired = day_ ? gunList(day_->shots()) : std::string("none");
    if (died)
        std::snprintf(line, sizeof line, "day %d: died in phase %d, kills %d, points %d, fired %s", daysPlayed_, phase_,
                      nilaiplayer.killcountharian, nilaiplayer.point, fired.c_str());
    else
        std::snprintf(line, sizeof line, "day %d: phase %d, health %s, kills %d, points %d, boxes %d, rounds %d, fired %s",
                      daysPlayed_, phase_, health.c_str(), kills, points, boxes, roundsInHand(), fired.c_str());
    lines_.emplace_back(line);
    std::fprintf(out_, "%s\n", line);
    std::fflush(out_);
    if (day_) {
        const auto& shots = day_->shots();
        std::fprintf(err_,
                     "bot: day %d played: shots rifle %d, shotgun %d, sniper %d (%d through the scope), pistol %d; "
                     "switches %d, reloads %d, medkits %d\n",
                     daysPlayed_, shots[0], shots[1], shots[2], day_->scopedShots(), shots[3], day_->switches(),
                     day_->reloads(), day_->medkitsUsed());
    }
    if (const Renderer* renderer = engine_.findService<Renderer>(); renderer && renderer->attached()) {
        const RenderHoldings h = renderer->holdings();
        constexpr double kMb = 1024.0 * 1024.0;
        std::fprintf(err_,
                     "bot: day %d ends with the renderer holding %d programs, %d textures (%.1f MB), %d meshes "
                     "(%.1f MB), %d off-screen images (%.1f MB)\n",
                     daysPlayed_, h.programs, h.textures, static_cast<double>(h.textureBytes) / kMb, h.meshes,
                     static_cast<double>(h.meshBytes) / kMb, h.targets, static_cast<double>(h.targetBytes) / kMb);
    }
    // Game time comes from the frame count: 18000 frames are 300 s, and if they took 20 s of wall
    // time the rate is 900 frames a second.
    std::fprintf(err_, "bot: day %d took %.1f s of wall time for %.1f s of game time, %.0f frames a second\n",
                 daysPlayed_, wall, static_cast<double>(dayFrames_) / kSecond,
                 wall > 0.0 ? static_cast<double>(dayFrames_) / wall : 0.0);
    std::fflush(err_);
}

// ---- the shop: buy the next gun when the points are there, carry one, start the next day ----

namespace {

// The order is shared with owned, equipped and the gun numbers of shopChoice(), so the entries
// cannot be moved alone.
const char* const kShopCards[3] = {"RIFLE", "SHOTGUN", "SNIPER RIFLE"};

bool markShown(const SceneObject* card, const char* mark) {
    const SceneObject* m = card ? card->findChild(mark) : nullptr;
    return m && m->activeInTree();
}

} // namespace

// The gun to carry: one bought today is tried out; with the street-light quest ahead the rifle,
// best in a crowd; otherwise the owned guns take turns, a day each.
int shopChoice(const std::array<bool, 3>& owned, int boughtToday, bool questAhead, int day) {
    if (boughtToday >= 0) return boughtToday;
    if (questAhead && owned[0]) return 0;
    std::vector<int> mine;
    for (int gun = 0; gun < 3; ++gun)
        if (owned[gun]) mine.push_back(gun);
    if (mine.empty()) return -1;
    // Owning guns 0 and 2, day 4 gives 4 % 2 = 0, the rifle, and day 5 gives the sniper rifle. The
    // empty case has to return earlier, or this would divide by zero.
    return mine[static_cast<size_t>(day) % mine.size()];
}

// A small state machine that makes at most one successful tap per pass, every 12 frames from frame
// 36 on, which gives the screen time to answer before it is read again.
void ScriptedPlayer::onShop() {
    if (frames_ > kScreenLimit) return fault("stuck " + doing());
    if (frames_ < kSecond / 2 || frames_ % 12 != 0) return;
    if (daysPlayed_ >= days_) {
        if (step_ == 0 && tapNamed("Main Menu")) {
            exitWanted_ = 0;
            step_ = 1;
        }
        return;
    }
    // Read afresh from the cards on each pass, so the result of a tap shows up here on a later
    // one.
    std::array<bool, 3> owned{};
    std::array<bool, 3> equipped{};
    for (int gun = 0; gun < 3; ++gun) {
        const SceneObject* card = engine_.findObjectAnywhere(kShopCards[gun]);
        owned[gun] = markShown(card, "Owned");
        equipped[gun] = markShown(card, "Equipped");
    }
    const SceneObject* points = engine_.findObjectAnywhere("Points");
    const SceneObject* price = engine_.findObjectAnywhere("Price");
    const int balance = points && points->getComponent<Text>() ? numberIn(points->getComponent<Text>()->text()) : 0;
    // Without a readable price widget the cost is set beyond any ordinary balance, so nothing is
    // bought.
    const int cost = price && price->getComponent<Text>() ? numberIn(price->getComponent<Text>()->text()) : 1 << 30;
    switch (step_) {
    case 0: { // pick the first gun not owned yet, in the order of their prices
        boughtToday_ = -1;
        shopGun_ = -1;
        for (int gun = 0; gun < 3 && shopGun_ < 0; ++gun)
            if (!owned[gun]) shopGun_ = gun;
        if (shopGun_ < 0) step_ = 2;
        else if (tapNamed(kShopCards[shopGun_])) step_ = 1;
        return;
    }
    case 1: // buy it when the points are there
        // A tap on Buy leaves step_ at 1. With 500 points and a price of 300, the next pass finds
        // the card marked as owned, records the purchase and moves on; with too few points it
        // moves on without one.
        if (!owned[shopGun_] && balance >= cost && tapNamed("Buy")) return;
        if (owned[shopGun_]) boughtToday_ = shopGun_; // only guns not owned were picked
        step_ = 2;
        return;
    case 2: // choose what to carry and pick it
        shopGun_ = shopChoice(owned, boughtToday_, nilaiplayer.ambilkuncipln && !nilaiplayer.berhasilpln, daysPlayed_);
        // With no gun to carry, or the chosen one already equipped, the picking and equipping
        // steps are skipped.
        if (shopGun_ < 0 || equipped[shopGun_]) step_ = 4;
        else if (tapNamed(kShopCards[shopGun_])) step_ = 3;
        return;
    case 3: // carry it
        // As with buying, the step stays until the card shows the mark, and only then goes on to
        // start the day.
        if (owned[shopGun_] && !equipped[shopGun_] && tapNamed("Equip")) return;
        step_ = 4;
        return;
    case 4:
        if (tapNamed("Start Day")) step_ = 5;
        return;
    default: return; // the loading screen
    }
}

} // namespace holdout
