#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace holdout {

struct CommandLine {
    bool headless = false;
    std::optional<long> frames;          // run this many frames, then exit
    std::optional<std::string> dataDir;  // where the save file lives
    std::optional<std::string> assetsDir; // where the data files are, instead of looking for them
    int scene = 0;                       // build index to start at
    std::optional<uint64_t> seed;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::optional<std::string> screenshot; // PNG of the last frame, then exit
    std::optional<std::string> saveJournal; // a copy of every save goes here first
    bool developer = false;                // the developer keys act (town shortcuts, slow motion, save on T)
    bool help = false;
    bool version = false; // print versionLine() and exit
    std::optional<int> botDays; // a scripted player plays this many days, then the program exits
    bool botSoak = false;       // with botDays: a death starts a new game and the days go on
    // Pixels kept clear at the screen's left, top, right and bottom edges (a notch, rounded corners).
    std::optional<std::vector<int>> safeArea;
    // --set key=value, checked against the settings table, in the order given: for this run only.
    std::vector<std::pair<std::string, float>> settings;
};

struct ParseResult {
    CommandLine options;
    std::string error; // empty when the line was understood
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usage();
// "holdout VERSION", the program's name and the project's version.
std::string versionLine();

} // namespace holdout
