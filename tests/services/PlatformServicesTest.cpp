/*
 * Checks which services are registered, and in what order, when all of them, a picked few or all
 * but some are asked for. Each check builds a fresh engine, registers a selection and compares the
 * engine's list of names with one fixed order. That order counts because frame hooks follow it, so
 * a selection may leave gaps but must not reorder.
 */
#include "platform/core/Engine.h"
#include "platform/services/PlatformServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace holdout;

namespace {

// The order the header documents; the engine runs the frame hooks in the order of registration.
const std::vector<std::string> kDocumentedOrder{
    "Input",       "ScreenOverlay",   "Atmosphere",  "FontLibrary", "AssetFolder", "UiSystem",
    "PointerRouter", "PhysicsWorld",    "NavigationWorld", "AnimationSystem", "AudioSystem", "Renderer",
};

TEST(PlatformServices, AllAreRegisteredInTheDocumentedOrder) {
    Engine engine;
    registerPlatformServices(engine);
    EXPECT_EQ(engine.serviceOrder(), kDocumentedOrder);
    engine.runFrames(2, 0.02f); // every hook of every service runs headless
}

struct SelectionCase {
    const char* what;
    ServiceSelection selection;
    std::vector<std::string> expected;
};

TEST(PlatformServices, ASelectionKeepsTheOrder) {
    using S = PlatformService;
    const SelectionCase cases[] = {
        {"only physics", ServiceSelection::only({S::PhysicsWorld}), {"PhysicsWorld"}},
        {"asked for in another order",
         ServiceSelection::only({S::Renderer, S::NavigationWorld, S::ScreenOverlay, S::Input}),
         {"Input", "ScreenOverlay", "NavigationWorld", "Renderer"}},
        {"nothing", ServiceSelection::only({}), {}},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        registerPlatformServices(engine, c.selection);
        EXPECT_EQ(engine.serviceOrder(), c.expected);
    }
    Engine engine;
    registerPlatformServices(engine, ServiceSelection().without(S::Renderer).without(S::AudioSystem));
    // AudioSystem and Renderer are the last two of the twelve names, so cutting two from the end
    // gives the expected list. A service added after them would break this shortcut.
    EXPECT_EQ(engine.serviceOrder(), std::vector<std::string>(kDocumentedOrder.begin(), kDocumentedOrder.end() - 2));
}

TEST(PlatformServicesDeathTest, APickedServiceWithoutWhatItHoldsStopsTheProgram) {
    // The block runs in a child process, so its end does not stop the other tests. UiSystem needs
    // Input, and a selection does not add it silently: the program stops and names it.
    EXPECT_DEATH(
        {
            Engine engine;
            registerPlatformServices(engine, ServiceSelection::only({PlatformService::UiSystem}));
        },
        "the service Input was asked for but never registered");
}

} // namespace
