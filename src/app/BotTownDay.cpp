#include "app/BotTownDay.h"

#include "controls/playerlook.h"
#include "enemies/Zombie.h"
#include "app/BotLookups.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayHit.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetRect.h"
#include "state/nilaiplayer.h"
#include "town/Item.h"
#include "town/manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace holdout {
namespace {

constexpr float kFrame = 1.f / 60.f;
// After this much of the day it stops looting and heads home, so a day fits a test run.
constexpr float kDayBudget = 120.f;
// The street-light quest is started only this early in the day (it takes over two minutes and
// the walk home follows), and only this healthy or with a medkit in hand.
constexpr float kQuestStartBefore = 200.f;
constexpr float kQuestHealth = 45.f;
// A day with no progress for this long is stuck.
constexpr float kStuckAfter = 60.f;
// Zombies seen within this count towards the day's busiest fight.
constexpr float kCloseFight = 14.f;
// How far it notices zombies: one that chases it is heard, one in the open is seen.
constexpr float kHearing = 30.f;
constexpr float kSight = 28.f;
constexpr float kFightLimit = 25.f;
// A medkit gives 13: one is used as soon as that much is missing and no zombie is near.
constexpr float kHealBelow = 88.f;
constexpr float kChestHeight = 1.1f;
constexpr float kBackOff = 3.5f;
constexpr float kCrowdReach = 6.f; // zombies this near, this many, are a crowd to back away from
constexpr int kCrowd = 3;
constexpr int kFireHold = 10; // frames the fire control is held per pull
constexpr int kFireRest = 2;  // frames it is let go between pulls

float flatDistance(const vec3& a, const vec3& b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }
// Compass heading of a direction, degrees, turning right positive (forward is +z, right +x).
float headingOf(const vec3& d) { return glm::degrees(std::atan2(d.x, d.z)); }
float wrapDegrees(float a) {
    while (a > 180.f) a -= 360.f;
    while (a < -180.f) a += 360.f;
    return a;
}
// How far below the horizon a direction points, degrees.
float pitchDownOf(const vec3& d) { return -glm::degrees(std::asin(std::clamp(glm::normalize(d).y, -1.f, 1.f))); }

bool isUnder(const SceneObject* o, const SceneObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

using bot::findUnder;
using bot::shown;

int numberIn(const std::string& text) {
    int value = 0;
    const auto digit = std::find_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digit == text.end()) return 0;
    std::from_chars(&*digit, text.data() + text.size(), value);
    return value;
}

std::string where(const vec3& p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.0f, %.0f)", p.x, p.z);
    return buffer;
}

} // namespace

BotTownDay::BotTownDay(Engine& engine, BotFingers& fingers) : engine_(engine), fingers_(fingers), arms_(engine, fingers) {}

SceneObject* BotTownDay::player() const { return item_ ? item_->player.get() : nullptr; }
SceneObject* BotTownDay::camera() const { return item_ ? item_->itemkamera.get() : nullptr; }
float BotTownDay::sensitivity() const {
    const playerlook* look = town_ ? town_->playerlook.get() : nullptr;
    return look ? look->mousesensitivity : 0.f;
}

bool BotTownDay::ready() {
    if (item_ && Item::sgtitem.get() == item_) return true;
    item_ = Item::sgtitem.get();
    town_ = manager::sgtmanager.get();
    if (!item_ || !town_ || !player() || !camera() || !shown(item_->canvasgame) ||
        !engine_.service<NavigationWorld>().hasMesh()) {
        item_ = nullptr;
        return false;
    }
    plate_ = ObjectRef(findUnder(item_->canvasgame.get(), "bganalog"));
    knob_ = ObjectRef(findUnder(plate_.get(), "Knob"));
    healButton_ = ObjectRef(findUnder(item_->canvasgame.get(), "Heal"));
    arms_.attach(*item_);
    phase_ = nilaiplayer.jam;
    kills_ = nilaiplayer.killcountharian;
    goal_ = Goal::Box;
    return true;
}

