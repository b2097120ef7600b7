#pragma once
// What any data file may hold at most. A file past one of these is refused whole, at the door,
// before any of its values is looked at: the reading of a file then takes bounded time and
// memory, and nothing downstream (the scene graph, physics, the navigation build) meets a size
// it was not made for.
#include <cstddef>

namespace holdout::datafile {

// Bytes of the whole file; a larger one is refused without being read.
inline constexpr std::size_t kMaxBytes = 4u << 20;
// Lists and objects inside one another, anywhere in the file.
inline constexpr int kMaxNesting = 64;
// Keys of one object (an entry takes a few dozen at most); the parser looks each new one up among
// those before it.
inline constexpr int kMaxKeys = 256;
// Entries in one file, children included.
inline constexpr int kMaxEntries = 2048;
// An entry under its parent under its parent...: levels of "children" and "parent" together.
inline constexpr int kMaxDepth = 16;
// Characters of a name, a tag or any other text value.
inline constexpr std::size_t kMaxTextLength = 256;

} // namespace holdout::datafile
