#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <random>
#include <glm/gtc/epsilon.hpp>

using namespace holdout;

namespace {

struct Target : ComponentOf<Target> {
    int hits = 0;
    float lastDamage = 0;
    bool receiveMessage(std::string_view name, const MessageArg& arg) override {
        if (name != "Damage") return false;
        ++hits;
        lastDamage = messageFloat(arg);
        return true;
    }
};

struct Pointer : ComponentOf<Pointer> {
    Ref<Target> target;
    ObjectRef other;
};

bool near(const vec3& a, const vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

TEST(Objects, TransformsComposeThroughParents) {
    Engine engine;
    auto& parent = engine.createObject("p");
    auto& child = engine.createObject("c", &parent);
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setAngles({0, 90, 0});
    child.transform().setLocalPosition({0, 0, 1});
    EXPECT_TRUE(near(child.transform().position(), {11, 0, 0})); // +Z turned right by 90 degrees
    EXPECT_TRUE(near(child.transform().forward(), {1, 0, 0}));
    child.transform().setPosition({10, 5, 0});
    EXPECT_TRUE(near(child.transform().localPosition(), {0, 5, 0}));
    child.setParent(nullptr);
    EXPECT_TRUE(near(child.transform().position(), {10, 5, 0}));
    EXPECT_TRUE(near(child.transform().angles(), {0, 90, 0}));
}

TEST(Objects, LookAtAndEulerRoundTrip) {
    Engine engine;
    auto& o = engine.createObject("o");
    o.transform().setPosition({0, 0, 0});
    o.transform().lookAt({0, 0, -5});
    EXPECT_TRUE(near(o.transform().forward(), {0, 0, -1}));
    for (const vec3 e : {vec3(10, 20, 30), vec3(350, 45, 0), vec3(0, 270, 5)}) {
        o.transform().setAngles(e);
        EXPECT_TRUE(near(o.transform().angles(), e)) << e.x << " " << e.y << " " << e.z;
    }
}

// A bare name is looked for below every child, nearest first, however deep the tree: a chain of
// a hundred thousand once ran the look-up out of stack.
TEST(Objects, FindChildByANameDeepDownTakesTheNearestAndAnyDepth) {
    Engine engine;
    auto& root = engine.createObject("root");
    auto& first = engine.createObject("first", &root);
    auto& second = engine.createObject("second", &root);
    auto& shallow = engine.createObject("wanted", &engine.createObject("under second", &second));
    engine.createObject("wanted", &engine.createObject("b", &engine.createObject("a", &first)));
    EXPECT_EQ(root.findChild("wanted")->parent()->name(), "b") << "the first child's line is looked through first";
    EXPECT_EQ(second.findChild("wanted"), &shallow);

    constexpr int kDepth = 100000;
    std::vector<SceneObject*> chain{&engine.createObject("link 0", &shallow)};
    for (int i = 1; i < kDepth; ++i) chain.push_back(&engine.createObject("link " + std::to_string(i), chain.back()));
    EXPECT_EQ(root.findChild("link 99999"), chain.back());
    EXPECT_EQ(root.findChild("no such link"), nullptr);
    // Taken apart from the bottom, so tearing the engine down walks no deep tree.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->setParent(nullptr, false);
}

TEST(Objects, ComponentLookupOnSelfChildrenAndParents) {
    Engine engine;
    auto& root = engine.createObject("root");
    auto& mid = engine.createObject("mid", &root);
    auto& leaf = engine.createObject("leaf", &mid);
    auto& t = leaf.addComponent<Target>();
    EXPECT_EQ(root.findInSubtree<Target>(), &t);
    EXPECT_EQ(leaf.findInAncestors<Target>(), &t);
    EXPECT_EQ(root.getComponent<Target>(), nullptr);
    mid.setActive(false);
    EXPECT_EQ(root.findInSubtree<Target>(), nullptr);
    EXPECT_EQ(root.findInSubtree<Target>(true), &t);
    EXPECT_EQ(root.findChild("mid/leaf"), &leaf);
    EXPECT_EQ(root.findChild("leaf"), &leaf);
    EXPECT_EQ(engine.findObject("leaf"), nullptr); // inactive objects are not found by name
    EXPECT_EQ(engine.findObjectAnywhere("leaf"), &leaf) << "hidden ones are, when asked for";
    EXPECT_EQ(engine.findObjectAnywhere("root/mid"), nullptr) << "a path starts below a root";
    EXPECT_EQ(engine.findObjectAnywhere("mid/leaf"), &leaf);
    EXPECT_EQ(engine.findObjectAnywhere("root"), &root);
    engine.createTemplate("kept");
    EXPECT_EQ(engine.findObjectAnywhere("kept"), nullptr) << "templates are never found";
}

TEST(Objects, CloneRemapsHandlesInsideTheTemplateAndNamesTheClone) {
    Engine engine;
    auto& outside = engine.createObject("outside");
    auto& outsideTarget = outside.addComponent<Target>();
    auto& tmpl = engine.createObject("zombie");
    auto& body = engine.createObject("body", &tmpl);
    auto& bodyTarget = body.addComponent<Target>();
    auto& p = tmpl.addComponent<Pointer>();
    p.target = bodyTarget;
    p.other = outside;
    auto& extra = body.addComponent<Pointer>();
    extra.target = outsideTarget;

    SceneObject& clone = engine.cloneObject(tmpl, vec3(1, 2, 3), identityQuat());
    EXPECT_EQ(clone.name(), "zombie(copy)");
    EXPECT_EQ(clone.child(0)->name(), "body");
    auto* cp = clone.getComponent<Pointer>();
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->target.get(), clone.child(0)->getComponent<Target>());
    EXPECT_NE(cp->target.get(), &bodyTarget);
    EXPECT_EQ(cp->other.get(), &outside);
    EXPECT_EQ(clone.child(0)->getComponent<Pointer>()->target.get(), &outsideTarget);
    EXPECT_TRUE(near(clone.transform().position(), {1, 2, 3}));
}

TEST(Objects, WeakHandlesReadAsNoneAfterDestroy) {
    Engine engine;
    auto& o = engine.createObject("o");
    Ref<Target> t(o.addComponent<Target>());
    ObjectRef ref(o);
    engine.destroy(o); // outside a frame: at once
    EXPECT_FALSE(ref);
    EXPECT_FALSE(t);
    // The freed slot is reused; the old handles still read as none.
    auto& again = engine.createObject("again");
    again.addComponent<Target>();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(t);
}

TEST(Objects, MessagesReachReceiversAndGoUpward) {
    Engine engine;
    auto& root = engine.createObject("root");
    auto& limb = engine.createObject("limb", &root);
    auto& rootT = root.addComponent<Target>();
    auto& limbT = limb.addComponent<Target>();
    limb.sendUpward("Damage", 0.25f);
    EXPECT_EQ(limbT.hits, 1);
    EXPECT_EQ(rootT.hits, 1);
    EXPECT_FLOAT_EQ(rootT.lastDamage, 0.25f);
    root.sendMessage("Damage", 1.f);
    EXPECT_EQ(limbT.hits, 1);
    EXPECT_EQ(rootT.hits, 2);
    root.sendMessage("NobodyListens"); // silent
}

struct Solo : ComponentOf<Solo> {
    static inline Ref<Solo> instance;
    void onCreate() override { registerSingleInstance(instance, *this); }
};

TEST(Objects, SingleInstanceWarnsOnSecondAndClearsWithItsObject) {
    Engine engine;
    LogCapture log;
    auto& first = engine.createObject("a").addComponent<Solo>();
    engine.createObject("b").addComponent<Solo>();
    EXPECT_EQ(Solo::instance.get(), &first);
    EXPECT_EQ(log.count("more than one instance found"), 1);
    engine.destroy(first.object());
    EXPECT_FALSE(Solo::instance);
    auto& third = engine.createObject("c").addComponent<Solo>();
    EXPECT_EQ(Solo::instance.get(), &third);
    EXPECT_EQ(log.count("more than one instance found"), 1);
}

// Services notice moved objects by their change stamps. Writes with no stamp read in between
// may share one, but whoever read a stamp sees it change at the next move of the object or of
// any ancestor, parts added or re-parented in between included, and positions stay right.
TEST(Objects, ChangeStampsRiseForEveryPartAfterTheyWereRead) {
    Engine engine;
    SceneObject& body = engine.createObject("body");
    SceneObject& arm = engine.createObject("arm", &body);
    SceneObject& hand = engine.createObject("hand", &arm);
    arm.transform().setLocalPosition({1, 0, 0});
    hand.transform().setLocalPosition({0, -1, 0});

    const uint64_t seen = hand.transform().changeStamp();
    const uint64_t latest = Transform::latestStamp();
    body.transform().setPosition({5, 0, 0});
    arm.transform().setLocalAngles({0, 0, 90}); // a second write, nothing read in between
    EXPECT_NE(hand.transform().changeStamp(), seen);
    EXPECT_NE(Transform::latestStamp(), latest);
    EXPECT_TRUE(near(hand.transform().position(), {7, 0, 0}));

    // Moved, then a part added and one re-parented under it before anyone looks; then looked at
    // and moved again.
    body.transform().setPosition({0, 0, 0});
    SceneObject& ring = engine.createObject("ring", &hand);
    SceneObject& hidden = engine.createObject("hidden");
    hidden.setActive(false);
    SceneObject& glove = engine.createObject("glove", &hidden); // never marked while it hangs off an inactive root
    glove.setParent(&hand);
    SceneObject& spare = engine.createObject("spare", &hidden);
    const uint64_t ringSeen = ring.transform().changeStamp();
    const uint64_t gloveSeen = glove.transform().changeStamp();
    hidden.setParent(&arm);
    const uint64_t spareSeen = spare.transform().changeStamp();
    body.transform().setPosition({0, 3, 0});
    arm.transform().setLocalAngles({0, 0, 0});
    EXPECT_NE(ring.transform().changeStamp(), ringSeen);
    EXPECT_NE(glove.transform().changeStamp(), gloveSeen);
    EXPECT_NE(spare.transform().changeStamp(), spareSeen);
    EXPECT_TRUE(near(ring.transform().position(), {1, 2, 0}));
}

// A part made under a figure that was moved and not looked at since: its stamp, read at once,
// still changes at the figure's next move, however deep it hangs.
TEST(Objects, AStampReadOnAFreshPartRisesWhenItsFigureMovesNext) {
    for (int depth = 1; depth <= 3; ++depth) {
        SCOPED_TRACE(depth);
        Engine engine;
        SceneObject& root = engine.createObject("root");
        SceneObject* under = &root;
        for (int i = 1; i < depth; ++i) under = &engine.createObject("joint", under);
        (void)under->transform().changeStamp(); // read once, then moved and left unread
        root.transform().setPosition({1, 0, 0});
        SceneObject& fresh = engine.createObject("fresh", under);
        const uint64_t seen = fresh.transform().changeStamp();
        root.transform().setPosition({2, 0, 0});
        EXPECT_NE(fresh.transform().changeStamp(), seen);
        EXPECT_TRUE(near(fresh.transform().position(), {2, 0, 0}));
    }
}

// The same promise under any mix of moves and reads on a figure: moving the root then posing a
// joint, posing joints whose parts nobody read, reading one limb and then moving its parent. A
// part read again after its world placement changed has a new stamp, and every placement equals
// the one worked out from the local values up the chain.
TEST(Objects, ChangeStampsAndPlacementsHoldUnderMixedMovesAndReads) {
    Engine engine;
    SceneObject& root = engine.createObject("root");
    SceneObject& hips = engine.createObject("hips", &root);
    SceneObject& spine = engine.createObject("spine", &hips);
    SceneObject& arm = engine.createObject("arm", &spine);
    SceneObject& hand = engine.createObject("hand", &arm);
    SceneObject& leg = engine.createObject("leg", &hips);
    SceneObject& foot = engine.createObject("foot", &leg);
    SceneObject* const parts[] = {&root, &hips, &spine, &arm, &hand, &leg, &foot};
    const auto worked = [](const SceneObject& o) {
        vec3 p(0.f);
        for (const SceneObject* at = &o; at; at = at->parent())
            p = at->transform().localPosition() + at->transform().localRotation() * p;
        return p;
    };
    struct Seen {
        uint64_t stamp = 0;
        vec3 at{0.f};
        bool read = false;
    };
    Seen seen[7];
    std::minstd_rand rng(11);
    for (int i = 0; i < 4000; ++i) {
        const size_t k = rng() % 7;
        SceneObject& o = *parts[k];
        if (rng() % 16 == 0) {
            hand.setParent(rng() % 2 ? &arm : &foot); // a part re-parented between reads
            continue;
        }
        if (rng() % 2) {
            if (rng() % 3 == 0) o.transform().setLocalPosition(vec3(float(rng() % 5), float(rng() % 3), 0.f));
            else o.transform().setLocalAngles(vec3(0.f, 0.f, float(rng() % 4) * 30.f));
            continue;
        }
        // Some readers look at the stamp alone, which leaves the part's placement to work out.
        const vec3 at = worked(o);
        if (rng() % 2) {
            ASSERT_TRUE(near(o.transform().position(), at)) << o.name() << " at step " << i;
        }
        const uint64_t stamp = o.transform().changeStamp();
        if (seen[k].read && glm::distance(at, seen[k].at) > 1e-4f) {
            ASSERT_NE(stamp, seen[k].stamp) << o.name() << " moved unnoticed at step " << i;
        }
        seen[k] = {stamp, at, true};
    }
}

} // namespace

