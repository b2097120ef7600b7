#include "PhysicsFixture.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <functional>
#include <memory>

using namespace holdout;
using namespace holdout::test;

namespace {

using QueryTest = PhysicsFixture;

} // namespace

TEST_F(QueryTest, LayerBitsChooseWhatARaySees) {
    box("near", {0, 0, 5}, {4, 4, 1}, 5);
    box("ignored", {0, 0, 10}, {4, 4, 1}, layers::ignoreRaycast);
    box("far", {0, 0, 15}, {4, 4, 1}, 7);
    struct Case {
        const char* what;
        LayerBits mask;
        const char* expected; // nullptr: no hit
    };
    const Case cases[] = {
        {"default mask stops at the nearest wall", LayerBits::defaultRaycast(), "near"},
        {"default mask passes layer 2", LayerBits::defaultRaycast() & ~LayerBits::of(5), "far"},
        {"naming every layer but the nearest includes layer 2", ~LayerBits::of(5), "ignored"},
        {"a mask naming layer 2 sees it", LayerBits::of(layers::ignoreRaycast), "ignored"},
        {"everything sees the nearest", LayerBits::everything(), "near"},
        {"only the far layer", LayerBits::of(7), "far"},
        {"a layer with nothing on it", LayerBits::of(9), nullptr},
        {"an empty mask", LayerBits::nothing(), nullptr},
        {"a plain int mask, complemented", static_cast<uint32_t>(~((1 << 5) | (1 << 2))), "far"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto hit = world().raycast({0, 0, 0}, axis::forward, 100.f, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        ASSERT_NE(hit->object(), nullptr);
        EXPECT_EQ(hit->object()->name(), c.expected);
    }
}

TEST_F(QueryTest, NearestHitCarriesPointNormalDistanceColliderBodyAndMaterial) {
    auto metal = SurfaceMaterial::make("metal");
    auto twin = SurfaceMaterial::make("metal"); // equal values, another material
    SceneObject& wall = box("wall", {0, 0, 10}, {4, 4, 1});
    wall.getComponent<BoxCollider>()->setCommonMaterial(metal);
    SceneObject& crate = engine.createObject("crate");
    crate.transform().setPosition({0, 0, 6});
    RigidBody& body = crate.addComponent<RigidBody>();
    body.setKinematic(true);
    SceneObject& lid = box("lid", {0, 0, 6}, {1, 1, 1}, 0, &crate);
    lid.getComponent<BoxCollider>()->setCommonMaterial(twin);

    const auto first = world().raycast({0, 0, 0}, {0, 0, 2}); // direction need not be unit length
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->object(), &lid);
    EXPECT_EQ(first->collider.get(), lid.getComponent<BoxCollider>());
    EXPECT_EQ(first->rigidbody.get(), &body); // the body is on the parent
    EXPECT_EQ(first->material, twin);
    EXPECT_NE(first->material, metal);
    EXPECT_NEAR(first->distance, 5.5f, 1e-3f);
    EXPECT_NEAR(first->point.z, 5.5f, 1e-3f);
    EXPECT_NEAR(first->normal.z, -1.f, 1e-4f);

    lid.setActive(false);
    const auto second = world().raycast({0, 0, 0}, axis::forward);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->object(), &wall);
    EXPECT_EQ(second->material, metal);
    EXPECT_FALSE(second->rigidbody);
    EXPECT_NEAR(second->distance, 9.5f, 1e-3f);
}

TEST_F(QueryTest, RayLengthDirectionAndTriggers) {
    box("wall", {0, 0, 10}, {4, 4, 1});
    triggerBox("zone", {0, 0, 4}, {2, 2, 2});
    EXPECT_FALSE(world().raycast({0, 0, 0}, axis::forward, 9.4f).has_value());
    EXPECT_TRUE(world().raycast({0, 0, 0}, axis::forward, 9.6f).has_value());
    EXPECT_TRUE(world().raycast({0, 0, 0}, axis::forward).has_value()); // no limit
    EXPECT_FALSE(world().raycast({0, 0, 0}, vec3(0.f)).has_value());
    EXPECT_FALSE(world().raycast({0, 0, 0}, -axis::forward).has_value());

    const auto passing = world().raycast({0, 0, 0}, axis::forward);
    ASSERT_TRUE(passing.has_value());
    EXPECT_EQ(passing->object()->name(), "wall");
    const auto stopping = world().raycast({0, 0, 0}, axis::forward, 100.f, LayerBits::defaultRaycast(), true);
    ASSERT_TRUE(stopping.has_value());
    EXPECT_EQ(stopping->object()->name(), "zone");
    EXPECT_NEAR(stopping->distance, 3.f, 1e-3f);
}

