// What the renderer draws, read back from a hidden window under a (virtual) display.
#include "DisplayScene.h"

#include "platform/render/LineDrawable.h"
#include "platform/render/ScreenEffects.h"

#include <stb_image.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace holdout::testing {
namespace {

// Adds quads to the screen overlay in the GUI pass, as the widget system does.
struct OverlayQuads : ComponentOf<OverlayQuads> {
    std::vector<Quad2D> quads;
    void onGuiPass() override {
        for (const Quad2D& q : quads) engine().service<ScreenOverlay>().draw().add(q);
    }
};

using Screenshot = DisplayScene;

// A screen pixel (top-first rows) where a world point lands.
std::pair<int, int> project(const Camera& camera, const vec3& world) {
    const vec3 s = camera.worldToScreenPoint(world, {DisplayScene::kWidth, DisplayScene::kHeight});
    return {static_cast<int>(s.x), DisplayScene::kHeight - 1 - static_cast<int>(s.y)};
}

TEST_F(Screenshot, RedEmissiveBoxInFogIsRedAtTheCentre) {
    settings->ambientLight = Color::rgba8(20, 20, 20);
    settings->fog = true;
    settings->fogColor = Color::rgba8(128, 128, 128);
    settings->fogDensity = 0.01f;
    Camera& cam = addCamera({0.f, 1.f, -5.f}, {0.f, 1.f, 0.f});
    cam.clearFlags = ClearFlags::SolidColor;
    cam.backgroundColor = Color::rgba8(0, 0, 60);
    auto red = Material::lit(Color::rgba8(40, 0, 0));
    red->emission = Color::rgba8(255, 0, 0);
    addMesh("Box", Mesh::box(vec3(1.f)), red, {0.f, 1.f, 0.f});

    const Texture2D image = frame();
    keep("emissive_box");
    const Pixel centre = pixelAt(image, kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 40);
    EXPECT_LT(centre.b, 40);
    const Pixel edge = pixelAt(image, 5, kHeight / 2);
    EXPECT_LT(edge.r, 10);
    EXPECT_NEAR(edge.b, 60, 3);
    EXPECT_GT(renderer->stats().drawCalls, 0);
}

// A white unlit wall far away: fog pulls it towards the fog colour by exp(-d x) or exp(-(d x)^2).
TEST_F(Screenshot, FogTintsTheFarPlane) {
    struct Case {
        bool fog;
        FogMode mode;
        float density;
        float keep; // share of the wall's own colour left at its distance of 150
    };
    const Case cases[] = {
        {false, FogMode::Exponential, 0.05f, 1.f},
        {true, FogMode::Exponential, 0.05f, std::exp(-0.05f * 150.f)},
        {true, FogMode::Exponential, 0.004f, std::exp(-0.004f * 150.f)},
        {true, FogMode::ExponentialSquared, 0.004f, std::exp(-0.36f)},
    };
    Camera& cam = addCamera({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f});
    cam.clearFlags = ClearFlags::SolidColor;
    addMesh("Wall", Mesh::quad({2000.f, 2000.f}), Material::unlit(Color::rgba8(255, 255, 255)), {0.f, 0.f, 150.f});
    settings->fogColor = Color::rgba8(0, 0, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "fog " << c.fog << " density " << c.density);
        settings->fog = c.fog;
        settings->fogMode = c.mode;
        settings->fogDensity = c.density;
        const Pixel p = pixelAt(frame(), kWidth / 2, kHeight / 2);
        EXPECT_NEAR(p.r, 255.f * c.keep, 6.f);
        EXPECT_NEAR(p.b, 255, 3);
    }
    keep("fog");
}

TEST_F(Screenshot, LitBoxFaceTowardsTheSunIsBrightAndTheOtherDark) {
    settings->ambientLight = Color::rgba8(30, 30, 30);
    Camera& cam = addCamera({0.f, 0.f, -4.f}, {0.f, 0.f, 0.f});
    cam.clearFlags = ClearFlags::SolidColor;
    cam.backgroundColor = Color::rgba8(0, 0, 0);
    addMesh("Box", Mesh::box(vec3(1.f)), Material::lit(Color::rgba8(255, 255, 255)), {0.f, 0.f, 0.f});
    // Sunlight travelling away from the camera lights the face the camera sees; the other way
    // round only the ambient light remains. A box drawn inside out would show the opposite.
    Light& sun = addLight(LightType::Directional, {0.f, 5.f, 0.f}, {0.f, 0.f, 1.f}, Color::rgba8(255, 255, 255), 1.f);
    EXPECT_GT(pixelAt(frame(), kWidth / 2, kHeight / 2).r, 240);
    sun.transform().setRotation(quatLookRotation({0.f, 0.f, -1.f}));
    EXPECT_NEAR(pixelAt(frame(), kWidth / 2, kHeight / 2).r, 30, 3);
}

