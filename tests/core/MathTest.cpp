/*
 * Checks the rotation that turns the up axis onto a surface normal, first over ordinary and
 * awkward directions by its effect, then over degenerate normals by its exact components.
 */
#include "platform/core/Math.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <limits>

using namespace holdout;

namespace {

// Failures are reported at these lines for every caller, so the text is what tells the cases
// apart.
void expectNear(const vec3& a, const vec3& b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

} // namespace

TEST(RotationFromUp, TurnsUpOntoTheNormal) {
    // The nearly straight down cases are the delicate ones: for {1e-4, -1, 0} the normalised y
    // differs from -1 by about 5e-9, which a float cannot hold, so only the small x still tells
    // which way to turn.
    const struct {
        vec3 normal;
        const char* what;
    } cases[] = {
        {{0, 1, 0}, "up"},
        {{0, 5, 0}, "up, not normalised"},
        {{0, -1, 0}, "straight down"},
        {{0, -0.001f, 0}, "straight down, short"},
        {{1e-4f, -1, 0}, "almost straight down"},
        {{0, -1, 3e-5f}, "almost straight down, the other way"},
        {{1, 0, 0}, "right"},
        {{0, 0, -3}, "back, not normalised"},
        {{1, 1, 0}, "a slope"},
        {{0.3f, -0.9f, 0.2f}, "an overhang"},
        {{-2, 0.5f, 7}, "a wall facing the player"},
        {{1e-7f, 1, 0}, "almost up"},
    };
    for (const auto& c : cases) {
        const quat q = rotationFromUpTo(c.normal);
        EXPECT_NEAR(glm::length(q), 1.f, 1e-5f) << c.what;
        expectNear(q * axis::up, glm::normalize(c.normal), 1e-5f, c.what);
        // The shortest turn: its axis lies flat, so the mark is not spun about the normal.
        EXPECT_NEAR(q.y, 0.f, 1e-5f) << c.what;
    }
}

// Zero and not-a-number give no direction, and straight down can be reached by a half turn about
// any flat axis, so the expected result is fixed by choice: about right, which is w = 0 and x = 1.
TEST(RotationFromUp, DegenerateNormalsGiveAWholeRotation) {
    const quat id = identityQuat();
    const struct {
        vec3 normal;
        quat expected;
        const char* what;
    } cases[] = {
        {{0, 1, 0}, id, "up is no turn"},
        {{0, 0, 0}, id, "zero is no turn"},
        {{std::numeric_limits<float>::quiet_NaN(), 1, 0}, id, "not a number is no turn"},
        {{0, -1, 0}, glm::angleAxis(glm::pi<float>(), axis::right), "down is half a turn about right"},
    };
    for (const auto& c : cases) {
        const quat q = rotationFromUpTo(c.normal);
        // Compared part by part, so the sign counts too, although q and -q are the same turn. A
        // not-a-number in the result fails as well, since it is never near anything.
        EXPECT_NEAR(q.w, c.expected.w, 1e-6f) << c.what;
        EXPECT_NEAR(q.x, c.expected.x, 1e-6f) << c.what;
        EXPECT_NEAR(q.y, c.expected.y, 1e-6f) << c.what;
        EXPECT_NEAR(q.z, c.expected.z, 1e-6f) << c.what;
    }
}
