/*
 * Checks the layering of a source tree from its text alone. loadSourceTree reads the files into a
 * map from path, relative to src/, to content; checkIncludes holds the #include lines against the
 * tables of areas and third-party headers, and checkTargets compares what CMake targets declare
 * with what their files include. The two checks share no state and can run in either order. Both
 * return Fault records, which describe() turns into one line of text.
 */
#include "LayeringRules.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace holdout::layering {

namespace {

// The path is kept without its brackets or quotes, so <a/b.h> and "a/b.h" are judged alike.
struct Include {
    int line;
    std::string path;
};

// substr stops at the end of s, so a text shorter than the prefix simply compares unequal.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool isSourceFile(std::string_view path) {
    for (std::string_view ext : {".h", ".hpp", ".cpp", ".cc", ".inl"})
        if (path.size() > ext.size() && path.substr(path.size() - ext.size()) == ext) return true;
    return false;
}

bool isCMakeLists(std::string_view path) {
    // 15 is the length of "/CMakeLists.txt"; matching the slash too keeps out names such as
    // MyCMakeLists.txt.
    return path == "CMakeLists.txt" || (path.size() > 15 && path.substr(path.size() - 15) == "/CMakeLists.txt");
}

// A file at the top gives an empty folder, which joinPath turns back into a bare name without a
// leading slash.
std::string dirOf(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

std::string joinPath(const std::string& dir, std::string_view name) {
    return dir.empty() ? std::string(name) : dir + "/" + std::string(name);
}

// The #include lines of one file, with block comments skipped so a commented-out include does not count.
std::vector<Include> includesOf(std::string_view text) {
    std::vector<Include> out;
    // Kept across lines, since a block comment may span several.
    bool inComment = false;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        // Without a final newline find returns npos, which min turns into the end of the text; pos
        // then passes the end and the loop stops.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        std::string line;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (inComment) {
                if (raw.compare(i, 2, "*/") == 0) inComment = false, ++i;
            } else if (raw.compare(i, 2, "/*") == 0) {
                inComment = true, ++i;
            } else if (raw.compare(i, 2, "//") == 0) {
                break;
            } else {
                line += raw[i];
            }
        }
        std::size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] != '#') continue;
        // Blanks may stand on either side of the '#', so "#  include" counts as well.
        i = line.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || line.compare(i, 7, "include") != 0) continue;
        i = line.find_first_not_of(" \t", i + 7);
        // An include named through a macro has neither bracket nor quote and is passed over.
        if (i == std::string::npos || (line[i] != '<' && line[i] != '"')) continue;
        const char close = line[i] == '<' ? '>' : '"';
        const std::size_t stop = line.find(close, i + 1);
        if (stop == std::string::npos) continue;
        out.push_back({lineNo, line.substr(i + 1, stop - i - 1)});
    }
    return out;
}

// The area a path (relative to src/) belongs to, by folder: "platform/ui/Text.h" -> "ui".
std::string areaFolderOf(std::string_view path) {
    const bool platform = startsWith(path, "platform/");
    if (platform) path.remove_prefix(9);
    const auto slash = path.find('/');
    // A file lying directly in src/ or platform/ has no area folder and gives an empty name.
    if (slash == std::string_view::npos) return {};
    return std::string(path.substr(0, slash));
}

// The index is also the area's rank, which checkOneInclude compares. Name and platform flag must
// both match, so "ui" and "platform/ui" are different areas.
std::optional<std::size_t> areaIndex(std::string_view path) {
    const bool platform = startsWith(path, "platform/");
    const std::string folder = areaFolderOf(path);
    for (std::size_t i = 0; i < kAreas.size(); ++i)
        if (kAreas[i].name == folder && kAreas[i].platform == platform) return i;
    return std::nullopt;
}

bool isGameFolder(std::string_view name) {
    return std::find(kGameFolders.begin(), kGameFolders.end(), name) != kGameFolders.end();
}