TEST_F(Screenshot, PointAndSpotLightsBrightenTheGroundBeneathThem) {
    settings->ambientLight = Color::rgba8(15, 15, 15);
    Camera& cam = addCamera({0.f, 8.f, -10.f}, {0.f, 0.f, 0.f});
    cam.clearFlags = ClearFlags::SolidColor;
    cam.backgroundColor = Color::rgba8(0, 0, 0);
    addMesh("Ground", Mesh::plane({40.f, 40.f}), Material::lit(Color::rgba8(200, 200, 200)), {0.f, 0.f, 0.f});
    const auto [cx, cy] = project(cam, {0.f, 0.f, 0.f});
    const auto [fx, fy] = project(cam, {6.f, 0.f, 3.f});
    ASSERT_TRUE(cx >= 0 && cx < kWidth && cy >= 0 && cy < kHeight && fx >= 0 && fx < kWidth && fy >= 0 && fy < kHeight);

    const Pixel dark = pixelAt(frame(), cx, cy);
    EXPECT_NEAR(dark.r, 12, 4) << "only the ambient light before any lamp";
    for (LightType type : {LightType::Spot, LightType::Point}) {
        SCOPED_TRACE(type == LightType::Spot ? "spot" : "point");
        Light& lamp = addLight(type, {0.f, 4.f, 0.f}, {0.f, -1.f, 0.f}, Color::rgba8(255, 230, 180), 3.f);
        lamp.range = 8.f;
        lamp.spotAngle = 50.f;
        const Texture2D image = frame();
        keep(type == LightType::Spot ? "spot_light" : "point_light");
        EXPECT_GT(pixelAt(image, cx, cy).r, 150);
        // Outside the cone (spot) or past the range (point) the ground stays dark.
        EXPECT_LT(pixelAt(image, fx, fy).r, 30);
        engine->destroy(lamp.object());
    }
}

// Unlit, lit, textured and lamp-lit surfaces side by side in one frame: each keeps its own look,
// and a change to a material (its colour, its texture gone) shows in the next frame.
TEST_F(Screenshot, SurfacesOfEveryKindInOneFrameKeepTheirOwnLook) {
    settings->ambientLight = Color::rgba8(0, 0, 0);
    Camera& cam = addCamera({0.f, 0.f, -12.f}, {0.f, 0.f, 0.f});
    cam.clearFlags = ClearFlags::SolidColor;
    cam.backgroundColor = Color::rgba8(0, 0, 0);
    addLight(LightType::Directional, {0.f, 5.f, -5.f}, {0.f, 0.f, 1.f}, Color::rgba8(128, 128, 128), 1.f);
    auto blue = smallPicture(1, 1, {0, 0, 255, 255});
    auto unlitRed = Material::unlit(Color::rgba8(255, 0, 0));
    auto textured = Material::lit(Color::rgba8(255, 255, 255));
    textured->texture = blue;
    const std::vector<std::pair<vec3, std::shared_ptr<Material>>> boxes = {
        {{-4.5f, 0.f, 0.f}, unlitRed},
        {{-1.5f, 0.f, 0.f}, Material::lit(Color::rgba8(0, 255, 0))},
        {{1.5f, 0.f, 0.f}, textured},
        {{4.5f, 0.f, 0.f}, Material::lit(Color::rgba8(255, 255, 255))},
    };
    std::vector<std::pair<int, int>> at;
    for (const auto& [position, material] : boxes) {
        addMesh("Box", Mesh::box(vec3(1.f)), material, position);
        at.push_back(project(cam, position - vec3(0.f, 0.f, 0.5f)));
    }
    // A lamp just in front of the last box, reaching no other.
    Light& lamp = addLight(LightType::Point, {4.5f, 0.f, -1.2f}, {0.f, 0.f, 1.f}, Color::rgba8(255, 255, 255), 2.f);
    lamp.range = 1.5f;

    const Texture2D first = frame();
    keep("surfaces_of_every_kind");
    const auto near = [](Pixel p, Pixel want) {
        return std::abs(p.r - want.r) <= 6 && std::abs(p.g - want.g) <= 6 && std::abs(p.b - want.b) <= 6;
    };
    const auto show = [](Pixel p) { return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b); };
    const Pixel a = pixelAt(first, at[0].first, at[0].second), b = pixelAt(first, at[1].first, at[1].second);
    const Pixel c = pixelAt(first, at[2].first, at[2].second), d = pixelAt(first, at[3].first, at[3].second);
    EXPECT_TRUE(near(a, {255, 0, 0})) << "unlit: " << show(a);
    EXPECT_TRUE(near(b, {0, 128, 0})) << "sunlit: " << show(b);
    EXPECT_TRUE(near(c, {0, 0, 128})) << "textured: " << show(c);
    EXPECT_GT(d.r, 200) << "the lamp adds to the sun: " << show(d);
    EXPECT_EQ(d.r, d.b);

    unlitRed->color = Color::rgba8(0, 0, 255);
    textured->texture = nullptr;
    const Texture2D second = frame();
    const Pixel a2 = pixelAt(second, at[0].first, at[0].second), c2 = pixelAt(second, at[2].first, at[2].second);
    EXPECT_TRUE(near(a2, {0, 0, 255})) << "the new colour: " << show(a2);
    EXPECT_TRUE(near(c2, {128, 128, 128})) << "without its texture, white in the sun: " << show(c2);
}

