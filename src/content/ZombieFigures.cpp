/*
 * Builds the zombies in code: jointed figures made of boxes, the clips that move them, the
 * animation graph that picks a clip, and the pools the figures are drawn from. addZombiePools asks
 * makeZombieTemplates for four templates, and makeZombie gives each its agent, rigid body,
 * animator, Zombie, senses and voices before body() hangs the joints and hit boxes on it. Joints
 * and clips meet only through names: a clip addresses a joint by its path from the root. Skin,
 * eyes and the graph are built once and shared by all figures. Tuning values are read while the
 * templates are built, so the tuning has to be in place first.
 */
#include "content/ZombieFigures.h"

#include "content/Props.h"
#include "content/sounds/GameSounds.h"
#include "enemies/EnemyLayers.h"
#include "enemies/FieldOfView.h"
#include "enemies/HitFlinch.h"
#include "enemies/ObjectPooler.h"
#include "enemies/WanderingAI.h"
#include "enemies/Zombie.h"
#include "enemies/passdamage.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationGraph.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshDrawable.h"
#include "state/Tuning.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

namespace holdout {
namespace {

// How one kind of zombie looks and moves.
struct Kind {
    // makeZombieTemplates fills this struct by position, so a field moved or inserted here shifts
    // the values of all four kinds.
    const char* name;
    const char* tag;
    Color shirt, trousers, rag;
    bool run;
    // Decides whether the figure gets a WanderingAI at all; without one, Zombie::roamscript is
    // left unset.
    bool roams;
    // The agent's starting speed, given to the kinds that do not roam as well.
    float roamSpeed;
    float health;
};

// The sphere every body part stays inside, whatever the pose.
constexpr float kPartsReach = 2.f;
// Height of the sphere's centre above the root. At the end of the fall the hips lie at z -0.5 and
// y 0.16, and spine and stretched arm add up to about 1.24, so a hand can be some 1.75 back and
// 0.74 below the centre, roughly 1.9 away. Longer limbs or a farther fall need a larger radius.
constexpr float kPartsReachHeight = 0.9f;

// The body parts, each with its damage factor from the tuning.
enum class BodyPart { Head, Torso, Limb };

float damageFactor(Engine& engine, BodyPart part) {
    const BodyPartTuning& f = tuning(engine).bodyParts;
    switch (part) {
    case BodyPart::Head: return f.head;
    case BodyPart::Torso: return f.torso;
    case BodyPart::Limb: return f.limb;
    }
    // Reached only by a value outside the three parts; the switch answers each of those itself.
    return 1.f;
}

// Made on the first call and then handed to every figure, so changing the returned material
// changes the skin of all zombies.
std::shared_ptr<Material> skinMaterial() {
    // Grey-green and a touch of its own light, so a face still reads under the night sky.
    static const std::shared_ptr<Material> m = [] {
        auto made = Material::lit(Color::rgba8(152, 168, 138), "Zombie Skin");
        made->emission = Color::rgba8(16, 22, 14);
        return made;
    }();
    return m;
}

std::shared_ptr<Material> eyeMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto made = Material::lit(Color::rgba8(230, 220, 120), "Zombie Eyes");
        made->emission = Color::rgba8(200, 170, 60);
        return made;
    }();
    return m;
}

// Position and angles are relative to the parent. The name is also a step in the clip paths
// further down, so renaming a joint means changing its path too.
SceneObject& joint(Engine& engine, const char* name, SceneObject& parent, const vec3& at, const vec3& euler = vec3(0.f)) {
    SceneObject& j = engine.createObject(name, &parent);
    j.transform().setLocalPosition(at);
    j.transform().setLocalAngles(euler);
    return j;
}

// The blocks a joint carries never move apart from it, so they are baked into one mesh per
// look and drawn from the joint itself: a figure is a dozen and a half objects to move, mark
// and draw, not three dozen. Cloth and hair take their colours from the vertices under one
// white material; skin and eyes keep their own materials for the light they give off.
class Blocks {
public:
    // The colour goes into the vertices, which lets shirt, rags, hair and stains share one mesh on
    // a joint.
    Blocks& cloth(const vec3& size, const vec3& at, Color color, const vec3& euler = vec3(0.f)) {
        cloth_.push_back(part(size, at, euler, color));
        return *this;
    }
    // The vertex colour stays the default white, so the shared material alone gives the skin its
    // colour.
    Blocks& skin(const vec3& size, const vec3& at, const vec3& euler = vec3(0.f)) {
        skin_.push_back(part(size, at, euler, Color{}));
        return *this;
    }
    Blocks& eyes(const vec3& size, const vec3& at) {
        eyes_.push_back(part(size, at, vec3(0.f), Color{}));
        return *this;
    }