// A project include names a folder of src/: one of the areas, or any folder the tree has.
bool isProjectInclude(const SourceTree& tree, std::string_view include) {
    if (areaIndex(include)) return true;
    // A folder below platform/ counts even when the table lacks it; a file directly in platform/
    // does not.
    if (startsWith(include, "platform/")) return include.find('/', 9) != std::string_view::npos;
    const auto slash = include.find('/');
    if (slash == std::string_view::npos) return false;
    // The slash stays on so that "foo/" cannot match "foobar/x.h". lower_bound finds the first
    // path not before "foo/", so if the tree has such a folder, that path starts with it.
    const std::string folder(include.substr(0, slash + 1));
    const auto it = tree.lower_bound(folder);
    return it != tree.end() && startsWith(it->first, folder);
}

// The first matching pattern wins, so a narrow pattern has to stand before a wider one in the
// table.
const ThirdParty* thirdPartyRule(std::string_view include) {
    for (const ThirdParty& rule : kThirdParty)
        if (globMatch(rule.pattern, include)) return &rule;
    return nullptr;
}

// "platform/ui/Text.h" gives "platform/ui". Loose files give "platform/" or an empty label, the
// two values checkIncludes leaves out of its folder check.
std::string areaLabel(std::string_view path) {
    return (startsWith(path, "platform/") ? "platform/" : "") + areaFolderOf(path);
}

// A third-party match settles the include and ends the check. For a project include, the internal
// rule and the area rules are separate, so one line can yield two faults, but at most one of the
// three area faults.
void checkOneInclude(const SourceTree& tree, const std::string& file, const Include& inc, std::vector<Fault>& out) {
    if (const ThirdParty* rule = thirdPartyRule(inc.path)) {
        // An empty home means the header is known but no folder may use it yet, so it is a fault
        // wherever it appears.
        const std::string home(rule->home);
        if (home.empty())
            out.push_back({Rule::ThirdPartyOutsideHome, file, inc.line,
                           "<" + inc.path + "> has no service folder wrapping it; add one to the table first"});
        else if (!startsWith(file, home + "/"))
            out.push_back({Rule::ThirdPartyOutsideHome, file, inc.line,
                           "<" + inc.path + "> belongs inside src/" + home + "/ only"});
        return;
    }
    if (!isProjectInclude(tree, inc.path)) return;

    const auto internal = inc.path.find("/internal/");
    if (internal != std::string::npos) {
        // Keeps the slash: "platform/ui/internal/X.h" belongs to "platform/ui/", and files
        // anywhere below that folder may include it.
        const std::string owner = inc.path.substr(0, internal + 1);
        if (!startsWith(file, owner))
            out.push_back({Rule::InternalFromOutside, file, inc.line,
                           "\"" + inc.path + "\" is internal to src/" + owner + "; use its public headers"});
    }

    const auto from = areaIndex(file);
    const auto to = areaIndex(inc.path);
    if (!from || !to) return; // unknown folders are reported once, by folder
    const Area& a = kAreas[*from];
    const Area& b = kAreas[*to];
    // The more telling rules are tried first, because such an include may also run against the
    // order of areas.
    if (a.platform && !b.platform) {
        out.push_back({Rule::PlatformIncludesGame, file, inc.line,
                       "platform code includes the game's \"" + inc.path + "\""});
    } else if (isGameFolder(a.name) && b.name == "content") {
        out.push_back({Rule::GameIncludesContent, file, inc.line,
                       std::string(a.name) + "/ includes \"" + inc.path + "\"; content builds on the game, not under it"});
    } else if (*to > *from) {
        // An area may use itself and those before it: index 3 including index 5 is a fault, 5
        // including 3 is not.
        out.push_back({Rule::LaterArea, file, inc.line,
                       areaLabel(file) + " includes \"" + inc.path + "\", but " + areaLabel(inc.path) +
                           " comes after it in the order of areas"});
    }
}

// ---- CMake side ----

struct Token {
    std::string text;
    // The line where the argument starts, so a dependency fault points at the name inside a long
    // call.
    int line;
};