// A texture two texels wide (red, blue) on a wall four units wide: the material's texture scale
// repeats it that many times across, and its colour times its tint multiplies every texel.
TEST_F(Screenshot, TextureScaleRepeatsTheTextureAndTheTintMultipliesIt) {
    struct Case {
        float scale;
        std::array<int, 4> red; // of each quarter of the wall, left to right: 1 red, 0 blue
    };
    const Case cases[] = {{1.f, {1, 1, 0, 0}}, {2.f, {1, 0, 1, 0}}};
    Camera& cam = addCamera({0.f, 0.f, -5.f}, {0.f, 0.f, 0.f});
    cam.clearFlags = ClearFlags::SolidColor;
    cam.backgroundColor = Color::rgba8(0, 0, 0);
    auto texture = smallPicture(2, 1, {255, 0, 0, 255, 0, 0, 255, 255}, false);
    auto wall = Material::unlit(Color::rgba8(255, 255, 255));
    wall->texture = texture;
    wall->tint = Color{0.5f, 0.5f, 0.5f, 1.f};
    wall->doubleSided = true;
    addMesh("Wall", Mesh::quad({4.f, 2.f}), wall, {0.f, 0.f, 0.f});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.scale);
        wall->textureScale = {c.scale, 1.f};
        const Texture2D image = frame();
        std::array<Pixel, 4> quarter{};
        for (int k = 0; k < 4; ++k) {
            const auto [x, y] = project(cam, {-1.5f + static_cast<float>(k), 0.f, 0.f});
            quarter[static_cast<size_t>(k)] = pixelAt(image, x, y);
        }
        // Which end of the wall is the texture's left depends on the way the wall faces: the
        // pattern is read as it is, or mirrored.
        const bool mirrored = quarter[0].b > quarter[0].r;
        for (int k = 0; k < 4; ++k) {
            const Pixel p = quarter[static_cast<size_t>(mirrored ? 3 - k : k)];
            const bool red = c.red[static_cast<size_t>(k)] == 1;
            EXPECT_NEAR(red ? p.r : p.b, 128, 3) << "quarter " << k;
            EXPECT_LT(red ? p.b : p.r, 3) << "quarter " << k;
            EXPECT_LT(p.g, 3) << "quarter " << k;
        }
    }
}

// What the renderer says it holds in the driver: each texture and mesh at its size, a program
// for each variant a draw needed, and the scene image only while the cameras draw off screen.
TEST_F(Screenshot, HoldingsCountWhatTheDriverKeeps) {
    Camera& cam = addCamera({0.f, 0.f, -5.f}, {0.f, 0.f, 0.f});
    cam.clearFlags = ClearFlags::SolidColor;
    auto texture = smallPicture(4, 2, std::vector<uint8_t>(4 * 2 * 4, 255));
    auto material = Material::unlit(Color::rgba8(255, 255, 255));
    const std::shared_ptr<Mesh> box = Mesh::box(vec3(1.f));
    addMesh("Box", box, material, {0.f, 0.f, 0.f});
    engine->frame(1.f / 60.f);
    const RenderHoldings plain = renderer->holdings();
    const long long boxBytes = static_cast<long long>(box->vertices().size() * sizeof(Vertex) + box->indices().size() * 4);
    EXPECT_EQ(plain.meshes, 1);
    EXPECT_EQ(plain.meshBytes, boxBytes);
    EXPECT_EQ(plain.textures, 1) << "the white texture alone";
    EXPECT_EQ(plain.textureBytes, 4);

    material->texture = texture;
    engine->frame(1.f / 60.f);
    const RenderHoldings textured = renderer->holdings();
    EXPECT_EQ(textured.programs, plain.programs) << "the textured variant came with the plain one: they share their fog";
    EXPECT_EQ(textured.textures, 2);
    EXPECT_EQ(textured.textureBytes, 4 + 4 * 2 * 4);

    struct Case {
        float scale;
        int targets;
        long long bytes; // colour and depth, four bytes a pixel each
    };
    const Case cases[] = {{1.f, 0, 0}, {0.5f, 1, (kWidth / 2) * (kHeight / 2) * 8LL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "render scale " << c.scale);
        RenderOptions options;
        options.renderScale = c.scale;
        renderer->setOptions(options);
        engine->frame(1.f / 60.f);
        EXPECT_EQ(renderer->holdings().targets, c.targets);
        EXPECT_EQ(renderer->holdings().targetBytes, c.bytes);
    }
}

