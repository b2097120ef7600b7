#pragma once
// The player's settings: one table says every key, its type, its default and its range, and
// everything else (the file settings.json, the --set flag, the Settings panel, Reset to
// defaults) reads that table. Adding a setting is one line in kSettingsTable; code that uses it
// asks GameSettings for it by key.
//
// The table is the whole contract: a toggle is stored as a JSON bool, a number as a JSON number
// within [min, max]; anything else read for a key is refused and that key keeps its default.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace holdout {

enum class SettingType { Toggle, Number };

// How a number is written beside its slider.
enum class SettingUnit { None, Percent, Times };

struct SettingKey {
    std::string_view key;   // the name in settings.json and after --set
    SettingType type;
    float defaultValue;     // a toggle: 0 off, 1 on
    float min = 0.f;        // numbers only
    float max = 1.f;
    float step = 1.f;       // what the slider moves by
    std::string_view label; // the Settings panel's row; empty: not on the panel
    SettingUnit unit = SettingUnit::None;
};

using ST = SettingType;
using SU = SettingUnit;

// Every setting. Keep one line a key.
inline constexpr SettingKey kSettingsTable[] = {
    {"touch_look", ST::Number, 12.f, 2.f, 40.f, 0.5f, "Touch look speed", SU::None},
    {"mouse_look", ST::Number, 1.f, 0.25f, 4.f, 0.05f, "Mouse look speed", SU::Times},
    {"pad_look", ST::Number, 1.f, 0.25f, 4.f, 0.05f, "Pad look speed", SU::Times},
    {"invert_look", ST::Toggle, 0.f, 0.f, 1.f, 1.f, "Invert vertical look"},
    {"master_volume", ST::Number, 100.f, 0.f, 100.f, 5.f, "Master volume", SU::Percent},
    {"music_volume", ST::Number, 100.f, 0.f, 100.f, 5.f, "Music volume", SU::Percent},
    {"effects_volume", ST::Number, 100.f, 0.f, 100.f, 5.f, "Effects volume", SU::Percent},
    {"show_fps", ST::Toggle, 0.f, 0.f, 1.f, 1.f, "Show frame rate"},
    {"hud_scale", ST::Number, 100.f, 80.f, 140.f, 5.f, "HUD scale", SU::Percent},
    {"hud_margin", ST::Number, 0.f, 0.f, 10.f, 1.f, "HUD margin", SU::Percent}, // of the shorter side, all round
    {"hud_opacity", ST::Number, 100.f, 30.f, 100.f, 5.f, "HUD opacity", SU::Percent},
    {"left_handed", ST::Toggle, 0.f, 0.f, 1.f, 1.f, "Left-handed HUD"},
    {"fullscreen", ST::Toggle, 0.f, 0.f, 1.f, 1.f, ""}, // F11 or Alt+Enter; a desktop's, so not on the panel
    {"compass", ST::Toggle, 1.f, 0.f, 1.f, 1.f, "Compass"},
    {"hints_done", ST::Toggle, 0.f, 0.f, 1.f, 1.f, ""}, // the first-day hints were seen through
    {"low_quality", ST::Toggle, 0.f, 0.f, 1.f, 1.f, "Low quality"}, // kLowQualityDrawing, for slow devices
    {"render_scale", ST::Number, 100.f, 50.f, 100.f, 5.f, "Render scale", SU::Percent}, // of the window, for the 3D view
    {"screen_effects", ST::Toggle, 1.f, 0.f, 1.f, 1.f, ""}, // the panel's Light effect row is the player's switch
};

// The table's line for `key`, or none.
const SettingKey* findSetting(std::string_view key);
// Whether `value` may be stored for `key` (a toggle 0 or 1, a number within its range).
bool settingAccepts(const SettingKey& key, float value);
// "Leaves the key its default" texts: the range a key accepts, as a reader wants it
// ("80 to 140", "true or false").
std::string acceptedValues(const SettingKey& key);
// The value as the panel shows it: "On"/"Off", "85 %", "1.25x", "12".
std::string settingText(const SettingKey& key, float value);

// One value for every line of the table, in its order.
class SettingValues {
public:
    SettingValues(); // the defaults
    float get(std::string_view key) const; // 0 for a key not in the table
    bool on(std::string_view key) const { return get(key) != 0.f; }
    // False (and nothing changes) when the key is unknown or the value not accepted.
    bool set(std::string_view key, float value);
    bool operator==(const SettingValues&) const = default;

private:
    std::vector<float> values_;
};

// What reading a settings file gave: the values (defaults where nothing good was read) and,
// when something could not be used, one line saying what.
struct SettingsRead {
    SettingValues values;
    std::optional<std::string> notice;
};

// Reads settings text; `fileName` names it in the notice.
SettingsRead parseSettings(std::string_view text, std::string_view fileName);
// Reads a settings file. No file is no problem (the defaults, no notice); a directory, a file that
// cannot be read and a damaged file are a notice and the defaults for what could not be read.
SettingsRead readSettingsFile(const std::string& path);
// The text written to settings.json: every key of the table, one a line.
std::string settingsText(const SettingValues& values);
// Writes the file as the save does: a temporary file of its own beside it, flushed, renamed over
// it. Returns the problem, or none when it is written.
std::optional<std::string> writeSettingsFile(const std::string& path, const SettingValues& values);

// "key=value" from the command line, checked against the table. The error says what is wrong.
struct SettingOverride {
    std::string key;
    float value = 0.f;
};
struct OverrideParse {
    std::optional<SettingOverride> override;
    std::string error;
};
OverrideParse parseSettingOverride(std::string_view text);

} // namespace holdout