// The command is stored in lower case; the arguments keep their case.
struct Call {
    std::string command;
    std::vector<Token> args;
};

// The commands of one CMakeLists.txt, with comments dropped. Enough CMake for our own files.
std::vector<Call> parseCMake(std::string_view text) {
    std::vector<Call> calls;
    int line = 1;
    std::size_t i = 0;
    // Stops on the newline, not past it, so that the loops below still count the line.
    auto skipComment = [&] {
        while (i < text.size() && text[i] != '\n') ++i;
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') { ++line; ++i; continue; }
        if (c == '#') { skipComment(); continue; }
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) { ++i; continue; }
        Call call;
        while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_'))
            call.command += text[i++];
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        // A word with no parenthesis after it is no command; scanning goes on from here.
        if (i >= text.size() || text[i] != '(') continue;
        ++i;
        // Inner parentheses stay in the words, and only the matching one ends the call: if(NOT
        // (A)) gives the arguments "NOT" and "(A)".
        int depth = 1;
        std::string word;
        int wordLine = line;
        auto flush = [&] {
            if (!word.empty()) call.args.push_back({word, wordLine});
            word.clear();
        };
        while (i < text.size() && depth > 0) {
            const char d = text[i];
            if (d == '#') { flush(); skipComment(); continue; }
            if (d == '(') ++depth;
            if (d == ')' && --depth == 0) { ++i; break; }
            if (std::isspace(static_cast<unsigned char>(d))) {
                flush();
                if (d == '\n') ++line;
            } else {
                if (word.empty()) wordLine = line;
                word += d;
            }
            ++i;
        }
        // Takes the last word when it touches the closing parenthesis; after a blank the word is
        // already empty and nothing is added.
        flush();
        // CMake ignores case in command names, while readTargets compares them with lower-case
        // text.
        std::transform(call.command.begin(), call.command.end(), call.command.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        calls.push_back(std::move(call));
    }
    return calls;
}

struct Dep {
    std::string name;
    int line;
    // Whether targets that use this one get the dependency too; reachable() follows only these
    // beyond the first step.
    bool isPublic;
};

// An empty cmakeFile marks a name seen in target_link_libraries but not defined by a command read
// here.
struct Target {
    std::string name;
    std::string cmakeFile; // relative to src/
    std::set<std::string> sources;
    std::vector<Dep> deps;
};

struct Targets {
    std::map<std::string, Target> byName;
    std::map<std::string, std::string> fileOwner;        // listed source -> target
    std::map<std::string, std::string> firstTargetOfDir; // folder -> first target its CMakeLists.txt defines
};

// Files come in path order, so a target may be linked or named before its definition is read.
// Everything is collected first, and unknown names are dropped at the end.
Targets readTargets(const SourceTree& tree) {
    Targets t;
    for (const auto& [path, text] : tree) {
        if (!isCMakeLists(path)) continue;
        const std::string dir = dirOf(path);
        for (const Call& call : parseCMake(text)) {
            if (call.args.empty()) continue;
            const std::string& name = call.args[0].text;
            if (call.command == "holdout_library" || call.command == "add_executable") {
                Target& target = t.byName[name];
                target.name = name;
                target.cmakeFile = path;
                // emplace does not overwrite, so the first target of the folder stays.
                t.firstTargetOfDir.emplace(dir, name);
                // add_executable lists sources straight after the name, while holdout_library
                // arguments count only after SOURCES or DEPS. In folder "game", add_executable(app
                // main.cpp) gives app the source "game/main.cpp".
                std::string section = call.command == "add_executable" ? "SOURCES" : "";
                for (std::size_t k = 1; k < call.args.size(); ++k) {
                    const Token& arg = call.args[k];
                    if (arg.text == "SOURCES" || arg.text == "DEPS") { section = arg.text; continue; }
                    if (section == "SOURCES") {
                        const std::string file = joinPath(dir, arg.text);
                        target.sources.insert(file);
                        // A file listed by two targets belongs to the one read last.
                        t.fileOwner[file] = name;
                    } else if (section == "DEPS") {
                        target.deps.push_back({arg.text, arg.line, true});
                    }
                }
            } else if (call.command == "target_link_libraries") {
                // Names given without a keyword are passed on to dependents, as in CMake's plain
                // form of the command.
                bool isPublic = true;
                for (std::size_t k = 1; k < call.args.size(); ++k) {
                    const std::string& word = call.args[k].text;
                    if (word == "PUBLIC" || word == "INTERFACE") { isPublic = true; continue; }
                    if (word == "PRIVATE") { isPublic = false; continue; }
                    // May create an entry that has no cmakeFile yet; if no definition follows, the
                    // pruning below removes it.
                    t.byName[name].deps.push_back({word, call.args[k].line, isPublic});
                }
            }
        }
    }
    // Keep only the targets defined here: system and interface libraries are CMake's business.
    for (auto& [name, target] : t.byName)
        std::erase_if(target.deps, [&](const Dep& d) {
            const auto it = t.byName.find(d.name);
            return it == t.byName.end() || it->second.cmakeFile.empty();
        });
    std::erase_if(t.byName, [](const auto& entry) { return entry.second.cmakeFile.empty(); });
    return t;
}

