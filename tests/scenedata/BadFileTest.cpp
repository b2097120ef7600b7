// Bad scene data files: each gives exactly one message that names the file, the place in it and
// what is wrong, and nothing of the scene is built.
#include "TestTemplates.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace holdout;
using namespace holdout::test;

namespace {

// One row of the table: the main test parses `text` and expects it to fail with `message`, while
// `what` only labels a failure in the test output.
struct BadFile {
    const char* what;
    // A std::string rather than a char pointer because some rows hold a NUL byte in the middle. A
    // char pointer would end the text there, and the part behind the NUL would never reach the
    // parser.
    std::string text;
    // The whole message, compared character by character. Its place takes one of three forms: line
    // and column for faults in the text itself, line and path (such as /objects/1/parent) for
    // faults in an entry, and the bare file name for an empty or too large file. A column counts
    // from 1: in `  {"template": "group",}` two blanks and 21 characters come before the last
    // brace, so it stands at 24. For a number that is too large the column is that of its last
    // digit.
    std::string message;
};

// Handed to the parser along with the text, to be named in its messages. The rows write this path
// out in full instead of building it from the constant, so a change here means changing the
// expected messages as well.
const char* const kFile = "assets/scenes/town.json";

std::string file(const std::string& body) { return "{\"objects\": [\n" + body + "\n]}"; }

// Puts nothing between the copies, so a piece that needs a comma or a line break must bring its
// own. Zero or fewer times gives an empty string.
std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// An entry with `depth` levels of "children" under it, on one line.
std::string nestedChildren(int depth) {
    // The innermost group stands at level `depth` + 1, so 15 is the deepest that loads and 16
    // gives the message about 17 levels. Nesting of lists and objects grows twice as fast: the
    // entry in /objects/0 is at level 3, and each "children" adds a list and an object. With 16
    // the innermost entry is at 3 + 32 = 35, under the cap of 64, so the entry cap is what it
    // meets. With 1000 the 31st child is at 3 + 62 = 65, and the nesting cap answers first.
    return "  " + repeated("{\"template\": \"group\", \"children\": [", depth) + "{\"template\": \"group\"}" +
           repeated("]}", depth);
}

// `length` groups, each the "parent" of the next, one a line.
std::string parentChain(int length) {
    // The first group has no "parent", since nothing stands above it. It is written even when
    // `length` is below 1.
    std::string out = "  {\"template\": \"group\", \"name\": \"g0\"}";
    for (int i = 1; i < length; ++i)
        out += ",\n  {\"template\": \"group\", \"name\": \"g" + std::to_string(i) + "\", \"parent\": \"g" +
               std::to_string(i - 1) + "\"}";
    return out;
}

// `count` groups, one a line, each standing at the same spot.
std::string manyEntries(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += std::string(i ? ",\n" : "") + "  {\"template\": \"group\"}";
    return out;
}

// Each text should hold a single fault, or make plain which of several is reported first, because
// only one message comes back. Two rows need arithmetic. The child outside the world has z = 60,
// doubled to 120 by its parent's scale and turned onto x by the 90 degree yaw of "A", which stands
// at x = 900: 900 + 120 = 1020, past 1000. The child with scale [1, 3, 1] under a parent of 50 is
// drawn at 50 to 150 times its size, past 100, though both scales are within range on their own.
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
    // The text as a whole, before any value is looked at.
    {"a number past what a double holds", file("  {\"template\": \"group\",\n   \"yaw\": 1e309}"),
     "assets/scenes/town.json:3:15: the number 1e309 is too large"},
    {"a number past what a float holds", file("  {\"template\": \"marker\", \"height\": -1e300, \"target\": \"A\"}"),
     "assets/scenes/town.json:2: /objects/0/height: the number -1e+300 is too large"},
    {"a whole number of 400 digits", file("  {\"template\": \"stack\", \"crates\": 1" + std::string(400, '0') + "}"),
     "assets/scenes/town.json:2:435: the number 1" + std::string(39, '0') + "... is too large"},
    {"a key given twice at the top", "{\"objects\": [\n  {\"template\": \"group\"}\n],\n \"objects\": []}",
     "assets/scenes/town.json:4: /objects: \"objects\" is given twice in one object (first on line 1); give each key once"},
    {"a key given twice in an entry", file("  {\"template\": \"house\", \"size\": [1, 2, 3],\n   \"size\": [4, 5, 6]}"),
     "assets/scenes/town.json:3: /objects/0/size: \"size\" is given twice in one object (first on line 2); give each "
     "key once"},
    {"text after a NUL byte", file("  {\"template\": \"group\"}") + std::string(1, '\0') + "\n{\"objects\": []}",
     "assets/scenes/town.json:3:3: a NUL byte: a data file is plain text"},
    {"a NUL byte inside a text", file("  {\"template\": \"group\", \"name\": \"A" + std::string(1, '\0') + "B\"}"),
     "assets/scenes/town.json:2:35: a NUL byte: a data file is plain text"},
    {"a file past the size cap", file("  {\"template\": \"group\"}") + std::string((4u << 20), ' '),
     "assets/scenes/town.json: the file is too large (" + std::to_string(file("  {\"template\": \"group\"}").size() + (4u << 20)) +
         " bytes; a data file holds at most 4194304)"},
    {"lists nested past the cap", "{\"objects\": [\n  {\"template\": \"group\", \"x\": " + repeated("[", 100) +
                                      repeated("]", 100) + "}\n]}",
     "assets/scenes/town.json:2: /objects/0/x/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
     "0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0: lists and objects are nested deeper than 64 levels"},
    {"a key with a line break in it", file("  {\"template\": \"group\", \"childr\\n\": []}"),
     "assets/scenes/town.json:2: /objects/0/childr\\n: unknown key \"childr\\n\" for \"group\" (did you mean "
     "\"children\"?)"},
    {"an object of too many keys", "{\"objects\": [\n  {\"template\": \"group\",\n" + [] {
         std::string keys;
         for (int i = 0; i < 255; ++i) keys += "   \"k" + std::to_string(i) + "\": 0,\n";
         return keys;
     }() + "   \"one more\": 0}\n]}",
     "assets/scenes/town.json:258: /objects/0/one more: more than 256 keys in one object"},
    // How many, how deep, how far, how large.
    {"children a thousand deep", file(nestedChildren(1000)),
     "assets/scenes/town.json:2: /objects/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/"
     "children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/"
     "children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/"
     "children/0/children/0/children/0/children/0: lists and objects are nested deeper than 64 levels"},
    {"children past the depth cap", file(nestedChildren(16)),
     "assets/scenes/town.json:2: /objects/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/"
     "children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0/children/0: this entry "
     "stands 17 levels deep (its \"children\" and \"parent\" together); at most 16"},
    {"a parent chain a hundred thousand long", file(parentChain(100000)),
     "assets/scenes/town.json: the file is too large (" + std::to_string(file(parentChain(100000)).size()) +
         " bytes; a data file holds at most 4194304)"},
    {"a parent chain five thousand long", file(parentChain(5000)),
     "assets/scenes/town.json:18: /objects/16: this entry stands 17 levels deep (its \"children\" and \"parent\" "
     "together); at most 16"},
    {"more entries than a file holds", file(manyEntries(2049)),
     "assets/scenes/town.json:2050: /objects/2048: more than 2048 entries; a data file holds at most 2048"},
    {"a position outside the world", file("  {\"template\": \"group\", \"position\": [0, 0, 1e38]}"),
     "assets/scenes/town.json:2: /objects/0/position/2: expected a number from -1000 to 1000, got 1e+38"},
    {"a child carried outside the world by its parents",
     file("  {\"template\": \"group\", \"name\": \"A\", \"position\": [900, 0, 0], \"yaw\": 90},\n"
          "  {\"template\": \"group\", \"parent\": \"A\", \"scale\": [2, 2, 2], \"children\": [\n"
          "    {\"template\": \"group\",\n     \"position\": [0, 0, 60]}]}"),
     "assets/scenes/town.json:5: /objects/1/children/0/position: this puts the object at (1020, 0, 0) in the world, "
     "outside its bounds of 1000 either way from the centre"},
    {"a scale near 1e26", file("  {\"template\": \"house\", \"size\": [8, 5, 7], \"scale\": [1e26, 1, 1]}"),
     "assets/scenes/town.json:2: /objects/0/scale/0: expected a number from 0.01 to 100, got 1e+26"},
    {"scales that grow past the cap together",
     file("  {\"template\": \"group\", \"scale\": [50, 50, 50], \"children\": [\n"
          "    {\"template\": \"group\",\n     \"scale\": [1, 3, 1]}]}"),
     "assets/scenes/town.json:4: /objects/0/children/0/scale: with its parents' scales this object is drawn from 50 to "
     "150 times its size; from 0.01 to 100 is allowed"},
    {"a size past its range", file("  {\"template\": \"house\", \"size\": [1e15, 5, 7]}"),
     "assets/scenes/town.json:2: /objects/0/size/0: expected a number from -10000 to 10000, got 1e+15"},
    {"an angle past two turns", file("  {\"template\": \"group\", \"yaw\": 7200}"),
     "assets/scenes/town.json:2: /objects/0/yaw: expected a number from -720 to 720, got 7200"},
    {"a name too long", file("  {\"template\": \"group\", \"name\": \"" + std::string(300, 'x') + "\"}"),
     "assets/scenes/town.json:2: /objects/0/name: expected at most 256 characters, got 300"},
    {"a long unknown reference is not compared letter by letter",
     file("  {\"template\": \"group\", \"name\": \"" + std::string(200, 'x') + "\"},\n"
          "  {\"template\": \"group\", \"parent\": \"" + std::string(199, 'x') + "y\"}"),
     "assets/scenes/town.json:3: /objects/1/parent: no object named \"" + std::string(199, 'x') + "y\" in this file"},
    {"comment does not shift lines", "// The town\n/* two\n   lines */\n{\"objects\": [\n  {\"template\": \"hause\"}\n]}",
     "assets/scenes/town.json:5: /objects/0/template: unknown template \"hause\" (did you mean \"house\"?)"},
};