BotTownDay::Outcome BotTownDay::step() {
    if (!fault_.empty()) return Outcome::Fault;
    if (!ready()) {
        if ((sinceProgress_ += kFrame) > kStuckAfter) failWith("the town never became playable");
        return fault_.empty() ? Outcome::Playing : Outcome::Fault;
    }
    if (shown(item_->uilose)) {
        fingers_.liftAll();
        return Outcome::Dead;
    }
    if (nilaiplayer.lose) { // the game-over panel follows in a few seconds
        fingers_.liftAll();
        return Outcome::Playing;
    }
    if (shown(item_->canvaspause)) {
        if (goal_ != Goal::Leaving) {
            failWith("the results panel showed while " + doing());
            return Outcome::Fault;
        }
        fingers_.liftAll();
        return Outcome::ResultsShown;
    }
    dayTime_ += kFrame;
    sinceProgress_ += kFrame;
    std::erase_if(ignored_, [this](const auto& entry) { return entry.second < dayTime_ || !entry.first.get(); });
    if (nilaiplayer.killcountharian != kills_) {
        kills_ = nilaiplayer.killcountharian;
        noteProgress();
    }
    arms_.watch();
    if (shown(item_->timerquest)) noteProgress(); // holding out (the countdown runs) is progress
    if (waitFrames_ > 0) {
        --waitFrames_;
        return Outcome::Playing;
    }
    if (pauseOnce()) return fault_.empty() ? Outcome::Playing : Outcome::Fault;
    if (!fight() && !heal()) {
        // Between fights the guns are put right, away from the buttons of a box or the door.
        if (!shown(item_->tblsupply) && !shown(item_->tblinteract)) arms_.tidy();
        pursueGoal();
    }
    if (sinceProgress_ > kStuckAfter) failWith("no progress for a minute while " + doing());
    return fault_.empty() ? Outcome::Playing : Outcome::Fault;
}

// Once a day, soon after the start, as a player taking a call: the HUD's pause button, then
// Resume on the pause panel. The day goes on exactly where it stopped.
bool BotTownDay::pauseOnce() {
    constexpr float kPauseAt = 3.f; // seconds into the day
    constexpr int kPatience = 30;   // frames a panel may take to answer a tap
    if (pauseStage_ == 3 || dayTime_ < kPauseAt) return false;
    const auto waited = [this](const char* what) {
        if (++pauseFrames_ > kPatience) failWith(what);
        return true;
    };
    switch (pauseStage_) {
    case 0: {
        SceneObject* button = engine_.findObject("Pause Button");
        fingers_.liftAll();
        if (!button || !fingers_.tap(*button)) {
            failWith("the HUD has no pause button to tap");
            return true;
        }
        pauseStage_ = 1;
        pauseFrames_ = 0;
        return true;
    }
    case 1: {
        SceneObject* resume = engine_.findObject("Resume");
        if (!resume) return waited("the pause button did not open the pause panel");
        if (!fingers_.tap(*resume)) failWith("the pause panel's Resume could not be tapped");
        pauseStage_ = 2;
        pauseFrames_ = 0;
        return true;
    }
    default:
        if (!shown(item_->canvasgame)) return waited("Resume did not bring the play display back");
        pauseStage_ = 3;
        return false;
    }
}

std::string BotTownDay::doing() const {
    if (!item_) return "waiting for the town";
    return task() + ", standing at " + where(player()->transform().position());
}

std::string BotTownDay::task() const {
    if (const SceneObject* z = target_.get()) return "fighting a zombie at " + where(z->transform().position());
    if (fingers_.isDown(BotFingers::Button) && !shown(item_->tblsupply)) return "healing";
    switch (goal_) {
    case Goal::Box:
        if (const SceneObject* b = box_.get()) return "going to the supply box " + b->name() + " at " + where(b->transform().position());
        return "looking for a supply box";
    case Goal::Quest: return "going to the street-light quest's trigger";
    case Goal::Defend: return "holding out for the street-light quest";
    case Goal::Door: return "going back to the base door at " + where(pathGoal_);
    case Goal::Leaving: return "waiting for the results panel";
    }
    return "";
}

void BotTownDay::failWith(std::string why) {
    if (fault_.empty()) fault_ = std::move(why);
    fingers_.liftAll();
}

// ---- fighting ----