// The target a file belongs to: the one listing it, the one listing its .cpp, or its folder's first.
std::string ownerOf(const Targets& t, const std::string& file) {
    if (const auto it = t.fileOwner.find(file); it != t.fileOwner.end()) return it->second;
    const auto dot = file.rfind('.');
    if (dot != std::string::npos) {
        // A header goes with the source of the same stem: "ui/Text.h" belongs to the target that
        // lists "ui/Text.cpp".
        for (std::string_view ext : {".cpp", ".cc"})
            if (const auto it = t.fileOwner.find(file.substr(0, dot) + std::string(ext)); it != t.fileOwner.end())
                return it->second;
    }
    // Climbs from folder to folder until one defines a target. The empty path, src/ itself, is
    // tried last; the return after it ends the loop, since dirOf("") stays empty.
    for (std::string dir = dirOf(file);; dir = dirOf(dir)) {
        if (const auto it = t.firstTargetOfDir.find(dir); it != t.firstTargetOfDir.end()) return it->second;
        if (dir.empty()) return {};
    }
}

// What a target may use: its own deps, and what they pass on publicly, all the way down.
std::set<std::string> reachable(const Targets& t, const Target& from) {
    std::set<std::string> seen;
    std::vector<std::string> todo;
    // Private dependencies count here because the target itself may use them. If A links B
    // privately, and B links C publicly and D privately, A reaches B and C but not D.
    for (const Dep& d : from.deps) todo.push_back(d.name);
    while (!todo.empty()) {
        const std::string name = todo.back();
        todo.pop_back();
        // Skipping names already seen also ends the walk when targets depend on each other in a
        // circle.
        if (!seen.insert(name).second) continue;
        if (const auto it = t.byName.find(name); it != t.byName.end())
            for (const Dep& d : it->second.deps)
                if (d.isPublic) todo.push_back(d.name);
    }
    return seen;
}

} // namespace

// The pattern must cover the whole text. A '*' stands for any run of characters, slashes and the
// empty run included, and each length is tried in turn: "SDL*.h" matches "SDL.h" with an empty
// run.
bool globMatch(std::string_view pattern, std::string_view text) {
    if (pattern.empty()) return text.empty();
    if (pattern[0] == '*') {
        for (std::size_t skip = 0; skip <= text.size(); ++skip)
            if (globMatch(pattern.substr(1), text.substr(skip))) return true;
        return false;
    }
    return !text.empty() && pattern[0] == text[0] && globMatch(pattern.substr(1), text.substr(1));
}