TEST_F(QueryTest, RaycastAllListsEveryColliderNearestFirst) {
    box("c", {0, 0, 15}, {4, 4, 1});
    box("a", {0, 0, 5}, {4, 4, 1});
    box("b", {0, 0, 10}, {4, 4, 1}, layers::ignoreRaycast);
    std::vector<std::string> names;
    for (const RayHit& h : world().raycastAll({0, 0, 0}, axis::forward, 100.f, LayerBits::everything()))
        names.push_back(h.object()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(world().raycastAll({0, 0, 0}, axis::forward).size(), 2u);
}

TEST_F(QueryTest, RaysSeeObjectsWhereCodeHasJustPutThem) {
    SceneObject& wall = box("wall", {0, 0, 10}, {4, 4, 1});
    ASSERT_TRUE(world().raycast({0, 0, 0}, axis::forward).has_value());
    wall.transform().setPosition({50, 0, 10});
    EXPECT_FALSE(world().raycast({0, 0, 0}, axis::forward).has_value());
    wall.transform().setPosition({0, 0, 3});
    const auto hit = world().raycast({0, 0, 0}, axis::forward);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);

    wall.getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(world().raycast({0, 0, 0}, axis::forward).has_value());
    wall.getComponent<BoxCollider>()->setEnabled(true);
    EXPECT_TRUE(world().raycast({0, 0, 0}, axis::forward).has_value());
}

TEST_F(QueryTest, ChangesMadeAtRunTimeAreSeenAtOnce) {
    SceneObject& wall = box("wall", {0, 0, 10}, {4, 4, 1});
    BoxCollider& collider = *wall.getComponent<BoxCollider>();
    struct Case {
        const char* what;
        std::function<void()> change;
        float expected; // distance of the hit along +Z from the origin, or -1 for none
    };
    const Case cases[] = {
        {"scaled by code", [&] { wall.transform().setLocalScale({1, 1, 3}); }, 8.5f},
        {"resized", [&] { collider.setSize({4, 4, 5}); }, 2.5f},
        {"moved off centre", [&] { collider.setCenter({0, 0, 1}); }, 5.5f},
        {"turned into a trigger", [&] { collider.setTrigger(true); }, -1.f},
        {"back to solid", [&] { collider.setTrigger(false); }, 5.5f},
        {"put on layer 2", [&] { wall.setLayer(layers::ignoreRaycast); }, -1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const auto hit = world().raycast({0, 0, 0}, axis::forward);
        if (c.expected < 0.f) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->distance, c.expected, 1e-3f);
    }
}

TEST_F(QueryTest, ScaleRotationAndCentreShapeTheCollider) {
    SceneObject& parent = engine.createObject("parent");
    parent.transform().setLocalScale({2, 2, 2});
    SceneObject& child = box("child", {0, 0, 10}, {1, 1, 1}, 0, &parent);
    child.getComponent<BoxCollider>()->setCenter({0, 0, -1}); // in local units: 2 world units nearer
    auto hit = world().raycast({0, 0, 0}, axis::forward);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 10.f - 2.f - 1.f, 1e-3f);

    child.getComponent<BoxCollider>()->setCenter(vec3(0.f));
    child.transform().setRotation(quatFromEuler({0, 30, 0}));
    hit = world().raycast({0, 0, 0}, axis::forward);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(std::abs(hit->normal.x), 0.5f, 1e-3f);

    SceneObject& ball = engine.createObject("ball");
    ball.transform().setPosition({20, 0, 0});
    ball.transform().setLocalScale({1, 3, 1}); // the largest axis sizes a sphere
    ball.addComponent<SphereCollider>(1.f);
    hit = world().raycast({20, 10, 0}, -axis::up);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 7.f, 1e-2f);

    SceneObject& pill = engine.createObject("pill");
    pill.transform().setPosition({-20, 0, 0});
    pill.addComponent<CapsuleCollider>(0.5f, 4.f, vec3(0.f), CapsuleCollider::Direction::X);
    hit = world().raycast({-30, 0, 0}, axis::right);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 8.f, 1e-2f);
}