// Runs all rows against one set of templates. The checks are EXPECT and not ASSERT, so a failing
// row does not hide the results of the rows after it.
TEST(SceneDataBadFile, EachGivesOneClearMessageAndBuildsNothing) {
    Handed handed;
    const auto templates = testTemplates(handed);
    for (const BadFile& bad : kBadFiles) {
        // Without this a failure would show only the two messages, not which row they belong to.
        SCOPED_TRACE(bad.what);
        const SceneData::Result r = SceneData::parse(bad.text, kFile, *templates);
        EXPECT_FALSE(r.ok());
        // Compares the full wording, so rephrasing a message in the parser means updating its rows
        // here.
        EXPECT_EQ(r.error.message(), bad.message);
        // The file is also a field of its own in the error, next to the finished message, and has
        // to be filled in for code that reads the fields.
        EXPECT_EQ(r.error.file, kFile);
    }
}

// How often a template may stand in one file, as its library says.
TEST(SceneDataBadFile, ATemplateMoreOrLessOftenThanItsLibraryAllowsIsNamed) {
    Handed handed;
    auto templates = testTemplates(handed);
    // At least one and at most two "stack" entries. The cases below try none and three, which
    // fail, and the loop at the end tries one and two, which load.
    templates->setCountLimits("stack", 1, 2);
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"none", file("  {\"template\": \"group\"}"),
         "assets/scenes/town.json:1: /objects: the file needs a \"stack\" entry and has none"},
        {"one too many", file("  {\"template\": \"stack\"},\n  {\"template\": \"group\", \"children\": [\n"
                              "    {\"template\": \"stack\"},\n    {\"template\": \"stack\"}]}"),
         "assets/scenes/town.json:5: /objects/1/children/1: one \"stack\" entry too many: a file holds at most 2 (the "
         "first is at /objects/0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SceneData::Result r = SceneData::parse(c.text, kFile, *templates);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error.message(), c.message);
    }
    // Both ends of the allowed range, so a limit that is off by one shows up here or in the cases
    // above.
    for (int stacks : {1, 2}) {
        // Each repeated piece ends in a comma, so the plain group after them is needed to close
        // the list properly. It does not count towards the limit on "stack".
        const SceneData::Result r = SceneData::parse(file(repeated("  {\"template\": \"stack\"},\n", stacks) +
                                                          "  {\"template\": \"group\"}"),
                                                     kFile, *templates);
        // Adds the number of stacks and the parser's message to a failure, since no trace is set
        // in this loop.
        EXPECT_TRUE(r.ok()) << stacks << ": " << r.error.message();
    }
}