// Once no program was built for a while the compiler's state goes; a draw that then needs a
// variant not built yet (one with fog, where every variant so far had none) still gets it, and
// it draws as it should.
TEST_F(Screenshot, ProgramsBuildAfterTheCompilerWasLetGo) {
    Camera& cam = addCamera({0.f, 0.f, -5.f}, {0.f, 0.f, 0.f});
    cam.clearFlags = ClearFlags::SolidColor;
    cam.backgroundColor = Color::rgba8(0, 0, 0);
    auto material = Material::unlit(Color::rgba8(255, 0, 0));
    addMesh("Box", Mesh::box(vec3(1.f)), material, {0.f, 0.f, 0.f});
    EXPECT_EQ(pixelAt(frame(), kWidth / 2, kHeight / 2).r, 255);
    for (int i = 0; i < 60; ++i) engine->frame(1.f / 60.f);
    EXPECT_FALSE(renderer->holdings().compilerHeld);

    auto blue = smallPicture(1, 1, {0, 0, 255, 255});
    material->color = Color::rgba8(255, 255, 255);
    material->texture = blue;
    Atmosphere& look = engine->service<Atmosphere>();
    look.fog = true;
    look.fogDensity = 1e-6f; // too thin to tint the box
    const int programs = renderer->holdings().programs;
    const Pixel centre = pixelAt(frame(), kWidth / 2, kHeight / 2);
    EXPECT_GT(renderer->holdings().programs, programs);
    EXPECT_TRUE(renderer->holdings().compilerHeld);
    EXPECT_EQ(centre.b, 255);
    EXPECT_EQ(centre.r, 0);
}

TEST_F(Screenshot, OverlayQuadsAppearTopLeftWithTheirTexture) {
    Camera& cam = addCamera({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f});
    cam.clearFlags = ClearFlags::SolidColor;
    cam.backgroundColor = Color::rgba8(0, 0, 0);
    auto texture = smallPicture(2, 1, {255, 0, 0, 255, 0, 0, 255, 255}, false); // red on the left, blue on the right
    auto& quads = engine->createObject("Hud").addComponent<OverlayQuads>();
    quads.quads.push_back({Rect{0.f, 0.f, 40.f, 30.f}, Rect{0.f, 0.f, 1.f, 1.f}, Color::rgba8(0, 255, 0)});
    quads.quads.push_back({Rect{100.f, 50.f, 60.f, 20.f}, Rect{0.f, 0.f, 1.f, 1.f}, Color{}, texture});

    const Texture2D image = frame();
    keep("overlay");
    const Pixel corner = pixelAt(image, 5, 5);
    EXPECT_EQ(corner.g, 255);
    EXPECT_EQ(corner.r, 0);
    EXPECT_EQ(brightness(pixelAt(image, 60, 5)), 0);
    EXPECT_EQ(brightness(pixelAt(image, 5, 40)), 0) << "y grows downwards from the top edge";
    const Pixel left = pixelAt(image, 110, 60), right = pixelAt(image, 150, 60);
    EXPECT_EQ(left.r, 255);
    EXPECT_EQ(right.b, 255);
    EXPECT_EQ(left.b, 0);
}

// A one-byte-a-texel mask reads as white with that alpha, in the overlay and on a surface, and
// the driver holds one byte a texel of it.
TEST_F(Screenshot, WhiteAlphaTexturesDrawAsWhiteWithTheirAlpha) {
    Camera& cam = addCamera({0.f, 0.f, -5.f}, {0.f, 0.f, 0.f});
    cam.clearFlags = ClearFlags::SolidColor;
    cam.backgroundColor = Color::rgba8(0, 0, 255);
    // Opaque on the left, a quarter on the right.
    auto mask = smallPicture(2, 1, {255, 64}, false, TexelFormat::WhiteAlpha8);
    auto wall = Material::unlit(Color::rgba8(255, 255, 0));
    wall->texture = mask;
    wall->blend = Blend::Transparent;
    wall->doubleSided = true;
    addMesh("Wall", Mesh::quad({4.f, 2.f}), wall, {0.f, 0.f, 0.f});
    auto& quads = engine->createObject("Hud").addComponent<OverlayQuads>();
    quads.quads.push_back({Rect{20.f, 20.f, 60.f, 20.f}, Rect{0.f, 0.f, 1.f, 1.f}, Color::rgba8(255, 255, 0), mask});

    const Texture2D image = frame();
    keep("white_alpha");
    const auto [wallLeftX, wallY] = project(cam, {-1.f, 0.f, 0.f});
    const auto [wallRightX, wallRightY] = project(cam, {1.f, 0.f, 0.f});
    std::pair<Pixel, Pixel> wallHalves{pixelAt(image, wallLeftX, wallY), pixelAt(image, wallRightX, wallRightY)};
    // Which end of the wall is the texture's left depends on the way the wall faces.
    if (wallHalves.first.b > wallHalves.second.b) std::swap(wallHalves.first, wallHalves.second);
    const std::pair<Pixel, Pixel> overlayHalves{pixelAt(image, 30, 30), pixelAt(image, 70, 30)};
    for (const auto& [where, halves] : {std::pair{"overlay", overlayHalves}, std::pair{"surface", wallHalves}}) {
        SCOPED_TRACE(where);
        const auto [opaque, quarter] = halves;
        EXPECT_EQ(opaque.r, 255);
        EXPECT_EQ(opaque.g, 255);
        EXPECT_EQ(opaque.b, 0);
        // Yellow at a quarter over blue.
        EXPECT_NEAR(quarter.r, 64, 2);
        EXPECT_NEAR(quarter.g, 64, 2);
        EXPECT_NEAR(quarter.b, 191, 2);
    }
    EXPECT_EQ(renderer->holdings().textureBytes, 4 + 2) << "the white texture and the mask, one byte a texel";
}

