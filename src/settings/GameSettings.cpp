/*
 * Keeps two sets of values: stored_, which is written to the file, and inForce_, which the game
 * runs with. A player's change goes into both, an override only into inForce_, so overrides are
 * not saved. Loading, changing, resetting and overriding all end in changed(), which hands the
 * values in force to the sound, drawing and input services that exist at that moment.
 */
#include "settings/GameSettings.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/input/Input.h"

#include <cstdio>
#include <filesystem>

namespace holdout {

GameSettings::GameSettings(Engine& engine) : engine_(engine) {}

void GameSettings::load() { loadFrom((std::filesystem::path(Files::dataDirectory()) / fileName).string()); }

void GameSettings::loadFrom(std::string path) {
    path_ = std::move(path);
    SettingsRead read = readSettingsFile(path_);
    stored_ = read.values;
    inForce_ = read.values;
    notice_ = std::move(read.notice);
    // Any notice from the reader counts as damage, and save() then leaves the file alone until the
    // player changes a setting.
    fileDamaged_ = notice_.has_value();
    playerChanged_ = false;
    if (notice_) std::fprintf(stderr, "holdout: settings: %s\n", notice_->c_str());
    changed();
}

float GameSettings::value(std::string_view key) const { return inForce_.get(key); }

bool GameSettings::change(std::string_view key, float value) {
    // A refused key or value returns before anything is touched: both sets, the file and the
    // revision stay as they were.
    if (!stored_.set(key, value)) return false;
    // The player's choice also replaces an override of the same key; overrides of other keys stay
    // in force.
    inForce_.set(key, value);
    playerChanged_ = true;
    // A failed write does not undo the change: the value still applies for this run and the result
    // is still true.
    save();
    changed();
    return true;
}

void GameSettings::resetToDefaults() {
    stored_ = SettingValues();
    inForce_ = SettingValues();
    playerChanged_ = true;
    save();
    changed();
}

bool GameSettings::override(std::string_view key, float value) {
    if (!inForce_.set(key, value)) return false;
    changed();
    return true;
}

bool GameSettings::save() {
    if (path_.empty()) return false;
    // Once the player has changed something, the whole of stored_ replaces the damaged file.
    if (fileDamaged_ && !playerChanged_) return false; // kept for the player to look at
    if (const std::optional<std::string> problem = writeSettingsFile(path_, stored_)) {
        std::fprintf(stderr, "holdout: settings: %s: %s\n", path_.c_str(), problem->c_str());
        return false;
    }
    return true;
}

void GameSettings::beginFrame() {
    const Input* in = engine_.findService<Input>();
    // Saves while the app still can, before the system may end it; what is written is stored_,
    // without the overrides.
    if (in && (in->appEventThisFrame(AppEvent::Terminating) || in->appEventThisFrame(AppEvent::LowMemory))) save();
}

// Settings hold percentages and the gains are fractions, so a master_volume of 80 becomes 0.8.
void GameSettings::applySound() {
    AudioSystem* audio = engine_.findService<AudioSystem>();
    if (!audio) return;
    audio->setMasterGain(value("master_volume") / 100.f);
    audio->setCategoryGain(SoundCategory::Music, value("music_volume") / 100.f);
    // The world's ambience is heard with the effects: it is not music a player turns off.
    audio->setCategoryGain(SoundCategory::Ambience, value("effects_volume") / 100.f);
    audio->setCategoryGain(SoundCategory::Effects, value("effects_volume") / 100.f);
}

RenderOptions drawingOptions(const SettingValues& values) {
    // Low quality replaces the whole set of options, so render_scale and screen_effects are not
    // read while it is on.
    if (values.on("low_quality")) return kLowQualityDrawing;
    RenderOptions options;
    options.renderScale = values.get("render_scale") / 100.f;
    options.screenEffects = values.on("screen_effects");
    return options;
}

void GameSettings::applyDrawing() {
    // Uses the values in force, so an override reaches the renderer too.
    if (Renderer* renderer = engine_.findService<Renderer>()) renderer->setOptions(drawingOptions(inForce_));
}

void GameSettings::applyLayout() {
    if (Input* in = engine_.findService<Input>()) in->setHudMargin(value("hud_margin") / 100.f);
}

void GameSettings::changed() {
    // Goes up on every pass, even when the value set equals the old one.
    ++revision_;
    applySound();
    applyDrawing();
    applyLayout();
}

const GameSettings* settingsOf(const Engine& engine) { return engine.findService<GameSettings>(); }

} // namespace holdout
