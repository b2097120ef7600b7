/*
 * Turns the text of a scene data file into a flat list of checked entries and stops at the first
 * fault. readSceneData screens the raw text, parses it and hands the tree to a Reader, which
 * gathers the names, walks the entries depth first and then holds the number of entries per
 * template against its limits. An entry is appended before its children are read, so a parent's
 * index is lower than its children's, and a reference resolves only to an entry already appended.
 * A fault travels as a thrown Fault carrying a JSON pointer, from which readSceneData finds the
 * line in the text.
 */
#include "platform/scenedata/internal/SceneDataReader.h"

#include "platform/scenedata/DataFileLimits.h"
#include "platform/scenedata/internal/JsonGuard.h"
#include "platform/scenedata/internal/JsonPlaces.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <map>
#include <set>

namespace holdout::scenedata {
namespace {

// Ordered, so that members are checked, and faults found, in the order the file gives them.
using Json = nlohmann::ordered_json;

// The first fault found; it ends the reading.
struct Fault {
    // JSON pointer to the value at fault, such as "/objects/3/scale"; "/" alone stands for the
    // whole file.
    std::string path;
    std::string what;
};

// Does not return, so the code after a failed check can take the checked condition for granted,
// and a function with a result may end in this call.
[[noreturn]] void fail(std::string path, std::string what) { throw Fault{std::move(path), std::move(what)}; }

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// What a value is, as a message says it: "got a list".
std::string kindOf(const Json& v) {
    switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return v.get<bool>() ? "true" : "false";
    case Json::value_t::string: {
        const auto& s = v.get_ref<const std::string&>();
        return "the text " + inQuotes(s.size() > 40 ? s.substr(0, 40) + "..." : s);
    }
    case Json::value_t::array: return "a list of " + std::to_string(v.size());
    case Json::value_t::object: return "an object";
    // The parser stores numbers as signed, unsigned or floating; all three end up here.
    default: return "a number";
    }
}

// Fewest letters to insert, drop or replace to turn one text into the other, ignoring case. One
// row of the usual table is enough: after pass i, row[j] is the distance between the first i
// letters of `a` and the first j of `b`. "hose" against "house" gives 1, for the missing u.
size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // The previous row's value at j - 1, kept aside because row[j - 1] has been overwritten by
        // the time it is needed.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t up = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            // In order: drop a letter of `a`, insert one of `b`, or replace one, which is free
            // when the letters match.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// " (did you mean "house"?)" for a near miss, else nothing.
std::string suggestion(std::string_view wrong, const std::vector<std::string>& known) {
    const std::string* best = nullptr;
    size_t bestDistance = 3; // further than two edits is not a slip of the finger
    constexpr size_t kLongest = 64; // past this no one slipped; and the distance costs length squared
    if (wrong.size() > kLongest) return "";
    for (const std::string& k : known) {
        // One edit changes the length by at most one, so names whose lengths differ by
        // bestDistance or more cannot win and need no table: at the start, 8 letters against 5 are
        // skipped. The filter tightens as better matches turn up.
        if (k.size() > kLongest || k.size() + bestDistance <= wrong.size() || wrong.size() + bestDistance <= k.size())
            continue;
        const size_t d = editDistance(wrong, k);
        // The second test refuses a match in which the whole name would be replaced: "xy" is two
        // edits from a known "ab", which has only two letters. On a tie the earlier name stays.
        if (d < bestDistance && d < k.size()) {
            best = &k;
            bestDistance = d;
        }
    }
    return best ? " (did you mean " + inQuotes(*best) + "?)" : "";
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa".
std::optional<Color> parseColor(std::string_view text) {
    // The length is tested first, so text[0] is not read from an empty text.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    int bytes[4] = {0, 0, 0, 255};
    // Each step takes the two digits after position i, so i / 2 is the channel. "#c8b89a" gives
    // 200, 184 and 154 (c8 is 12 * 16 + 8), and the opacity keeps its preset 255; nine characters
    // run a fourth step that overwrites it.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = hexDigit(text[i + 1]);
        const int low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i / 2] = high * 16 + low;
    }
    return Color::rgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

float readNumber(const Json& v, const std::string& at) {
    if (!v.is_number()) fail(at, "expected a number, got " + kindOf(v));
    const double d = v.get<double>();
    // Tested as a double, before the cast: converting a value beyond the float range is undefined.
    if (!std::isfinite(d) || std::abs(d) > static_cast<double>(FLT_MAX)) fail(at, "the number " + v.dump() + " is too large");
    return static_cast<float>(d);
}

// A text no longer than any text the game shows or looks up.
const std::string& readText(const Json& v, const std::string& at, const char* what) {
    // `what` completes the message. The result refers into `v`, so it is valid only while the JSON
    // tree lives.
    if (!v.is_string()) fail(at, std::string("expected ") + what + ", got " + kindOf(v));
    const std::string& text = v.get_ref<const std::string&>();
    if (text.size() > datafile::kMaxTextLength)
        fail(at, "expected at most " + std::to_string(datafile::kMaxTextLength) + " characters, got " +
                     std::to_string(text.size()));
    return text;
}

template <int N>
glm::vec<N, float> readVector(const Json& v, ValueType type, const std::string& at) {
    if (!v.is_array()) fail(at, "expected " + describe(type) + ", got " + kindOf(v));
    // The length must be settled before the loop indexes the list. A bad component is then
    // reported under its own index, as in "/objects/0/position/2".
    if (v.size() != N)
        fail(at, "expected a list of " + std::to_string(N) + " numbers, got a list of " + std::to_string(v.size()));
    glm::vec<N, float> out(0.f);
    for (int i = 0; i < N; ++i) out[i] = readNumber(v[static_cast<size_t>(i)], at + "/" + std::to_string(i));
    return out;
}

Value readValue(const Json& v, ValueType type, const std::string& at) {
    switch (type) {
    case ValueType::Number: return readNumber(v, at);
    case ValueType::Bool:
        if (!v.is_boolean()) fail(at, "expected true or false, got " + kindOf(v));
        return v.get<bool>();
    case ValueType::Text: return readText(v, at, "a text in quotes");
    case ValueType::Vec2: return readVector<2>(v, type, at);
    case ValueType::Vec3: return readVector<3>(v, type, at);
    case ValueType::Color:
        if (v.is_string())
            if (const auto c = parseColor(v.get_ref<const std::string&>())) return *c;
        // Reached by values that are not text and by text parseColor refuses. As fail does not
        // return, control does not run on into the next case.
        fail(at, "expected a colour such as \"#c8b89a\" (or \"#c8b89aff\" with its opacity), got " + kindOf(v));
    case ValueType::Object: break; // references are resolved by the reader, which knows the names
    }
    fail(at, "expected " + describe(type));
}

// "12", "0.5": a limit as a designer wrote it.
std::string plainNumber(float v) {
    // std::to_string writes six decimals, so there is a point at which the stripping of zeros
    // stops: "0.500000" becomes "0.5", "12.000000" becomes "12." and then "12", and 100 keeps its
    // own zeros.
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// What a number must be, as a message says it: "a whole number from 1 to 12".
std::string wanted(const Parameter& p) {
    return std::string(p.whole ? "a whole number" : "a number") + " from " + plainNumber(p.least) + " to " +
           plainNumber(p.most);
}

// Both limits are allowed values. With `whole` set, 3.5 is outside because its floor is 3.
bool outside(const Parameter& p, float v) { return v < p.least || v > p.most || (p.whole && v != std::floor(v)); }

// A number outside what the parameter allows is as wrong as a mistyped one; in a list, each number.
void checkLimits(const Parameter& p, const Value& value, const Json& given, const std::string& at) {
    // `value` must hold the alternative that p.type names, or std::get throws. `given` is the JSON
    // it was read from, used so that the message quotes the number from the file and not its
    // rounded float.
    switch (p.type) {
    case ValueType::Number:
        if (outside(p, std::get<float>(value))) fail(at, "expected " + wanted(p) + ", got " + given.dump());
        return;
    case ValueType::Vec2:
    case ValueType::Vec3: {
        const int n = p.type == ValueType::Vec2 ? 2 : 3;
        for (int i = 0; i < n; ++i) {
            const float v = p.type == ValueType::Vec2 ? std::get<vec2>(value)[i] : std::get<vec3>(value)[i];
            if (outside(p, v))
                fail(at + "/" + std::to_string(i),
                     "expected " + wanted(p) + ", got " + given[static_cast<size_t>(i)].dump());
        }
        return;
    }
    default: return;
    }
}

// "(12, 0, -3.5)": a place as a designer reads it, to the centimetre.
std::string plainPlace(const vec3& p) {
    // Adding zero turns a negative zero into a plain one: -0.001 rounds to -0, which would
    // otherwise be printed as "-0".
    const auto cm = [](float v) { return plainNumber(std::round(v * 100.f) / 100.f + 0.f); };
    return "(" + cm(p.x) + ", " + cm(p.y) + ", " + cm(p.z) + ")";
}

// Angles are degrees; a turn or two either way covers every way a designer writes one.
constexpr float kMostAngle = 720.f;

// Holds the state of reading one file. entries_, placements_ and paths_ grow together and share
// one index, which is also what Entry::parent and the references store. An instance serves a
// single read, which moves the entries out and leaves the names, paths and running cost behind.
class Reader {
public:
    explicit Reader(const TemplateLibrary& templates) : templates_(templates), extent_(templates.worldExtent()) {}

    std::vector<Entry> read(const Json& root) {
        if (!root.is_object())
            fail("/", "the file must hold an object such as {\"objects\": [...]}, not " + kindOf(root));
        // Unknown keys are refused before the missing list is noticed, so a file with "object" is
        // told "did you mean "objects"?" and not merely that the list is missing.
        for (const auto& [key, value] : root.items())
            if (key != "objects")
                fail("/" + pointerStep(key), "unknown key " + inQuotes(key) + " at the top; the file holds \"objects\"" +
                                                 suggestion(key, {"objects"}));
        const auto objects = root.find("objects");
        if (objects == root.end()) fail("/", "missing \"objects\", the list of the scene's entries");
        // Names come first because readList needs them to word a failed reference; counts come
        // last because they need the complete list, and before entries_ is moved away.
        collectNames(*objects);
        readList(*objects, "/objects", -1);
        checkCounts();
        return std::move(entries_);
    }

private:
    // Where an entry's object stands in the world, and how much its parents' scales and its own
    // grow it at most and at least.
    struct Placement {
        mat4 world{1.f};
        // Products of the largest and smallest axis scale at each level, which bound the true
        // stretch without working it out. A parent scaled (1, 2, 1) with a child scaled (3, 1, 1)
        // gives most 6 and least 1, though no axis is stretched sixfold when neither is turned.
        float most = 1.f;
        float least = 1.f;
        int depth = 0; // 1 for an entry at the top
    };

    // Every name given anywhere in the file, so that a reference to one further down is told
    // apart from a reference to nothing. The nesting is bounded by the text's check.
    void collectNames(const Json& list) {
        // Wrong shapes are passed over here without a word; readList and readEntry report them
        // with their path when they get there.
        if (!list.is_array()) return;
        for (const Json& e : list) {
            if (!e.is_object()) continue;
            if (const auto n = e.find("name"); n != e.end() && n->is_string()) allNames_.insert(n->get<std::string>());
            if (const auto c = e.find("children"); c != e.end()) collectNames(*c);
        }
    }

    // `parent` is the index of the entry whose "children" this list is, or -1 for the list at the
    // top.
    void readList(const Json& list, const std::string& path, int parent) {
        if (!list.is_array()) fail(path, "expected a list of entries, got " + kindOf(list));
        for (size_t i = 0; i < list.size(); ++i) readEntry(list[i], path + "/" + std::to_string(i), parent);
    }

    void readEntry(const Json& e, const std::string& path, int parent) {
        if (!e.is_object())
            fail(path, "expected an entry such as {\"template\": \"house\", ...}, got " + kindOf(e));
        // Nested entries count too, as they all go into the same list. Testing before the append
        // keeps the list within the limit.
        if (entries_.size() >= static_cast<size_t>(datafile::kMaxEntries))
            fail(path, "more than " + std::to_string(datafile::kMaxEntries) + " entries; a data file holds at most " +
                           std::to_string(datafile::kMaxEntries));
        // Looked up ahead of the other keys, wherever it stands in the entry, because the template
        // decides which keys are allowed and what type each has.
        const auto kindKey = e.find("template");
        if (kindKey == e.end()) fail(path, "missing \"template\", the name of what this entry makes");
        if (!kindKey->is_string()) fail(path + "/template", "expected a template name in quotes, got " + kindOf(*kindKey));
        const std::string& kindName = kindKey->get_ref<const std::string&>();
        auto kind = templates_.find(kindName);
        if (!kind)
            fail(path + "/template", "unknown template " + inQuotes(kindName.size() > 40 ? kindName.substr(0, 40) + "..." : kindName) +
                                         suggestion(kindName, templates_.names()));

        Entry entry;
        entry.kind = kind;
        entry.parent = parent;
        // Taken before the loop so that an entry naming itself is caught even when "parent" is
        // written above "name". A name that is not text leaves this empty and is refused by
        // readCommon.
        std::string self;
        if (const auto n = e.find("name"); n != e.end() && n->is_string()) self = n->get<std::string>();
        const Json* children = nullptr;
        std::optional<float> yaw;
        for (const auto& [key, value] : e.items()) {
            const std::string at = path + "/" + pointerStep(key);
            if (key == "template") continue;
            // Common keys are tried first, so a template's own parameter of the same name would
            // not be reached.
            if (isCommon(key)) {
                if (!kind->makeObject)
                    fail(at, inQuotes(kindName) + " sets the whole scene and makes no object, so it takes no " +
                                 inQuotes(key));
                if (key == "children") {
                    // Only remembered here: the children need this entry's index and placement,
                    // which exist once it has been appended.
                    children = &value;
                    continue;
                }
                readCommon(entry, yaw, key, value, at, parent, self);
                continue;
            }
            const Parameter* p = kind->parameter(key);
            if (!p) fail(at, "unknown key " + inQuotes(key) + " for " + inQuotes(kindName) + suggestion(key, keysOf(*kind)));
            if (p->type == ValueType::Object) {
                // reference() must run first: it makes sure the value is text, which the next line
                // takes for granted. The entry keeps both the index and the name.
                entry.references.emplace_back(key, reference(value, at, self));
                entry.values.set(key, ObjectName{value.get<std::string>()}, true);
            } else {
                Value read = readValue(value, p->type, at);
                checkLimits(*p, read, value, at);
                entry.values.set(key, std::move(read), true);
            }
        }
        // Keys come in any order, so "yaw" is held apart until all are read; otherwise whichever
        // came later would silently win. A yaw of 90 becomes the rotation (0, 90, 0).
        if (yaw && entry.rotation) fail(path + "/yaw", "give \"yaw\" or \"rotation\", not both");
        if (yaw) entry.rotation = vec3(0.f, *yaw, 0.f);
        for (const Parameter& p : kind->parameters) {
            // Fallbacks are stored as the template gives them, without checkLimits. A reference
            // left out gets a fallback value but no item in entry.references.
            if (entry.values.given(p.name)) continue;
            if (p.required) fail(path, inQuotes(kindName) + " needs " + inQuotes(p.name) + ", " + describe(p.type));
            entry.values.set(p.name, p.fallback, false);
        }

        const int index = static_cast<int>(entries_.size());
        // An entry that makes no object still gets a placement, so that the indices keep matching.
        placements_.push_back(kind->makeObject ? place(entry, path) : Placement{});
        // Area grows with the square of the scale: a cost of 100 under a scale of 2 counts as 400.
        // This reads entry.values, so it must come before the entry is moved into the list.
        if (kind->navigationCost) spend(kind->navigationCost(entry.values) * placements_.back().most * placements_.back().most, path);
        paths_.push_back(path);
        entries_.push_back(std::move(entry));
        // Registered before the children are read, so they can refer to this entry by name, and
        // after its own keys, so that the check for a used name does not find the entry itself.
        if (!self.empty()) named_.emplace(self, std::make_pair(index, path));
        if (children) readList(*children, path + "/children", index);
    }

    // Where the entry puts its object, which must be inside the world, at a depth and scale the
    // scene graph takes.
    Placement place(const Entry& entry, const std::string& path) {
        // The parent may come from nesting or from "parent"; either way its index is lower, so its
        // placement is already there.
        const Placement parent = entry.parent >= 0 ? placements_[static_cast<size_t>(entry.parent)] : Placement{};
        Placement p;
        p.depth = parent.depth + 1;
        if (p.depth > datafile::kMaxDepth)
            fail(path, "this entry stands " + std::to_string(p.depth) + " levels deep (its \"children\" and \"parent\" "
                                                                          "together); at most " +
                           std::to_string(datafile::kMaxDepth));
        const vec3 scale = entry.scale.value_or(vec3(1.f));
        p.most = parent.most * std::max({scale.x, scale.y, scale.z});
        p.least = parent.least * std::min({scale.x, scale.y, scale.z});
        // Tested on the product over all levels, since scales that are each allowed can multiply
        // past the limit. An entry without a "scale" is blamed as a whole.
        if (p.most > TemplateLibrary::kScaleLimit || p.least < 1.f / TemplateLibrary::kScaleLimit)
            fail(entry.scale ? path + "/scale" : path,
                 "with its parents' scales this object is drawn from " + plainNumber(p.least) + " to " +
                     plainNumber(p.most) + " times its size; from " + plainNumber(1.f / TemplateLibrary::kScaleLimit) +
                     " to " + plainNumber(TemplateLibrary::kScaleLimit) + " is allowed");
        // Applied from the right: scale, then rotation, then translation, so an entry's own scale
        // does not move it but its parents' scales do. Under an unrotated parent at x = 10 with
        // scale 2, a child at x = 3 stands at 10 + 2 * 3 = 16.
        const mat4 local = glm::translate(mat4(1.f), entry.position.value_or(vec3(0.f))) *
                           glm::mat4_cast(quatFromEuler(entry.rotation.value_or(vec3(0.f)))) * glm::scale(mat4(1.f), scale);
        p.world = parent.world * local;
        // The fourth column of the matrix is the translation. Only this point is held to the
        // bounds, not the size of the object around it.
        const vec3 origin(p.world[3]);
        if (std::abs(origin.x) > extent_ || std::abs(origin.y) > extent_ || std::abs(origin.z) > extent_)
            fail(entry.position ? path + "/position" : path,
                 "this puts the object at " + plainPlace(origin) + " in the world, outside its bounds of " +
                     plainNumber(extent_) + " either way from the centre");
        return p;
    }

    // What the entry's part of the navigation mesh costs, against what the whole file may.
    void spend(float squareMetres, const std::string& path) {
        // Summed as a double, so small areas are not lost against a large total.
        navigationSpent_ += static_cast<double>(squareMetres);
        if (navigationSpent_ > static_cast<double>(templates_.navigationBudget()))
            fail(path, "with this entry the ground and obstacles of the file come to " +
                           std::to_string(static_cast<long long>(std::ceil(navigationSpent_))) +
                           " square metres of navigation mesh, past the " +
                           std::to_string(static_cast<long long>(templates_.navigationBudget())) + " it is built for");
    }

    // Handles one common key other than "children". `parent` is the nesting parent or -1, and
    // `yaw` is filled for readEntry to merge into the rotation.
    void readCommon(Entry& entry, std::optional<float>& yaw, const std::string& key, const Json& value,
                    const std::string& at, int parent, const std::string& self) {
        if (key == "name") {
            if (!value.is_string() || value.get_ref<const std::string&>().empty())
                fail(at, "expected a name in quotes, got " + kindOf(value));
            // Called only for its length check; `self` already holds this same text.
            readText(value, at, "a name in quotes");
            if (const auto used = named_.find(self); used != named_.end())
                fail(at, "the name " + inQuotes(self) + " is already used by the entry at " + used->second.second);
            entry.name = self;
        } else if (key == "parent") {
            // Nesting already sets the parent, so a second one could contradict it.
            if (parent >= 0)
                fail(at, "this entry stands in the \"children\" of its parent; leave out \"parent\"");
            entry.parent = reference(value, at, self);
        } else if (key == "position") {
            // Bounds the position relative to the parent; place() later checks where it ends up in
            // the world.
            entry.position = readRanged(value, at, -extent_, extent_);
        } else if (key == "rotation") {
            entry.rotation = readRanged(value, at, -kMostAngle, kMostAngle);
        } else if (key == "scale") {
            // The lower limit is above zero, so flat and mirrored scales are refused, and place()
            // can multiply the extremes without minding signs.
            entry.scale = readRanged(value, at, 1.f / TemplateLibrary::kScaleLimit, TemplateLibrary::kScaleLimit);
        } else if (key == "yaw") {
            Parameter angle = param::number("yaw", 0.f, -kMostAngle, kMostAngle);
            const float read = readNumber(value, at);
            checkLimits(angle, read, value, at);
            yaw = read;
        } else if (key == "active") {
            if (!value.is_boolean()) fail(at, "expected true or false, got " + kindOf(value));
            entry.active = value.get<bool>();
        } else if (key == "tag") {
            entry.tag = readText(value, at, "a tag in quotes");
        } else if (key == "layer") {
            const float layer = readNumber(value, at);
            // The range is tested first, so the cast to int sees only small values. 3.5 becomes 3
            // and no longer matches.
            if (layer < 0.f || layer > 31.f || layer != static_cast<float>(static_cast<int>(layer)))
                fail(at, "expected a whole number from 0 to 31, got " + value.dump());
            entry.layer = static_cast<int>(layer);
        }
    }

    // Wraps the range in a nameless parameter so that checkLimits does the comparing and words the
    // message as it does for template parameters.
    static vec3 readRanged(const Json& value, const std::string& at, float least, float most) {
        const Parameter range = param::vector3("", vec3(0.f), least, most);
        const Value read = readVector<3>(value, ValueType::Vec3, at);
        checkLimits(range, read, value, at);
        return std::get<vec3>(read);
    }

    // The entry a reference names; it must stand above in the file.
    int reference(const Json& value, const std::string& at, const std::string& self) {
        if (!value.is_string() || value.get_ref<const std::string&>().empty())
            fail(at, "expected the name of an object above in this file, got " + kindOf(value));
        const std::string& name = readText(value, at, "the name of an object above in this file");
        // Must come before the look-ups: the entry's own name is in allNames_ but not yet in
        // named_, so it would be reported as standing further down.
        if (name == self) fail(at, "an object cannot refer to itself");
        if (const auto it = named_.find(name); it != named_.end()) return it->second.first;
        if (allNames_.count(name))
            fail(at, inQuotes(name) + " comes further down; an entry can only refer to an object above it");
        const std::vector<std::string> known(allNames_.begin(), allNames_.end());
        fail(at, "no object named " + inQuotes(name) + " in this file" + suggestion(name, known));
    }

    // Each template as often as the library lets a file hold it.
    void checkCounts() const {
        // Grouped by the template's address, so find() has to give the same object here as it gave
        // readEntry.
        std::map<const SceneTemplate*, std::vector<size_t>> uses;
        for (size_t i = 0; i < entries_.size(); ++i) uses[entries_[i].kind.get()].push_back(i);
        for (const std::string& name : templates_.names()) {
            const auto kind = templates_.find(name);
            const auto it = uses.find(kind.get());
            const size_t count = it == uses.end() ? 0 : it->second.size();
            // Too few entries leave none to point at, so the fault is put on the list itself.
            if (count < static_cast<size_t>(kind->leastCount))
                fail("/objects", "the file needs " + std::string(kind->leastCount == 1 ? "a" : std::to_string(kind->leastCount)) +
                                     " " + inQuotes(name) + " entry and has " + (count == 0 ? "none" : std::to_string(count)));
            if (count > static_cast<size_t>(kind->mostCount))
                fail(pathOf(it->second[static_cast<size_t>(kind->mostCount)]),
                     "one " + inQuotes(name) + " entry too many: a file holds at most " + std::to_string(kind->mostCount) +
                         " (the first is at " + pathOf(it->second.front()) + ")");
        }
    }

    // The pointer of an entry, from the order the reading met them in.
    std::string pathOf(size_t index) const { return paths_[index]; }

    static bool isCommon(const std::string& key) {
        const auto& common = TemplateLibrary::commonKeys();
        return std::find(common.begin(), common.end(), key) != common.end();
    }

    // The keys an entry of this template may use, as candidates for a suggestion.
    static std::vector<std::string> keysOf(const SceneTemplate& kind) {
        std::vector<std::string> keys = TemplateLibrary::commonKeys();
        for (const Parameter& p : kind.parameters) keys.push_back(p.name);
        return keys;
    }

    // Held by reference, so the library must outlive the reader.
    const TemplateLibrary& templates_;
    const float extent_;
    std::vector<Entry> entries_;
    std::vector<Placement> placements_; // one per entry
    std::vector<std::string> paths_;    // one per entry
    double navigationSpent_ = 0.0;
    // Holds only entries already appended, unlike allNames_, which covers the whole file from the
    // start; a name found only there stands further down.
    std::map<std::string, std::pair<int, std::string>> named_; // name -> entry index, its path
    std::set<std::string> allNames_;
};

// True for an empty text as well, which is how a file of no bytes gets the message about being
// empty.
bool onlySpace(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

} // namespace

bool readSceneData(std::string_view text, const TemplateLibrary& templates, SceneData::Entries& out,
                   SceneDataError& error) {
    // The size is compared first, so an oversized text is not scanned for spaces but left to the
    // guard.
    if (text.size() <= datafile::kMaxBytes && onlySpace(text)) {
        error.what = "the file is empty; it should hold {\"objects\": [...]}";
        return false;
    }
    // Size, NUL bytes, syntax, nesting, keys given twice and numbers too large, before any value is
    // built: what passes parses into values of bounded depth.
    if (!guardJsonText(text, error)) return false;
    Json root;
    try {
        // The arguments after the text: no callback, exceptions on, and comments skipped.
        root = Json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const Json::exception& e) {
        error.what = std::string("the file cannot be read: ") + e.what();
        return false;
    }
    try {
        // `out` is assigned only once the whole file has passed; after a fault it is as the caller
        // gave it.
        out.list = Reader(templates).read(root);
        return true;
    } catch (const Fault& fault) {
        error.path = fault.path;
        // In pointer syntax the whole document is the empty pointer, while "/" would name a member
        // with an empty key, so a fault on the root is translated. The text has parsed by now, as
        // findPlace requires.
        error.line = findPlace(text, fault.path == "/" ? "" : fault.path).line;
        error.what = fault.what;
        return false;
    } catch (const std::exception& e) {
        // Not a fault the checks name, but still a file refused, never a crash.
        error.what = std::string("the file cannot be read: ") + e.what();
        return false;
    }
}

} // namespace holdout::scenedata