    // The first look goes on the joint, each further one on a child of its own.
    void dress(Engine& engine, SceneObject& j) const {
        // Points at the joint until a look has been placed, then is null. The head wears cloth
        // itself and gets children for skin and eyes; a forearm has no cloth, so its skin goes
        // straight on the joint.
        SceneObject* on = &j;
        const auto wear = [&](const std::vector<MeshPart>& parts, const char* name, std::shared_ptr<Material> material) {
            if (parts.empty()) return;
            SceneObject& holder = on ? *on : engine.createObject(name, &j);
            holder.addComponent<MeshDrawable>(Mesh::merge(parts), std::move(material));
            on = nullptr;
        };
        wear(cloth_, "Cloth", props::material(Color{}));
        wear(skin_, "Skin", skinMaterial());
        wear(eyes_, "Eyes", eyeMaterial());
    }

private:
    // The matrix turns the box first and moves it second, so a block tilts in place: the hand's 15
    // degrees roll it where it sits instead of swinging it round the elbow. The result is in the
    // joint's space.
    static MeshPart part(const vec3& size, const vec3& at, const vec3& euler, Color color) {
        return {Mesh::box(size), glm::translate(mat4(1.f), at) * glm::mat4_cast(quatFromEuler(euler)), color};
    }
    std::vector<MeshPart> cloth_, skin_, eyes_;
};

// A part that can be shot: its collider on the zombies' layer and its relay to `zombie`.
void hittable(SceneObject& part, const vec3& size, const vec3& center, BodyPart kind, Zombie& zombie) {
    // Set on each part because the collider that a shot meets sits here and not on the root.
    part.setLayer(kZombieLayer);
    part.addComponent<BoxCollider>(size, center);
    passdamage& relay = part.addComponent<passdamage>();
    // The factor is looked up once, now; a later change of the tuning does not reach a relay
    // already built.
    relay.pengalidamage = damageFactor(part.engine(), kind);
    // All parts of a figure point to the one Zombie on its root, so head, torso and limbs share a
    // single health.
    relay.scriptzombie = Ref<Zombie>(zombie);
    relay.kepala = kind == BodyPart::Head;
}

// One arm from the shoulder: upper arm and forearm hang down their joints' -Y, the joints hold
// them out in front.
void arm(Engine& engine, const char* name, SceneObject& spine, float side, const Kind& k, Zombie& zombie) {
    // side is -1 for the left and 1 for the right and mirrors both offset and roll. Turning -100
    // about X brings the hanging arm forward to 10 degrees above level in the spine's frame; with
    // the spine leaning 28 it ends about 18 below level.
    SceneObject& shoulder = joint(engine, name, spine, {side * 0.27f, 0.5f, 0.f}, {-100.f, 0.f, side * -6.f});
    Blocks().cloth({0.13f, 0.28f, 0.13f}, {0.f, -0.13f, 0.f}, k.shirt).dress(engine, shoulder); // the sleeve
    // The box runs from the shoulder down to -0.3, just past the elbow at -0.29, so no gap opens
    // between the two arm boxes.
    hittable(shoulder, {0.13f, 0.3f, 0.13f}, {0.f, -0.15f, 0.f}, BodyPart::Limb, zombie);
    SceneObject& forearm = joint(engine, "Forearm", shoulder, {0.f, -0.29f, 0.f}, {-10.f, 0.f, 0.f});
    Blocks()
        .skin({0.09f, 0.27f, 0.09f}, {0.f, -0.13f, 0.f})                          // the flesh
        .skin({0.1f, 0.12f, 0.05f}, {0.f, -0.31f, 0.f}, {0.f, 0.f, side * 15.f}) // the hand
        .dress(engine, forearm);
    // One box covers flesh and hand together, from the elbow to -0.36.
    hittable(forearm, {0.1f, 0.36f, 0.1f}, {0.f, -0.18f, 0.f}, BodyPart::Limb, zombie);
}

