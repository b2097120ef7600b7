// Bad scene data files: each gives exactly one message that names the file, the place in it and
// what is wrong, and nothing of the scene is built.
#include "TestTemplates.h"

using namespace holdout;
using namespace holdout::test;

namespace {

struct BadFile {
    const char* what;
    std::string text;
    std::string message;
};

const char* const kFile = "assets/scenes/town.json";

std::string file(const std::string& body) { return "{\"objects\": [\n" + body + "\n]}"; }

const BadFile kBadFiles[] = {
    // The text itself.
    {"syntax error", "{\"objects\": [\n  {\"template\": \"group\",}\n]}",
     "assets/scenes/town.json:2:24: syntax error while parsing object key - unexpected '}'; expected string literal"},
    {"unclosed list", "{\"objects\": [\n  {\"template\": \"group\"}\n",
     "assets/scenes/town.json:3:1: syntax error while parsing array - unexpected end of input; expected ']'"},
    {"empty file", "", "assets/scenes/town.json: the file is empty; it should hold {\"objects\": [...]}"},
    {"only blanks", "  \n\t\n", "assets/scenes/town.json: the file is empty; it should hold {\"objects\": [...]}"},
    // The top.
    {"a list at the top", "[\n  {\"template\": \"group\"}\n]",
     "assets/scenes/town.json:1: /: the file must hold an object such as {\"objects\": [...]}, not a list of 1"},
    {"no objects", "{}", "assets/scenes/town.json:1: /: missing \"objects\", the list of the scene's entries"},
    {"unknown key at the top", "{\"objects\": [],\n \"objcts\": []}",
     "assets/scenes/town.json:2: /objcts: unknown key \"objcts\" at the top; the file holds \"objects\" (did you mean "
     "\"objects\"?)"},
    {"objects not a list", "{\"objects\": {\"template\": \"group\"}}",
     "assets/scenes/town.json:1: /objects: expected a list of entries, got an object"},
    // An entry and its template.
    {"entry not an object", file("  {\"template\": \"group\"},\n  5"),
     "assets/scenes/town.json:3: /objects/1: expected an entry such as {\"template\": \"house\", ...}, got a number"},
    {"no template", file("  {\"name\": \"A\"}"),
     "assets/scenes/town.json:2: /objects/0: missing \"template\", the name of what this entry makes"},
    {"template not a name", file("  {\"template\": 3}"),
     "assets/scenes/town.json:2: /objects/0/template: expected a template name in quotes, got a number"},
    {"unknown template", file("  {\"template\": \"group\"},\n  {\"template\": \"group\"},\n  {\"template\": \"group\"},\n"
                              "  {\"template\": \"hause\", \"size\": [1, 2, 3]}"),
     "assets/scenes/town.json:5: /objects/3/template: unknown template \"hause\" (did you mean \"house\"?)"},
    {"unknown template, nothing near", file("  {\"template\": \"zeppelin\"}"),
     "assets/scenes/town.json:2: /objects/0/template: unknown template \"zeppelin\""},
    // Keys and values.
    {"missing required key", file("  {\"template\": \"house\",\n   \"wall\": \"#c8b89a\"}"),
     "assets/scenes/town.json:2: /objects/0: \"house\" needs \"size\", a list of 3 numbers such as [10, 0, 24]"},
    {"mistyped key", file("  {\"template\": \"house\",\n   \"sise\": [1, 2, 3]}"),
     "assets/scenes/town.json:3: /objects/0/sise: unknown key \"sise\" for \"house\" (did you mean \"size\"?)"},
    {"unknown key", file("  {\"template\": \"house\", \"size\": [1, 2, 3], \"chimney\": true}"),
     "assets/scenes/town.json:2: /objects/0/chimney: unknown key \"chimney\" for \"house\""},
    {"text for a list", file("  {\"template\": \"house\", \"size\": \"big\"}"),
     "assets/scenes/town.json:2: /objects/0/size: expected a list of 3 numbers such as [10, 0, 24], got the text "
     "\"big\""},
    {"list too short", file("  {\"template\": \"house\", \"size\": [8, 5]}"),
     "assets/scenes/town.json:2: /objects/0/size: expected a list of 3 numbers, got a list of 2"},
    {"text in a list", file("  {\"template\": \"house\", \"size\": [8,\n     \"5\",\n     7]}"),
     "assets/scenes/town.json:3: /objects/0/size/1: expected a number, got the text \"5\""},
    {"bad colour", file("  {\"template\": \"house\", \"size\": [8, 5, 7], \"wall\": \"#c8b89\"}"),
     "assets/scenes/town.json:2: /objects/0/wall: expected a colour such as \"#c8b89a\" (or \"#c8b89aff\" with its "
     "opacity), got the text \"#c8b89\""},
    {"number for a flag", file("  {\"template\": \"group\", \"active\": 1}"),
     "assets/scenes/town.json:2: /objects/0/active: expected true or false, got a number"},
    {"text for a number", file("  {\"template\": \"group\", \"yaw\": \"90\"}"),
     "assets/scenes/town.json:2: /objects/0/yaw: expected a number, got the text \"90\""},
    {"layer out of range", file("  {\"template\": \"group\", \"layer\": 32}"),
     "assets/scenes/town.json:2: /objects/0/layer: expected a whole number from 0 to 31, got 32"},
    {"yaw and rotation", file("  {\"template\": \"group\", \"yaw\": 90, \"rotation\": [0, 90, 0]}"),
     "assets/scenes/town.json:2: /objects/0/yaw: give \"yaw\" or \"rotation\", not both"},
    {"setting with a place", file("  {\"template\": \"look\", \"fog\": 0.1,\n   \"position\": [0, 1, 0]}"),
     "assets/scenes/town.json:3: /objects/0/position: \"look\" sets the whole scene and makes no object, so it takes "
     "no \"position\""},
    // Names and references.
    {"dangling parent", file("  {\"template\": \"group\", \"name\": \"Town Rig\"},\n"
                             "  {\"template\": \"group\", \"parent\": \"Town Rigg\"}"),
     "assets/scenes/town.json:3: /objects/1/parent: no object named \"Town Rigg\" in this file (did you mean \"Town "
     "Rig\"?)"},
    {"reference to an object further down", file("  {\"template\": \"marker\", \"target\": \"Base\"},\n"
                                                 "  {\"template\": \"group\", \"name\": \"Base\"}"),
     "assets/scenes/town.json:2: /objects/0/target: \"Base\" comes further down; an entry can only refer to an "
     "object above it"},
    {"reference to itself", file("  {\"template\": \"marker\", \"name\": \"Self\", \"target\": \"Self\"}"),
     "assets/scenes/town.json:2: /objects/0/target: an object cannot refer to itself"},
    {"reference not a name", file("  {\"template\": \"marker\", \"target\": [1, 2]}"),
     "assets/scenes/town.json:2: /objects/0/target: expected the name of an object above in this file, got a list "
     "of 2"},
    {"duplicate name", file("  {\"template\": \"group\", \"name\": \"House 3\"},\n"
                            "  {\"template\": \"group\", \"name\": \"Yard\", \"children\": [\n"
                            "    {\"template\": \"group\", \"name\": \"House 3\"}]}"),
     "assets/scenes/town.json:4: /objects/1/children/0/name: the name \"House 3\" is already used by the entry at "
     "/objects/0"},
    {"parent inside children", file("  {\"template\": \"group\", \"name\": \"A\"},\n"
                                    "  {\"template\": \"group\", \"name\": \"B\", \"children\": [\n"
                                    "    {\"template\": \"group\", \"parent\": \"A\"}]}"),
     "assets/scenes/town.json:4: /objects/1/children/0/parent: this entry stands in the \"children\" of its parent; "
     "leave out \"parent\""},
    {"children not a list", file("  {\"template\": \"group\", \"children\": {\"template\": \"group\"}}"),
     "assets/scenes/town.json:2: /objects/0/children: expected a list of entries, got an object"},
    {"bad entry among children", file("  {\"template\": \"group\", \"children\": [\n"
                                      "    {\"template\": \"group\"},\n    {\"template\": \"house\"}]}"),
     "assets/scenes/town.json:4: /objects/0/children/1: \"house\" needs \"size\", a list of 3 numbers such as [10, 0, "
     "24]"},
    // Numbers against their limits.
    {"a part of a whole number", file("  {\"template\": \"stack\",\n   \"crates\": 2.5}"),
     "assets/scenes/town.json:3: /objects/0/crates: expected a whole number from 1 to 12, got 2.5"},
    {"below the least", file("  {\"template\": \"stack\", \"crates\": 0}"),
     "assets/scenes/town.json:2: /objects/0/crates: expected a whole number from 1 to 12, got 0"},
    {"above the most", file("  {\"template\": \"stack\", \"tilt\": 45.5}"),
     "assets/scenes/town.json:2: /objects/0/tilt: expected a number from -45 to 45, got 45.5"},
    {"limits do not excuse a wrong type", file("  {\"template\": \"stack\", \"crates\": \"3\"}"),
     "assets/scenes/town.json:2: /objects/0/crates: expected a number, got the text \"3\""},
    {"comment does not shift lines", "// The town\n/* two\n   lines */\n{\"objects\": [\n  {\"template\": \"hause\"}\n]}",
     "assets/scenes/town.json:5: /objects/0/template: unknown template \"hause\" (did you mean \"house\"?)"},
};

TEST(SceneDataBadFile, EachGivesOneClearMessageAndBuildsNothing) {
    Handed handed;
    const auto templates = testTemplates(handed);
    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.what);
        const SceneData::Result r = SceneData::parse(bad.text, kFile, *templates);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error.message(), bad.message);
        EXPECT_EQ(r.error.file, kFile);
    }
}

