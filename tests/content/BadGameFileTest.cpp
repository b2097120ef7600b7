// The game's own data files refused whole: each value that once crashed, hung or silently
// changed a game (a size that corrupted the physics, a number the parser could not hold, a town
// nested until the stack ran out, counts that never finished loading, a key given twice, a town
// without its player, a gun or a part of the balance tuned twice) is named with its file, line and
// place.
#include "content/Firearms.h"
#include "content/GameScenes.h"
#include "content/SceneTemplates.h"
#include "content/TuningFile.h"
#include "content/Zones.h"
#include "platform/scenedata/SceneData.h"
#include "platform/scenedata/TemplateLibrary.h"

#include <gtest/gtest.h>

#include <string>

using namespace holdout;

namespace {

// Feeds broken data-file texts, built in memory, to SceneData::parse and compares the whole
// refusal message. A row pairs a label and a text with the exact message expected. Three tables of
// rows run against the town, firearm and tuning templates, and a last test reads a town that sits
// on the edges of the ranges. The town() and repeated() helpers build many of the texts, and the
// expected lines and /objects indexes follow from where they put line breaks and entries, so
// changing a helper's layout shifts the expected places.
struct BadFile {
    const char* what;
    std::string text;
    std::string message;
};

// Only a label here: parse is handed the text itself, and the expected messages start with this
// string, so the two must change together.
const char* const kTown = "assets/scenes/town.json";
const char* const kWeapons = "assets/weapons.json";
const std::string kPlayer = "  {\"template\": \"player\", \"name\": \"Player\"}";

// A town of the given entries and its player.
std::string town(const std::string& body) { return "{\"objects\": [\n" + body + ",\n" + kPlayer + "\n]}"; }

// Puts the separator between the copies and none at the ends, as a JSON list needs: repeated("a",
// 3, ",") gives "a,a,a", and a count of 0 gives an empty text.
std::string repeated(const std::string& piece, int times, const std::string& between = "") {
    std::string out;
    for (int i = 0; i < times; ++i) out += (i ? between : "") + piece;
    return out;
}

// Holds the values a gun cannot do without, so two copies in one file leave the repeated entry as
// the only fault to report.
const std::string kRifle = "{\"template\": \"rifle\", \"damage\": 25, \"rateOfFire\": 10, \"magazine\": 30, \"carry\": 300}";

TEST(GameBadFile, TheTownsLayoutIsRefusedWithOneMessage) {
    // The root object is nesting level 1, its list 2, the first entry 3, and each "children" adds
    // 2, so the entry 31 groups down stands at 3 + 2 * 31 = 65, the first past 64. A ground of 320
    // by 320 is 102400 square metres: two make 204800, the third 307200, past 250000. Scale counts
    // as well: 200 * 3 by 200 * 3 is 360000. A diagonal fence counts for a little over 300 by 300,
    // the square around it and not the thin strip it covers.
    const BadFile cases[] = {
        {"a house of 1e15", town("  {\"template\": \"house\", \"size\": [1e15, 5, 7]}"),
         "assets/scenes/town.json:2: /objects/0/size/0: expected a number from 0.1 to 64, got 1e+15"},
        {"a ground of 1e15", town("  {\"template\": \"ground\", \"size\": [260, 1e15]}"),
         "assets/scenes/town.json:2: /objects/0/size/1: expected a number from 0.1 to 320, got 1e+15"},
        {"a fence end at -1e38", town("  {\"template\": \"fence\", \"from\": [-1e38, 0, 0], \"to\": [10, 0, 0]}"),
         "assets/scenes/town.json:2: /objects/0/from/0: expected a number from -160 to 160, got -1e+38"},
        {"a fence end at 1e38", town("  {\"template\": \"fence\", \"from\": [0, 0, 0], \"to\": [10, 0, 1e38]}"),
         "assets/scenes/town.json:2: /objects/0/to/2: expected a number from -160 to 160, got 1e+38"},
        {"a scale near 1e26", town("  {\"template\": \"car\", \"scale\": [1, 1e26, 1]}"),
         "assets/scenes/town.json:2: /objects/0/scale/1: expected a number from 0.01 to 100, got 1e+26"},
        {"a number of 1e309", town("  {\"template\": \"tree\",\n   \"height\": 1e309}"),
         "assets/scenes/town.json:3:18: the number 1e309 is too large"},
        {"children a thousand deep",
         town("  " + repeated("{\"template\": \"group\", \"children\": [", 1000) + "{\"template\": \"group\"}" +
              repeated("]}", 1000)),
         "assets/scenes/town.json:2: /objects/0" + repeated("/children/0", 31) +
             ": lists and objects are nested deeper than 64 levels"},
        {"a parent chain past the depth cap",
         town("  {\"template\": \"group\", \"name\": \"g0\"},\n" +
              [] {
                  // The lambda is called on the spot, so a loop can build the chain inside the
                  // table's initialiser.
                  std::string out;
                  for (int i = 1; i < 40; ++i)
                      out += "  {\"template\": \"group\", \"name\": \"g" + std::to_string(i) + "\", \"parent\": \"g" +
                             std::to_string(i - 1) + "\"},\n";
                  // The last line of the chain ends in a comma, so one more entry has to follow
                  // it; town() adds the comma after that one.
                  return out;
              }() + "  {\"template\": \"group\"}"),
         "assets/scenes/town.json:18: /objects/16: this entry stands 17 levels deep (its \"children\" and \"parent\" "
         "together); at most 16"},
        {"mist of ten million layers", town("  {\"template\": \"mist\", \"size\": [60, 60], \"layers\": 1e7}"),
         "assets/scenes/town.json:2: /objects/0/layers: expected a whole number from 1 to 16, got 10000000.0"},
        {"a ground of 1e8 by 1e8", town("  {\"template\": \"ground\", \"size\": [1e8, 1e8]}"),
         "assets/scenes/town.json:2: /objects/0/size/0: expected a number from 0.1 to 320, got 100000000.0"},
        {"a ground of 1e4 by 1e4", town("  {\"template\": \"ground\", \"size\": [10000, 10000]}"),
         "assets/scenes/town.json:2: /objects/0/size/0: expected a number from 0.1 to 320, got 10000"},
        {"twenty thousand crates at one spot",
         town(repeated("  {\"template\": \"crate\", \"position\": [5, 0, 5]}", 20000, ",\n")),
         "assets/scenes/town.json:2050: /objects/2048: more than 2048 entries; a data file holds at most 2048"},
        {"a second list of objects", "{\"objects\": [\n" + kPlayer + "\n],\n \"objects\": []}",
         "assets/scenes/town.json:4: /objects: \"objects\" is given twice in one object (first on line 1); give each key "
         "once"},
        {"a town with no player", "{\"objects\": [\n  {\"template\": \"ground\", \"size\": [260, 260]}\n]}",
         "assets/scenes/town.json:1: /objects: the file needs a \"player\" entry and has none"},
        {"a town with two players", town("  {\"template\": \"player\", \"name\": \"Player 2\"}"),
         "assets/scenes/town.json:3: /objects/1: one \"player\" entry too many: a file holds at most 1 (the first is at "
         "/objects/0)"},
        {"text after a NUL byte", town("  {\"template\": \"tree\"}") + std::string(1, '\0') + "{\"objects\": []}",
         "assets/scenes/town.json:4:3: a NUL byte: a data file is plain text"},
        {"more ground than the navigation mesh is built for",
         town(repeated("  {\"template\": \"ground\", \"size\": [320, 320]}", 3, ",\n")),
         "assets/scenes/town.json:4: /objects/2: with this entry the ground and obstacles of the file come to 307200 "
         "square metres of navigation mesh, past the 250000 it is built for"},
        {"a ground grown past the budget by its scale",
         town("  {\"template\": \"group\", \"scale\": [3, 1, 3], \"children\": [\n"
              "    {\"template\": \"ground\", \"size\": [200, 200]}]}"),
         "assets/scenes/town.json:3: /objects/0/children/0: with this entry the ground and obstacles of the file come to "
         "360000 square metres of navigation mesh, past the 250000 it is built for"},
        {"diagonal fences that cut out more than the budget",
         town(repeated("  {\"template\": \"fence\", \"from\": [-150, 0, -150], \"to\": [150, 0, 150]}", 3, ",\n")),
         "assets/scenes/town.json:4: /objects/2: with this entry the ground and obstacles of the file come to 271273 "
         "square metres of navigation mesh, past the 250000 it is built for"},
        {"an object put outside the world", town("  {\"template\": \"barrel\", \"position\": [161, 0, 0]}"),
         "assets/scenes/town.json:2: /objects/0/position/0: expected a number from -160 to 160, got 161"},
    };
    // One library serves the whole table, so a refused text must leave nothing behind in it, such
    // as a counted player, that would change the next row's message.
    const auto templates = townTemplates(fitPlaceholderZone);
    for (const BadFile& bad : cases) {
        SCOPED_TRACE(bad.what);
        const SceneData::Result r = SceneData::parse(bad.text, kTown, *templates);
        // EXPECT and not ASSERT, so a row that is wrongly accepted does not stop the rows after
        // it.
        EXPECT_FALSE(r.ok());
        // Equality over the full text pins file, line, place and wording, and shows that one fault
        // is reported and not a list: the ground of 1e8 by 1e8 has both sizes out of range, and
        // only /size/0 is named.
        EXPECT_EQ(r.error.message(), bad.message);
    }
}

// Faults in the text come before missing values: the pistol with 1e309 and the rifle with two
// "damage" keys both lack "rateOfFire", yet the message is about the number or the key.
TEST(GameBadFile, TheWeaponsFileIsRefusedWithOneMessage) {
    // The recoil row gives the four needed values, so its second element, 1e30 against a top of
    // 45, is the only thing wrong with it.
    const BadFile cases[] = {
        {"a number of 1e309", "{\"objects\": [\n  {\"template\": \"pistol\", \"damage\": 1e309}\n]}",
         "assets/weapons.json:2:40: the number 1e309 is too large"},
        {"a gun tuned twice", "{\"objects\": [\n  " + kRifle + ",\n  " + kRifle + "\n]}",
         "assets/weapons.json:3: /objects/1: one \"rifle\" entry too many: a file holds at most 1 (the first is at "
         "/objects/0)"},
        {"a value given twice", "{\"objects\": [\n  {\"template\": \"rifle\", \"damage\": 25,\n   \"damage\": 2500}\n]}",
         "assets/weapons.json:3: /objects/0/damage: \"damage\" is given twice in one object (first on line 2); give each "
         "key once"},
        {"a recoil past its range", "{\"objects\": [\n  {\"template\": \"rifle\", \"damage\": 25, \"rateOfFire\": 10, "
                                    "\"magazine\": 30, \"carry\": 300, \"recoilRotation\": [1, 1e30]}\n]}",
         "assets/weapons.json:2: /objects/0/recoilRotation/1: expected a number from 0 to 45, got 1e+30"},
    };
    const auto templates = firearmTemplates();
    for (const BadFile& bad : cases) {
        SCOPED_TRACE(bad.what);
        const SceneData::Result r = SceneData::parse(bad.text, kWeapons, *templates);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error.message(), bad.message);
    }
}

