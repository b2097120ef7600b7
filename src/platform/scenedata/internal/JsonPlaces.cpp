/*
 * Turns a JSON pointer or a byte offset into a line and column, and escapes keys for use in
 * pointers. The pointer search runs the JSON parser over the text with a handler that rebuilds
 * each value's pointer from a stack of open objects and lists. The iterators feeding the parser
 * share a cursor with the handler, so a place is right only at the moment of the callback.
 */
#include "platform/scenedata/internal/JsonPlaces.h"

#include "platform/scenedata/internal/TextCursor.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace holdout::scenedata {
namespace {

using nlohmann::json;

// Follows the pointer of every value as the parser walks the text and stops at the one asked for.
class PlaceFinder {
public:
    PlaceFinder(std::string_view target, const Cursor& cursor) : target_(target), cursor_(cursor) {}
    TextPlace found() const { return found_; }

    bool null() { return value(cursor_.last); }
    bool boolean(bool) { return value(cursor_.last); }
    // A number's end shows only in the character after it, as the comma in [12, 5], so the parser
    // has already read one too far and the place before that is used.
    bool number_integer(json::number_integer_t) { return value(cursor_.beforeLast); }
    bool number_unsigned(json::number_unsigned_t) { return value(cursor_.beforeLast); }
    bool number_float(json::number_float_t, const json::string_t&) { return value(cursor_.beforeLast); }
    bool string(json::string_t&) { return value(cursor_.last); }
    bool binary(json::binary_t&) { return value(cursor_.last); }
    bool start_object(std::size_t) { return open(true); }
    bool start_array(std::size_t) { return open(false); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(json::string_t& name) {
        Frame& f = frames_.back();
        f.memberPath = f.path + "/" + pointerStep(name);
        // Checked at the key, since its value may start on a later line.
        return check(f.memberPath, cursor_.last);
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    struct Frame {
        bool object = false;
        std::string path;
        std::string memberPath; // of the member whose value comes next
        size_t next = 0;        // index of the next element of an array
    };

    // Counts a list element on every call, so it must be called exactly once per value. The third
    // element of /objects gets /objects/2; the top value has the empty pointer.
    std::string pathOfNextValue() {
        if (frames_.empty()) return {};
        Frame& f = frames_.back();
        if (f.object) return f.memberPath;
        return f.path + "/" + std::to_string(f.next++);
    }
    bool check(const std::string& path, TextPlace at) {
        if (path != target_) return true;
        found_ = at;
        return false; // stop: found
    }
    bool value(TextPlace at) {
        const bool member = !frames_.empty() && frames_.back().object;
        const std::string path = pathOfNextValue();
        return member || check(path, at); // a member's place is its key's, checked there
    }
    bool open(bool object) {
        // Both this and the path describe the enclosing frame, so they are read before the new one
        // is pushed. For /objects/3/size, the key sets /objects, the list takes it over, its
        // fourth element becomes /objects/3, and the search stops at the key "size".
        const bool member = !frames_.empty() && frames_.back().object;
        std::string path = pathOfNextValue();
        if (!member && !check(path, cursor_.last)) return false;
        frames_.push_back({object, std::move(path), {}, 0});
        return true;
    }
    bool close() {
        frames_.pop_back();
        return true;
    }

    std::string target_;
    const Cursor& cursor_;
    std::vector<Frame> frames_;
    TextPlace found_;
};

} // namespace

TextPlace findPlace(std::string_view text, std::string_view pointer) {
    Cursor cursor;
    PlaceFinder finder(pointer, cursor);
    const CountingIterator first(text.data(), &cursor);
    const CountingIterator last(text.data() + text.size(), &cursor);
    // The result is ignored because it is false both when the finder stopped at its match and when
    // the text does not parse. The last two arguments demand that the text ends after the value
    // and let comments through.
    json::sax_parse(first, last, &finder, json::input_format_t::json, true, true);
    return finder.found();
}

TextPlace placeOfOffset(std::string_view text, size_t offset) {
    TextPlace at{1, 1};
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n')
            at = {at.line + 1, 1};
        else
            ++at.column;
    }
    return at;
}

// The key "a/b~c" becomes "a~1b~0c". Going character by character keeps the added tildes from
// being escaped again.
std::string pointerStep(std::string_view key) {
    std::string out;
    for (const char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

} // namespace holdout::scenedata
