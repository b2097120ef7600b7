#pragma once
// The zombies, built in code as jointed figures: hunched, arms reaching forward, in torn and
// stained clothes, with pale skin that shows a little at night and faintly glowing eyes. Their
// clips (idle, walk, run, attack, die) are curves on the limbs; the attack sends "hitplayer" at
// each blow, the fall "uncheckdie" once under way and "destroy" when it is over. Each body part
// has its collider on the zombies' layer and its damage relay (the head counts five times, the
// limbs half).
//
//   <zombie>                    NavAgent (off), RigidBody, AnimationPlayer, Zombie, FieldOfView,
//     Hips                      WanderingAI (roamers only)
//       Spine / Head, Arm L|R / Forearm,  Leg L|R / Shin
//     Voice, Snarl              3D sounds: the groan, the chasing runner's snarl
//
// The pools: "roaming" (walkers and runners mixed), "mob" (the ambush zombie, tagged "mob", which
// chases as soon as it wakes), "pln" (the street-light quest's zombie, in work clothes).
#include "platform/core/Math.h"

namespace holdout {

class Engine;
class SceneObject;

struct ZombieTemplates {
    SceneObject* walker = nullptr; // roams slowly, chases at walking pace
    SceneObject* runner = nullptr; // roams, chases fast with its snarl
    SceneObject* mob = nullptr;    // ambush zombie, a runner tagged "mob"
    SceneObject* pln = nullptr;    // street-light quest zombie, tagged "mob"
};

// How many of each are made when the town starts; enough for the busiest day.
struct ZombiePoolSizes {
    int walkers = 70;
    int runners = 30; // walkers + runners: the most roaming zombies a day places
    int mob = 90;     // an ambush point releases up to 30
    int pln = 24;
};

// Makes the four zombie templates.
ZombieTemplates makeZombieTemplates(Engine& engine);

// Makes the templates and the object pool (an object "Object Pooler") with its three pools, and
// puts the player on the layer the zombies' sight looks for. The pool fills itself at the
// scene's first frame under the registry's folderzombie. Call once while the town is built.
ZombieTemplates addZombiePools(Engine& engine, SceneObject* player, const ZombiePoolSizes& sizes = {});

} // namespace holdout