SceneObject* BotTownDay::threat() {
    const SceneObject* me = player();
    const SceneObject* eye = camera();
    SceneObject* folder = item_->folderzombie.get();
    if (!me || !eye || !folder) return nullptr;
    const vec3 at = me->transform().position();
    const vec3 from = eye->transform().position();
    PhysicsWorld& physics = engine_.service<PhysicsWorld>();
    SceneObject* best = nullptr;
    float bestDistance = 1e9f;
    int inSight = 0;
    for (SceneObject* o : folder->children()) {
        if (!o->activeInTree()) continue;
        const Zombie* z = o->getComponent<Zombie>();
        if (!z || z->dead) continue;
        if (std::any_of(ignored_.begin(), ignored_.end(), [o](const auto& e) { return e.first.get() == o; })) continue;
        const float d = flatDistance(at, o->transform().position());
        // Seen, not only heard: a zombie that chases from behind a house is fought once it comes
        // round the corner; one that chases is looked for further off.
        bool noticed = false;
        if (d < kSight || (z->chase && d < kHearing)) {
            const vec3 chest = o->transform().position() + vec3(0.f, kChestHeight, 0.f);
            for (const RayHit& hit : physics.raycastAll(from, glm::normalize(chest - from), glm::distance(chest, from) + 0.5f)) {
                const SceneObject* hitObject = hit.object();
                if (isUnder(hitObject, me)) continue;
                noticed = isUnder(hitObject, o);
                break;
            }
        }
        if (noticed && d < kCloseFight) ++inSight;
        if (noticed && d < bestDistance) {
            best = o;
            bestDistance = d;
        }
    }
    if (inSight > busiest_) {
        busiest_ = inSight;
        busiestFrame_ = engine_.time().frameCount();
    }
    return best;
}

bool BotTownDay::crosshairOnZombie() const {
    const SceneObject* eye = camera();
    const SceneObject* me = player();
    const SceneObject* folder = item_->folderzombie.get();
    if (!eye || !folder) return false;
    for (const RayHit& hit :
         engine_.service<PhysicsWorld>().raycastAll(eye->transform().position(), eye->transform().forward(), 60.f)) {
        const SceneObject* o = hit.object();
        if (isUnder(o, me)) continue;
        for (; o && o->parent() != folder; o = o->parent()) {}
        return o != nullptr;
    }
    return false;
}

// Where to aim: close in the head, as the arms held out in front cover the chest from above and
// a head shot drops any zombie; further off the middle of the body, the bigger mark.
vec3 BotTownDay::aimPoint(SceneObject& zombie, float distance) const {
    constexpr float kHeadRange = 8.f;
    if (distance < kHeadRange)
        if (const SceneObject* head = findUnder(&zombie, "Head"))
            return head->transform().position() + head->transform().up() * 0.14f;
    if (const SceneObject* spine = findUnder(&zombie, "Spine"))
        return spine->transform().position() + spine->transform().up() * 0.29f;
    return zombie.transform().position() + vec3(0.f, kChestHeight, 0.f);
}

bool BotTownDay::fight() {
    SceneObject* z = threat();
    if (!z) {
        target_ = {};
        fingers_.lift(BotFingers::Fire);
        return false;
    }
    if (z != target_.get()) {
        target_ = ObjectRef(*z);
        fighting_ = 0.f;
    }
    if ((fighting_ += kFrame) > kFightLimit) { // out of reach or out of rounds: go on
        ignored_.emplace_back(target_, dayTime_ + 60.f);
        target_ = {};
        fingers_.lift(BotFingers::Fire);
        return false;
    }
    fingers_.lift(BotFingers::Button); // no box or medkit while fighting
    const vec3 me = player()->transform().position();
    const float distance = flatDistance(me, z->transform().position());
    // Too close: back away while shooting, so blows miss and the crowd stays in front; in a
    // crowd, away from all of it (the nearer a zombie, the more it counts).
    vec3 away(0.f);
    int crowd = 0;
    if (distance < kBackOff) away = (me - z->transform().position()) / std::max(distance, 0.3f);
    for (SceneObject* o : item_->folderzombie->children()) {
        const Zombie* other = o->activeInTree() ? o->getComponent<Zombie>() : nullptr;
        if (!other || other->dead || o == z) continue;
        const float d = flatDistance(me, o->transform().position());
        if (d >= kCrowdReach) continue;
        ++crowd;
        away += (me - o->transform().position()) / std::max(d * d, 0.1f);
    }
    away.y = 0.f;
    if ((distance < kBackOff || crowd >= kCrowd) && glm::length(away) > 1e-3f) steer(glm::normalize(away));
    else stopWalking();
    const vec3 eye = camera()->transform().position();
    const vec3 mark = aimPoint(*z, distance);
    const vec3 look = camera()->transform().forward();
    const float yawError = wrapDegrees(headingOf(mark - eye) - headingOf(player()->transform().forward()));
    const float pitchError = pitchDownOf(mark - eye) - pitchDownOf(look);
    ++fireClock_;
    // The gun for this range first (a switch, the scope); meanwhile it keeps turning.
    if (!arms_.readyFor(distance)) {
        fingers_.lift(BotFingers::Fire);
        turn(yawError * 0.5f, pitchError * 0.5f, BotFingers::Look);
        return true;
    }
    if (crosshairOnZombie()) {
        onTarget_ = 0.f;
        // Pull and let go in a rhythm: a semi-automatic gun fires once a pull, an automatic
        // one keeps firing while held.
        if (!fingers_.isDown(BotFingers::Fire)) {
            if (fireClock_ < kFireRest) return true;
            fingers_.lift(BotFingers::Look);
            if (item_->fire.get()) fingers_.press(BotFingers::Fire, *item_->fire);
            fireClock_ = 0;
            return true;
        }
        if (fireClock_ >= kFireHold) {
            fingers_.lift(BotFingers::Fire);
            fireClock_ = 0;
            return true;
        }
        turn(yawError * 0.3f, pitchError * 0.3f, BotFingers::Fire);
        return true;
    }
    if (fingers_.isDown(BotFingers::Fire)) {
        if ((onTarget_ += kFrame) < 0.25f && fireClock_ < kFireHold) {
            turn(yawError * 0.5f, pitchError * 0.5f, BotFingers::Fire);
            return true;
        }
        fingers_.lift(BotFingers::Fire);
        fireClock_ = 0;
    }
    turn(yawError * 0.5f, pitchError * 0.5f, BotFingers::Look);
    return true;
}