// Overlay quads of one picture are drawn together where that changes nothing: one drawn over
// another of a different picture stays on top of it.
TEST_F(Screenshot, OverlayQuadsKeepWhatCoversWhat) {
    Camera& cam = addCamera({0.f, 0.f, -5.f}, {0.f, 0.f, 0.f});
    cam.clearFlags = ClearFlags::SolidColor;
    cam.backgroundColor = Color::rgba8(0, 0, 0);
    auto red = smallPicture(1, 1, {255, 0, 0, 255}, false), blue = smallPicture(1, 1, {0, 0, 255, 255}, false);
    auto& hud = engine->createObject("Hud").addComponent<OverlayQuads>();
    const Color white = Color::rgba8(255, 255, 255);
    hud.quads = {{Rect{10.f, 10.f, 40.f, 40.f}, Rect{0.f, 0.f, 1.f, 1.f}, white, red},
                 {Rect{30.f, 30.f, 40.f, 40.f}, Rect{0.f, 0.f, 1.f, 1.f}, white, blue},
                 {Rect{100.f, 10.f, 20.f, 20.f}, Rect{0.f, 0.f, 1.f, 1.f}, white, red},  // apart: drawn with the first
                 {Rect{60.f, 60.f, 20.f, 20.f}, Rect{0.f, 0.f, 1.f, 1.f}, white, red}};  // over the blue one
    const Texture2D image = frame();
    keep("overlay_order");
    const struct {
        int x, y;
        bool red;
    } expected[] = {{20, 20, true}, {40, 40, false}, {110, 20, true}, {65, 65, true}, {75, 75, true}, {62, 45, false}};
    for (const auto& e : expected) {
        SCOPED_TRACE(::testing::Message() << "at " << e.x << ", " << e.y);
        const Pixel p = pixelAt(image, e.x, e.y);
        EXPECT_EQ(p.r, e.red ? 255 : 0);
        EXPECT_EQ(p.b, e.red ? 0 : 255);
    }
}

TEST_F(Screenshot, ScreenEffectsRunOnlyWhileTheLayerIsActive) {
    Camera& cam = addCamera({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f});
    cam.clearFlags = ClearFlags::SolidColor;
    cam.backgroundColor = Color::rgba8(128, 128, 128);
    SceneObject& layer = engine->createObject("ScreenEffects");
    ScreenEffects& post = layer.addComponent<ScreenEffects>();
    post.vignette = 0.6f;
    post.bloomIntensity = 0.f;
    post.contrast = 1.f;
    post.saturation = 1.f;

    Texture2D image = frame();
    keep("post_on");
    EXPECT_TRUE(renderer->stats().postProcessed);
    EXPECT_LT(pixelAt(image, 2, 2).r + 40, pixelAt(image, kWidth / 2, kHeight / 2).r) << "vignette darkens the corners";

    layer.setActive(false);
    image = frame();
    EXPECT_FALSE(renderer->stats().postProcessed);
    EXPECT_EQ(pixelAt(image, 2, 2).r, 128);
    EXPECT_EQ(pixelAt(image, kWidth / 2, kHeight / 2).r, 128);
}

TEST_F(Screenshot, BloomMakesBrightThingsGlowIntoTheirSurroundings) {
    Camera& cam = addCamera({0.f, 0.f, -6.f}, {0.f, 0.f, 0.f});
    cam.clearFlags = ClearFlags::SolidColor;
    cam.backgroundColor = Color::rgba8(0, 0, 0);
    addMesh("Lamp", Mesh::box(vec3(0.6f)), Material::unlit(Color::rgba8(255, 255, 255)), {0.f, 0.f, 0.f});
    ScreenEffects& post = engine->createObject("ScreenEffects").addComponent<ScreenEffects>();
    post.vignette = 0.f;
    const auto [x, y] = project(cam, {0.45f, 0.f, -0.3f}); // just beside the lamp
    EXPECT_GT(pixelAt(frame(), x, y).r, 10);
    post.setEnabled(false);
    EXPECT_EQ(pixelAt(frame(), x, y).r, 0);
}

// The main camera sees a red wall; a second camera that clears only depth draws layer 8 (a
// green box behind the wall) over it, but only when it comes later in depth order.
TEST_F(Screenshot, CamerasDrawInDepthOrderWithTheirLayers) {
    Camera& main = addCamera({0.f, 0.f, -5.f}, {0.f, 0.f, 0.f}, "Main");
    main.cullingMask = ~(1u << 8);
    Camera& second = addCamera({0.f, 0.f, -5.f}, {0.f, 0.f, 0.f}, "Second");
    second.clearFlags = ClearFlags::DepthOnly;
    second.cullingMask = 1u << 8;
    addMesh("Wall", Mesh::quad({50.f, 50.f}), Material::unlit(Color::rgba8(255, 0, 0)), {0.f, 0.f, 0.f});
    MeshDrawable& weapon = addMesh("Weapon", Mesh::box(vec3(1.f)), Material::unlit(Color::rgba8(0, 255, 0)), {0.f, 0.f, 3.f});
    weapon.object().setLayer(8);

    for (const auto& [depth, green] : {std::pair{1.f, true}, std::pair{-1.f, false}}) {
        second.depth = depth;
        const Pixel p = pixelAt(frame(), kWidth / 2, kHeight / 2);
        EXPECT_EQ(p.g > 200, green) << "second camera depth " << depth;
        EXPECT_EQ(p.r > 200, !green) << "second camera depth " << depth;
        EXPECT_EQ(renderer->stats().cameras, 2);
    }
}

