/*
 * Converts setting values between the table, JSON text, the file on disk and the command line.
 * Reading runs from readSettingsFile through parseSettings and JsonReader to SettingValues::set,
 * which has the table's last word on each value. Writing runs from writeSettingsFile through
 * settingsText to a temporary file and a rename. Values lie in a vector in table order, so one
 * index found by key serves both the table and the vector. Problems are returned as text for the
 * caller to show.
 */
#include "settings/SettingsTable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace holdout {
namespace {

constexpr size_t kCount = std::size(kSettingsTable);

// The index is good for both kSettingsTable and SettingValues::values_. An unknown key gives -1,
// so callers must test the result before indexing.
int indexOf(std::string_view key) {
    for (size_t i = 0; i < kCount; ++i)
        if (kSettingsTable[i].key == key) return static_cast<int>(i);
    return -1;
}

// Serves both the file and the messages: 85 gives "85" and 0.25 gives "0.25". The 1e7 limit keeps
// the cast to int within range.
std::string number(float v) {
    char buffer[32];
    // Whole numbers without a point; others with as few digits as read back the same.
    if (v == std::floor(v) && std::fabs(v) < 1e7f) std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(v));
    else std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

// Just enough JSON to read one flat object: every value is read whole (so a wrong type is told
// from a broken file), but only bools and numbers are kept.
class JsonReader {
public:
    // Keeps a view and no copy, so the text must outlive the reader. The members it returns own
    // their keys.
    explicit JsonReader(std::string_view text) : s_(text) {}

    enum class Kind { Bool, Number, Other };
    // The kind stays Other for strings, null, objects and arrays, which is how parseSettings tells
    // a wrong type from broken text.
    struct Member {
        std::string key;
        Kind kind = Kind::Other;
        double number = 0.0;
        bool flag = false;
    };

    // The members of the top-level object, or none when the text is not one JSON object.
    std::optional<std::vector<Member>> object() {
        std::vector<Member> members;
        space();
        if (!eat('{')) return std::nullopt;
        space();
        if (!eat('}')) {
            for (;;) {
                Member m;
                space();
                if (!string(&m.key)) return std::nullopt;
                space();
                if (!eat(':')) return std::nullopt;
                space();
                if (!value(m, 0)) return std::nullopt;
                members.push_back(std::move(m));
                space();
                if (eat('}')) break;
                // After a comma the loop demands another member, so a trailing comma as in
                // {"a":1,} refuses the whole text.
                if (!eat(',')) return std::nullopt;
            }
        }
        space();
        // Only white space may follow the closing brace; two objects in a row are refused.
        if (i_ != s_.size()) return std::nullopt;
        return members;
    }

private:
    bool eat(char c) {
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    // The position never passes the end of the text, so substr cannot throw. What follows the word
    // is left to the caller: in truex the x is neither a comma nor a closing bracket, and the read
    // fails there.
    bool word(std::string_view w) {
        if (s_.substr(i_, w.size()) != w) return false;
        i_ += w.size();
        return true;
    }
    void space() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }
    // Reads a quoted string and stops just after its closing quote. A null `out` checks and skips
    // the string without keeping it.
    bool string(std::string* out) {
        if (!eat('"')) return false;
        while (i_ < s_.size()) {
            const char c = s_[i_++];
            if (c == '"') return true;
            // Without the cast, bytes above 0x7F would be negative where char is signed and would
            // be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c == '\\') {
                if (i_ >= s_.size()) return false;
                const char e = s_[i_++];
                if (e == 'u') {
                    if (i_ + 4 > s_.size()) return false;
                    for (int k = 0; k < 4; ++k)
                        if (!std::isxdigit(static_cast<unsigned char>(s_[i_ + k]))) return false;
                    i_ += 4;
                    if (out) *out += '?'; // no key of ours needs one
                    continue;
                }
                if (!std::strchr("\"\\/bfnrt", e)) return false;
                if (out) *out += e;
                continue;
            }
            if (out) *out += c;
        }
        return false;
    }
    // Members of the top object come in at depth 0 and each nested level adds one. The limit
    // bounds the recursion, so a long run of opening brackets fails instead of using up the stack.
    bool value(Member& m, int depth) {
        if (depth > 32 || i_ >= s_.size()) return false;
        const char c = s_[i_];
        if (c == '"') return string(nullptr);
        // The comma expression sets kind and flag, then returns its last operand, true.
        if (word("true")) return m.kind = Kind::Bool, m.flag = true, true;
        if (word("false")) return m.kind = Kind::Bool, m.flag = false, true;
        if (word("null")) return true;
        if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            ++i_;
            space();
            if (eat(close)) return true;
            for (;;) {
                // Takes the nested value and is dropped, so the outer member keeps the kind Other.
                Member inner;
                space();
                if (c == '{') {
                    if (!string(nullptr)) return false;
                    space();
                    if (!eat(':')) return false;
                    space();
                }
                if (!value(inner, depth + 1)) return false;
                space();
                if (eat(close)) return true;
                if (!eat(',')) return false;
            }
        }
        return numberValue(m);
    }
    bool numberValue(Member& m) {
        const size_t start = i_;
        eat('-');
        // A leading zero stands alone: for 012 this takes the 0, and the caller then fails on the
        // 1.
        if (i_ < s_.size() && s_[i_] == '0') ++i_;
        else if (!digits()) return false;
        if (eat('.') && !digits()) return false;
        if (eat('e') || eat('E')) {
            if (!eat('+')) eat('-');
            if (!digits()) return false;
        }
        // strtod needs a terminating zero, which a view into the text does not have.
        const std::string text(s_.substr(start, i_ - start));
        m.kind = Kind::Number;
        m.number = std::strtod(text.c_str(), nullptr);
        return true;
    }
    // False when there is no digit at all, which is how "1." and "1e" are refused.
    bool digits() {
        const size_t start = i_;
        while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
        return i_ > start;
    }

    std::string_view s_;
    size_t i_ = 0;
};

} // namespace

