#pragma once
// The screen effects' colour grade as one affine map of a colour, worked out once a frame
// instead of step by step at every pixel. Step by step it is: exposure scales the colour,
// contrast spreads it about mid grey, saturation mixes it with its own grey (Rec. 709 weights),
// and the filter multiplies it.
#include "platform/core/Math.h"

namespace holdout {

struct ColorGrade {
    glm::mat3 matrix{1.f};
    vec3 offset{0.f};
    vec3 apply(const vec3& c) const { return matrix * c + offset; }
};

inline constexpr vec3 kGreyWeights{0.2126f, 0.7152f, 0.0722f};

inline ColorGrade colorGrade(float exposure, float contrast, float saturation, const vec3& filter) {
    // The grey of c is w.c, so saturation is (1 - s) (1 w^T) + s I. The weights sum to one, so
    // mid grey stays grey under it and the contrast's offset only meets the filter.
    glm::mat3 saturate(saturation);
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row) saturate[column][row] += (1.f - saturation) * kGreyWeights[column];
    const glm::mat3 filtered(filter.x, 0.f, 0.f, 0.f, filter.y, 0.f, 0.f, 0.f, filter.z);
    ColorGrade g;
    g.matrix = filtered * saturate * (contrast * exposure);
    g.offset = filter * (0.5f * (1.f - contrast));
    return g;
}

} // namespace holdout
