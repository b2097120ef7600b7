// Where the save folder is: --data-dir first, then the folder a phone's platform names for the
// app, then the XDG data folder, then ~/.local/share; on Linux the host names no folder, so the
// save stays where it has always been.
#include "core/HostStandIn.h"

#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

using namespace holdout;
using namespace holdout::test;

namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one scope and puts the old value back after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolder, FollowsTheGivenFolderThenThePlatformsThenXdgThenHome) {
    const fs::path base = fs::temp_directory_path() / ("holdout-datafolder-" + std::to_string(::getpid()));
    struct Case {
        const char* name;
        std::optional<std::string> given;    // --data-dir
        std::optional<std::string> platform; // the app's folder the host names
        std::optional<std::string> xdg;      // $XDG_DATA_HOME
        std::optional<std::string> home;     // $HOME
        std::string expected;
    };
    const std::string b = base.string();
    const Case cases[] = {
        {"given wins over everything", b + "/given", b + "/phone", b + "/xdg", b + "/home", b + "/given"},
        {"a phone's own folder", std::nullopt, b + "/phone", b + "/xdg", b + "/home", b + "/phone"},
        {"Linux: the XDG folder", std::nullopt, std::nullopt, b + "/xdg", b + "/home", b + "/xdg/holdout"},
        {"an empty XDG variable counts as unset", std::nullopt, std::nullopt, "", b + "/home",
         b + "/home/.local/share/holdout"},
        {"Linux without XDG: under home", std::nullopt, std::nullopt, std::nullopt, b + "/home",
         b + "/home/.local/share/holdout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        const ScopedEnv home("HOME", c.home);
        const ScopedHost host({{}, c.platform ? fs::path(*c.platform) : fs::path(), false});
        Files::setDataDirectory(c.given ? fs::path(*c.given) : fs::path());
        EXPECT_EQ(Files::dataDirectory(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected)) << "made when missing";
    }
    Files::setDataDirectory({});
    fs::remove_all(base);
}

} // namespace
