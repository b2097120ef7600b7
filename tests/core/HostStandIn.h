#pragma once
// A host system whose folders a test names, installed for the test's lifetime: the desktop host
// answers everything else (reading files from disk, opening pages).
#include "platform/core/HostSystem.h"

#include <filesystem>
#include <memory>

namespace holdout::test {

struct HostAnswers {
    std::filesystem::path programFolder;
    std::filesystem::path appDataFolder;
    bool packagedAssets = false;
};

class HostStandIn final : public HostSystem {
public:
    explicit HostStandIn(HostAnswers a) : a_(std::move(a)), disk_(makeDesktopHostSystem()) {}
    std::filesystem::path programFolder() const override { return a_.programFolder; }
    std::filesystem::path appDataFolder() const override { return a_.appDataFolder; }
    bool packagedAssets() const override { return a_.packagedAssets; }
    std::optional<std::string> readFile(const std::filesystem::path& p) const override { return disk_->readFile(p); }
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