// A second entry and a second key are both ways to give a price twice. The rows give 100 first and
// 1 later, and the text must be refused, not settled by picking one of the two.
TEST(GameBadFile, TheTuningFileIsRefusedWithOneMessage) {
    const BadFile cases[] = {
        {"the shop tuned twice",
         "{\"objects\": [\n  {\"template\": \"shop\", \"rifle\": 100},\n  {\"template\": \"shop\", \"rifle\": 1}\n]}",
         "assets/tuning.json:3: /objects/1: one \"shop\" entry too many: a file holds at most 1 (the first is at /objects/0)"},
        {"a price given twice", "{\"objects\": [\n  {\"template\": \"shop\", \"rifle\": 100,\n   \"rifle\": 1}\n]}",
         "assets/tuning.json:3: /objects/0/rifle: \"rifle\" is given twice in one object (first on line 2); give each key "
         "once"},
        {"a number of 1e309", "{\"objects\": [\n  {\"template\": \"zombies\", \"hearing\": 1e309}\n]}",
         "assets/tuning.json:2:42: the number 1e309 is too large"},
    };
    const auto templates = tuningTemplates();
    for (const BadFile& bad : cases) {
        SCOPED_TRACE(bad.what);
        const SceneData::Result r = SceneData::parse(bad.text, "assets/tuning.json", *templates);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error.message(), bad.message);
    }
}

