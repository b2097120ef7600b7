// Materials are told apart by identity; a renderer's own copy never leaks into other users.
#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/MeshDrawable.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

// Covers colours set by name and the sharing of materials between mesh drawables. A drawable
// starts on a shared material, and its first call to material() swaps in a private copy that
// commonMaterial() then returns as well. The tests hold pointers to both and compare them, before
// and after cloning, to show that writes to a copy stay out of the shared one. The last test
// follows a drawable's box as its object, parent and mesh change.
TEST(Material, ColourPropertiesByName) {
    struct Case {
        const char* property;
        // A pointer to member, so each name is checked against the very field it should reach.
        Color Material::*field;
    };
    const Case cases[] = {{"mainColor", &Material::color}, {"tint", &Material::tint}, {"emissionColor", &Material::emission}};
    for (const Case& c : cases) {
        Material m;
        const Color value{0.1f, 0.2f, 0.3f, 0.4f};
        EXPECT_TRUE(m.setColor(c.property, value)) << c.property;
        EXPECT_EQ(m.*c.field, value) << c.property;
        EXPECT_EQ(m.getColor(c.property), value) << c.property;
    }
    Material m;
    // An unknown name is reported by the return value: false when setting, an empty optional when
    // reading.
    EXPECT_FALSE(m.setColor("shininess", {}));
    EXPECT_FALSE(m.getColor("shininess").has_value());
}

class MaterialIdentity : public ::testing::Test {
protected:
    Engine engine;
    // Has to stand before the drawable below, whose initialiser uses it.
    std::shared_ptr<Material> wall = Material::lit(Color::rgba8(200, 200, 200), "wall");
    MeshDrawable& original = engine.createObject("Wall").addComponent<MeshDrawable>(Mesh::quad({1.f, 1.f}), wall);
};

TEST_F(MaterialIdentity, OwnCopyIsMadeOnceAndLeavesTheSharedOneAlone) {
    EXPECT_EQ(original.commonMaterial(), wall);
    const std::shared_ptr<Material> own = original.material();
    EXPECT_NE(own, wall);
    EXPECT_EQ(original.material(), own) << "asking again gives the same copy";
    EXPECT_EQ(original.commonMaterial(), own) << "the copy is what the renderer now draws with";
    own->color = Color::rgba8(0, 0, 0, 0);
    EXPECT_EQ(wall->color, Color::rgba8(200, 200, 200));

    // Sharing a material again also ends the drawable's claim to a private copy; otherwise the
    // next material() would hand out the wall itself for writing.
    original.setCommonMaterial(wall);
    EXPECT_EQ(original.commonMaterial(), wall);
    EXPECT_NE(original.material(), wall) << "a newly shared material is copied again on first use";
}

TEST_F(MaterialIdentity, CloneSharesTheMaterialUntilItAsksForItsOwn) {
    SceneObject& copy = engine.cloneObject(original.object());
    MeshDrawable* clone = copy.getComponent<MeshDrawable>();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->commonMaterial(), wall) << "identity survives cloning";
    EXPECT_EQ(clone->mesh, original.mesh);
    clone->material()->color = Color::rgba8(255, 0, 0);
    EXPECT_EQ(original.commonMaterial(), wall);
    EXPECT_EQ(wall->color, Color::rgba8(200, 200, 200));

    // A clone of a renderer with its own copy starts out sharing that copy, then copies again.
    const std::shared_ptr<Material> originalsOwn = original.material();
    MeshDrawable* second = engine.cloneObject(original.object()).getComponent<MeshDrawable>();
    EXPECT_EQ(second->commonMaterial(), originalsOwn);
    // Owning a copy is not passed on to the clone. If it were, both drawables would write to the
    // same material.
    EXPECT_NE(second->material(), originalsOwn);
}

TEST_F(MaterialIdentity, BoundsFollowTheObjectAndTheMesh) {
    auto mesh = Mesh::box(vec3(2.f));
    original.mesh = mesh;
    original.transform().setPosition({5.f, 0.f, 0.f});
    EXPECT_EQ(original.bounds().center(), vec3(5.f, 0.f, 0.f));
    SceneObject& parent = engine.createObject("Parent");
    original.object().setParent(&parent);
    // The parent was at the origin when attached, so only this move shows in the box: (5, 0, 0)
    // becomes (5, 3, 0).
    parent.transform().setPosition({0.f, 3.f, 0.f});
    EXPECT_EQ(original.bounds().center(), vec3(5.f, 3.f, 0.f)) << "a moved parent moves the box";
    // The mesh is changed in place, without telling the drawable. Its new corner (4, 4, 0) plus
    // the position (5, 3, 0) gives (9, 7, 0).
    mesh->setGeometry({{{0.f, 0.f, 0.f}}, {{4.f, 0.f, 0.f}}, {{0.f, 4.f, 0.f}}}, {0, 1, 2});
    EXPECT_EQ(original.bounds().max, vec3(9.f, 7.f, 0.f)) << "changed geometry changes the box";
    original.mesh = nullptr;
    EXPECT_TRUE(original.bounds().empty());
}

} // namespace
} // namespace holdout