void leg(Engine& engine, const char* name, SceneObject& hips, float side, const Kind& k, Zombie& zombie) {
    // The lengths add up from the hips: 0.93 - 0.04 - 0.46 for the thigh - 0.46 for the shin's box
    // gives -0.03, which puts the sole at about the root's height. A change of leg length
    // therefore needs a new hip height, here and in every clip.
    SceneObject& hip = joint(engine, name, hips, {side * 0.11f, -0.04f, 0.f});
    Blocks().cloth({0.15f, 0.46f, 0.16f}, {0.f, -0.23f, 0.f}, k.trousers).dress(engine, hip); // the thigh
    hittable(hip, {0.15f, 0.46f, 0.16f}, {0.f, -0.23f, 0.f}, BodyPart::Limb, zombie);
    SceneObject& shin = joint(engine, "Shin", hip, {0.f, -0.46f, 0.f});
    Blocks()
        .cloth({0.13f, 0.4f, 0.14f}, {0.f, -0.2f, 0.f}, k.trousers)
        .cloth({0.12f, 0.07f, 0.24f}, {0.f, -0.43f, 0.05f}, Color::rgba8(40, 34, 30)) // the foot
        .dress(engine, shin);
    hittable(shin, {0.13f, 0.46f, 0.14f}, {0.f, -0.23f, 0.f}, BodyPart::Limb, zombie);
}

// Arms and head hang from the spine and legs from the hips, so a lean of the spine carries the
// upper body and leaves the legs alone. The Zombie must already exist, as each hit box keeps a
// reference to it.
void body(Engine& engine, SceneObject& root, const Kind& k, Zombie& zombie) {
    // The clips key this joint's position outright, so the 0.93 is repeated in each of them and
    // has to change together with this one.
    SceneObject& hips = joint(engine, "Hips", root, {0.f, 0.93f, 0.f});
    Blocks().cloth({0.34f, 0.2f, 0.2f}, vec3(0.f), k.trousers).dress(engine, hips); // the pelvis
    // Hunched: the spine leans well forward of the hips.
    SceneObject& spine = joint(engine, "Spine", hips, {0.f, 0.08f, 0.f}, {28.f, 0.f, 4.f});
    // The shirt; torn hem and sleeve rags hanging at odd angles, a dark stain down the front and
    // a wound showing through.
    Blocks()
        .cloth({0.44f, 0.56f, 0.25f}, {0.f, 0.29f, 0.f}, k.shirt)
        .cloth({0.16f, 0.16f, 0.02f}, {-0.12f, -0.02f, 0.13f}, k.rag, {0.f, 0.f, 18.f})
        .cloth({0.12f, 0.2f, 0.02f}, {0.14f, 0.0f, -0.13f}, k.rag, {0.f, 0.f, -24.f})
        .cloth({0.18f, 0.22f, 0.01f}, {0.06f, 0.3f, 0.13f}, Color::rgba8(92, 22, 20))
        .skin({0.1f, 0.08f, 0.01f}, {-0.1f, 0.45f, 0.13f})
        .dress(engine, spine);
    hittable(spine, {0.44f, 0.6f, 0.26f}, {0.f, 0.29f, 0.f}, BodyPart::Torso, zombie);
    // Tilted back 18 against the spine's 28 forward, which leaves the face only about 10 degrees
    // down.
    SceneObject& head = joint(engine, "Head", spine, {0.f, 0.62f, 0.05f}, {-18.f, 0.f, -12.f});
    // Hair and mouth, the skull, the eyes.
    Blocks()
        .cloth({0.25f, 0.06f, 0.22f}, {0.02f, 0.28f, -0.03f}, Color::rgba8(34, 30, 26), {0.f, 0.f, 8.f})
        .cloth({0.12f, 0.05f, 0.02f}, {0.f, 0.05f, 0.13f}, Color::rgba8(40, 10, 10), {0.f, 0.f, 6.f})
        .skin({0.24f, 0.27f, 0.26f}, {0.f, 0.13f, 0.f})
        .eyes({0.05f, 0.035f, 0.02f}, {-0.06f, 0.16f, 0.13f})
        .eyes({0.05f, 0.035f, 0.02f}, {0.06f, 0.16f, 0.13f})
        .dress(engine, head);
    hittable(head, {0.26f, 0.3f, 0.28f}, {0.f, 0.14f, 0.f}, BodyPart::Head, zombie);
    arm(engine, "Arm L", spine, -1.f, k, zombie);
    arm(engine, "Arm R", spine, 1.f, k, zombie);
    leg(engine, "Leg L", hips, -1.f, k, zombie);
    leg(engine, "Leg R", hips, 1.f, k, zombie);
}