// The caps are limits, not faults: a file right at each of them loads.
TEST(SceneDataBadFile, AFileAtEveryCapIsRead) {
    Handed handed;
    const auto templates = testTemplates(handed);
    // Counterparts of the rows that go past a cap: 15 levels of "children" put the innermost entry
    // at level 16, a chain of 16 parents ends at level 16 too, and 2048 entries is one fewer than
    // the row that fails. The last text puts several limits in one entry: a name of 256
    // characters, a position at both ends of the world, the largest and smallest scale, and the
    // lowest yaw.
    const std::string cases[] = {
        file(nestedChildren(15)),
        file(parentChain(16)),
        file(manyEntries(2048)),
        file("  {\"template\": \"group\", \"name\": \"" + std::string(256, 'x') + "\", \"position\": [1000, -1000, 1000], "
             "\"scale\": [100, 0.01, 1], \"yaw\": -720}"),
    };
    for (const std::string& text : cases) {
        const SceneData::Result r = SceneData::parse(text, kFile, *templates);
        // Only the start of the text is printed, as the one with 2048 entries runs to some 51000
        // characters. A text shorter than 80 is printed whole.
        EXPECT_TRUE(r.ok()) << text.substr(0, 80) << ": " << r.error.message();
    }
}

// A file of a gigabyte is refused from its size, without being read into memory.
TEST(SceneDataBadFile, AHugeFileIsRefusedUnread) {
    Handed handed;
    const auto templates = testTemplates(handed);
    // The process id keeps two test runs at the same time from writing, resizing and removing the
    // same file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("holdout-huge-" + std::to_string(::getpid()) + ".json");
    { std::ofstream(path) << "{\"objects\": []}"; }
    // The stream above was a temporary inside its own statement, so the file is already written
    // and closed here. The added length reads back as zero bytes. A loader that looked at the
    // contents first would meet those, so the size message expected below also shows which check
    // comes first.
    std::filesystem::resize_file(path, std::uintmax_t{1} << 30); // sparse: no gigabyte is written
    // Goes through `load` rather than `parse`, because the size has to be taken from the file on
    // disk and not from a text already in memory.
    const SceneData::Result r = SceneData::load(path, *templates);
    // Removed before the checks: a failing ASSERT leaves the test at once and would leave the file
    // behind.
    std::filesystem::remove(path);
    ASSERT_FALSE(r.ok());
    // The size is 2 to the power of 30, and the cap is 4 times 2 to the power of 20, the same
    // 4194304 that `parse` applies to a text.
    EXPECT_EQ(r.error.message(), path.string() + ": the file is too large (1073741824 bytes; a data file holds at most 4194304)");
}