// ---- healing ----

bool BotTownDay::heal() {
    SceneObject* button = healButton_.get();
    const int medkits = item_->medkit.get() ? numberIn(item_->medkit->text()) : 0;
    const bool healing = healHeld_ > 0.f && fingers_.isDown(BotFingers::Button);
    if (!button || medkits <= 0 || (!healing && nilaiplayer.health >= kHealBelow)) {
        healHeld_ = 0.f;
        return false;
    }
    if (!healing) {
        stopWalking();
        fingers_.lift(BotFingers::Look);
        if (!fingers_.press(BotFingers::Button, *button)) return false;
        healedAt_ = nilaiplayer.health;
        healHeld_ = kFrame;
        return true;
    }
    healHeld_ += kFrame;
    if (nilaiplayer.health > healedAt_ || healHeld_ > 8.f) { // one medkit used, or it did not take
        if (nilaiplayer.health > healedAt_) {
            noteProgress();
            ++medkitsUsed_;
        }
        fingers_.lift(BotFingers::Button);
        healHeld_ = 0.f;
        waitFrames_ = 2;
    }
    return true;
}

// ---- the day's goals ----

void BotTownDay::chooseBox() {
    box_ = {};
    bestDistance_ = 1e9f;
    sinceCloser_ = 0.f;
    sideStepCount_ = 0;
    path_.clear();
    if (dayTime_ > kDayBudget) {
        goal_ = questWanted() ? Goal::Quest : Goal::Door;
        return;
    }
    const vec3 at = player()->transform().position();
    const NavigationWorld& nav = engine_.service<NavigationWorld>();
    float best = 1e9f;
    if (SceneObject* folder = item_->foldersupplypointbaru.get())
        for (SceneObject* b : folder->children()) {
            if (b->isDestroying() ||
                std::any_of(skipped_.begin(), skipped_.end(), [b](const ObjectRef& s) { return s.get() == b; }))
                continue;
            const float way = nav.pathLength(at, b->transform().position(), 3.f).value_or(1e8f);
            if (way < best) {
                best = way;
                box_ = ObjectRef(*b);
            }
        }
    // The boxes are placed at the town's set-up; a moment after it, none left means home.
    goal_ = box_.get() || dayTime_ < 1.f ? Goal::Box : questWanted() ? Goal::Quest : Goal::Door;
}

// ---- the street-light quest ----

// With the access card, once the boxes are done, early enough in the day and fit enough.
bool BotTownDay::questWanted() const {
    const int medkits = item_->medkit.get() ? numberIn(item_->medkit->text()) : 0;
    return nilaiplayer.ambilkuncipln && !nilaiplayer.berhasilpln && !questGivenUp_ && shown(item_->triggerpln) &&
           dayTime_ < kQuestStartBefore && (nilaiplayer.health >= kQuestHealth || medkits > 0);
}

