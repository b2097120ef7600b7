/*
 * Holds the shader text for drawing a frame and splices each variant's defines into it. Surface
 * and sky produce the scene's colours, and the overlay pair draws textured quads placed in pixels.
 * The post pass shares one vertex stage: the blur fragment runs along the direction in uStep, and
 * the composite turns the scene image into the final picture. When the last blur is built with
 * SCREEN_LIGHT, its output is what the composite reads as uLight under LIGHT, so those two layouts
 * must change together.
 */
#include "platform/render/Shaders.h"

namespace holdout::shaders {

// The world position is kept apart from the clip position because the fragment stage measures
// light distances and fog from it. The normal leaves here without being normalised; the LIT
// variant does that per pixel, as interpolation would shorten it anyway. The v flip comes before
// the scale: with v 0.25 and scale 1.5 the result is 0.75 * 1.5 = 1.125, while scaling first would
// give 0.625 and shift the texture.
const char* const kSurfaceVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
// The material's colour and texture scale reach the pixels through the vertices: what changes
// from draw to draw stays out of the fragment stage's inputs, of which a software rasteriser keeps
// a copy for every change within a frame.
uniform vec4 uColor;       // main colour times tint
uniform vec2 uTexScale;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    // Texture rows are stored top first, mesh uvs start at the bottom.
    vUv = vec2(aUv.x, 1.0 - aUv.y) * uTexScale;
    vColor = uColor * aColor;
    gl_Position = uViewProj * world;
}
)";

// Built in variants (see Shaders.h): what a draw does not need is left out, not skipped per pixel.
const char* const kSurfaceFragment = R"(#version 300 es
precision highp float;
const int MAX_LIGHTS = 8;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;            // main colour times tint times the vertex's
uniform vec3 uEmission;    // the same for most materials, so it seldom changes between draws
uniform sampler2D uTexture;
uniform vec3 uAmbient;
uniform vec3 uSunDir;      // the way sunlight travels
uniform vec3 uSunColor;    // colour times intensity; black without a sun
uniform int uLightCount;
uniform vec4 uLightPos[MAX_LIGHTS];   // xyz position, w range
uniform vec4 uLightColor[MAX_LIGHTS]; // rgb colour times intensity, w 1 for a spot
uniform vec4 uLightDir[MAX_LIGHTS];   // xyz spot direction, w cosine of the half cone
uniform vec3 uCameraPos;
uniform vec4 uFog;         // rgb colour, a density
uniform int uFogSquared;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
    // Textures have no smaller levels and filter alike up and down: level 0 asks for no slopes.
    vec4 base = vColor * textureLod(uTexture, vUv, 0.0);
#else
    vec4 base = vColor;
#endif
    vec3 rgb = base.rgb;
#ifdef LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDir), 0.0);
#ifdef POINT_LIGHTS
    for (int i = 0; i < uLightCount; ++i) {
        vec3 toLight = uLightPos[i].xyz - vWorld;
        float d = length(toLight);
        vec3 l = toLight / max(d, 1e-4);
        float fade = clamp(1.0 - d / uLightPos[i].w, 0.0, 1.0);
        float reach = fade * fade;
        if (uLightColor[i].w > 0.5) {
            float c = dot(-l, uLightDir[i].xyz);
            float outer = uLightDir[i].w;
            reach *= smoothstep(outer, mix(outer, 1.0, 0.25), c);
        }
        light += uLightColor[i].rgb * reach * max(dot(n, l), 0.0);
    }
#endif
    rgb *= light;
#endif
    rgb += uEmission;
#ifdef FOG
    float x = uFog.a * length(vWorld - uCameraPos);
    float keep = exp(-(uFogSquared == 1 ? x * x : x));
    rgb = mix(uFog.rgb, rgb, clamp(keep, 0.0, 1.0));
#endif
    fragColor = vec4(rgb, base.a);
}
)";

// The way to the far plane is worked out at the corners: across the far plane it changes linearly
// on screen, so only its length is left to each pixel.
const char* const kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPos;
out vec3 vDir;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
    vDir = far.xyz / far.w - uCameraPos;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The interpolated direction is not unit length, so y is divided by its length and ends between -1
// and 1. pow needs a base that is not negative, hence abs, and uExponent must be above 0 for y = 0
// to be defined. There t is 0 and both branches give uHorizon, so the halves meet without a seam.
// With y 0.25 and exponent 0.5, t is 0.5, halfway to uTop.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vDir;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
out vec4 fragColor;
void main() {
    float y = vDir.y * inversesqrt(dot(vDir, vDir));
    float t = pow(abs(y), uExponent);
    vec3 rgb = y >= 0.0 ? mix(uHorizon, uTop, t) : mix(uHorizon, uBottom, t);
    fragColor = vec4(rgb, 1.0);
}
)";

// Maps pixels to clip space, with y subtracted because pixel rows run down while clip space runs
// up. On an 800 by 600 screen, (0, 0) becomes (-1, 1) and (400, 150) becomes (0, 0.5). Neither
// side of uScreen may be 0.
const char* const kOverlayVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// COLOR_PRECISION has no default in the text, so this source, the blur and the composite compile
// only once withDefines has supplied it.
const char* const kOverlayFragment = R"(#version 300 es
precision COLOR_PRECISION float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * textureLod(uTexture, vUv, 0.0); }
)";

