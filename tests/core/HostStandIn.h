#pragma once
// A host system whose folders a test names, installed for the test's lifetime: the desktop host
// answers everything else (reading files from disk, opening pages).
#include "platform/core/HostSystem.h"

#include <filesystem>
#include <map>
#include <string>
#include <memory>

namespace holdout::test {

struct HostAnswers {
    std::filesystem::path programFolder;
    std::filesystem::path appDataFolder;
    bool packagedAssets = false;
    // With packagedAssets: the files inside the package, by their paths there.
    std::map<std::filesystem::path, std::string> package = {};
};

class HostStandIn final : public HostSystem {
public:
    explicit HostStandIn(HostAnswers a) : a_(std::move(a)), disk_(makeDesktopHostSystem()) {}
    std::filesystem::path programFolder() const override { return a_.programFolder; }
    std::filesystem::path appDataFolder() const override { return a_.appDataFolder; }
    bool packagedAssets() const override { return a_.packagedAssets; }
    std::optional<std::string> readFileUpTo(const std::filesystem::path& p, size_t atMost) const override {
        if (a_.packagedAssets)
            if (const auto in = a_.package.find(p); in != a_.package.end()) return in->second.substr(0, atMost);
        return disk_->readFileUpTo(p, atMost);
    }
    bool openAddress(const std::string& url) override { return disk_->openAddress(url); }

private:
    HostAnswers a_;
    std::unique_ptr<HostSystem> disk_;
};

// Installs a stand-in while it lives; the desktop host comes back after.
class ScopedHost {
public:
    explicit ScopedHost(HostAnswers a) { setHostSystem(std::make_unique<HostStandIn>(std::move(a))); }
    ~ScopedHost() { setHostSystem(nullptr); }
    ScopedHost(const ScopedHost&) = delete;
    ScopedHost& operator=(const ScopedHost&) = delete;
};

} // namespace holdout::test
