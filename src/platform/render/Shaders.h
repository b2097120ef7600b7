#pragma once
// GLSL ES 3.00 sources of the renderer's programs: the same text runs on phones and on Mesa.
// Each is built with a few lines of #defines put after its #version line (withDefines):
// COLOR_PRECISION (mediump, or highp where half floats cost more than they save) for the overlay
// and the post pass, and the surface's variant.
#include <string>
#include <string_view>

namespace holdout::shaders {

// Meshes and lines: vertex colours, emission, and as the variant asks: TEXTURED (the material's
// texture), LIT (ambient and sun or moon), POINT_LIGHTS (up to 8 point/spot lights, LIT only),
// FOG (exponential fog).
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// The gradient sky behind everything.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Screen-space quads of the overlay, in pixels with the origin at the top left.
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
// The post pass: a blur across that reads the bright parts (BRIGHT), one down, then the composite
// with vignette and colour grade (BLOOM adds the blurred bright parts; SAME_SIZE when the scene
// image is the window's size; SHADE blends in a picture over the whole screen; PLAIN leaves out
// the grade, for the stretch).
extern const char* const kFullscreenVertex;
extern const char* const kBlurFragment;
extern const char* const kCompositeFragment;

// `source` with `defines` (whole lines) after its first line, the #version line.
std::string withDefines(std::string_view source, std::string_view defines);

} // namespace holdout::shaders