TEST_F(QueryTest, MeshColliderAnswersWithItsTriangle) {
    auto mesh = std::make_shared<CollisionMesh>();
    // A ramp of two triangles rising along +Z, and a flat one far away.
    mesh->vertices = {{-5, 0, 0}, {5, 0, 0}, {5, 5, 10}, {-5, 5, 10}, {20, 0, 0}, {30, 0, 0}, {20, 0, 10}};
    mesh->indices = {0, 2, 1, 0, 3, 2, 4, 6, 5};
    SceneObject& ramp = engine.createObject("ramp");
    ramp.addComponent<MeshCollider>(mesh);
    const auto hit = world().raycast({0, 10, 5}, -axis::up);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 2.5f, 1e-3f);
    EXPECT_NEAR(glm::dot(hit->normal, glm::normalize(vec3(0, 2, -1))), 1.f, 1e-3f);
    EXPECT_TRUE(hit->triangleIndex == 0 || hit->triangleIndex == 1);
    const auto flat = world().raycast({25, 10, 2}, -axis::up);
    ASSERT_TRUE(flat.has_value());
    EXPECT_EQ(flat->triangleIndex, 2);

    // An index past the vertices leaves the mesh out instead of reading beyond them.
    LogCapture log;
    auto broken = std::make_shared<CollisionMesh>(*mesh);
    broken->indices.back() = 99;
    SceneObject& bad = engine.createObject("bad");
    bad.transform().setPosition({0, 0, 100});
    bad.addComponent<MeshCollider>(broken);
    EXPECT_FALSE(world().raycast({0, 10, 105}, -axis::up).has_value());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "mesh collider with an index past its vertices left out: bad"));
}

TEST_F(QueryTest, ShortRayFromASurfaceFindsIt) {
    // Decals stick to what lies within a short ray behind them.
    box("wall", {0, 0, 10}, {4, 4, 1});
    const auto shot = world().raycast({0, 0, 0}, axis::forward);
    ASSERT_TRUE(shot.has_value());
    const auto behind = world().raycast(shot->point, -shot->normal, 0.1f);
    ASSERT_TRUE(behind.has_value());
    EXPECT_EQ(behind->object()->name(), "wall");
    EXPECT_FALSE(world().raycast(shot->point + shot->normal * 0.2f, -shot->normal, 0.1f).has_value());
}

