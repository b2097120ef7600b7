// The program: reads the command line, sets up the engine and its scenes, and runs the frame loop.
// The platform's entry (platform/input/ProgramEntry) calls it with SDL's host system in place.
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "platform/input/ProgramEntry.h"

#include <cstdio>
#include <string>
#include <vector>

int holdout::programMain(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const holdout::ParseResult parsed = holdout::parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "holdout: %s\n%s", parsed.error.c_str(), holdout::usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(holdout::usage().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("%s\n", holdout::versionLine().c_str());
        return 0;
    }
    return holdout::runGame(parsed.options);
}
