#pragma once
// The built program started from a test as a player would start it: without a shell, with its
// standard output and error kept in files of a scratch folder, and waited for.
#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

extern char** environ;

namespace holdout::test {

struct ProgramRun {
    int code = -1;      // the exit code; -1 when it could not be started or did not exit
    std::string out;    // what it wrote to stdout
    std::string errors; // what it wrote to stderr
};

inline std::string readWholeFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The words that start a program under the emulator of a cross build (HOLDOUT_PROGRAM_EMULATOR,
// its words joined by '|'); none in a native build.
inline std::vector<std::string> emulatorWords() {
    std::vector<std::string> words;
#ifdef HOLDOUT_PROGRAM_EMULATOR
    const std::string emulator = HOLDOUT_PROGRAM_EMULATOR;
    for (size_t from = 0; from <= emulator.size();) {
        const size_t bar = std::min(emulator.find('|', from), emulator.size());
        if (bar > from) words.push_back(emulator.substr(from, bar - from));
        from = bar + 1;
    }
#endif
    return words;
}

// Runs the program at `program` with `args` (behind the cross build's emulator, if any); its
// output goes through `scratch`.
inline ProgramRun runProgramAt(const std::filesystem::path& program, std::vector<std::string> args,
                               const std::filesystem::path& scratch) {
    args.insert(args.begin(), program.string());
    const std::vector<std::string> emulator = emulatorWords();
    args.insert(args.begin(), emulator.begin(), emulator.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string outFile = (scratch / "stdout.txt").string();
    const std::string errFile = (scratch / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ProgramRun r;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return r;
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.code = WEXITSTATUS(status);
    r.out = readWholeFile(outFile);
    r.errors = readWholeFile(errFile);
    return r;
}

// Runs the built program (HOLDOUT_PROGRAM) with `args`; its output goes through `scratch`.
inline ProgramRun runProgram(std::vector<std::string> args, const std::filesystem::path& scratch) {
    return runProgramAt(HOLDOUT_PROGRAM, std::move(args), scratch);
}

} // namespace holdout::test
