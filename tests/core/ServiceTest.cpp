/*
 * Tests the engine's services: the order of their frame hooks, how they are looked up, and the
 * misuse that stops the program. Recording services append to one shared list, so the order across
 * services can be read from it.
 */
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace holdout;

namespace {

// Shared by all Recording services and not emptied by them, so a test that reads it clears it
// first.
std::vector<std::string> gHooks;

// Writes each frame hook it gets as "<N>.<hook>".
template <int N>
struct Recording : Service {
    explicit Recording(Engine&) {}
    void beginFrame() override { note("begin"); }
    void physicsStep(float) override { note("physics"); }
    void frameTick(float) override { note("tick"); }
    void render() override { note("render"); }
    void endFrame() override { note("end"); }
    void note(const char* hook) { gHooks.push_back(std::to_string(N) + "." + hook); }
};

struct Missing : Service {
    explicit Missing(Engine&) {}
};

// A service that needs another one when it is made.
struct Needy : Service {
    // Looks up the other service while being constructed, so Recording<1> must be registered
    // before this one. The extra argument is passed through registerService.
    explicit Needy(Engine& engine, int more) : before(engine.service<Recording<1>>()), extra(more) {}
    Recording<1>& before;
    int extra;
};

struct AsksInItsActivation : ComponentOf<AsksInItsActivation> {
    void onActivate() override { engine().service<Missing>(); }
};

TEST(Services, FrameHooksRunInTheOrderOfRegistration) {
    gHooks.clear();
    Engine engine;
    // A step as long as the frame gives exactly one physics step, hence one "physics" entry per
    // service.
    engine.time().setStepLength(0.02f);
    // 2 goes before 1 so that the order of registration cannot be mistaken for the order of the
    // numbers.
    engine.registerService<Recording<2>>();
    engine.registerService<Recording<1>>();
    engine.frame(0.02f);
    // One hook runs through both services before the next hook begins.
    EXPECT_EQ(gHooks, (std::vector<std::string>{"2.begin", "1.begin", "2.physics", "1.physics", "2.tick", "1.tick",
                                                "2.render", "1.render", "2.end", "1.end"}));
    EXPECT_EQ(engine.serviceOrder(), (std::vector<std::string>{"Recording<2>", "Recording<1>"}));
}

TEST(Services, RegisteredOnesAreFoundAndOthersAreNone) {
    Engine engine;
    Recording<1>& first = engine.registerService<Recording<1>>();
    const Needy& needy = engine.registerService<Needy>(5);
    EXPECT_EQ(&engine.service<Recording<1>>(), &first);
    EXPECT_EQ(&needy.before, &first);
    EXPECT_EQ(needy.extra, 5);
    // findService answers null for a missing service, where service() would end the program.
    EXPECT_EQ(engine.findService<Missing>(), nullptr);
}

using ServicesDeathTest = ::testing::Test;

TEST_F(ServicesDeathTest, AskingForAnUnregisteredServiceStopsTheProgram) {
    // The block runs in a child process, and the message it leaves on standard error is matched
    // against the text.
    EXPECT_DEATH(
        {
            Engine engine;
            engine.service<Missing>();
        },
        "the service Missing was asked for but never registered");
    // No frame is run here: adding the component to an active object already calls onActivate.
    EXPECT_DEATH(
        {
            Engine engine;
            engine.createObject("radio").addComponent<AsksInItsActivation>();
        },
        "the service Missing was asked for but never registered");
    EXPECT_DEATH(
        {
            Engine engine;
            engine.registerService<Needy>(1); // what it needs comes later, or never
        },
        "the service Recording<1> was asked for but never registered");
}

TEST_F(ServicesDeathTest, RegisteringAServiceTwiceStopsTheProgram) {
    EXPECT_DEATH(
        {
            Engine engine;
            engine.registerService<Missing>();
            engine.registerService<Missing>();
        },
        "the service Missing was registered twice");
}

} // namespace
