#pragma once
// Where things stand in a JSON text, for messages that name a line. Only this folder sees it.
#include <cstddef>
#include <string>
#include <string_view>

namespace holdout::scenedata {

struct TextPlace {
    int line = 0; // 1-based; 0 when not found
    int column = 0;
};

// Where the value at the JSON pointer stands in `text` (for an object's member, its key); the
// text must parse. Comments are skipped as the reader skips them.
TextPlace findPlace(std::string_view text, std::string_view pointer);
// Line and column of the character at a 0-based byte offset.
TextPlace placeOfOffset(std::string_view text, size_t offset);
// One step of a JSON pointer: "~" and "/" escaped as the pointer syntax wants.
std::string pointerStep(std::string_view key);

} // namespace holdout::scenedata
