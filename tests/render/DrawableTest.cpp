// Mesh and line renderers answer to one base: found the same way, drawn by the same rules, and
// culled by their boxes.
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/LineDrawable.h"
#include "platform/render/MeshDrawable.h"

#include <gtest/gtest.h>

#include <functional>

namespace holdout {
namespace {

// Runs mesh and line drawables through the same checks by way of their common base: lookup on an
// object, the camera's decision to draw, and the world box. The camera cases alter a fresh scene
// through a Drawable reference and then ask the camera, so each rule is shown to hold for both
// kinds. The line's box is compared with its placed points and with the ribbon built for several
// eye positions.
TEST(Drawable, OneQuestionFindsEitherKindAndNothingElse) {
    Engine engine;
    SceneObject& box = engine.createObject("Box");
    const MeshDrawable& mesh = box.addComponent<MeshDrawable>(Mesh::box(vec3(1.f)), Material::lit({}));
    SceneObject& beam = engine.createObject("Beam");
    const LineDrawable& line = beam.addComponent<LineDrawable>();
    SceneObject& eye = engine.createObject("Eye");
    eye.addComponent<Camera>();

    EXPECT_EQ(box.getComponent<Drawable>(), &mesh);
    EXPECT_EQ(beam.getComponent<Drawable>(), &line);
    EXPECT_EQ(eye.getComponent<Drawable>(), nullptr);

    // A clone's drawable shares the material until it asks for its own.
    const Drawable* clone = engine.cloneObject(box).getComponent<Drawable>();
    // Stops the test here on failure, because the next check reads through the pointer.
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->commonMaterial(), mesh.commonMaterial());
}

// A camera at the origin looking along +Z, a box and a beam (in its object's space) two units ahead.
struct ViewScene {
    // The members below are already built when this body runs, so it only adjusts them. The box
    // gets its distance from its object's position, while the beam's object stays at the origin
    // and its points carry the z = 2.
    ViewScene() {
        // Every layer but 5 is drawn; the layer case below moves its object to 5 and depends on
        // this.
        camera.cullingMask = ~(1u << 5);
        mesh.transform().setPosition({0.f, 0.f, 2.f});
        line.setCommonMaterial(Material::unlit({}));
        // With world space points, moving the object would leave the beam where it is, and the
        // cases that use moveBy would not move it.
        line.useWorldSpace = false;
        line.setPositions({{-0.5f, 0.f, 2.f}, {0.5f, 0.f, 2.f}});
    }
    Engine engine;
    Camera& camera = engine.createObject("Camera").addComponent<Camera>();
    MeshDrawable& mesh = engine.createObject("Box").addComponent<MeshDrawable>(Mesh::box(vec3(1.f)), Material::lit({}));
    LineDrawable& line = engine.createObject("Beam").addComponent<LineDrawable>();
};

// Shifts by an offset rather than to a position, since the box's object starts at z = 2 and the
// beam's at the origin.
void moveBy(Drawable& d, const vec3& offset) { d.transform().setPosition(d.transform().position() + offset); }

TEST(CameraSees, DisabledEmptyOrOutOfViewDrawablesAreNotDrawn) {
    struct Case {
        const char* name;
        std::function<void(Drawable&)> change;
        bool seen;
    };
    const Case cases[] = {
        {"ahead", [](Drawable&) {}, true},
        {"partly in view", [](Drawable& d) { moveBy(d, {1.6f, 0.f, 0.f}); }, true},
        {"switched off", [](Drawable& d) { d.setEnabled(false); }, false},
        {"on an inactive object", [](Drawable& d) { d.object().setActive(false); }, false},
        {"on a layer the camera leaves out", [](Drawable& d) { d.object().setLayer(5); }, false},
        {"without a material", [](Drawable& d) { d.setCommonMaterial(nullptr); }, false},
        {"with nothing to draw",
         [](Drawable& d) {
             // Each kind has its own way of being empty: a line with a single point, or a mesh
             // drawable with no mesh.
             if (auto* l = dynamic_cast<LineDrawable*>(&d)) l->setPositions({{0.f, 0.f, 2.f}});
             else static_cast<MeshDrawable&>(d).mesh = nullptr;
         },
         false},
        {"behind the camera", [](Drawable& d) { moveBy(d, {0.f, 0.f, -5.f}); }, false},
        {"beyond the far clip", [](Drawable& d) { moveBy(d, {0.f, 0.f, 2000.f}); }, false},
        {"far off to the side", [](Drawable& d) { moveBy(d, {50.f, 0.f, 0.f}); }, false},
    };
    for (const Case& c : cases) {
        for (const bool lineToo : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (lineToo ? " (line)" : " (mesh)"));
            // A new scene for every case and kind, because the change is never undone.
            ViewScene scene;
            // The two classes are siblings, so one side is cast to the base to give the
            // conditional a common type.
            Drawable& d = lineToo ? static_cast<Drawable&>(scene.line) : scene.mesh;
            c.change(d);
            EXPECT_EQ(scene.camera.sees(d, 1.f), c.seen);
        }
    }
}

TEST(LineBounds, CoverEveryPointAndTheRibbonsWidthWherePointsArePlaced) {
    Engine engine;
    LineDrawable& line = engine.createObject("Beam").addComponent<LineDrawable>();
    EXPECT_TRUE(line.bounds().empty()) << "no points, nothing to draw";
    line.setPositions({{1.f, 2.f, 3.f}});
    EXPECT_TRUE(line.bounds().empty()) << "one point draws nothing";

    line.startWidth = 0.2f;
    line.endWidth = 0.6f;
    const std::vector<vec3> points{{0.f, 0.f, 0.f}, {2.f, 1.f, 0.f}, {4.f, -1.f, 3.f}};
    line.setPositions(points);
    for (const bool local : {false, true}) {
        SCOPED_TRACE(local ? "in the object's space" : "in world space");
        // The object is placed, turned and scaled in both rounds, so the world space round also
        // shows that the points ignore its transform.
        line.useWorldSpace = !local;
        line.transform().setPlacement({5.f, 0.f, -2.f}, quatFromEuler({0.f, 90.f, 0.f}));
        // The scale spreads the local points but not the ribbon's width: the margin expected below
        // is 0.6 / 2 = 0.3 in both rounds.
        line.transform().setLocalScale(vec3(2.f));
        const Bounds box = line.bounds();
        Bounds placed;
        for (const vec3& p : points) {
            const vec3 w = local ? line.transform().transformPoint(p) : p;
            placed.encapsulate(w);
            EXPECT_TRUE(box.contains(w));
        }
        // Widened by half the broadest width and no more.
        EXPECT_LT(glm::length(box.min - (placed.min - vec3(0.3f))), 1e-4f);
        EXPECT_LT(glm::length(box.max - (placed.max + vec3(0.3f))), 1e-4f);
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
        // The ribbon turns towards the eye, so its edges spread in a different direction for each
        // of these and the box has to hold them all.
        for (const vec3& eye : {vec3(0.f, 10.f, 0.f), vec3(-10.f, 0.f, 0.f), vec3(3.f, 0.f, -10.f)}) {
            line.buildRibbon(eye, vertices, indices);
            for (const Vertex& v : vertices) EXPECT_TRUE(box.contains(v.position)) << "ribbon edge outside the box";
        }
    }
}

} // namespace
} // namespace holdout