const SettingKey* findSetting(std::string_view key) {
    const int i = indexOf(key);
    return i < 0 ? nullptr : &kSettingsTable[i];
}

// Both ends of the range are accepted. The slider's step is not checked: hud_scale takes 83
// although its slider moves by 5.
bool settingAccepts(const SettingKey& key, float value) {
    if (!std::isfinite(value)) return false;
    if (key.type == SettingType::Toggle) return value == 0.f || value == 1.f;
    return value >= key.min && value <= key.max;
}

std::string acceptedValues(const SettingKey& key) {
    if (key.type == SettingType::Toggle) return "true or false";
    return number(key.min) + " to " + number(key.max);
}

std::string settingText(const SettingKey& key, float value) {
    if (key.type == SettingType::Toggle) return value != 0.f ? "On" : "Off";
    switch (key.unit) {
    case SettingUnit::Percent: return number(std::round(value)) + " %";
    case SettingUnit::Times: {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.2fx", static_cast<double>(value));
        return buffer;
    }
    case SettingUnit::None: break;
    }
    // Numbers without a unit, such as touch_look with its step of 0.5: 12 shows as "12" and 12.5
    // as "12.5".
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, value == std::floor(value) ? "%.0f" : "%.1f", static_cast<double>(value));
    return buffer;
}

// One value for each table line, in the same order; get and set index by that.
SettingValues::SettingValues() {
    values_.reserve(kCount);
    for (const SettingKey& k : kSettingsTable) values_.push_back(k.defaultValue);
}

float SettingValues::get(std::string_view key) const {
    const int i = indexOf(key);
    return i < 0 ? 0.f : values_[static_cast<size_t>(i)];
}

bool SettingValues::set(std::string_view key, float value) {
    const int i = indexOf(key);
    // The index is tested first, since -1 must not reach the table.
    if (i < 0 || !settingAccepts(kSettingsTable[i], value)) return false;
    values_[static_cast<size_t>(i)] = value;
    return true;
}

// Starts from the defaults and applies the members in turn, so a bad member costs only itself,
// while text that is not one object costs everything. A key missing from the text keeps its
// default without a notice.
SettingsRead parseSettings(std::string_view text, std::string_view fileName) {
    SettingsRead out;
    const std::string where = std::string(fileName) + ": ";
    const std::optional<std::vector<JsonReader::Member>> members = JsonReader(text).object();
    if (!members) {
        out.notice = where + "not a JSON object of settings; every setting keeps its default";
        return out;
    }
    std::vector<std::string> problems;
    for (const JsonReader::Member& m : *members) {
        const SettingKey* key = findSetting(m.key);
        if (!key) {
            problems.push_back("unknown key \"" + m.key + "\" ignored");
            continue;
        }
        // The kind must match exactly: 1 is refused for a toggle, and true for a number.
        const bool wanted = key->type == SettingType::Toggle ? m.kind == JsonReader::Kind::Bool
                                                               : m.kind == JsonReader::Kind::Number;
        if (!wanted) {
            problems.push_back(std::string(key->key) + " is not " +
                               (key->type == SettingType::Toggle ? "true or false" : "a number"));
            continue;
        }
        const float value = m.kind == JsonReader::Kind::Bool ? (m.flag ? 1.f : 0.f) : static_cast<float>(m.number);
        // For hud_scale 200, set refuses the value and the notice reads "hud_scale 200 is outside
        // 80 to 140".
        if (!out.values.set(key->key, value))
            problems.push_back(std::string(key->key) + " " + number(value) + " is outside " + acceptedValues(*key));
    }
    if (!problems.empty()) {
        std::string line = where;
        for (size_t i = 0; i < problems.size(); ++i) line += (i ? "; " : "") + problems[i];
        out.notice = line + " (those keep their defaults)";
    }
    return out;
}