// ---- clips ----

constexpr const char* kHips = "Hips";
// Paths start below the root, the object that carries the AnimationPlayer, and must match the
// names and nesting that body(), arm() and leg() create.
constexpr const char* kSpine = "Hips/Spine";
constexpr const char* kHead = "Hips/Spine/Head";
constexpr const char* kArmL = "Hips/Spine/Arm L";
constexpr const char* kArmR = "Hips/Spine/Arm R";
constexpr const char* kForearmL = "Hips/Spine/Arm L/Forearm";
constexpr const char* kForearmR = "Hips/Spine/Arm R/Forearm";
constexpr const char* kLegL = "Hips/Leg L";
constexpr const char* kLegR = "Hips/Leg R";
constexpr const char* kShinL = "Hips/Leg L/Shin";
constexpr const char* kShinR = "Hips/Leg R/Shin";

// A loop of `length` seconds: legs swing by `stride` degrees, the body bobs and sways.
std::shared_ptr<AnimationClip> gait(const char* name, float length, float stride, float lean, float bob, float armReach) {
    // armReach is an angle in degrees, not a distance: how far the hanging arms are raised to the
    // front.
    auto c = std::make_shared<AnimationClip>(name, length);
    // Half, quarter and end of the loop; for the walk of 1.3 seconds that is 0.65, 0.325 and 1.3.
    // Each track repeats its first key at the end, so the loop closes without a jump.
    const float h = length * 0.5f, q = length * 0.25f, e = length;
    // A positive angle about X puts a leg behind the body. The left starts back and the right in
    // front, and they change places at the half.
    c->animateAngles(kLegL, {{0.f, {stride, 0.f, 0.f}}, {h, {-stride, 0.f, 0.f}}, {e, {stride, 0.f, 0.f}}}, Interpolation::Smooth);
    c->animateAngles(kLegR, {{0.f, {-stride, 0.f, 0.f}}, {h, {stride, 0.f, 0.f}}, {e, {-stride, 0.f, 0.f}}}, Interpolation::Smooth);
    // The knee bends most at the quarter, while this leg swings forward and has to clear the
    // ground: 24 * 1.2 = 28.8 degrees in the walk, 42 * 1.2 = 50.4 in the run. The right shin does
    // the same half a loop later.
    c->animateAngles(kShinL, {{0.f, {0.f, 0.f, 0.f}}, {q, {stride * 1.2f, 0.f, 0.f}}, {h, {5.f, 0.f, 0.f}}, {e, {0.f, 0.f, 0.f}}}, Interpolation::Smooth);
    c->animateAngles(kShinR, {{0.f, {5.f, 0.f, 0.f}}, {h, {0.f, 0.f, 0.f}}, {h + q, {stride * 1.2f, 0.f, 0.f}}, {e, {5.f, 0.f, 0.f}}}, Interpolation::Smooth);
    // Two rises per loop, one for each step, at the moments the legs pass each other under the
    // body. The walk lifts the hips from 0.93 to 0.96.
    c->animatePosition(kHips, {{0.f, {0.f, 0.93f, 0.f}}, {q, {0.f, 0.93f + bob, 0.f}}, {h, {0.f, 0.93f, 0.f}},
                               {h + q, {0.f, 0.93f + bob, 0.f}}, {e, {0.f, 0.93f, 0.f}}}, Interpolation::Smooth);
    c->animateAngles(kSpine, {{0.f, {lean, 0.f, 6.f}}, {h, {lean + 4.f, 0.f, -4.f}}, {e, {lean, 0.f, 6.f}}}, Interpolation::Smooth);
    c->animateAngles(kHead, {{0.f, {-18.f, 8.f, -14.f}}, {h, {-12.f, -6.f, 10.f}}, {e, {-18.f, 8.f, -14.f}}}, Interpolation::Smooth);
    // The arms drift 12 degrees in opposite phase, so they do not rise and sink as one: with a
    // reach of 95 the left goes from -95 to -83 while the right goes from -83 to -95.
    c->animateAngles(kArmL, {{0.f, {-armReach, 0.f, 6.f}}, {h, {-armReach + 12.f, 0.f, 10.f}}, {e, {-armReach, 0.f, 6.f}}}, Interpolation::Smooth);
    c->animateAngles(kArmR, {{0.f, {-armReach + 12.f, 0.f, -10.f}}, {h, {-armReach, 0.f, -6.f}}, {e, {-armReach + 12.f, 0.f, -10.f}}}, Interpolation::Smooth);
    return c;
}