TEST(SceneDataBadFile, TheLimitsThemselvesAreAllowed) {
    Handed handed;
    const auto templates = testTemplates(handed);
    for (const char* entry : {"{\"template\": \"stack\", \"crates\": 1, \"tilt\": -45}",
                              "{\"template\": \"stack\", \"crates\": 12, \"tilt\": 45}"}) {
        SCOPED_TRACE(entry);
        const SceneData::Result r = SceneData::parse(file(std::string("  ") + entry), kFile, *templates);
        EXPECT_TRUE(r.ok()) << r.error.message();
    }
}

TEST(SceneDataBadFile, ASyntaxErrorKeepsLineAndColumnApart) {
    Handed handed;
    const auto templates = testTemplates(handed);
    const SceneData::Result r = SceneData::parse("{\"objects\": [\n\n   ]]", kFile, *templates);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error.line, 3);
    EXPECT_EQ(r.error.column, 5);
    EXPECT_EQ(r.error.path, "");
}

TEST(SceneDataBadFile, AMissingFileIsNamed) {
    Handed handed;
    const auto templates = testTemplates(handed);
    const SceneData::Result r = SceneData::load("/nonexistent/holdout/town.json", *templates);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error.message(), "/nonexistent/holdout/town.json: no such file");
}

} // namespace
