#include "enemies/Zombie.h"

#include "combat/ShotMark.h"
#include "enemies/FieldOfView.h"
#include "enemies/WanderingAI.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "state/Tuning.h"
#include "state/nilaiplayer.h"
#include "town/Item.h"
#include "town/manager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

namespace holdout {
namespace {

// How far from an unreachable player the mesh is searched for the point nearest them, and how
// far they move before it is looked up again.
constexpr float kFarthestMeshSearch = 300.f;
constexpr float kRetargetDistance = 0.5f;

void setBool(const Ref<AnimationPlayer>& animator, const char* name, bool value) {
    if (AnimationPlayer* a = animator.get()) a->setBool(name, value);
}

void setSound(const Ref<SoundSource>& source, bool on) {
    if (SoundSource* s = source.get()) s->setEnabled(on);
}

} // namespace

void Zombie::onCreate() {
    if (awalDicatat) return;
    awalDicatat = true;
    healthawal = health;
    if (const NavAgent* agent = navagen.get()) {
        speedawal = agent->speed();
        stopawal = agent->stoppingDistance();
    }
}

void Zombie::declareReferences(ReferenceList& refs) const {
    refs.require("navagen", navagen);
    refs.require("animator", animator);
}

std::span<const OperationEntry<Zombie>> Zombie::operations() {
    static constexpr std::array<OperationEntry<Zombie>, 3> table{{
        {"hitplayer", ArgKind::None, [](Zombie& self, const MessageArg&) { self.hitplayer(); }},
        {"uncheckdie", ArgKind::None, [](Zombie& self, const MessageArg&) { self.uncheckdie(); }},
        {"destroy", ArgKind::None, [](Zombie& self, const MessageArg&) { self.destroy(); }},
    }};
    return table;
}

void Zombie::declareOperations(OperationList& ops) const { declareFrom(operations(), ops); }

bool Zombie::receiveMessage(std::string_view name, const MessageArg& arg) { return answerFrom(operations(), *this, name, arg); }

void Zombie::OnObjectSpawn() {
    manager = holdout::manager::sgtmanager;
    item = Item::sgtitem;
    player = item.get() ? item->player : ObjectRef();
    viewer = player.get() ? Ref<Camera>(player->findInSubtree<Camera>()) : Ref<Camera>();
    segarkan();
    startRoutine(aktifkanagen());
}

// A hand-out is a new life, whatever the last one left behind: a zombie that died must be
// killable again, and one still walking when the rotation came round starts over at its new spot.
void Zombie::segarkan() {
    stopAllRoutines(); // an activation still running from the last hand-out
    lepaskanbekas();
    dead = false;
    chase = false;
    checkdistance = false;
    ready = false;
    distance = 0.f;
    jarakkeplayer = 0.f;
    offMeshFrom.reset();
    nearestToPlayer.reset();
    health = healthawal;
    if (NavAgent* agent = navagen.get()) {
        agent->setEnabled(false);
        agent->setSpeed(speedawal);
        agent->setStoppingDistance(stopawal);
    }
    if (RigidBody* body = object().getComponent<RigidBody>()) body->setKinematic(false);
    if (WanderingAI* roam = roamscript.get()) roam->setEnabled(false);
    for (const char* flag : {"walk", "run", "attack", "die1"}) setBool(animator, flag, false);
    setSound(idle, true);
    if (SoundSource* voice = idle.get(); voice && voice->isLive() && !voice->isPlaying()) voice->play();
    setSound(aggresive, false);
    chaseVoices = false;
    if (FieldOfView* sight = object().getComponent<FieldOfView>()) {
        sight->setEnabled(true);
        sight->mulailihat();
    }
}

Routine Zombie::aktifkanagen() {
    co_await seconds(1);
    if (NavAgent* agent = navagen.get()) agent->setEnabled(true);
    co_await seconds(1);
    if (RigidBody* body = object().getComponent<RigidBody>()) body->setKinematic(true);
    co_await seconds(1);
    // A zombie already chasing (hit while waking) does not go roaming as well.
    if (WanderingAI* roam = roamscript.get(); roam && !chase && !dead) roam->setEnabled(true);
    if (object().hasTag("mob") && !dead) changetochase();
    ready = true;
}

void Zombie::changetochase() {
    chase = true;
    setBool(animator, "walk", false);
    if (NavAgent* agent = navagen.get()) {
        const ZombieTuning& t = tuning(engine()).zombies;
        agent->setSpeed(Random::range(t.runnerSpeedMin, t.runnerSpeedMax));
    }
    if (WanderingAI* roam = roamscript.get()) roam->setEnabled(false);
    if (FieldOfView* sight = object().getComponent<FieldOfView>()) sight->setEnabled(false);
}

SceneObject* Zombie::playerObject() const { return player.get(); }

// The player's pivot and the zombie's both stand on the ground, but not always at one height
// (a kerb, a slope): reach and getting away are judged along the ground.
float Zombie::jarakdatar() const {
    const SceneObject* p = playerObject();
    if (!p) return 0.f;
    const vec3 d = p->transform().position() - transform().position();
    return glm::length(vec2(d.x, d.z));
}

void Zombie::keepDetail() {
    const float away = playerObject() ? jarakdatar() : 0.f;
    if (NavAgent* agent = navagen.get()) agent->setDistant(away > kDistantZombie);
    if (AnimationPlayer* a = animator.get()) {
        a->setPosePeriod(away > kFarZombie ? 4 : away > kDistantZombie ? 2 : 1);
        a->setPoseHeld(away > kAlwaysPosed && !mayBeSeen());
    }
}

// The figure's sphere against a cone round the camera's view: as wide as the view's corners on
// the widest phone screen, and wider still by what a quick swipe turns in a frame, since the
// pose is decided before the player turns.
bool Zombie::mayBeSeen() const {
    constexpr float kWidestAspect = 2.4f;
    constexpr float kTurnMargin = 25.f; // degrees
    constexpr float kFigureRadius = 1.2f;
    const Camera* camera = viewer.get();
    if (!camera || !camera->enabled() || !camera->object().activeInTree()) return true;
    const Transform& eye = camera->transform();
    const vec3 middle = transform().position() + vec3(0.f, 0.9f, 0.f);
    const vec3 to = middle - eye.position();
    const float d = glm::length(to);
    if (d <= kFigureRadius) return true;
    if (d - kFigureRadius > camera->farClip) return false;
    const float halfHeight = std::tan(glm::radians(camera->fieldOfView * 0.5f));
    const float corner = glm::degrees(std::atan(halfHeight * std::sqrt(kWidestAspect * kWidestAspect + 1.f)));
    const float apart = glm::degrees(std::acos(std::clamp(glm::dot(eye.forward(), to / d), -1.f, 1.f)));
    return apart - glm::degrees(std::asin(kFigureRadius / d)) < corner + kTurnMargin;
}

void Zombie::onPhysicsStep() {
    keepDetail();
    if (dead && !bekasdilepas) {
        bekasdilepas = true;
        lepaskanbekas();
    }
    if (!ready || dead) return; // a dying zombie only plays out its fall
    SceneObject* target = playerObject();
    if (!target) return;
    const vec3 playerAt = target->transform().position();
    NavAgent* agent = navagen.get();
    if (chase && agent && agent->enabled()) {
        if (run) {
            if (!chaseVoices) {
                setSound(aggresive, true);
                setSound(idle, false);
                chaseVoices = true;
            }
        } else {
            agent->setSpeed(tuning(engine()).zombies.walkerChaseSpeed);
            agent->setStoppingDistance(tuning(engine()).zombies.walkerStop);
        }
        const bool reachable = headFor(*agent, playerAt);
        if (agent->remainingDistance() <= agent->stoppingDistance()) {
            const vec3 facing(playerAt.x, transform().position().y, playerAt.z);
            if (glm::length(facing - transform().position()) > 1e-3f) transform().lookAt(facing);
            ubahanimasi(false);
            // Arrived as near as the mesh goes: it waits there, still chasing, and strikes only a
            // player it has reached.
            setBool(animator, "attack", reachable);
            if (reachable) {
                chase = false;
                checkdistance = true;
            }
        } else {
            ubahanimasi(!agent->isWaiting()); // one held behind the front of a crowd stands
            setBool(animator, "attack", false);
        }
    } else {
        jarakkeplayer = glm::distance(transform().position(), playerAt);
        if (jarakkeplayer < nilaiplayer.areadengarzombie && nilaiplayer.suaratembak && !dead) changetochase();
    }
    if (checkdistance) {
        distance = jarakdatar();
        if (agent && distance > agent->stoppingDistance()) {
            checkdistance = false;
            changetochase();
        }
    }
}

// The player's own spot when the mesh reaches it. When it does not (the failed destination
// would leave the agent "arrived" where it stands), the mesh point nearest the player, looked up
// again only once they have moved; false then, as the player cannot be reached.
bool Zombie::headFor(NavAgent& agent, const vec3& playerAt) {
    if (agent.setDestination(playerAt)) {
        offMeshFrom.reset();
        return true;
    }
    if (!offMeshFrom || glm::distance(*offMeshFrom, playerAt) > kRetargetDistance) {
        offMeshFrom = playerAt;
        const NavigationWorld* nav = engine().findService<NavigationWorld>();
        const std::optional<NavHit> hit = nav ? nav->samplePosition(playerAt, kFarthestMeshSearch) : std::nullopt;
        nearestToPlayer = hit ? std::optional<vec3>(hit->position) : std::nullopt;
        if (!nearestToPlayer || !agent.setDestination(*nearestToPlayer)) agent.resetPath(); // nowhere to go: it waits
    }
    return false;
}

void Zombie::ubahanimasi(bool nilai) { setBool(animator, run ? "run" : "walk", nilai); }

void Zombie::takedamage(float dmg) {
    if (dead) return;
    changetochase();
    health -= dmg;
    if (health <= 0.f) Die();
}

void Zombie::Die() {
    ++nilaiplayer.killcount;
    ++nilaiplayer.killcountharian;
    ++nilaiplayer.point;
    dead = true;
    lepaskanbekas();
    bekasdilepas = false;
    if (WanderingAI* roam = object().getComponent<WanderingAI>()) roam->setEnabled(false);
    chase = false;
    if (NavAgent* agent = navagen.get()) agent->setEnabled(false);
    setBool(animator, "die1", true);
    setSound(aggresive, false);
    chaseVoices = false;
    if (SoundSource* voice = idle.get()) {
        voice->setEnabled(true); // a chasing runner had switched it off for its aggressive voice
        voice->stop();
        if (suaramati) voice->playOnce(suaramati);
    }
}

void Zombie::hitplayer() {
    if (dead || !playerObject()) return; // a falling body lands no blow
    if (jarakdatar() >= tuning(engine()).zombies.blowReach) return;
    if (holdout::manager* town = manager.get()) town->ubahdarahplayer(-1.f);
    // The bite from whichever voice is on: a chasing runner has switched its groan off.
    SoundSource* voice = idle.get() && idle->enabled() ? idle.get() : aggresive.get();
    if (voice && suaragigit) voice->playOnce(suaragigit);
    if (SceneObject* p = playerObject()) p->sendMessage("dipukul", ObjectRef(object()));
}

void Zombie::lepaskanbekas() {
    for (ShotMark* mark : object().allInSubtree<ShotMark>(true)) mark->clearFromBody();
}

void Zombie::uncheckdie() { setBool(animator, "die1", false); }

void Zombie::destroy() {
    // At 49 kills or more, not exactly 49: a second kill during this one's fall must not cost the
    // card. The card itself is granted at once, so a second removal at 49 finds it held.
    if (nilaiplayer.killcount >= kAccessCardKills && !nilaiplayer.ambilkuncipln)
        if (holdout::manager* town = manager.get()) town->object().sendMessage("obtainitem");
    lepaskanbekas();
    object().setActive(false);
}

} // namespace holdout
