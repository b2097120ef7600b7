#pragma once
// The player's settings while the program runs: read from settings.json in the data directory
// at start, changed by the Settings panel, overridden for one run by --set. Volumes go to the
// sound service and the drawing keys (render_scale, screen_effects, the low_quality preset) to
// the renderer at once; what the town and the menus show reads the values by key and follows
// revision().
//
// What it promises:
// - settings.json is the only file it writes (never the save), and only when the player changes
//   something (a row of the panel, Reset to defaults) or the system ends the program or runs
//   short of memory. A file that was damaged is left as it is until the player changes something.
// - Every write is a temporary file of its own renamed over settings.json, so a failed write
//   leaves the last file whole; a failure is one line on standard error and play goes on.
// - A file that cannot be used gives the defaults for what could not be read and one notice line
//   on standard error; it never stops the game.
// - --set values are for this run: they show and act, but only what the player changes is
//   written.
#include "platform/core/Service.h"
#include "platform/render/Renderer.h"
#include "settings/SettingsTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace holdout {

class Engine;

// What low_quality draws with, whatever render_scale and screen_effects say.
inline constexpr RenderOptions kLowQualityDrawing{0.6f, false};
// The renderer's options the values in force ask for.
RenderOptions drawingOptions(const SettingValues& values);

class GameSettings : public Service {
public:
    static constexpr std::string_view fileName = "settings.json";

    explicit GameSettings(Engine& engine);

    // Reads settings.json from the data directory (or `path`), as the policy above says.
    void load();
    void loadFrom(std::string path);
    const std::string& path() const { return path_; }
    // The notice of the last load, if it had one.
    const std::optional<std::string>& loadNotice() const { return notice_; }

    // The values in force: the stored ones with this run's overrides on top.
    float value(std::string_view key) const;
    bool on(std::string_view key) const { return value(key) != 0.f; }
    const SettingValues& stored() const { return stored_; }

    // A change by the player: stored, written, in force at once. False for a value the table refuses.
    bool change(std::string_view key, float value);
    // Every key back to its default, written.
    void resetToDefaults();
    // A value for this run only (--set); false for a value the table refuses.
    bool override(std::string_view key, float value);

    // Rises at every change of a value in force.
    uint64_t revision() const { return revision_; }

    // Writes the stored values now (the system is ending the program). Returns whether written.
    bool save();

    // Watches for the system ending the program or running short of memory.
    void beginFrame() override;

private:
    void applySound();
    void applyDrawing();
    void applyLayout();
    void changed();

    Engine& engine_;
    std::string path_;
    SettingValues stored_;
    SettingValues inForce_;
    std::optional<std::string> notice_;
    bool fileDamaged_ = false;  // the file read at start could not all be used
    bool playerChanged_ = false;
    uint64_t revision_ = 0;
};

// The settings of an engine that has them, else none (a test engine without the service).
const GameSettings* settingsOf(const Engine& engine);

} // namespace holdout
