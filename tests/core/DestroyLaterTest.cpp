/*
 * Steps an engine through fixed frames and checks when a delayed destroy takes effect. Typically a
 * test asks for the destroy, runs one frame too few for the delay, finds the weak handle still
 * set, then runs one more and finds it empty. The handles are what is asked, because a plain
 * reference dangles once its object is gone. A shell's destroy hook adds to a counter in the test,
 * which shows that the destroy ran once and not twice.
 */
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace holdout;

namespace {

// The counter belongs to the test. Shells without one, such as the clones in the last test, keep
// the null pointer and count nothing.
struct Shell : ComponentOf<Shell> {
    int* destroyed = nullptr;
    void onDestroy() override {
        if (destroyed) ++*destroyed;
    }
};

constexpr float kFrame = 0.02f;

// Destroy after a delay: counted in game time, so 50 frames of 0.02 s make one second.
struct DelayCase {
    const char* name;
    double firstDelay;
    double secondDelay; // < 0: no second request
    int framesAlive;    // the object still stands after this many frames, and is gone after one more
};

// googletest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }

class DestroyLater : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DestroyLater, GoesWhenTheEarliestRequestIsDue) {
    const DelayCase& c = GetParam();
    Engine engine;
    SceneObject& o = engine.createObject("shell");
    int destroyed = 0;
    o.addComponent<Shell>().destroyed = &destroyed;
    const ObjectRef ref(o);
    engine.destroy(o, c.firstDelay);
    // Zero would be a real request for the end of the frame, so a negative delay stands for none.
    if (c.secondDelay >= 0.0) engine.destroy(o, c.secondDelay);
    engine.runFrames(c.framesAlive, kFrame);
    EXPECT_TRUE(ref) << "not before the delay";
    EXPECT_EQ(destroyed, 0);
    engine.frame(kFrame);
    EXPECT_FALSE(ref) << "at the end of the frame the delay ran out in";
    EXPECT_EQ(destroyed, 1);
    // Two more seconds bring the second case to 125 frames, 2.5 s, past its losing request at 2.0
    // s.
    engine.runFrames(100, kFrame);
    EXPECT_EQ(destroyed, 1) << "a later request finds it gone";
}

// An earliest delay of 0.5 s is 25 frames, so the object stands after 24, whichever request came
// first.
INSTANTIATE_TEST_SUITE_P(Delays, DestroyLater,
                         ::testing::Values(DelayCase{"one second", 1.0, -1.0, 49},
                                           DelayCase{"earlier second request wins", 2.0, 0.5, 24},
                                           DelayCase{"later second request loses", 0.5, 2.0, 24}),
                         [](const auto& test) {
                             // googletest allows only letters, digits and underscores in these
                             // names: "one second" becomes "one_second".
                             std::string n = test.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

// In its frame tick it destroys the target with no delay; in its late tick it looks again.
struct Destroyer : ComponentOf<Destroyer> {
    ObjectRef target;
    bool standsInLateTick = false;
    void onTick() override {
        if (target) engine().destroy(*target, 0.0);
    }
    void onLateTick() override { standsInLateTick = static_cast<bool>(target); }
};

TEST(DestroyLaterTime, NoDelayIsTheEndOfThisFrame) {
    Engine engine;
    SceneObject& spark = engine.createObject("spark");
    Destroyer& d = engine.createObject("gun").addComponent<Destroyer>();
    d.target = ObjectRef(spark);
    engine.frame(kFrame);
    EXPECT_TRUE(d.standsInLateTick);
    EXPECT_FALSE(d.target);
}

TEST(DestroyLaterTime, StopsWhileTheTimeScaleIsZero) {
    Engine engine;
    SceneObject& o = engine.createObject("hit effect");
    const ObjectRef ref(o);
    engine.destroy(o, 0.5);
    // These frames use 0.2 s of the 0.5 s and the 500 stopped ones use none; 14 more make 0.48 s,
    // so the frame after them is the one that ends it.
    engine.runFrames(10, kFrame);
    engine.time().setTimeScale(0.f);
    engine.runFrames(500, kFrame);
    EXPECT_TRUE(ref);
    engine.time().setTimeScale(1.f);
    engine.runFrames(14, kFrame);
    EXPECT_TRUE(ref);
    engine.frame(kFrame);
    EXPECT_FALSE(ref);
}

TEST(DestroyLaterTime, AnImmediateDestroyWinsOverAPendingOne) {
    Engine engine;
    SceneObject& o = engine.createObject("shell");
    int destroyed = 0;
    o.addComponent<Shell>().destroyed = &destroyed;
    engine.destroy(o, 1.0);
    const ObjectRef ref(o);
    engine.frame(kFrame);
    engine.destroy(o);
    EXPECT_FALSE(ref) << "outside a frame a destroy is at once";
    // Its slot is taken by a new object; the old request must not destroy the newcomer.
    SceneObject& next = engine.createObject("next");
    const ObjectRef nextRef(next);
    // 60 frames are 1.2 s, so the old request's 1.0 s runs out while the newcomer stands.
    engine.runFrames(60, kFrame);
    EXPECT_TRUE(nextRef);
    EXPECT_EQ(destroyed, 1);
}

TEST(DestroyLaterTime, AComponentGoesAloneAfterItsDelay) {
    Engine engine;
    SceneObject& o = engine.createObject("gun");
    Shell& shell = o.addComponent<Shell>();
    const Ref<Shell> ref(shell);
    // 0.1 s is five frames; only the component goes, and its object stays with an empty list.
    engine.destroy(shell, 0.1);
    engine.runFrames(4, kFrame);
    EXPECT_TRUE(ref);
    engine.frame(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(o.components().empty());
}

TEST(DestroyLaterTime, ManyClonesGoInTheOrderTheirDelaysRunOut) {
    Engine engine;
    SceneObject& tmpl = engine.createTemplate("shell");
    tmpl.addComponent<Shell>();
    std::vector<ObjectRef> shells;
    // 300 shells with delays from 0.02 s to 6 s, asked for in a shuffled order.
    for (int i = 0; i < 300; ++i) {
        SceneObject& s = engine.cloneObject(tmpl);
        // 7 and 300 share no factor, so each slot from 0 to 299 comes up once and one shell falls
        // due in each frame: i = 1 gets slot 7 and 0.16 s, i = 43 gets slot 1 and 0.04 s.
        const int slot = (i * 7) % 300;
        engine.destroy(s, 0.02 * (slot + 1));
        shells.emplace_back(s);
    }
    for (int frame = 1; frame <= 300; ++frame) {
        engine.frame(kFrame);
        int alive = 0;
        for (const ObjectRef& s : shells) alive += s ? 1 : 0;
        ASSERT_EQ(alive, 300 - frame) << "after frame " << frame;
    }
    EXPECT_TRUE(engine.rootObjects().empty());
}

} // namespace