// The edges of the ranges belong to them: the largest town the ranges allow is read.
TEST(GameBadFile, TheLargestTownTheRangesAllowIsRead) {
    // Comes to the limit exactly: ground, house, fence and mist are 4 entries, the crates 2043 and
    // the player from town() 1, in all 2048, so one more crate would be refused. The single ground
    // takes 102400 of the 250000 square metres of navigation mesh, which leaves room for the
    // obstacles.
    const std::string text =
        town("  {\"template\": \"ground\", \"size\": [320, 320]},\n"
             "  {\"template\": \"house\", \"position\": [-160, 0, 160], \"size\": [64, 64, 64]},\n"
             "  {\"template\": \"fence\", \"from\": [-160, 0, -160], \"to\": [160, 0, -160], \"height\": 10},\n"
             "  {\"template\": \"mist\", \"size\": [320, 320], \"layers\": 16},\n" +
             repeated("  {\"template\": \"crate\", \"position\": [5, 0, 5]}", 2043, ",\n"));
    const SceneData::Result r = SceneData::parse(text, kTown, *townTemplates(fitPlaceholderZone));
    // ASSERT, since r.data is read next; the printed message tells which limit was hit.
    ASSERT_TRUE(r.ok()) << r.error.message();
    EXPECT_EQ(r.data->entryCount(), 2048u) << "as many entries as a file holds";
}

} // namespace
