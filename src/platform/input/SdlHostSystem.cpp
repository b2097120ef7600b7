#include "platform/input/SdlHostSystem.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <system_error>
#include <thread>

namespace holdout {
namespace {

// SDL hands out folder names with a trailing separator, to be freed with SDL_free.
std::filesystem::path takeFolder(char* sdlPath) {
    if (!sdlPath) return {};
    std::string s(sdlPath);
    SDL_free(sdlPath);
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

class SdlHost final : public HostSystem {
public:
    std::filesystem::path programFolder() const override { return takeFolder(SDL_GetBasePath()); }

    std::filesystem::path appDataFolder() const override {
#if defined(__ANDROID__)
        return takeFolder(SDL_GetPrefPath(kAppOrganisation, kAppName));
#else
        return {}; // Linux keeps to $XDG_DATA_HOME/holdout, as the save folder always was
#endif
    }

    bool packagedAssets() const override {
#if defined(__ANDROID__)
        return true;
#else
        return false;
#endif
    }

    std::optional<std::string> readFileUpTo(const std::filesystem::path& path, size_t atMost) const override {
        SDL_RWops* in = SDL_RWFromFile(path.string().c_str(), "rb");
        if (!in) return std::nullopt;
        std::string bytes;
        const Sint64 size = SDL_RWsize(in);
        if (size > 0) bytes.reserve(std::min(static_cast<size_t>(size), atMost));
        char chunk[16384];
        bool failed = false;
        while (bytes.size() < atMost) {
            const size_t got = SDL_RWread(in, chunk, 1, std::min(sizeof chunk, atMost - bytes.size()));
            if (got == 0) {
                // SDL2 tells an end from an error only by the error text it leaves.
                failed = size >= 0 && static_cast<Sint64>(bytes.size()) < size;
                break;
            }
            bytes.append(chunk, got);
        }
        SDL_RWclose(in);
        if (failed) return std::nullopt;
        return bytes;
    }

    bool openAddress(const std::string& url) override {
        // SDL_OpenURL waits for the system's opener to hand the page on (and collects it), so it
        // runs beside the frame loop; nothing of it is left behind once it returns.
        try {
            // Its outcome is not logged from there: the log belongs to the frame loop's thread.
            std::thread([url] { SDL_OpenURL(url.c_str()); }).detach();
        } catch (const std::system_error&) {
            return SDL_OpenURL(url.c_str()) == 0;
        }
        return true;
    }
};

} // namespace

std::unique_ptr<HostSystem> makeSdlHostSystem() { return std::make_unique<SdlHost>(); }

} // namespace holdout
