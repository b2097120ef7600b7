#pragma once
// GLSL ES 3.00 sources of the renderer's programs: the same text runs on phones and on Mesa.

namespace holdout::shaders {

// Meshes and lines: ambient + sun/moon + up to 8 point/spot lights + emission + fog, vertex colours.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// The gradient sky behind everything.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Screen-space quads of the overlay, in pixels with the origin at the top left.
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
// The post pass: bright parts, blur, then the composite with vignette and colour grade.
extern const char* const kFullscreenVertex;
extern const char* const kBrightFragment;
extern const char* const kBlurFragment;
extern const char* const kCompositeFragment;

} // namespace holdout::shaders