TEST_F(QueryTest, OverlapSphereFindsEachTouchingColliderOnce) {
    // Around a sphere of radius 2 at the origin.
    box("inside", {0, 0, 0}, {1, 1, 1});
    box("touching", {2.4f, 0, 0}, {1, 1, 1}); // its face at 1.9
    box("outside", {2.6f, 0, 0}, {1, 1, 1});  // its face at 2.1
    box("corner", {1.8f, 1.8f, 0}, {1, 1, 1});       // its corner at (1.3, 1.3), 1.84 away
    box("corner away", {2, 2, 0}, {1, 1, 1});        // its corner at (1.5, 1.5), 2.12 away
    SceneObject& ball = engine.createObject("ball");
    ball.transform().setPosition({0, 0, 2.45f});
    ball.addComponent<SphereCollider>(0.5f);
    SceneObject& far = engine.createObject("far ball");
    far.transform().setPosition({0, 0, -2.55f});
    far.addComponent<SphereCollider>(0.5f);
    SceneObject& pole = engine.createObject("pole");
    pole.transform().setPosition({-2.3f, 0, 0});
    pole.addComponent<CapsuleCollider>(0.4f, 10.f);
    auto floor = std::make_shared<CollisionMesh>();
    floor->vertices = {{-10, -1.9f, -10}, {10, -1.9f, -10}, {0, -1.9f, 10}};
    floor->indices = {0, 2, 1};
    engine.createObject("floor").addComponent<MeshCollider>(floor);
    box("other layer", {0, 1, 0}, {1, 1, 1}, 4);
    triggerBox("zone", {0, -1, 0}, {1, 1, 1});
    SceneObject& walker = engine.createObject("walker");
    walker.addComponent<RigidBody>().setKinematic(true);
    box("arm", {-1.5f, 0, 1.5f}, {1, 1, 1}, 0, &walker);
    box("leg", {-1.5f, -1, 1.5f}, {1, 1, 1}, 0, &walker);

    auto names = [](const std::vector<Ref<Collider>>& found) {
        std::vector<std::string> out;
        for (const Ref<Collider>& c : found) out.push_back(c->object().name());
        return out;
    };
    EXPECT_EQ(names(world().overlapSphere({0, 0, 0}, 2.f)),
              (std::vector<std::string>{"inside", "touching", "corner", "ball", "pole", "floor", "other layer", "arm",
                                        "leg"}));
    EXPECT_EQ(names(world().overlapSphere({0, 0, 0}, 2.f, LayerBits::of(4))), (std::vector<std::string>{"other layer"}));
    EXPECT_EQ(names(world().overlapSphere({0, 0, 0}, 0.5f, LayerBits::of(0), true)),
              (std::vector<std::string>{"inside", "zone"}));
    EXPECT_TRUE(world().overlapSphere({50, 0, 0}, 2.f).empty());
}

// A query by layer looks into a moving body's parts: a part put on the asked layer later, or a
// part added later, is found; a body with no part on it any more is not.
TEST_F(QueryTest, OverlapSphereByLayerFollowsABodysPartsAsTheyChange) {
    SceneObject& walker = engine.createObject("walker");
    walker.addComponent<RigidBody>().setKinematic(true);
    SceneObject& arm = box("arm", {0.5f, 0, 0}, {1, 1, 1}, 0, &walker);
    steps(1);
    auto names = [&](int layer) {
        std::vector<std::string> out;
        for (const Ref<Collider>& c : world().overlapSphere({0, 0, 0}, 2.f, LayerBits::of(layer))) out.push_back(c->object().name());
        return out;
    };
    EXPECT_TRUE(names(6).empty());
    arm.setLayer(6);
    EXPECT_EQ(names(6), (std::vector<std::string>{"arm"}));
    box("head", {0, 1, 0}, {0.5f, 0.5f, 0.5f}, 7, &walker);
    steps(1);
    EXPECT_EQ(names(7), (std::vector<std::string>{"head"}));
    arm.setLayer(0);
    EXPECT_TRUE(names(6).empty());
    EXPECT_EQ(names(0), (std::vector<std::string>{"arm"}));
}

// The few colliders of a rare layer are found by their own list, which follows them as they
// leave and come back in any order (each leaver's place is taken by the last of the list).
TEST_F(QueryTest, OverlapSphereForARareLayerFindsJustTheCollidersInTheWorldAsTheyComeAndGo) {
    constexpr int rare = 9;
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < 6; ++i) boxes.push_back(&box("box " + std::to_string(i), {0.1f * static_cast<float>(i), 0, 0}, {1, 1, 1}, rare));
    box("common", {0, 0, 0}, {1, 1, 1});
    auto found = [&] {
        std::vector<std::string> out;
        for (const Ref<Collider>& c : world().overlapSphere({0, 0, 0}, 2.f, LayerBits::of(rare))) out.push_back(c->object().name());
        std::sort(out.begin(), out.end());
        return out;
    };
    struct Change {
        const char* what;
        std::function<void()> make;
        std::vector<std::string> expected;
    };
    const std::vector<Change> changes{
        {"all in", [] {}, {"box 0", "box 1", "box 2", "box 3", "box 4", "box 5"}},
        {"the first leaves", [&] { boxes[0]->setActive(false); }, {"box 1", "box 2", "box 3", "box 4", "box 5"}},
        {"the last leaves", [&] { boxes[5]->setActive(false); }, {"box 1", "box 2", "box 3", "box 4"}},
        {"one in the middle is destroyed", [&] { engine.destroy(*boxes[2]); }, {"box 1", "box 3", "box 4"}},
        {"the first comes back", [&] { boxes[0]->setActive(true); }, {"box 0", "box 1", "box 3", "box 4"}},
        {"one goes to a common layer", [&] { boxes[3]->setLayer(0); }, {"box 0", "box 1", "box 4"}},
        {"a new one comes", [&] { box("box 6", {0, 0, 0}, {1, 1, 1}, rare); }, {"box 0", "box 1", "box 4", "box 6"}},
        {"the last comes back", [&] { boxes[5]->setActive(true); }, {"box 0", "box 1", "box 4", "box 5", "box 6"}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        steps(1);
        EXPECT_EQ(found(), c.expected);
    }
}

