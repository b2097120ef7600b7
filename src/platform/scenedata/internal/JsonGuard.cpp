#include "platform/scenedata/internal/JsonGuard.h"

#include "platform/scenedata/DataFileLimits.h"
#include "platform/scenedata/internal/JsonPlaces.h"
#include "platform/scenedata/internal/TextCursor.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace holdout::scenedata {
namespace {

using nlohmann::json;

// "syntax error while parsing object - ..." out of the parser's longer message.
std::string syntaxDetail(const std::string& what) {
    const size_t column = what.find("column ");
    const size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

std::string shortened(const std::string& text) { return text.size() > 40 ? text.substr(0, 40) + "..." : text; }

// Walks the text as the parser reads it, keeping the pointer of the value being read, the keys of
// every open object and how deep it is; stops at the first fault.
class Guard {
public:
    Guard(std::string_view text, const Cursor& cursor, SceneDataError& error)
        : text_(text), cursor_(cursor), error_(error) {}

    bool null() { return value(); }
    bool boolean(bool) { return value(); }
    bool number_integer(json::number_integer_t) { return value(); }
    bool number_unsigned(json::number_unsigned_t) { return value(); }
    bool number_float(json::number_float_t, const json::string_t&) { return value(); }
    bool string(json::string_t&) { return value(); }
    bool binary(json::binary_t&) { return value(); }
    bool start_object(std::size_t) { return open(true); }
    bool start_array(std::size_t) { return open(false); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(json::string_t& name) {
        Frame& f = frames_.back();
        f.memberPath = f.path + "/" + pointerStep(name);
        const int line = cursor_.last.line;
        if (f.keys.size() >= static_cast<size_t>(datafile::kMaxKeys))
            return fault(f.memberPath, line,
                         "more than " + std::to_string(datafile::kMaxKeys) + " keys in one object");
        if (const auto [first, fresh] = f.keys.emplace(name, line); !fresh)
            return fault(f.memberPath, line,
                         "\"" + shortened(name) + "\" is given twice in one object (first on line " +
                             std::to_string(first->second) + "); give each key once");
        return true;
    }
    bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& e) {
        // The parser counts the byte it stopped at from 1.
        const TextPlace at = placeOfOffset(text_, position > 0 ? position - 1 : 0);
        error_.line = at.line;
        error_.column = at.column;
        // 406: a number past what a double holds, such as 1e309.
        error_.what = e.id == 406 ? "the number " + shortened(lastToken) + " is too large" : syntaxDetail(e.what());
        return false;
    }

private:
    struct Frame {
        bool object = false;
        std::string path;
        std::string memberPath;        // of the member whose value comes next
        size_t next = 0;               // index of the next element of a list
        std::map<std::string, int> keys; // given so far, with their lines
    };

    std::string pathOfNextValue() {
        if (frames_.empty()) return "/";
        Frame& f = frames_.back();
        if (f.object) return f.memberPath;
        return f.path + "/" + std::to_string(f.next++);
    }
    bool value() {
        if (!frames_.empty() && !frames_.back().object) ++frames_.back().next;
        return true;
    }
    bool open(bool object) {
        std::string path = pathOfNextValue();
        if (static_cast<int>(frames_.size()) >= datafile::kMaxNesting)
            return fault(path, cursor_.last.line,
                         "lists and objects are nested deeper than " + std::to_string(datafile::kMaxNesting) + " levels");
        frames_.push_back({object, path == "/" ? std::string() : std::move(path), {}, 0, {}});
        return true;
    }
    bool close() {
        frames_.pop_back();
        return true;
    }
    bool fault(const std::string& path, int line, std::string what) {
        error_.path = path;
        error_.line = line;
        error_.what = std::move(what);
        return false;
    }

    std::string_view text_;
    const Cursor& cursor_;
    SceneDataError& error_;
    std::vector<Frame> frames_;
};

} // namespace

bool guardJsonText(std::string_view text, SceneDataError& error) {
    if (text.size() > datafile::kMaxBytes) {
        error.what = "the file is too large (" + std::to_string(text.size()) + " bytes; a data file holds at most " +
                     std::to_string(datafile::kMaxBytes) + ")";
        return false;
    }
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        const TextPlace at = placeOfOffset(text, nul);
        error.line = at.line;
        error.column = at.column;
        error.what = "a NUL byte: a data file is plain text";
        return false;
    }
    Cursor cursor;
    Guard guard(text, cursor, error);
    const CountingIterator first(text.data(), &cursor);
    const CountingIterator last(text.data() + text.size(), &cursor);
    try {
        return json::sax_parse(first, last, &guard, json::input_format_t::json, true, true);
    } catch (const json::exception& e) {
        // The parser reports its faults to the guard; anything it throws besides is one more.
        error.what = syntaxDetail(e.what());
        return false;
    }
}

} // namespace holdout::scenedata
