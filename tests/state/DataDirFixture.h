/*
 * Gives each test a directory of its own and points Files at it, then resets the player state and
 * closes the save folder, so the next load or save starts as a new launch would. TearDown repeats
 * the resets for whatever runs next. Tests reach the save, its lock and the copies set aside
 * through the path helpers, and read or plant raw bytes behind the game's back. A derived SetUp
 * must call this one first, since dir is empty until then.
 */
#pragma once
// A private, empty persistent data directory per test and a global state as at process start.
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "state/SaveSystem.h"
#include "state/nilaiplayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace holdout::test {

// Whether a warning line containing `fragment` was written (the lines carry paths and reasons).
inline bool warnedAbout(const LogCapture& log, std::string_view fragment) {
    for (const auto& line : log.lines())
        if (line.level == LogLevel::Warning && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

class DataDirFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("holdout-state-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        // Process ids are reused, so a run that died may have left a directory of this very name,
        // with a save in it.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Files::setDataDirectory(dir);
        resetNilaiPlayer();
        SaveSystem::closeFolder();
    }
    void TearDown() override {
        // Errors go to ec instead of being thrown, so the resets below still run. Owner rights
        // come back first because a test may have taken them away, and removal needs them.
        std::error_code ec;
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir, ec);
        Files::setDataDirectory({});
        resetNilaiPlayer();
        SaveSystem::closeFolder();
    }

    std::filesystem::path savePath() const { return dir / "defend.abin"; }
    std::filesystem::path badPath(int n = 1) const {
        return dir / (n == 1 ? std::string("defend.abin.bad") : "defend.abin.bad." + std::to_string(n));
    }
    std::filesystem::path lockPath() const { return dir / "defend.abin.lock"; }

    // A file that cannot be opened gives an empty vector, just as an empty file does.
    static std::vector<uint8_t> readBytes(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void writeBytes(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::string> filesInDir() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
        // Directory iteration has no set order; sorting lets tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path dir;
};

} // namespace holdout::test