std::shared_ptr<AnimationClip> idleClip() {
    auto c = std::make_shared<AnimationClip>("idle", 2.4f);
    c->animateAngles(kSpine, {{0.f, {26.f, 0.f, 4.f}}, {1.2f, {32.f, 0.f, -3.f}}, {2.4f, {26.f, 0.f, 4.f}}}, Interpolation::Smooth);
    c->animateAngles(kHead, {{0.f, {-18.f, 0.f, -12.f}}, {1.2f, {-8.f, 10.f, 14.f}}, {2.4f, {-18.f, 0.f, -12.f}}}, Interpolation::Smooth);
    c->animateAngles(kArmL, {{0.f, {-95.f, 0.f, 6.f}}, {1.2f, {-85.f, 0.f, 10.f}}, {2.4f, {-95.f, 0.f, 6.f}}}, Interpolation::Smooth);
    c->animateAngles(kArmR, {{0.f, {-88.f, 0.f, -6.f}}, {1.2f, {-100.f, 0.f, -8.f}}, {2.4f, {-88.f, 0.f, -6.f}}}, Interpolation::Smooth);
    // Tracks with a single key hold one value: legs straight and hips at standing height, so
    // idling has its own pose for the joints that the gaits move.
    c->animateAngles(kLegL, {{0.f, vec3(0.f)}});
    c->animateAngles(kLegR, {{0.f, vec3(0.f)}});
    c->animateAngles(kShinL, {{0.f, vec3(0.f)}});
    c->animateAngles(kShinR, {{0.f, vec3(0.f)}});
    c->animatePosition(kHips, {{0.f, {0.f, 0.93f, 0.f}}});
    return c;
}

// Both arms go up and claw down; each downswing is a blow.
std::shared_ptr<AnimationClip> attackClip() {
    auto c = std::make_shared<AnimationClip>("attack", 1.1f);
    // The left arm is highest at 0.35 and down at 0.55; the right follows 0.05 seconds behind, so
    // the claws do not land as one.
    c->animateAngles(kArmL, {{0.f, {-100.f, 0.f, 6.f}}, {0.35f, {-160.f, 0.f, 14.f}}, {0.55f, {-60.f, 0.f, 2.f}}, {1.1f, {-100.f, 0.f, 6.f}}}, Interpolation::Smooth);
    c->animateAngles(kArmR, {{0.f, {-100.f, 0.f, -6.f}}, {0.4f, {-165.f, 0.f, -14.f}}, {0.6f, {-55.f, 0.f, -2.f}}, {1.1f, {-100.f, 0.f, -6.f}}}, Interpolation::Smooth);
    // The forearms fold while the arms rise and straighten as they come down, on the same key
    // times as their own shoulders.
    c->animateAngles(kForearmL, {{0.f, {-10.f, 0.f, 0.f}}, {0.35f, {-40.f, 0.f, 0.f}}, {0.55f, {0.f, 0.f, 0.f}}, {1.1f, {-10.f, 0.f, 0.f}}});
    c->animateAngles(kForearmR, {{0.f, {-10.f, 0.f, 0.f}}, {0.4f, {-40.f, 0.f, 0.f}}, {0.6f, {0.f, 0.f, 0.f}}, {1.1f, {-10.f, 0.f, 0.f}}});
    // The spine rears up to 12 degrees with the raised arms and throws itself forward to 40 as
    // they land.
    c->animateAngles(kSpine, {{0.f, {26.f, 0.f, 0.f}}, {0.35f, {12.f, 0.f, 0.f}}, {0.6f, {40.f, 0.f, 0.f}}, {1.1f, {26.f, 0.f, 0.f}}}, Interpolation::Smooth);
    c->animateAngles(kHead, {{0.f, {-20.f, 0.f, 0.f}}, {0.6f, {-30.f, 0.f, 0.f}}, {1.1f, {-20.f, 0.f, 0.f}}});
    c->animateAngles(kLegL, {{0.f, {10.f, 0.f, 0.f}}});
    c->animateAngles(kLegR, {{0.f, {-8.f, 0.f, 0.f}}});
    c->animatePosition(kHips, {{0.f, {0.f, 0.93f, 0.f}}});
    // Timed to the left arm's lowest key. There is one event per round of the clip, although two
    // arms come down, so a zombie that keeps attacking strikes once every 1.1 seconds. Moving the
    // arm keys means moving this too.
    c->addEvent(0.55f, "hitplayer");
    return c;
}