void BotTownDay::startQuest() {
    if (shown(item_->timerquest)) {
        questStarted_ = true;
        goal_ = Goal::Defend;
        return;
    }
    const SceneObject* trigger = item_->triggerpln.get();
    if (!trigger || !shown(item_->triggerpln) || dayTime_ > kQuestStartBefore + 60.f) { // gone, or too late now
        questGivenUp_ = true;
        goal_ = Goal::Door;
        return;
    }
    if (town_->posisiplayer == "questpln" && shown(item_->tblinteract)) {
        stopWalking();
        fingers_.liftAll();
        if (fingers_.tap(*item_->tblinteract)) {
            waitFrames_ = 3;
            noteProgress();
        }
        return;
    }
    if (sideStepCount_ > 6) { // held up on the way: not today
        questGivenUp_ = true;
        goal_ = Goal::Door;
        return;
    }
    walkTo(trigger->transform().position(), 0.2f);
}

// The countdown runs: stand where the trigger was, fight what comes, and go home once the
// street lights are back.
void BotTownDay::holdOut() {
    if (nilaiplayer.berhasilpln) {
        questDone_ = true;
        goal_ = Goal::Door;
        return;
    }
    if (!shown(item_->timerquest)) { // ended without the lights: nothing more to hold out for
        goal_ = Goal::Door;
        return;
    }
    const SceneObject* trigger = item_->triggerpln.get();
    if (trigger && flatDistance(player()->transform().position(), trigger->transform().position()) > 3.f)
        walkTo(trigger->transform().position(), 1.f);
    else
        stopWalking();
}

void BotTownDay::pursueGoal() {
    switch (goal_) {
    case Goal::Box: {
        SceneObject* box = box_.get();
        if (!box || box->isDestroying()) {
            chooseBox();
            return;
        }
        if (town_->lootyangdidatangi.get() == box && (shown(item_->tblsupply) || shown(item_->tblinteract))) {
            loot(*box);
            return;
        }
        if (sideStepCount_ > 6) { // it cannot get into the box's zone
            skipped_.emplace_back(box_);
            chooseBox();
            return;
        }
        walkTo(box->transform().position(), 0.2f);
        return;
    }
    case Goal::Quest: startQuest(); return;
    case Goal::Defend: holdOut(); return;
    case Goal::Door: {
        const SceneObject* zone = engine_.findObjectAnywhere("Door Zone");
        if (!zone) {
            failWith("the base has no door zone");
            return;
        }
        if (town_->posisiplayer == "Pintumarkas" && shown(item_->tblinteract)) {
            endDay();
            return;
        }
        walkTo(zone->transform().position(), 0.2f);
        return;
    }
    case Goal::Leaving:
        stopWalking();
        if ((sinceProgress_ > 3.f) && shown(item_->tblinteract)) endDay(); // the tap was not taken: again
        return;
    }
}

void BotTownDay::loot(SceneObject& box) {
    stopWalking();
    fingers_.lift(BotFingers::Look);
    if (shown(item_->tblinteract)) {
        fingers_.lift(BotFingers::Button);
        lootHeld_ = 0.f;
        if (fingers_.tap(*item_->tblinteract)) {
            waitFrames_ = 3;
            noteProgress();
            skipped_.emplace_back(ObjectRef(box)); // never chosen again, taken or not
        }
        return;
    }
    if (!fingers_.isDown(BotFingers::Button)) {
        fingers_.press(BotFingers::Button, *item_->tblsupply);
        lootHeld_ = 0.f;
        return;
    }
    if ((lootHeld_ += kFrame) > 7.f) fingers_.lift(BotFingers::Button); // let go and try again
}

void BotTownDay::endDay() {
    stopWalking();
    fingers_.liftAll();
    if (fingers_.tap(*item_->tblinteract)) {
        goal_ = Goal::Leaving;
        noteProgress();
    }
}