TEST_F(Screenshot, SkyGradientRunsFromTopThroughHorizonToBottom) {
    SkyGradient g;
    g.top = Color::rgba8(0, 0, 255);
    g.horizon = Color::rgba8(255, 255, 255);
    g.bottom = Color::rgba8(0, 0, 0);
    settings->skybox = Material::skyGradient(g);
    Camera& cam = addCamera({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f});
    cam.fieldOfView = 90.f;
    const Texture2D image = frame();
    keep("sky");
    const Pixel top = pixelAt(image, kWidth / 2, 0), middle = pixelAt(image, kWidth / 2, kHeight / 2),
                bottom = pixelAt(image, kWidth / 2, kHeight - 1);
    EXPECT_GT(top.b, top.r + 60);
    EXPECT_GT(middle.r, 240);
    EXPECT_GT(middle.b, 240);
    EXPECT_LT(brightness(bottom), brightness(middle) / 2);
    EXPECT_LT(bottom.b, top.b);
}

TEST_F(Screenshot, LineDrawableDrawsARibbonThroughItsPoints) {
    Camera& cam = addCamera({0.f, 0.f, -10.f}, {0.f, 0.f, 0.f});
    cam.clearFlags = ClearFlags::SolidColor;
    cam.backgroundColor = Color::rgba8(0, 0, 0);
    LineDrawable& line = engine->createObject("laser_beam").addComponent<LineDrawable>();
    line.setCommonMaterial(Material::unlit(Color::rgba8(255, 255, 255)));
    line.material()->setColor("tint", Color::rgba8(255, 255, 0));
    line.startWidth = line.endWidth = 0.4f;
    line.setPositions({{-20.f, 0.f, 0.f}, {20.f, 0.f, 0.f}});
    const Texture2D image = frame();
    keep("line");
    const Pixel on = pixelAt(image, kWidth / 2, kHeight / 2);
    EXPECT_GT(on.r, 240);
    EXPECT_GT(on.g, 240);
    EXPECT_LT(on.b, 10);
    EXPECT_EQ(brightness(pixelAt(image, kWidth / 2, kHeight / 4)), 0);
}

TEST_F(Screenshot, DecalWithDepthBiasShowsOnTheWallItLiesOn) {
    Camera& cam = addCamera({0.f, 0.f, -3.f}, {0.f, 0.f, 0.f});
    cam.clearFlags = ClearFlags::SolidColor;
    auto hole = Material::unlit(Color::rgba8(10, 10, 10));
    hole->depthBias = 2.f;
    // Both orders of creation: the decal must win however the two are sorted.
    for (bool decalFirst : {true, false}) {
        SceneObject* decal = nullptr;
        SceneObject* wall = nullptr;
        if (decalFirst) decal = &addMesh("Hole", Mesh::quad({0.5f, 0.5f}), hole, {}).object();
        wall = &addMesh("Wall", Mesh::quad({5.f, 5.f}), Material::unlit(Color::rgba8(230, 230, 230)), {}).object();
        if (!decalFirst) decal = &addMesh("Hole", Mesh::quad({0.5f, 0.5f}), hole, {}).object();
        const Texture2D image = frame();
        EXPECT_LT(pixelAt(image, kWidth / 2, kHeight / 2).r, 20) << (decalFirst ? "decal made first" : "wall made first");
        EXPECT_GT(pixelAt(image, kWidth / 2 + 60, kHeight / 2).r, 200);
        engine->destroy(*decal);
        engine->destroy(*wall);
    }
}

TEST_F(Screenshot, SavedPngHoldsTheCapturedFrame) {
    Camera& cam = addCamera({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f});
    cam.clearFlags = ClearFlags::SolidColor;
    cam.backgroundColor = Color::rgba8(10, 200, 30);
    engine->frame(1.f / 60.f);
    const auto path = std::filesystem::temp_directory_path() / ("holdout_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(renderer->saveScreenshot(path.string()));
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    EXPECT_EQ(data[0], 10);
    EXPECT_EQ(data[1], 200);
    EXPECT_EQ(data[2], 30);
    stbi_image_free(data);

    // A white-and-alpha image is written as white texels with its alpha.
    Texture2D mask;
    mask.width = 2;
    mask.height = 1;
    mask.format = TexelFormat::WhiteAlpha8;
    mask.rgba = {255, 64};
    ASSERT_TRUE(writePng(path.string(), mask));
    data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(std::vector<unsigned char>(data, data + 8), (std::vector<unsigned char>{255, 255, 255, 255, 255, 255, 255, 64}));
    stbi_image_free(data);
    std::filesystem::remove(path);
    EXPECT_FALSE(renderer->saveScreenshot("/nonexistent-dir/shot.png"));
}

} // namespace
} // namespace holdout::testing