SettingsRead readSettingsFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // The empty result holds the defaults, through the SettingValues constructor, and no
        // notice.
        if (errno == ENOENT) return {};
        return {SettingValues(), path + ": cannot be read (" + std::strerror(errno) + "); every setting keeps its default"};
    }
    if (!S_ISREG(st.st_mode))
        return {SettingValues(), path + ": not a regular file; every setting keeps its default"};
    // Opened without waiting, in case it turns into something else meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {SettingValues(), path + ": cannot be read (" + std::strerror(errno) + "); every setting keeps its default"};
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // Copied before close, which may change errno.
            const std::string why = std::strerror(errno);
            ::close(fd);
            return {SettingValues(), path + ": cannot be read (" + why + "); every setting keeps its default"};
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        // The limit is 1 MiB, tested after each block, so the text can exceed it by at most one
        // buffer.
        if (text.size() > (1u << 20)) break; // far more than any settings file; read as damaged
    }
    ::close(fd);
    return parseSettings(text, path);
}

// Only keys of the table are written, so an unknown key in an earlier file does not survive a
// write. Toggles go out as true or false because parseSettings accepts nothing else for them.
std::string settingsText(const SettingValues& values) {
    std::string out = "{\n";
    for (size_t i = 0; i < kCount; ++i) {
        const SettingKey& k = kSettingsTable[i];
        const float v = values.get(k.key);
        out += "  \"" + std::string(k.key) + "\": ";
        out += k.type == SettingType::Toggle ? (v != 0.f ? "true" : "false") : number(v);
        out += i + 1 < kCount ? ",\n" : "\n";
    }
    return out + "}\n";
}

std::optional<std::string> writeSettingsFile(const std::string& path, const SettingValues& values) {
    // The temporary file shares the directory because rename cannot cross file systems. mkostemp
    // replaces the six X in place, so the string must be writable.
    std::string temporary = path + ".tmp.XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return std::string("cannot make a temporary file: ") + std::strerror(errno);
    const std::string text = settingsText(values);
    size_t done = 0;
    while (done < text.size()) {
        // write may take fewer bytes than asked, so the loop goes on from `done`.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string why = std::strerror(errno);
            ::close(fd);
            ::unlink(temporary.c_str());
            return "cannot write: " + why;
        }
        done += static_cast<size_t>(n);
    }
    const bool flushed = ::fsync(fd) == 0;
    // Closed even when the flush failed, so the descriptor is not leaked.
    const bool closed = ::close(fd) == 0;
    if (!flushed || !closed) {
        ::unlink(temporary.c_str());
        return std::string("cannot write: ") + std::strerror(errno);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        ::unlink(temporary.c_str());
        return "cannot put the new file in place: " + why;
    }
    return std::nullopt;
}

// Splits at the first equals sign; any later one belongs to the value. Exactly one outcome is
// filled in: an override, or an error text.
OverrideParse parseSettingOverride(std::string_view text) {
    const auto bad = [&](const std::string& why) { return OverrideParse{std::nullopt, "--set " + std::string(text) + ": " + why}; };
    const size_t eq = text.find('=');
    if (eq == std::string_view::npos) return bad("write it as key=value");
    const std::string_view name = text.substr(0, eq);
    const std::string_view value = text.substr(eq + 1);
    const SettingKey* key = findSetting(name);
    if (!key) {
        std::string known;
        for (const SettingKey& k : kSettingsTable) known += (known.empty() ? "" : ", ") + std::string(k.key);
        return bad("there is no setting \"" + std::string(name) + "\" (the settings: " + known + ")");
    }
    float v = 0.f;
    if (key->type == SettingType::Toggle) {
        if (value == "true" || value == "on" || value == "1") v = 1.f;
        else if (value == "false" || value == "off" || value == "0") v = 0.f;
        else return bad(std::string(key->key) + " is true or false");
    } else {
        const char* first = value.data();
        const char* last = value.data() + value.size();
        // The whole value must be consumed, so "85%" fails because `end` stops at the percent
        // sign. Words such as "nan" may parse, but settingAccepts then refuses them.
        const auto [end, ec] = std::from_chars(first, last, v);
        if (value.empty() || ec != std::errc() || end != last) return bad(std::string(key->key) + " is a number");
        if (!settingAccepts(*key, v)) return bad(std::string(key->key) + " is " + acceptedValues(*key));
    }
    return {SettingOverride{std::string(key->key), v}, {}};
}

} // namespace holdout
