// The program: reads the command line, sets up the engine and its scenes, and runs the frame loop.
#include "app/CommandLine.h"
#include "app/GameApp.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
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