// A ray by layer through a moving body follows its parts as they change the same way: once it
// has passed over the body for want of a part on its layers, a part put on one later, or added
// later, is met all the same.
TEST_F(QueryTest, RayByLayerFollowsABodysPartsAsTheyChange) {
    SceneObject& walker = engine.createObject("walker");
    walker.addComponent<RigidBody>().setKinematic(true);
    SceneObject& arm = box("arm", {0, 0, 0}, {1, 1, 1}, 0, &walker);
    steps(1);
    auto hit = [&](int layer) {
        const auto h = world().raycast({0, 5, 0}, -axis::up, 10.f, LayerBits::of(layer));
        return h ? h->collider->object().name() : std::string("nothing");
    };
    EXPECT_EQ(hit(6), "nothing");
    arm.setLayer(6);
    EXPECT_EQ(hit(6), "arm");
    EXPECT_EQ(hit(7), "nothing");
    box("head", {0, 0.8f, 0}, {0.5f, 0.5f, 0.5f}, 7, &walker);
    steps(1);
    EXPECT_EQ(hit(7), "head");
    arm.setLayer(0);
    EXPECT_EQ(hit(6), "nothing");
    EXPECT_EQ(hit(0), "arm");
}

TEST_F(QueryTest, StaticTrianglesForNavigationFaceOutwards) {
    ground(10.f);
    box("house", {3, 1, 0}, {2, 2, 2});
    triggerBox("zone", {0, 1, 0}, {2, 2, 2});
    SceneObject& crate = box("crate", {-3, 1, 0}, {1, 1, 1});
    crate.addComponent<RigidBody>();
    std::vector<vec3> vertices;
    std::vector<uint32_t> indices;
    world().collectStaticTriangles(vertices, indices);
    ASSERT_EQ(indices.size(), 2u * 12u * 3u); // ground and house, not the trigger or the body
    int facingUp = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
        const vec3 a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
        const vec3 n = glm::normalize(glm::cross(b - a, c - a));
        if (n.y > 0.99f) {
            ++facingUp;
            EXPECT_TRUE(std::abs(a.y) < 1e-4f || std::abs(a.y - 2.f) < 1e-4f); // top of the ground or of the house
        }
    }
    EXPECT_EQ(facingUp, 4);
}

TEST_F(QueryTest, BoundsFollowTheObject) {
    SceneObject& b = box("b", {1, 2, 3}, {2, 4, 6});
    Aabb box = b.getComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(box.min.x, 0.f, 1e-5f);
    EXPECT_NEAR(box.max.z, 6.f, 1e-5f);
    b.transform().setRotation(quatFromEuler({0, 90, 0}));
    box = b.getComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(box.size().x, 6.f, 1e-4f);
    EXPECT_NEAR(box.size().z, 2.f, 1e-4f);
}

// A template's colliders never reach the world; its clone's do, where the clone stands.
TEST_F(QueryTest, ATemplatesColliderIsNotInTheWorldButItsClonesIs) {
    SceneObject& tmpl = engine.createTemplate("barrier");
    tmpl.transform().setPosition({0, 0, 5});
    tmpl.addComponent<BoxCollider>(vec3(4, 4, 1));
    SceneObject& plank = engine.createObject("plank", &tmpl);
    plank.transform().setLocalPosition({0, 3, 0});
    plank.addComponent<BoxCollider>(vec3(1, 1, 1));
    steps(1);
    EXPECT_FALSE(world().raycast({0, 0, 0}, axis::forward, 100.f).has_value());
    EXPECT_TRUE(world().overlapSphere({0, 0, 5}, 3.f).empty());

    SceneObject& clone = engine.cloneObject(tmpl, vec3(0, 0, 8), identityQuat());
    steps(1);
    const auto hit = world().raycast({0, 0, 0}, axis::forward, 100.f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object(), &clone);
    EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
    EXPECT_EQ(world().raycast({0, 3, 0}, axis::forward, 100.f)->object(), clone.findChild("plank"));
}