// Knees give, the body topples backwards and lies still; then it is taken away.
std::shared_ptr<AnimationClip> dieClip() {
    auto c = std::make_shared<AnimationClip>("die", 4.f);
    // The fall is over at 1.1 seconds. Here and in the tracks below, the key at 4 repeats the one
    // at 1.1 to keep the body still. At 0.16 the hips are just high enough for the 0.25 deep torso
    // to lie on the ground.
    c->animatePosition(kHips, {{0.f, {0.f, 0.93f, 0.f}}, {0.5f, {0.f, 0.6f, -0.1f}}, {1.1f, {0.f, 0.16f, -0.5f}}, {4.f, {0.f, 0.16f, -0.5f}}}, Interpolation::Smooth);
    // A negative turn about X tips the body backwards; -88 leaves it practically flat on its back.
    c->animateAngles(kHips, {{0.f, vec3(0.f)}, {0.5f, {-20.f, 0.f, 0.f}}, {1.1f, {-88.f, 0.f, 6.f}}, {4.f, {-88.f, 0.f, 6.f}}}, Interpolation::Smooth);
    c->animateAngles(kSpine, {{0.f, {26.f, 0.f, 0.f}}, {1.1f, {-4.f, 0.f, 0.f}}, {4.f, {-4.f, 0.f, 0.f}}});
    c->animateAngles(kHead, {{0.f, {-18.f, 0.f, 0.f}}, {1.1f, {10.f, 30.f, 0.f}}, {4.f, {10.f, 30.f, 0.f}}});
    c->animateAngles(kArmL, {{0.f, {-95.f, 0.f, 6.f}}, {1.1f, {-170.f, 0.f, 40.f}}, {4.f, {-170.f, 0.f, 40.f}}});
    c->animateAngles(kArmR, {{0.f, {-95.f, 0.f, -6.f}}, {1.1f, {-20.f, 0.f, -50.f}}, {4.f, {-20.f, 0.f, -50.f}}});
    c->animateAngles(kLegL, {{0.f, vec3(0.f)}, {0.5f, {50.f, 0.f, 0.f}}, {1.1f, {10.f, 0.f, -8.f}}, {4.f, {10.f, 0.f, -8.f}}});
    c->animateAngles(kShinL, {{0.f, vec3(0.f)}, {0.5f, {80.f, 0.f, 0.f}}, {1.1f, {20.f, 0.f, 0.f}}, {4.f, {20.f, 0.f, 0.f}}});
    c->animateAngles(kLegR, {{0.f, vec3(0.f)}, {0.5f, {40.f, 0.f, 0.f}}, {1.1f, {-5.f, 0.f, 10.f}}, {4.f, {-5.f, 0.f, 10.f}}});
    c->animateAngles(kShinR, {{0.f, vec3(0.f)}, {0.5f, {70.f, 0.f, 0.f}}, {1.1f, {5.f, 0.f, 0.f}}, {4.f, {5.f, 0.f, 0.f}}});
    // Falls after the 0.1 second blend into this state has finished.
    c->addEvent(0.3f, "uncheckdie");
    // Sent a little before the clip's end, so it still lies within a clip that plays only once;
    // the body has then been still for 2.8 seconds.
    c->addEvent(3.9f, "destroy");
    return c;
}