bool BotTownDay::walkTo(const vec3& target, float arriveWithin) {
    const vec3 at = player()->transform().position();
    if (flatDistance(at, target) < arriveWithin) {
        stopWalking();
        return true;
    }
    replanIn_ -= kFrame;
    if (path_.empty() || replanIn_ <= 0.f || pathGoal_ != target) {
        if (pathGoal_ != target) {
            bestDistance_ = 1e9f;
            sinceCloser_ = 0.f;
            sideStepCount_ = 0;
        }
        pathGoal_ = target;
        replanIn_ = 1.f;
        path_ = engine_.service<NavigationWorld>().findPath(at, target, 3.f).value_or(std::vector<vec3>{});
        if (!path_.empty()) path_.erase(path_.begin()); // where it stands
        path_.push_back(target);                        // the last steps off the mesh, into the zone
    }
    while (path_.size() > 1 && flatDistance(at, path_.front()) < 0.7f) path_.erase(path_.begin());
    float remaining = flatDistance(at, path_.front());
    for (size_t i = 1; i < path_.size(); ++i) remaining += flatDistance(path_[i - 1], path_[i]);
    if (remaining < bestDistance_ - 0.5f) {
        bestDistance_ = remaining;
        sinceCloser_ = 0.f;
        noteProgress();
    } else if ((sinceCloser_ += kFrame) > 3.f) { // held up: step aside for a moment
        sinceCloser_ = 0.f;
        sideStep_ = 0.8f;
        ++sideStepCount_;
        replanIn_ = 0.f;
    }
    vec3 direction = path_.front() - at;
    direction.y = 0.f;
    if (glm::length(direction) < 1e-3f) return false;
    direction = glm::normalize(direction);
    // Held up (a crate the mesh does not know, a corner): back off, then try each side.
    vec3 walk = direction;
    if (sideStep_ > 0.f) {
        const vec3 left = glm::cross(direction, vec3(0.f, 1.f, 0.f));
        const vec3 ways[] = {-direction, left, -left};
        walk = ways[sideStepCount_ % 3];
    }
    sideStep_ = std::max(0.f, sideStep_ - kFrame);
    steer(walk);
    faceLevel(wrapDegrees(headingOf(direction) - headingOf(player()->transform().forward())));
    return false;
}

// ---- fingers ----

void BotTownDay::steer(const vec3& worldDirection) {
    SceneObject* plate = plate_.get();
    SceneObject* knob = knob_.get();
    if (!plate || !knob) {
        failWith("the HUD has no stick");
        return;
    }
    if (!fingers_.isDown(BotFingers::Stick)) {
        if (!fingers_.press(BotFingers::Stick, *knob)) failWith("the stick cannot be touched");
        return;
    }
    const Transform& body = player()->transform();
    vec2 local(glm::dot(worldDirection, body.right()), glm::dot(worldDirection, body.forward()));
    if (glm::length(local) < 1e-3f) return;
    local = glm::normalize(local);
    const Rect back = plate->getComponent<WidgetRect>()->screenRect();
    const Rect k = knob->getComponent<WidgetRect>()->screenRect();
    const vec2 middle{back.x + back.width * 0.5f, back.y + back.height * 0.5f};
    fingers_.moveTo(BotFingers::Stick, middle + local * k.width * 0.55f);
}

void BotTownDay::stopWalking() { fingers_.lift(BotFingers::Stick); }

void BotTownDay::faceLevel(float yawDegrees) {
    const float pitchError = 4.f - pitchDownOf(camera()->transform().forward());
    if (std::abs(yawDegrees) < 2.f && std::abs(pitchError) < 2.f) return;
    turn(yawDegrees * 0.35f, pitchError * 0.35f, BotFingers::Look);
}

void BotTownDay::turn(float yawDegrees, float pitchDownDegrees, BotFingers::Finger finger) {
    const float sens = sensitivity();
    const SceneObject* field = finger == BotFingers::Fire ? item_->fire.get() : item_->paneltouch.get();
    if (sens <= 0.f || !field) return;
    if (!fingers_.isDown(finger)) {
        fingers_.press(finger, *field);
        return;
    }
    yawDegrees = std::clamp(yawDegrees, -8.f, 8.f);
    pitchDownDegrees = std::clamp(pitchDownDegrees, -5.f, 5.f);
    vec2 move(yawDegrees / sens * 100.f, -pitchDownDegrees / sens * 100.f);
    // A finger runs out of room: lift it, and the next frame puts it down again (a new swipe).
    // One frame's slide stays within half the room, so a slow look (the scope's) still turns.
    const float room = finger == BotFingers::Fire ? 110.f : 220.f;
    if (glm::length(move) > room * 0.5f) move *= room * 0.5f / glm::length(move);
    const vec2 next = fingers_.position(finger) + move;
    if (glm::length(next - fingers_.pressedAt(finger)) > room) {
        fingers_.lift(finger);
        return;
    }
    fingers_.moveTo(finger, next);
}

} // namespace holdout
