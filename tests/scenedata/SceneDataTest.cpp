// A good scene data file: what each entry builds, where it stands, and what its builder is handed.
#include "TestTemplates.h"

#include "platform/core/Log.h"

using namespace holdout;
using namespace holdout::test;

namespace {

// Builds scene text straight into an engine, with no file and no scene around it. The objects stay
// in the engine between builds, so a second build in one test adds to the first.
class SceneDataBuild : public ::testing::Test {
protected:
    // Reads and builds `text`; fails the test when the file is refused.
    void build(const std::string& text) {
        SceneData::Result r = SceneData::parse(text, "test.json", *templates);
        // An ASSERT leaves only this helper, not the test that called it. After a refusal the test
        // goes on, and its next find() stops it if the object is missing.
        ASSERT_TRUE(r.ok()) << r.error.message();
        r.data->build(engine);
    }
    SceneObject& find(std::string_view name) {
        SceneObject* o = engine.findObject(name);
        // Throwing ends the test with the missing name in its report, where a null pointer would
        // crash the whole program.
        if (!o) throw std::runtime_error("no object " + std::string(name));
        return *o;
    }

    Engine engine;
    // The builders keep a reference to this and write into it, so it is declared before the
    // templates that are made from it. It shows the last call of each builder, not a list of them.
    Handed handed;
    std::shared_ptr<TemplateLibrary> templates = testTemplates(handed);
};

TEST_F(SceneDataBuild, EntriesArePlacedRelativeToTheirParents) {
    // Shows both ways to give a parent: by name, as House 3 does, and by nesting under "children",
    // as Shed does. Either way the position is relative to that parent.
    build(R"({"objects": [
        {"template": "group", "name": "Town Rig", "position": [1, 0, 2], "yaw": 90},
        {"template": "house", "name": "House 3", "parent": "Town Rig", "position": [10, 0, 0], "size": [8, 5, 7]},
        {"template": "group", "name": "Yard", "rotation": [0, 0, 30], "scale": [2, 2, 2], "children": [
            {"template": "group", "name": "Shed", "position": [0, 1, 0], "tag": "Lootable", "layer": 9,
             "active": false}
        ]}
    ]})");
    const SceneObject& rig = find("Town Rig");
    const SceneObject& house = *rig.findChild("House 3");
    ASSERT_EQ(house.parent(), &rig);
    EXPECT_EQ(house.transform().localPosition(), vec3(10.f, 0.f, 0.f));
    // Turned with the rig by 90 degrees about the vertical: +X becomes -Z.
    const vec3 world = house.transform().position();
    // The rig stands at (1, 0, 2). The house's offset (10, 0, 0) turns into (0, 0, -10), so it
    // ends up at (1, 0, -8).
    EXPECT_NEAR(world.x, 1.f, 1e-4f);
    EXPECT_NEAR(world.z, -8.f, 1e-4f);
    // The one child is the Walls object that the house builder makes. Naming, moving and parenting
    // the entry must not take it away.
    EXPECT_EQ(house.childCount(), 1u) << "the builder's own parts stay with the object";
    EXPECT_EQ(handed.size, vec3(8.f, 5.f, 7.f));

    const SceneObject& yard = find("Yard");
    const SceneObject* shed = yard.findChild("Shed");
    ASSERT_NE(shed, nullptr);
    EXPECT_EQ(shed->parent(), &yard);
    EXPECT_EQ(shed->tag(), "Lootable");
    EXPECT_EQ(shed->layer(), 9);
    EXPECT_FALSE(shed->activeFlag());
    EXPECT_EQ(yard.transform().localScale(), vec3(2.f));
    EXPECT_NEAR(yard.transform().localAngles().z, 30.f, 1e-3f);
    EXPECT_EQ(engine.rootObjects().size(), 2u) << "Town Rig and Yard";
}