namespace holdout::testing {
namespace {

// Still boxes of one look are drawn as one batch; the frame after one of them moves or changes
// colour shows it as it is now, not as it was baked.
TEST_F(Screenshot, StillSceneryIsBatchedAndAChangeShowsInTheVeryNextFrame) {
    Camera& cam = addCamera({0.f, 0.f, -10.f}, {0.f, 0.f, 0.f});
    cam.clearFlags = ClearFlags::SolidColor;
    cam.backgroundColor = Color::rgba8(0, 0, 0);
    std::vector<MeshDrawable*> boxes;
    for (int i = 0; i < 5; ++i)
        boxes.push_back(&addMesh("Box", Mesh::box(vec3(0.8f)), Material::unlit(Color::rgba8(200, 40, 40)), {-3.f + 1.5f * i, 0.f, 0.f}));
    for (int i = 0; i < 30; ++i) frame(); // long enough to settle
    const int alone = static_cast<int>(boxes.size());
    EXPECT_LT(renderer->stats().drawCalls, alone);
    const auto at = [&](const vec3& p) { return project(cam, p); };

    struct Change {
        const char* name;
        int box;
        vec3 moveTo;         // where the box is now
        Color colour;        // its material's colour now
    };
    for (const Change& c : {Change{"moved up", 0, {-3.f, 2.5f, 0.f}, Color::rgba8(200, 40, 40)},
                            Change{"turned green", 4, {3.f, 0.f, 0.f}, Color::rgba8(40, 200, 40)}}) {
        SCOPED_TRACE(c.name);
        MeshDrawable& box = *boxes[static_cast<size_t>(c.box)];
        const vec3 was = box.transform().position();
        box.transform().setPosition(c.moveTo);
        box.material()->color = c.colour;
        const Texture2D image = frame();
        const auto [nx, ny] = at(c.moveTo);
        const Pixel now = pixelAt(image, nx, ny);
        EXPECT_NEAR(now.r, static_cast<int>(c.colour.r * 255.f), 8);
        EXPECT_NEAR(now.g, static_cast<int>(c.colour.g * 255.f), 8);
        if (was != c.moveTo) {
            const auto [ox, oy] = at(was);
            EXPECT_LT(brightness(pixelAt(image, ox, oy)), 30) << "the box is still drawn where it was";
        }
        const auto [mx, my] = at({0.f, 0.f, 0.f}); // an unchanged one keeps its colour
        EXPECT_NEAR(pixelAt(image, mx, my).r, 200, 8);
    }
}

// The cameras' image at a lower scale is stretched over the window; the effects can be switched off.
TEST_F(Screenshot, RenderScaleAndTheEffectsSwitchChangeWhatIsDrawnNotWhere) {
    Camera& cam = addCamera({0.f, 0.f, -5.f}, {0.f, 0.f, 0.f});
    cam.clearFlags = ClearFlags::SolidColor;
    cam.backgroundColor = Color::rgba8(0, 0, 60);
    addMesh("Box", Mesh::box(vec3(1.f)), Material::unlit(Color::rgba8(230, 230, 230)), {0.f, 0.f, 0.f});
    SceneObject& layer = engine->createObject("Effects");
    layer.addComponent<ScreenEffects>();
    struct Case {
        float scale;
        bool effects;
        long pixels;
    };
    for (const Case& c : {Case{1.f, true, 320L * 240}, Case{0.5f, true, 160L * 120}, Case{0.5f, false, 160L * 120},
                          Case{0.1f, false, 80L * 60}}) { // below the least scale: a quarter
        SCOPED_TRACE(::testing::Message() << c.scale << (c.effects ? " with effects" : " without"));
        RenderOptions options;
        options.renderScale = c.scale;
        options.screenEffects = c.effects;
        renderer->setOptions(options);
        const Texture2D image = frame();
        EXPECT_EQ(renderer->stats().scenePixels, c.pixels);
        EXPECT_EQ(renderer->stats().postProcessed, c.effects);
        EXPECT_GT(brightness(pixelAt(image, kWidth / 2, kHeight / 2)), 500); // the box, in the middle
        const Pixel corner = pixelAt(image, 4, 4);
        EXPECT_LT(corner.r, 30);
        EXPECT_GT(corner.b, 30);
    }
}

// A picture over the whole screen as the HUD's first quad is blended in by the composite (or
// the stretch) as it writes each pixel; with the glow on, a smooth one goes into the light the
// glow's passes work out at a quarter of the size, and a crisp one is left to the overlay. Either
// way it must look as the overlay would have drawn it, which it still does when something else
// comes first. The screen stays opaque.
TEST_F(Screenshot, AScreenShadeLooksTheSameBlendedInAsDrawnOver) {
    Camera& cam = addCamera({0.f, 0.f, -5.f}, {0.f, 0.f, 0.f});
    cam.clearFlags = ClearFlags::SolidColor;
    cam.backgroundColor = Color::rgba8(100, 100, 100);
    addMesh("Box", Mesh::box(vec3(1.f)), Material::unlit(Color::rgba8(230, 230, 230)), {0.f, 0.f, 0.f});
    ScreenEffects& post = engine->createObject("Effects").addComponent<ScreenEffects>();
    post.vignette = 0.f;
    // Crisp: top row red and green, bottom row blue and clear, each with its own strength. Smooth:
    // white, from clear in one corner to solid in the opposite one, tinted by the quad's colour.
    const auto shadePicture = [](bool smooth) {
        if (smooth) return smallPicture(2, 2, {255, 255, 255, 0, 255, 255, 255, 120, 255, 255, 255, 160, 255, 255, 255, 255});
        return smallPicture(2, 2, {255, 0, 0, 200, 0, 255, 0, 100, 0, 0, 255, 255, 0, 0, 0, 0}, false);
    };
    const auto fullScreen = [](std::shared_ptr<Texture2D> t, bool smooth) {
        return Quad2D{Rect{0.f, 0.f, float(kWidth), float(kHeight)}, Rect{0.f, 0.f, 1.f, 1.f},
                      smooth ? Color{0.6f, 0.1f, 0.05f, 0.8f} : Color{1.f, 1.f, 1.f, 0.9f}, std::move(t)};
    };
    const Quad2D speck{Rect{0.f, 0.f, 1.f, 1.f}, Rect{0.f, 0.f, 1.f, 1.f}, Color{0.f, 0.f, 0.f, 0.f}};
    auto& hud = engine->createObject("Hud").addComponent<OverlayQuads>();

    struct Case {
        float scale;
        bool effects;
        float glow;     // the glow's strength: the box is bright enough to glow
        bool smooth;    // the picture is filtered (a gradient) instead of four crisp quarters
        bool blendedIn; // the composite or the stretch takes the shade
    };
    for (const Case& c : {Case{1.f, true, 0.f, false, true}, Case{0.5f, true, 0.f, false, true},
                          Case{0.5f, false, 0.f, false, true}, Case{1.f, false, 0.f, false, false},
                          Case{0.5f, false, 0.f, true, true}, Case{1.f, true, 0.8f, true, true},
                          Case{0.5f, true, 0.8f, true, true},
                          Case{1.f, true, 0.8f, false, false}}) {
        SCOPED_TRACE(::testing::Message() << c.scale << (c.effects ? " with effects" : " without") << ", glow "
                                          << c.glow << (c.smooth ? ", smooth" : ", crisp"));
        RenderOptions options;
        options.renderScale = c.scale;
        options.screenEffects = c.effects;
        renderer->setOptions(options);
        post.bloomIntensity = c.glow;
        const Quad2D screenShade = fullScreen(shadePicture(c.smooth), c.smooth);
        hud.quads = {screenShade};
        const Texture2D first = frame();
        const long firstOverlay = renderer->stats().overlayPixels;
        hud.quads = {speck, screenShade};
        const Texture2D drawnOver = frame();
        const long drawnOverlay = renderer->stats().overlayPixels;
        if (c.blendedIn) EXPECT_LT(firstOverlay + kWidth * kHeight / 2, drawnOverlay) << "the overlay drew it as well";
        else EXPECT_EQ(firstOverlay + 1, drawnOverlay);

        int worst = 0, leastAlpha = 255;
        for (size_t i = 0; i < first.rgba.size(); ++i) {
            if (i % 4 == 3) leastAlpha = std::min({leastAlpha, int(first.rgba[i]), int(drawnOver.rgba[i])});
            else worst = std::max(worst, std::abs(int(first.rgba[i]) - int(drawnOver.rgba[i])));
        }
        EXPECT_LE(worst, c.glow > 0.f ? 3 : 2);
        EXPECT_EQ(leastAlpha, 255);
        if (c.glow > 0.f) {
            // The glow shows: along the box's middle row, the shaded background is lighter beside it.
            const Texture2D unlit = [&] {
                post.bloomIntensity = 0.f;
                hud.quads = {screenShade};
                return frame();
            }();
            long added = 0;
            for (int x = kWidth / 2; x < kWidth; ++x)
                added += brightness(pixelAt(first, x, kHeight / 2)) - brightness(pixelAt(unlit, x, kHeight / 2));
            EXPECT_GT(added, 200);
        }
        if (c.smooth) continue;
        // Each quarter of the screen shows its quarter of the picture, the right way up.
        const auto near = [](Pixel p, Pixel want) {
            return std::abs(p.r - want.r) <= 3 && std::abs(p.g - want.g) <= 3 && std::abs(p.b - want.b) <= 3;
        };
        const auto over = [](int background, int picture, float strength) {
            return int(std::lround(background + (picture - background) * strength));
        };
        const float red = 0.9f * 200.f / 255.f, green = 0.9f * 100.f / 255.f, blue = 0.9f;
        EXPECT_TRUE(near(pixelAt(first, 20, 20), {over(100, 255, red), over(100, 0, red), over(100, 0, red)}));
        EXPECT_TRUE(near(pixelAt(first, kWidth - 20, 20), {over(100, 0, green), over(100, 255, green), over(100, 0, green)}));
        EXPECT_TRUE(near(pixelAt(first, 20, kHeight - 20), {over(100, 0, blue), over(100, 0, blue), over(100, 255, blue)}));
        EXPECT_TRUE(near(pixelAt(first, kWidth - 20, kHeight - 20), {100, 100, 100}));
    }
}

} // namespace
} // namespace holdout::testing
