#pragma once
// What the game remembers of its guidance between games, apart from the save: whether the
// first-day hints have been seen through. A small text file beside the save in the data
// directory ("guide.txt", one "key=value" a line); a missing or unreadable file means nothing is
// remembered yet, and a failed write is a warning that leaves the game going.
#include <string>

namespace holdout {

class GuideState {
public:
    static constexpr const char* kFileName = "guide.txt";

    // Whether the first-day hints were seen through in an earlier game.
    static bool hintsDone();
    // Remembers that they were.
    static void markHintsDone();

private:
    static std::string path();
};

} // namespace holdout