TEST_F(SceneDataBuild, BuildersGetTheFileValuesAndTheDefaultsForWhatIsLeftOut) {
    build(R"({"objects": [
        {"template": "house", "name": "Base", "size": [1, 2, 3]},
        {"template": "house", "name": "Shop", "size": [1, 2, 3], "wall": "#ff000080"},
        {"template": "marker", "target": "Base", "also": "Shop", "label": "door", "lit": true, "height": 0.5,
         "area": [4, 6]},
        {"template": "look", "fog": 0.25}
    ]})");
    // References are handed over as the built objects themselves, so Base and Shop must exist by
    // the time the marker's builder runs.
    EXPECT_EQ(handed.target, &find("Base"));
    EXPECT_EQ(handed.also, &find("Shop"));
    EXPECT_EQ(handed.label, "door");
    EXPECT_TRUE(handed.lit);
    EXPECT_FLOAT_EQ(handed.height, 0.5f);
    EXPECT_EQ(handed.area, vec2(4.f, 6.f));
    // The last two hex digits are the alpha: 80 is 128. The colour is Shop's, because Shop is
    // built after Base and overwrites what was written down.
    EXPECT_EQ(handed.wall, Color::rgba8(255, 0, 0, 128));
    EXPECT_TRUE(handed.wallGiven);
    EXPECT_FLOAT_EQ(handed.fog, 0.25f);

    // The first build has filled the record with other values, so each default below must have
    // been handed over anew and cannot be a leftover.
    build(R"({"objects": [
        {"template": "house", "name": "Base", "size": [1, 2, 3]},
        {"template": "marker", "target": "Base"}
    ]})");
    EXPECT_EQ(handed.also, nullptr) << "an optional reference left out is none";
    EXPECT_EQ(handed.label, "none");
    EXPECT_FALSE(handed.lit);
    EXPECT_FLOAT_EQ(handed.height, 2.f);
    EXPECT_EQ(handed.area, vec2(1.f, 1.f));
    EXPECT_EQ(handed.wall, Color::rgba8(168, 150, 120));
    // The builder can tell a default from a value in the file, even when the two colours are
    // equal.
    EXPECT_FALSE(handed.wallGiven);
}

TEST_F(SceneDataBuild, AnUnnamedEntryKeepsItsTemplatesNameAndCountsEveryEntry) {
    const SceneData::Result r = SceneData::parse(R"({"objects": [
        {"template": "house", "size": [1, 2, 3]},
        {"template": "house", "size": [1, 2, 3], "children": [{"template": "group"}]}
    ]})",
                                                 "test.json", *templates);
    ASSERT_TRUE(r.ok()) << r.error.message();
    // The nested group counts as well: two houses and one child make 3. The Walls objects come
    // from a builder and are no entries.
    EXPECT_EQ(r.data->entryCount(), 3u);
    r.data->build(engine);
    ASSERT_EQ(engine.rootObjects().size(), 2u);
    EXPECT_EQ(engine.rootObjects()[0]->name(), "House");
    // Two unnamed houses may share a name; neither is renamed or refused.
    EXPECT_EQ(engine.rootObjects()[1]->name(), "House");
    EXPECT_NE(engine.rootObjects()[1]->findChild("Group"), nullptr);
}

TEST_F(SceneDataBuild, TheDataOutlivesItsLibraryAndBuildsAgain) {
    SceneData::Result r = SceneData::parse(R"({"objects": [{"template": "group", "name": "Rig"}]})", "test.json",
                                           *templates);
    ASSERT_TRUE(r.ok());
    // The test lets go of its library before building, so the data has to keep hold of the
    // builders it needs by itself.
    templates.reset();
    r.data->build(engine);
    // Building does not use the data up: the second call makes a second Rig, which gives two root
    // objects.
    r.data->build(engine);
    EXPECT_EQ(engine.rootObjects().size(), 2u);
}

TEST(TemplateLibrary, RefusesAParameterThatReusesACommonKeyOrMistypesItsDefault) {
    LogCapture log;
    TemplateLibrary lib;
    const ObjectBuilder make = [](Engine& e, const TemplateValues&) -> SceneObject& { return e.createObject("X"); };
    lib.addObject("post", {param::number("position", 1.f)}, make);
    Parameter wrong = param::number("height", 1.f);
    // The default stays a number while the declared type becomes a colour. A builder reading that
    // default would ask for a type it does not have, so the template is refused when it is added.
    wrong.type = ValueType::Color;
    lib.addObject("sign", {wrong}, make);
    // A good template added after two refused ones is still taken: a refusal touches nothing but
    // its own template.
    lib.addObject("kerb", {param::number("height", 0.2f)}, make);
    EXPECT_EQ(lib.find("post"), nullptr);
    EXPECT_EQ(lib.find("sign"), nullptr);
    EXPECT_NE(lib.find("kerb"), nullptr);
    EXPECT_EQ(lib.names(), std::vector<std::string>{"kerb"});
    EXPECT_TRUE(log.contains(LogLevel::Warning,
                             "template \"post\" is refused: its parameter \"position\" is one of the keys every entry takes"));
    // One warning for each refused template and none for kerb.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(TemplateLibrary, ABuilderAskingForAnUndeclaredValueIsWarnedAndGetsZero) {
    LogCapture log;
    TemplateValues values;
    values.set("height", 3.f, true);
    EXPECT_FLOAT_EQ(values.number("height"), 3.f);
    // The key exists but holds a number, so asking for a vector is treated like asking for an
    // undeclared key: a warning and zero.
    EXPECT_EQ(values.vector3("height"), vec3(0.f));
    EXPECT_FLOAT_EQ(values.number("width"), 0.f);
    // One warning for the wrong type and one for the missing key. The correct read of height adds
    // none.
    EXPECT_EQ(log.lines().size(), 2u);
}

} // namespace
