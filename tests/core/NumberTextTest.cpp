#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

using holdout::numberText;

TEST(NumberText, ReadsTheWayThePlayerSeesIt) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {87, "87"},
        {-5, "-5"},
        {0, "0"},
        {12.5, "12.5"},
        {12.50, "12.5"},
        {0.05, "0.05"},
        {-0.05, "-0.05"},
        {3.14159, "3.14"},
        {1.999, "2"},          // rounding may carry into the whole part
        {99.996, "100"},
        {0.125, "0.13"},       // an exact tie goes away from zero
        {-0.125, "-0.13"},
        {2.675, "2.68"},       // stored a hair below, read as written
        {1.005, "1.01"},
        {2.674, "2.67"},
        {-0.0, "0"},           // never "-0"
        {-0.001, "0"},
        {-0.004999, "0"},
        {-0.005, "-0.01"},
        {0.1f, "0.1"},         // a float's binary noise stays out of sight
        {12.345f, "12.35"},
        {87.3f, "87.3"},
        {2147483647, "2147483647"},
        {-2147483648.0, "-2147483648"},
        {123456789012.34, "123456789012.34"},
        {1e13, "10000000000000"},
        {1e20, "100000000000000000000"},
        {-1e20, "-100000000000000000000"},
        {nan, "NaN"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberText(c.value), c.text) << "value " << c.value;
}
