#pragma once
// A zombie: handed out by the pool, it wakes in three one-second steps (agent on, body made
// kinematic, then roaming or, for an ambush zombie tagged "mob", the chase), listens for gunfire
// within nilaiplayer.areadengarzombie, chases the player on the navigation mesh, attacks when it
// reaches its stopping distance, takes damage through its body parts (passdamage), dies, counts
// the kill and switches itself off at the end of its death animation, back to the pool's care.
//
// A blow that lands also plays the bite and tells the player's object "dipukul" (struck) with
// this zombie as the argument, for the screen to show where it came from. The bullet holes in a
// zombie go when it dies and again when it is handed out.
//
// Each hand-out is a fresh life: dead, chase, attack, readiness, health (the template's value),
// agent speed and stopping distance, the animation flags and the sight are set back, so a zombie
// that died and comes round again can be killed again and sees again.
//
// Ownership: the parts it drives (agent, animator, sounds, roaming) are on its own object and
// held as weak handles that a clone remaps to itself. The registry, the controller and the
// player are fetched at each hand-out. Failure: a missing part is skipped; with no registry or
// player it stands still; nothing throws. A player it cannot reach (off the navigation mesh: a
// roof, beyond the town's ground) is chased to the mesh point nearest them, where it waits
// facing them without striking the air until they come back within reach.
#include "enemies/IPooledObject.h"
#include "platform/audio/SoundClip.h"
#include "platform/core/Component.h"
#include "platform/core/Message.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

#include <optional>
#include <span>

namespace holdout {

class AnimationPlayer;
class Camera;
class NavAgent;
class RigidBody;
class SoundSource;
struct Item;
struct manager;
struct WanderingAI;

// The kills that earn the street-light access card: the first dead zombie taken away with this
// many kills or more, while the card is not yet held, grants it.
inline constexpr int kAccessCardKills = 49;
// Farther from the player than this, a zombie walks its path alone and is posed every second
// physics step; beyond the second, every fourth. Out of the player's view it is not posed at
// all (a shot or a sweep that comes near has it posed first), except within arm's reach.
inline constexpr float kDistantZombie = 20.f;
inline constexpr float kFarZombie = 40.f;
inline constexpr float kAlwaysPosed = 2.5f;

struct Zombie : ComponentOf<Zombie>, IPooledObject { // zombie
    Ref<NavAgent> navagen;         // navigation agent (starts switched off)
    ObjectRef player;              // Item.player, taken at each hand-out
    Ref<Item> item;                // the registry
    Ref<holdout::manager> manager; // the town controller
    Ref<WanderingAI> roamscript;   // roaming, or none for a zombie that does not roam
    bool chase = false;            // chasing the player
    bool checkdistance = false;    // attacking: watching whether the player got away
    bool dead = false;             // killed; further damage is ignored
    float health = 10.f;           // hit points (the template's value comes back at every hand-out)
    float distance = 0.f;          // distance to the player last measured while attacking
    Ref<AnimationPlayer> animator; // bools "walk", "run", "attack", "die1"
    Ref<SoundSource> idle;         // idle sound
    Ref<SoundSource> aggresive;    // a chasing runner's sound
    SoundClipPtr suaramati;        // death cry, played once (suara mati: sound of dying)
    SoundClipPtr suaragigit;       // a blow that lands, played once (gigit: bite)
    bool run = false;              // runner (true) or walker
    float jarakkeplayer = 0.f;     // distance to the player while not chasing (jarak ke player)
    bool ready = false;            // the activation has finished

    // Notes the template's health, speed and stopping distance, given back at every hand-out.
    void onCreate() override;
    // A new life: fresh state, then the activation routine.
    void OnObjectSpawn() override;
    // Chasing, attacking, or listening for gunfire.
    void onPhysicsStep() override;
    // The animation events: "hitplayer", "uncheckdie", "destroy".
    bool receiveMessage(std::string_view name, const MessageArg& arg) override;
    void declareOperations(OperationList& ops) const override;
    // The operations it answers by name: one table both declares and answers them.
    static std::span<const OperationEntry<Zombie>> operations();
    void declareReferences(ReferenceList& refs) const override;

    // Starts the chase (gunfire heard, the player seen, a hit taken).
    void changetochase();
    // Takes `dmg` from a body part; dies at zero.
    void takedamage(float dmg);
    // A blow of the attack animation: 1 health off a player within reach.
    void hitplayer();
    // The death animation is under way.
    void uncheckdie();
    // The death animation has ended: the zombie leaves the street.
    void destroy();
    // Sets the movement bool: "run" for a runner, "walk" for a walker.
    void ubahanimasi(bool nilai);

private:
    Routine aktifkanagen();       // the activation in three steps (aktifkan agen: switch the agent on)
    void Die();
    void segarkan();              // back to a fresh zombie (segarkan: refresh)
    float jarakdatar() const;     // distance to the player along the ground (jarak datar)
    void keepDetail();            // how closely it walks and moves for how far it is
    bool mayBeSeen() const;       // within the player's view, or about to be after a quick turn
    SceneObject* playerObject() const;
    void lepaskanbekas();         // clears the shots' marks off the figure (lepaskan bekas: take off the marks)
    bool headFor(NavAgent& agent, const vec3& playerAt);

    float healthawal = 10.f;      // the template's health (awal: starting)
    float speedawal = 0.f;        // the template's agent speed
    float stopawal = 0.f;         // the template's stopping distance
    bool awalDicatat = false;     // the template's values have been noted
    bool chaseVoices = false;     // a chasing runner's snarl is on and its groan off, as set here
    bool bekasdilepas = true;     // the marks were cleared since the death (the killing round's hole lands after it)
    // While the player stands off the mesh: where they stood when the nearest mesh point was
    // last looked up, and that point (none when there is no mesh near enough).
    std::optional<vec3> offMeshFrom;
    std::optional<vec3> nearestToPlayer;
    Ref<Camera> viewer;           // the player's camera, taken at each hand-out (none: always seen)
};

} // namespace holdout
