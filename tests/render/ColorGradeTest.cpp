#include "platform/render/ColorGrade.h"

#include <gtest/gtest.h>

namespace holdout::testing {
namespace {

// The grade step by step: exposure, contrast about mid grey, saturation against the grey, filter.
vec3 colorGradeStepwise(vec3 c, float exposure, float contrast, float saturation, const vec3& filter) {
    c *= exposure;
    c = (c - 0.5f) * contrast + 0.5f;
    const float grey = glm::dot(c, kGreyWeights);
    return glm::mix(vec3(grey), c, saturation) * filter;
}

// The grade worked out once as one map gives what the steps give, for settings that leave a
// colour alone, push it each way, and take it out of range.
TEST(ColorGrade, TheMapGivesWhatTheStepsGive) {
    struct Settings {
        float exposure, contrast, saturation;
        vec3 filter;
    };
    const Settings settings[] = {
        {1.f, 1.f, 1.f, vec3(1.f)},           // nothing
        {1.f, 1.08f, 1.1f, vec3(1.f)},        // the game's own
        {1.6f, 0.7f, 0.f, vec3(1.f)},         // bright, flat, grey
        {0.5f, 1.5f, 2.f, vec3(1.f, 0.8f, 0.6f)}, // dark, hard, vivid, warm
    };
    const vec3 colours[] = {vec3(0.f), vec3(1.f), vec3(0.5f), vec3(0.9f, 0.1f, 0.3f), vec3(0.05f, 0.6f, 1.4f)};
    for (const Settings& s : settings) {
        const ColorGrade grade = colorGrade(s.exposure, s.contrast, s.saturation, s.filter);
        for (const vec3& c : colours) {
            SCOPED_TRACE(::testing::Message() << s.exposure << " " << s.contrast << " " << s.saturation << " on " << c.x
                                              << "," << c.y << "," << c.z);
            const vec3 want = colorGradeStepwise(c, s.exposure, s.contrast, s.saturation, s.filter);
            const vec3 got = grade.apply(c);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-5f);
        }
    }
}

} // namespace
} // namespace holdout::testing