// Built on first use and given to the animator of every figure, so a change to a state or
// transition reaches all four kinds.
std::shared_ptr<AnimationGraph> zombieGraph() {
    static const std::shared_ptr<AnimationGraph> graph = [] {
        auto g = std::make_shared<AnimationGraph>();
        // "die1" is the parameter and "die" the state it leads to; the two names are not
        // interchangeable.
        for (const char* p : {"walk", "run", "attack", "die1"}) g->addBool(p);
        GraphLayer& base = g->addLayer("Base");
        base.addState("idle", idleClip(), 1.f, true);
        // The arguments are length, leg swing, lean, bob and arm angle. The run takes less than
        // half the walk's time, with longer strides, a deeper lean and lower arms.
        base.addState("walk", gait("walk", 1.3f, 24.f, 30.f, 0.03f, 95.f), 1.f, true);
        base.addState("run", gait("run", 0.62f, 42.f, 40.f, 0.07f, 80.f), 1.f, true);
        base.addState("attack", attackClip(), 1.f, true);
        // The only state that does not loop: the body stays down instead of getting up to fall
        // again.
        base.addState("die", dieClip(), 1.f, false);
        // Death may interrupt any state, and no transition below names "die" as its start, so
        // nothing there brings a zombie back.
        base.addAnyStateTransition("die").when("die1", GraphConditionMode::IsTrue).withDuration(0.1f);
        for (const char* from : {"idle", "walk", "run"})
            base.addTransition(from, "attack").when("attack", GraphConditionMode::IsTrue).withDuration(0.15f);
        // Attack outranks movement, as walking and running both need it to be false. Set only one
        // of "walk" and "run" at a time: with both true, the way from walk to run and the way back
        // are open together.
        for (const char* from : {"idle", "run", "attack"})
            base.addTransition(from, "walk").when("walk", GraphConditionMode::IsTrue).when("attack", GraphConditionMode::IsFalse).withDuration(0.2f);
        for (const char* from : {"idle", "walk", "attack"})
            base.addTransition(from, "run").when("run", GraphConditionMode::IsTrue).when("attack", GraphConditionMode::IsFalse).withDuration(0.15f);
        // Standing still needs every movement flag cleared, so a change from walk to run goes
        // straight across instead of passing through idle.
        base.addTransition("walk", "idle").when("walk", GraphConditionMode::IsFalse).when("run", GraphConditionMode::IsFalse).withDuration(0.3f);
        base.addTransition("run", "idle").when("run", GraphConditionMode::IsFalse).when("walk", GraphConditionMode::IsFalse).withDuration(0.3f);
        base.addTransition("attack", "idle").when("attack", GraphConditionMode::IsFalse).when("walk", GraphConditionMode::IsFalse)
            .when("run", GraphConditionMode::IsFalse).withDuration(0.2f);
        return g;
    }();
    return graph;
}

// The source hangs on the root near head height (0.93 + 0.08 + 0.62 leaned by 28 degrees is about
// 1.56), so it does not swing with the head. `on` sets only the starting state; the returned
// reference lets the Zombie switch it later.
Ref<SoundSource> voice(Engine& engine, const char* name, SceneObject& root, GameSound sound, bool on) {
    SceneObject& at = joint(engine, name, root, {0.f, 1.55f, 0.1f});
    SoundSource& s = at.addComponent<SoundSource>();
    // Without the sound service the source is still made, just with no clip, so a figure can be
    // built in an engine that has no sounds.
    if (const GameSounds* sounds = engine.findService<GameSounds>()) s.clip = sounds->clip(sound);
    s.loop = true;
    s.spatial = true;
    s.minDistance = 2.f;
    s.maxDistance = 35.f;
    s.volume = 0.35f; // a street full of them stays under the guns and clear of full scale
    s.setEnabled(on);
    return Ref<SoundSource>(s);
}