namespace {
struct Shown : ComponentOf<Shown> {
    static constexpr bool kDrawnList = true;
};
struct ShownToo : Shown {
    std::unique_ptr<Component> cloneComponent() const override { return std::make_unique<ShownToo>(*this); }
};
} // namespace

// The list of what is drawn holds the live components of the types that ask to be on it (and of
// what derives from them), clones included, in creation order; it follows them as they are
// switched off and on, their objects put away and back, and destroyed; other components stay off.
// The record of recent parent changes: every object moved after a given count of changes, in
// the order moved, none that was destroyed since; and no answer at all once more have been moved
// than it keeps, so that a reader knows to look at everything.
TEST(Objects, TheRecordOfMovesNamesWhatWasMovedSinceOrSaysItNoLongerReachesBack) {
    Engine engine;
    SceneObject& a = engine.createObject("a");
    SceneObject& b = engine.createObject("b");
    SceneObject& gone = engine.createObject("gone");
    SceneObject& holder = engine.createObject("holder");
    a.setParent(&holder);
    const uint64_t since = SceneObject::parentChanges();
    b.setParent(&holder);
    gone.setParent(&holder);
    a.setParent(nullptr);
    engine.destroy(gone);
    engine.runFrames(1, 0.02f);
    auto movedSince = [&](uint64_t stamp, bool& reaches) {
        std::vector<std::string> names;
        reaches = engine.forEachReparentedSince(stamp, [&](SceneObject& o) { names.push_back(o.name()); });
        return names;
    };
    bool reaches = false;
    EXPECT_EQ(movedSince(since, reaches), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(reaches);
    EXPECT_TRUE(movedSince(SceneObject::parentChanges(), reaches).empty());
    EXPECT_TRUE(reaches);
    for (int i = 0; i < 1000; ++i) b.setParent(i % 2 ? nullptr : &holder);
    EXPECT_TRUE(movedSince(since, reaches).empty());
    EXPECT_FALSE(reaches);
    const uint64_t recent = SceneObject::parentChanges();
    a.setParent(&holder);
    EXPECT_EQ(movedSince(recent, reaches), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(reaches);
}

TEST(Objects, TheDrawnListHoldsWhatAsksToBeOnItInCreationOrder) {
    Engine engine;
    auto& a = engine.createObject("a");
    Shown& first = a.addComponent<Shown>();
    a.addComponent<Target>();
    auto& b = engine.createObject("b");
    ShownToo& second = b.addComponent<ShownToo>();
    b.addComponent<Pointer>();
    SceneObject& copy = engine.cloneObject(a);
    const auto drawn = [&engine] {
        std::vector<const Component*> out;
        engine.forEachDrawnComponent([&out](Component& c) { out.push_back(&c); });
        return out;
    };
    const Shown* copied = copy.getComponent<Shown>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(drawn(), (std::vector<const Component*>{&first, &second, copied}));

    first.setEnabled(false);
    b.setActive(false);
    EXPECT_EQ(drawn(), (std::vector<const Component*>{copied}));
    const Shown& third = engine.createObject("c").addComponent<Shown>(); // while they are away
    EXPECT_EQ(drawn(), (std::vector<const Component*>{copied, &third}));
    b.setActive(true);
    EXPECT_EQ(drawn(), (std::vector<const Component*>{&second, copied, &third}));
    first.setEnabled(true);
    EXPECT_EQ(drawn(), (std::vector<const Component*>{&first, &second, copied, &third}));

    engine.destroy(b);
    engine.runFrames(1, 1.f / 60.f);
    EXPECT_EQ(drawn(), (std::vector<const Component*>{&first, copied, &third}));
}