// A figure of jointed parts on one kinematic body, the way zombies are built: its limbs move
// with the body's walk and their own joints' turns every step. A shot (a ray) or a sight check
// (a sphere by layer) must meet a limb where it is drawn now, whether few or many colliders share
// its layer, and after a part in front of it in the body's list has gone.
TEST_F(QueryTest, QueriesMeetAFiguresLimbWhereItIsNowAfterWalkAndJointTurns) {
    struct Case {
        const char* name;
        int crowdOnLayer; // other colliders on the limb's layer, far away
        float reach;      // the figure's parts reach: placed only when a query comes near
    };
    for (const Case& c : {Case{"alone on its layer", 0, 0.f}, Case{"in a crowd on its layer", 40, 0.f},
                          Case{"placed when asked", 0, 2.f}, Case{"placed when asked, in a crowd", 40, 2.f}}) {
        SCOPED_TRACE(c.name);
        constexpr int limbLayer = 5;
        SceneObject& figure = engine.createObject(std::string("figure ") + c.name);
        RigidBody& body = figure.addComponent<RigidBody>();
        body.setKinematic(true);
        body.setPartsReach(c.reach, {0, 1.f, 0});
        SceneObject& chest = box("chest", {0, 1.2f, 0}, {0.4f, 0.6f, 0.3f}, limbLayer, &figure);
        SceneObject& shoulder = engine.createObject("shoulder", &figure);
        shoulder.transform().setLocalPosition({0.3f, 1.4f, 0});
        SceneObject& arm = engine.createObject("arm", &shoulder);
        arm.setLayer(limbLayer);
        arm.addComponent<BoxCollider>(vec3(0.1f, 0.6f, 0.1f), vec3(0, -0.3f, 0)); // hangs down from the joint
        std::vector<SceneObject*> bystanders;
        for (int i = 0; i < c.crowdOnLayer; ++i)
            bystanders.push_back(&box("bystander", {200.f + 3.f * i, 0, 200}, {1, 1, 1}, limbLayer));
        steps(3);

        const LayerBits limbs = LayerBits::of(limbLayer);
        auto namesNear = [&](const vec3& at) {
            std::vector<std::string> out;
            for (const Ref<Collider>& r : world().overlapSphere(at, 0.1f, limbs)) out.push_back(r->object().name());
            return out;
        };
        // Walks and arm turns, each checked at once (no step in between) and again after a step.
        struct Pose {
            vec3 walkTo;
            float armPitch; // -90: straight forward (+Z), 90: straight back
            bool chestGoes; // the chest, ahead of the arm in the body's parts, is switched off first
        };
        vec3 lastHand(0.f);
        for (const Pose& p : {Pose{{10, 0, 5}, -90.f, false}, Pose{{12, 0, 5}, -45.f, false}, Pose{{-4, 0, 5}, 90.f, true}}) {
            if (p.chestGoes) {
                chest.getComponent<BoxCollider>()->setEnabled(false);
                steps(1);
            }
            figure.transform().setPosition(p.walkTo);
            shoulder.transform().setLocalAngles({p.armPitch, 0, 0});
            const vec3 hand = arm.transform().transformPoint({0, -0.55f, 0}); // near the end of the arm, as drawn
            for (int check = 0; check < 2; ++check) {
                SCOPED_TRACE(check == 0 ? "at once" : "after a step");
                const auto shot = world().raycast(hand + vec3(0, 5, 0), -axis::up, 10.f, limbs);
                ASSERT_TRUE(shot.has_value());
                EXPECT_EQ(shot->collider->object().name(), "arm");
                EXPECT_EQ(namesNear(hand), (std::vector<std::string>{"arm"}));
                EXPECT_TRUE(namesNear(lastHand).empty()); // where the hand was before
                steps(1);
            }
            lastHand = hand;
        }
        engine.destroy(figure); // the next case starts from an empty world
        for (SceneObject* o : bystanders) engine.destroy(*o);
    }
}