SceneObject& makeZombie(Engine& engine, const Kind& k) {
    // Made as a template, the pattern the pools refer to, and not as a zombie placed in the world.
    SceneObject& root = engine.createTemplate(k.name);
    root.setTag(k.tag);
    root.setLayer(kZombieLayer);
    NavAgent& agent = root.addComponent<NavAgent>();
    agent.setSpeed(k.roamSpeed);
    agent.setRadius(0.4f);
    agent.setHeight(1.8f);
    agent.setAngularSpeed(360.f);
    agent.setAcceleration(10.f);
    // Read once from the tuning here; the limit set there keeps it within the blow's reach.
    agent.setStoppingDistance(tuning(engine).zombies.walkerStop);
    agent.setEnabled(false); // the activation switches it on
    RigidBody& rb = root.addComponent<RigidBody>();
    rb.setMass(60.f);
    // Keeps collisions from tipping the figure over; the fall at death comes from the clip alone.
    rb.setFreezeRotation(true);
    // Standing with its arms up or lying at the end of its fall, every part stays within this of
    // the hips' height above its feet.
    rb.setPartsReach(kPartsReach, vec3(0.f, kPartsReachHeight, 0.f));
    AnimationPlayer& animator = root.addComponent<AnimationPlayer>(zombieGraph());
    Zombie& z = root.addComponent<Zombie>();
    z.navagen = Ref<NavAgent>(agent);
    z.animator = Ref<AnimationPlayer>(animator);
    z.run = k.run;
    z.health = k.health;
    FieldOfView& sight = root.addComponent<FieldOfView>();
    sight.viewRadius = 28.f;
    sight.viewAngle = 130.f;
    // Only the walker and the runner pass here. Code that uses roamscript has to expect it unset
    // on the other two.
    if (k.roams) {
        WanderingAI& roam = root.addComponent<WanderingAI>();
        roam.animasi = Ref<AnimationPlayer>(animator);
        roam.wanderRadius = 14.f;
        roam.wanderTimer = 5.f;
        roam.setEnabled(false); // the activation switches it on
        z.roamscript = Ref<WanderingAI>(roam);
    }
    // The groan starts switched on and the snarl off; both loop, so they are swapped by enabling
    // one and disabling the other.
    z.idle = voice(engine, "Voice", root, GameSound::ZombieGroan, true);
    z.aggresive = voice(engine, "Snarl", root, GameSound::ZombieAttack, false);
    if (const GameSounds* sounds = engine.findService<GameSounds>()) {
        z.suaramati = sounds->clip(GameSound::ZombieDeath);
        z.suaragigit = sounds->clip(GameSound::ZombieBite);
    }
    root.addComponent<HitFlinch>(); // a hit part starts back for a moment
    // Comes after the Zombie is set up, because each hit box built in here takes a reference to
    // it.
    body(engine, root, k, z);
    return root;
}

} // namespace

// The two flags after the colours are run and roams: the walker only roams, the runner does both,
// the mob only runs and the pln does neither. The last two numbers are roaming speed and health.
ZombieTemplates makeZombieTemplates(Engine& engine) {
    ZombieTemplates t;
    t.walker = &makeZombie(engine, {"zombie walker", "plain", Color::rgba8(70, 86, 112), Color::rgba8(58, 52, 46),
                                    Color::rgba8(120, 126, 132), false, true, 0.9f, 10.f});
    t.runner = &makeZombie(engine, {"zombie runner", "plain", Color::rgba8(128, 52, 42), Color::rgba8(40, 44, 56),
                                    Color::rgba8(170, 150, 120), true, true, 1.3f, 8.f});
    t.mob = &makeZombie(engine, {"zombie mob", "mob", Color::rgba8(84, 96, 62), Color::rgba8(66, 58, 44),
                                 Color::rgba8(150, 140, 100), true, false, 1.3f, 10.f});
    // Shares the "mob" tag with the kind above, so the tag alone does not tell the two apart; it
    // has the most health of the four, 14.
    t.pln = &makeZombie(engine, {"zombie pln", "mob", Color::rgba8(206, 112, 38), Color::rgba8(44, 56, 84),
                                 Color::rgba8(230, 210, 60), false, false, 1.f, 14.f});
    return t;
}

ZombieTemplates addZombiePools(Engine& engine, SceneObject* player, const ZombiePoolSizes& sizes) {
    ZombieTemplates t = makeZombieTemplates(engine);
    // The player is optional; with null only the layer is skipped and the pools are still made.
    if (player) player->setLayer(kPlayerLayer);
    ObjectPooler& pooler = engine.createObject("Object Pooler").addComponent<ObjectPooler>();
    // Walkers and runners are two entries under the same name, "roaming", each with its own
    // template and size; the other two names have a single entry each. The assignment replaces the
    // whole list.
    pooler.pools = {
        {"roaming", ObjectRef(*t.walker), sizes.walkers},
        {"roaming", ObjectRef(*t.runner), sizes.runners},
        {"mob", ObjectRef(*t.mob), sizes.mob},
        {"pln", ObjectRef(*t.pln), sizes.pln},
    };
    // Returned so the caller can reach the same templates that the pools refer to.
    return t;
}

} // namespace holdout