// The other side of the rows on numbers and their limits: "crates" fails at 0 and "tilt" at 45.5,
// while 1 and 12 crates and a tilt of -45 and 45 must load. Both ends belong to the range.
TEST(SceneDataBadFile, TheLimitsThemselvesAreAllowed) {
    Handed handed;
    const auto templates = testTemplates(handed);
    for (const char* entry : {"{\"template\": \"stack\", \"crates\": 1, \"tilt\": -45}",
                              "{\"template\": \"stack\", \"crates\": 12, \"tilt\": 45}"}) {
        SCOPED_TRACE(entry);
        // The entry is a char pointer, so the blanks in front of it have to be a std::string for
        // the addition to work.
        const SceneData::Result r = SceneData::parse(file(std::string("  ") + entry), kFile, *templates);
        EXPECT_TRUE(r.ok()) << r.error.message();
    }
}

// Checks the fields of the error instead of its message, so that line and column cannot be swapped
// or run together unnoticed.
TEST(SceneDataBadFile, ASyntaxErrorKeepsLineAndColumnApart) {
    Handed handed;
    const auto templates = testTemplates(handed);
    const SceneData::Result r = SceneData::parse("{\"objects\": [\n\n   ]]", kFile, *templates);
    // ASSERT, because the fields below mean something only when the parse has failed.
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error.line, 3);
    EXPECT_EQ(r.error.column, 5);
    EXPECT_EQ(r.error.path, "");
}

TEST(SceneDataBadFile, AMissingFileIsNamed) {
    Handed handed;
    const auto templates = testTemplates(handed);
    // The path lies in a directory that should not exist either. The message gives the path as it
    // was passed in, with no line, since there is no text to point into.
    const SceneData::Result r = SceneData::load("/nonexistent/holdout/town.json", *templates);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error.message(), "/nonexistent/holdout/town.json: no such file");
}

} // namespace