// A part of a figure placed only when asked, taken off the figure (into the open, or onto a
// second figure, itself or by the joint that holds it, alone or among a burst of other objects
// changing parents) while the figure walks on: queries meet it where it was put, not where the
// first figure's box would have carried it, and the first figure's box no longer holds it.
TEST_F(QueryTest, APartTakenOffAFigurePlacedWhenAskedIsMetWhereItWasPut) {
    struct Case {
        const char* name;
        bool ontoSecondFigure;
        int stepsBefore; // physics steps between putting it there and the figure's walk on
        bool byItsJoint;  // the joint holding it is moved, not the part itself
        int otherMoves;   // other objects given new parents right after it, in the same step
    };
    for (const Case& c : {Case{"into the open, at once", false, 0, false, 0},
                          Case{"into the open, after a step", false, 1, false, 0},
                          Case{"onto a second figure, at once", true, 0, false, 0},
                          Case{"onto a second figure, after a step", true, 1, false, 0},
                          Case{"its joint into the open, at once", false, 0, true, 0},
                          Case{"its joint onto a second figure, after a step", true, 1, true, 0},
                          Case{"into the open, among a hundred other moves", false, 0, false, 100}}) {
        SCOPED_TRACE(c.name);
        constexpr int limbLayer = 5;
        const LayerBits limbs = LayerBits::of(limbLayer);
        auto figureAt = [&](const std::string& name, const vec3& at) -> SceneObject& {
            SceneObject& f = engine.createObject(name);
            f.transform().setPosition(at);
            RigidBody& body = f.addComponent<RigidBody>();
            body.setKinematic(true);
            body.setPartsReach(2.f, {0, 1.f, 0});
            return f;
        };
        SceneObject& first = figureAt("first", {0, 0, 0});
        SceneObject& second = figureAt("second", {20, 0, 0});
        SceneObject& shoulder = engine.createObject("shoulder", &first);
        SceneObject& mark = engine.createObject("mark"); // a bullet hole, say: no collider of its own
        box("chest", {0, 1.2f, 0}, {0.4f, 0.6f, 0.3f}, limbLayer, &first);
        SceneObject& arm = box("arm", {0.3f, 1.2f, 0}, {0.1f, 0.6f, 0.1f}, limbLayer, &shoulder);
        steps(3);
        for (int i = 1; i <= 2; ++i) { // a walk of two steps: by now its parts wait to be placed
            first.transform().setPosition({0.1f * static_cast<float>(i), 0, 0});
            steps(1);
        }

        SceneObject& moved = c.byItsJoint ? shoulder : arm;
        moved.setParent(c.ontoSecondFigure ? &second : nullptr);
        arm.transform().setPosition({20.3f, 1.2f, 0});
        for (int i = 0; i < c.otherMoves; ++i) mark.setParent(i % 2 ? nullptr : &second);
        steps(c.stepsBefore);
        first.transform().setPosition({-10, 0, 0}); // it would carry the arm to (-9.7, 1.2, 0)
        for (int check = 0; check < 2; ++check) {
            SCOPED_TRACE(check == 0 ? "at once" : "after a step");
            const auto shot = world().raycast({20.3f, 5, 0}, -axis::up, 10.f, limbs);
            ASSERT_TRUE(shot.has_value());
            EXPECT_EQ(shot->collider->object().name(), "arm");
            EXPECT_FALSE(world().raycast({-9.7f, 5, 0}, -axis::up, 10.f, limbs).has_value());
            EXPECT_EQ(world().overlapSphere({-9.7f, 1.2f, 0}, 0.1f, limbs).size(), 0u);
            steps(1);
        }
        if (!c.ontoSecondFigure) engine.destroy(moved); // else it goes with the second figure
        engine.destroy(mark);
        engine.destroy(first);
        engine.destroy(second);
        steps(1);
    }
}
