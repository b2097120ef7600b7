#pragma once
// The shape of the source tree, as rules a test can check. The tables below are the rules: a new
// folder gets its line here the day it is made, or the check reports it as unknown.
//
// The checker works on a SourceTree (paths relative to src/ and their text), so the same code runs
// on the real tree and on small trees built in a test. It never fails on a folder that is missing.
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace holdout::layering {

struct Area {
    std::string_view name;
    bool platform; // lives in src/platform/<name>, else src/<name>
};

// Areas in dependency order: a file may include its own area and the ones before it.
inline constexpr std::array kAreas = {
    Area{"core", true},       Area{"physics", true},  Area{"navigation", true}, Area{"animation", true},
    Area{"audio", true},      Area{"input", true},    Area{"render", true},     Area{"ui", true},
    Area{"scenedata", true},  Area{"services", true}, Area{"settings", false},  Area{"state", false},
    Area{"combat", false},    Area{"town", false},    Area{"enemies", false},   Area{"weapons", false},
    Area{"controls", false},  Area{"menus", false},   Area{"content", false},   Area{"app", false},
};

// The game's own folders: they build on the platform and never reach into content/.
inline constexpr std::array<std::string_view, 8> kGameFolders = {"settings", "state",   "combat",   "town",
                                                                 "enemies",  "weapons", "controls", "menus"};

struct ThirdParty {
    std::string_view pattern; // include path; '*' matches any run of characters
    std::string_view home;    // the one folder (relative to src/) that may include it; empty: none may
};

// Third-party headers and the service folder that wraps each. The first matching line wins.
inline constexpr std::array kThirdParty = {
    ThirdParty{"btBulletDynamicsCommon.h", "platform/physics"},
    ThirdParty{"btBulletCollisionCommon.h", "platform/physics"},
    ThirdParty{"BulletCollision/*", "platform/physics"},
    ThirdParty{"BulletDynamics/*", "platform/physics"},
    ThirdParty{"LinearMath/*", "platform/physics"},
    ThirdParty{"Recast*.h", "platform/navigation"},
    ThirdParty{"Detour*.h", "platform/navigation"},
    ThirdParty{"recastnavigation/*", "platform/navigation"},
    ThirdParty{"SDL*.h", "platform/input"},
    ThirdParty{"SDL2/*", "platform/input"},
    ThirdParty{"AL/*", "platform/audio"},
    ThirdParty{"GLES*/*", "platform/render"},
    ThirdParty{"EGL/*", "platform/render"},
    ThirdParty{"GL/*", "platform/render"},
    ThirdParty{"KHR/*", "platform/render"},
    ThirdParty{"stb_image_write.h", "platform/render"},
    ThirdParty{"stb/stb_image_write.h", "platform/render"},
    ThirdParty{"stb_image.h", "platform/input"}, // the window's icon
    ThirdParty{"stb/stb_image.h", "platform/input"},
    ThirdParty{"stb_truetype.h", "platform/ui"},
    ThirdParty{"stb/stb_truetype.h", "platform/ui"},
    ThirdParty{"stb_*.h", ""}, // any other stb header has no folder wrapping it yet
    ThirdParty{"stb/*", ""},
    ThirdParty{"nlohmann/*", "platform/scenedata"},
};

enum class Rule {
    ThirdPartyOutsideHome, // a wrapped library's header outside its service folder
    GameIncludesContent,   // a game folder reaches into content/
    InternalFromOutside,   // a service's internal/ header used from outside that service
    PlatformIncludesGame,  // a platform file includes a game folder
    LaterArea,             // an area includes one that comes after it
    UnknownFolder,         // a folder that is not in kAreas
    MissingDep,            // a target uses another target that its CMakeLists.txt does not name
    UnusedDep,             // a CMakeLists.txt names a target that is never used
};

struct Fault {
    Rule rule;
    std::string file; // relative to src/
    int line = 0;
    std::string what;
};

using SourceTree = std::map<std::string, std::string>; // path relative to src/ -> file text

// The includes' rules: third-party homes, game folders and content, internals, area order.
std::vector<Fault> checkIncludes(const SourceTree& tree);

// The targets' rules: each holdout_library names the targets it uses, and only those.
std::vector<Fault> checkTargets(const SourceTree& tree);

// Reads every source file and CMakeLists.txt under src (paths come back relative to it).
SourceTree loadSourceTree(const std::filesystem::path& src);

// Whether the glob pattern ('*' matches any run of characters) matches the whole of text.
bool globMatch(std::string_view pattern, std::string_view text);

// One line a reader can act on: "file:line: rule: what".
std::string describe(const Fault& fault);
std::string_view ruleName(Rule rule);

} // namespace holdout::layering