std::vector<Fault> checkIncludes(const SourceTree& tree) {
    std::vector<Fault> out;
    std::set<std::string> reportedFolders;
    for (const auto& [file, text] : tree) {
        if (!isSourceFile(file)) continue;
        const std::string folder = areaLabel(file);
        if (!areaIndex(file) && folder != "platform/" && folder != "" && reportedFolders.insert(folder).second)
            out.push_back({Rule::UnknownFolder, file, 0,
                           "src/" + folder + "/ is not in the layering table; give it its place in kAreas"});
        // Files in unknown folders are still checked, as the third-party and internal rules need
        // no area.
        for (const Include& inc : includesOf(text)) checkOneInclude(tree, file, inc, out);
    }
    return out;
}

// Works in two passes: the first reports includes whose target is not reachable and notes what
// each owner uses, the second reports declared dependencies missing from those notes. The second
// pass must wait until the files have been read.
std::vector<Fault> checkTargets(const SourceTree& tree) {
    const Targets t = readTargets(tree);
    std::map<std::string, std::set<std::string>> used;
    std::vector<Fault> out;
    for (const auto& [file, text] : tree) {
        if (!isSourceFile(file)) continue;
        const std::string owner = ownerOf(t, file);
        if (owner.empty()) continue;
        // at() finds the owner: ownerOf returns only names recorded together with their cmakeFile,
        // which the pruning keeps.
        const Target& target = t.byName.at(owner);
        const std::set<std::string> allowed = reachable(t, target);
        for (const Include& inc : includesOf(text)) {
            // An include matches only when written as its path relative to src/.
            if (!tree.contains(inc.path)) continue; // not ours, or the compiler will say it is missing
            const std::string needed = ownerOf(t, inc.path);
            if (needed.empty() || needed == owner) continue;
            // Noted even if the target is reached through another one. A dependency named merely
            // to pass on someone else's headers therefore still counts as unused.
            used[owner].insert(needed);
            if (!allowed.contains(needed))
                out.push_back({Rule::MissingDep, file, inc.line,
                               owner + " uses " + needed + " (\"" + inc.path + "\") but src/" + target.cmakeFile +
                                   " does not name it"});
        }
    }
    // Looking up used[name] gives an empty set for a target whose files use no other, so each
    // dependency it names is reported.
    for (const auto& [name, target] : t.byName)
        for (const Dep& d : target.deps)
            if (!used[name].contains(d.name))
                out.push_back({Rule::UnusedDep, target.cmakeFile, d.line,
                               name + " names " + d.name + " but nothing in it includes a header of " + d.name});
    return out;
}

SourceTree loadSourceTree(const std::filesystem::path& src) {
    SourceTree tree;
    // A missing folder gives an empty tree, which passes both checks without a fault; a caller has
    // to test for that itself.
    if (!std::filesystem::is_directory(src)) return tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        // generic_string writes forward slashes on every system, which the prefix tests and map
        // lookups rely on.
        const std::string rel = entry.path().lexically_relative(src).generic_string();
        if (!isSourceFile(rel) && !isCMakeLists(rel)) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        tree.emplace(rel, text.str());
    }
    return tree;
}

std::string_view ruleName(Rule rule) {
    switch (rule) {
    case Rule::ThirdPartyOutsideHome: return "third-party header outside its service";
    case Rule::GameIncludesContent: return "game folder includes content";
    case Rule::InternalFromOutside: return "internal header used from outside";
    case Rule::PlatformIncludesGame: return "platform includes the game";
    case Rule::LaterArea: return "include against the order of areas";
    case Rule::UnknownFolder: return "folder missing from the layering table";
    case Rule::MissingDep: return "target not named in CMakeLists.txt";
    case Rule::UnusedDep: return "target named but not used";
    }
    // Reached only by a value outside the cases; having no default lets compilers warn when a new
    // rule lacks its name.
    return "?";
}

std::string describe(const Fault& fault) {
    return "src/" + fault.file + ":" + std::to_string(fault.line) + ": " + std::string(ruleName(fault.rule)) +
           ": " + fault.what;
}

} // namespace holdout::layering