// Needs no vertex buffer: ids 0, 1 and 2 give clip corners (-1, -1), (3, -1) and (-1, 3), a single
// triangle that covers the screen. The draw must therefore be three vertices starting at id 0.
// What overhangs is clipped, and vUv runs from 0 to 1 over the visible part.
const char* const kFullscreenVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kBlurFragment = R"(#version 300 es
precision COLOR_PRECISION float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep; // one texel along the blur direction
#ifdef BRIGHT
// Read from the scene itself: only what is above the threshold glows, fading in over it.
uniform float uThreshold;
vec3 tap(vec2 at) {
    vec3 c = textureLod(uSource, at, 0.0).rgb;
    float brightness = max(c.r, max(c.g, c.b));
    return c * clamp((brightness - uThreshold) / max(1.0 - uThreshold, 1e-3), 0.0, 1.0);
}
#else
vec3 tap(vec2 at) { return textureLod(uSource, at, 0.0).rgb; }
#endif
#ifdef SCREEN_LIGHT
// The glow's last pass also brings in what the composite would otherwise read from a third
// picture: the graded glow in colour, and the strength of a shade over the whole screen (one
// colour, a picture's alpha) in alpha. Both change slowly across the screen, so they are worked
// out at the glow's size.
uniform mat3 uGrade;       // the grade's linear part
uniform float uBloomIntensity;
uniform sampler2D uShade;
uniform float uShadeStrength; // 0 without a shade
uniform vec2 uShadeFrom;
uniform vec2 uShadeAcross;
vec4 screenLight(vec3 glow) {
    float shade = clamp(uShadeStrength * textureLod(uShade, uShadeFrom + vUv * uShadeAcross, 0.0).a, 0.0, 1.0);
    return vec4(uGrade * (clamp(glow, 0.0, 1.0) * uBloomIntensity), shade);
}
#endif
out vec4 fragColor;
void main() {
    // Seventeen binomial taps folded into seven bilinear reads; the outermost pair, 34 in
    // 65536, is left out.
    vec3 c = tap(vUv) * 0.1964826;
    c += tap(vUv + uStep * 1.4117647) * 0.2969070;
    c += tap(vUv - uStep * 1.4117647) * 0.2969070;
    c += tap(vUv + uStep * 3.2941176) * 0.0944704;
    c += tap(vUv - uStep * 3.2941176) * 0.0944704;
    c += tap(vUv + uStep * 5.1764706) * 0.0103814;
    c += tap(vUv - uStep * 5.1764706) * 0.0103814;
#ifdef SCREEN_LIGHT
    fragColor = screenLight(c);
#else
    fragColor = vec4(c, 1.0);
#endif
}
)";

// Adding the graded glow to the graded scene equals grading their sum only because uGrade is
// linear. The glow joins before the vignette and is darkened with the scene; shades are mixed in
// after the clamp, so the vignette leaves them alone. At a corner dot(d, d) * 2 is 1, past 0.75,
// so a uVignette of 0.35 keeps 0.65 of the colour, while the centre keeps all. LIGHT cannot be
// combined with PLAIN, which removes the declaration of light that the later mix uses.
const char* const kCompositeFragment = R"(#version 300 es
precision COLOR_PRECISION float;
in vec2 vUv;
uniform sampler2D uScene;
uniform mat3 uGrade;       // exposure, contrast, saturation and the filter in one
uniform vec3 uGradeOffset;
uniform float uVignette;
#ifdef LIGHT
uniform sampler2D uLight;  // the glow's last pass: the graded glow, and a shade's strength
uniform vec3 uShadeRgb;    // that shade's colour
#endif
#ifdef SHADE
// A picture over the whole screen, as the overlay would have blended it on top.
uniform sampler2D uShade;
uniform vec4 uShadeColor;
uniform vec2 uShadeFrom;   // its texture coordinates at the screen's bottom left
uniform vec2 uShadeAcross; // and how far they go across the screen and up it
#endif
out vec4 fragColor;
void main() {
#ifdef SAME_SIZE
    // The scene image is the window's size: each pixel reads its own texel, no filtering.
    vec3 c = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
#else
    vec3 c = textureLod(uScene, vUv, 0.0).rgb;
#endif
#ifndef PLAIN
    c = uGrade * c + uGradeOffset;
#ifdef LIGHT
    vec4 light = textureLod(uLight, vUv, 0.0);
    c += light.rgb;
#endif
    vec2 d = vUv - 0.5;
    c *= 1.0 - uVignette * smoothstep(0.2, 0.75, dot(d, d) * 2.0);
#endif
    c = clamp(c, 0.0, 1.0);
#ifdef LIGHT
    c = mix(c, uShadeRgb, light.a);
#endif
#ifdef SHADE
    vec4 s = clamp(uShadeColor * textureLod(uShade, uShadeFrom + vUv * uShadeAcross, 0.0), 0.0, 1.0);
    c = mix(c, s.rgb, s.a);
#endif
    fragColor = vec4(c, 1.0);
}
)";

} // namespace holdout::shaders

namespace holdout::shaders {

// GLSL wants #version ahead of everything else, so the defines go in after the first newline,
// which stays with the version line. Empty defines give the source back unchanged if it has a
// newline.
std::string withDefines(std::string_view source, std::string_view defines) {
    const size_t eol = source.find('\n');
    if (eol == std::string_view::npos) return std::string(source) + "\n" + std::string(defines);
    std::string out(source.substr(0, eol + 1));
    out += defines;
    // Without this newline the source's next line would become part of the last define.
    if (!defines.empty() && defines.back() != '\n') out += '\n';
    out += source.substr(eol + 1);
    return out;
}

} // namespace holdout::shaders
