/*
 * Carries values both ways between the Settings widgets and what they stand for. A widget sends
 * "set"; SettingRow turns the argument into a number and stores it in GameSettings, whose revision
 * tells rows when to redraw. LightEffectRow works on nilaiplayer.lighteffect instead, through the
 * menu's own toggle where there is one. Both rows update their own widgets without notifying,
 * since a notice would come back as another "set".
 */
#include "menus/SettingsMenu.h"

#include "platform/core/Engine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "settings/GameSettings.h"
#include "state/nilaiplayer.h"
#include "town/Item.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace holdout {
namespace {

GameSettings* settingsIn(Engine& engine) { return engine.findService<GameSettings>(); }

// A slider's value on the row's steps, inside its range.
float onStep(const SettingKey& key, float v) {
    // Steps are counted from min, not from 0: with min 0.5 and step 0.25, 1.1 lies 2.4 steps up,
    // rounds to 2 and gives 1.0. The clamp matters when the range is no whole number of steps:
    // from 0 to 1 by 0.35, a value of 1 rounds up to 1.05 and is cut back to 1. The step must not
    // be 0.
    const float steps = std::round((v - key.min) / key.step);
    return std::clamp(key.min + steps * key.step, key.min, key.max);
}

// Empty for an argument that is not a bool, float or int; the callers then change nothing.
std::optional<float> valueOf(const MessageArg& arg) {
    if (const bool* b = std::get_if<bool>(&arg)) return *b ? 1.f : 0.f;
    if (std::holds_alternative<float>(arg) || std::holds_alternative<int>(arg)) return messageFloat(arg);
    return std::nullopt;
}

} // namespace

std::span<const OperationEntry<SettingRow>> SettingRow::operations() {
    static constexpr std::array<OperationEntry<SettingRow>, 1> table{{
        {"set", ArgKind::Any, [](SettingRow& self, const MessageArg& arg) { self.set(arg); }},
    }};
    return table;
}

void SettingRow::declareOperations(OperationList& ops) const { declareFrom(operations(), ops); }

bool SettingRow::receiveMessage(std::string_view name, const MessageArg& arg) {
    return answerFrom(operations(), *this, name, arg);
}

void SettingRow::set(const MessageArg& arg) {
    const SettingKey* k = findSetting(key);
    const std::optional<float> v = valueOf(arg);
    GameSettings* settings = settingsIn(engine());
    if (!k || !v || !settings) return;
    // A toggle stores exactly 1 or 0 whatever non-zero number arrives, and never reaches onStep,
    // so its step is not divided by.
    settings->change(key, k->type == SettingType::Toggle ? (*v != 0.f ? 1.f : 0.f) : onStep(*k, *v));
    // Moves a slider left between two steps onto the stored one, and takes over the new revision
    // so that onTick does not draw the row again.
    show();
}

void SettingRow::onTick() {
    const GameSettings* settings = settingsIn(engine());
    if (settings && settings->revision() != shown_) show();
}

void SettingRow::show() {
    const SettingKey* k = findSetting(key);
    const GameSettings* settings = settingsIn(engine());
    if (!k) return;
    // Without the settings service the row shows the table's default, and shown_ stays as it was.
    const float v = settings ? settings->value(key) : k->defaultValue;
    if (Slider* s = slider.get()) s->setValueWithoutNotify(v);
    if (Toggle* t = toggle.get()) t->setIsOnWithoutNotify(v != 0.f);
    if (Text* t = value.get()) t->setText(settingText(*k, v));
    if (settings) shown_ = settings->revision();
}

std::span<const OperationEntry<LightEffectRow>> LightEffectRow::operations() {
    static constexpr std::array<OperationEntry<LightEffectRow>, 1> table{{
        {"set", ArgKind::Any,
         [](LightEffectRow& self, const MessageArg& arg) {
             if (const std::optional<float> v = valueOf(arg)) self.set(*v != 0.f);
         }},
    }};
    return table;
}

void LightEffectRow::declareOperations(OperationList& ops) const { declareFrom(operations(), ops); }

bool LightEffectRow::receiveMessage(std::string_view name, const MessageArg& arg) {
    return answerFrom(operations(), *this, name, arg);
}

void LightEffectRow::set(bool on) {
    if (Toggle* menu = menuToggle.get()) {
        // Notifies, unlike the calls in show, because the menu's own handler has to run.
        menu->setIsOn(on); // the menu's switch does what it always did, saving included
    } else {
        nilaiplayer.lighteffect = on;
        // The town shows the effects at night once the street is lit (the day's set-up rule).
        if (const Item* it = Item::sgtitem.get())
            if (SceneObject* effects = it->postprocessing.get())
                effects->setActive(on && nilaiplayer.berhasilpln && nilaiplayer.jam == 3);
    }
    // Reads the flag back instead of trusting `on`, so the row shows what actually took effect.
    show();
}

void LightEffectRow::show() {
    const bool on = nilaiplayer.lighteffect;
    // Runs each frame, so the switch is touched only when it differs; this also picks up changes
    // made outside the row.
    if (Toggle* t = toggle.get(); t && t->isOn() != on) t->setIsOnWithoutNotify(on);
    if (Text* t = value.get()) t->setText(on ? "On" : "Off");
}

std::span<const OperationEntry<SettingsMenu>> SettingsMenu::operations() {
    using E = OperationEntry<SettingsMenu>;
    static constexpr std::array<E, 3> table{{
        {"open", ArgKind::None, [](SettingsMenu& self, const MessageArg&) { self.open(); }},
        {"close", ArgKind::None, [](SettingsMenu& self, const MessageArg&) { self.close(); }},
        {"resetdefaults", ArgKind::None, [](SettingsMenu& self, const MessageArg&) { self.resetToDefaults(); }},
    }};
    return table;
}

void SettingsMenu::declareOperations(OperationList& ops) const { declareFrom(operations(), ops); }

bool SettingsMenu::receiveMessage(std::string_view name, const MessageArg& arg) {
    return answerFrom(operations(), *this, name, arg);
}

void SettingsMenu::resetToDefaults() {
    // The rows are not called from here: each finds the change by revision in its own onTick.
    if (GameSettings* settings = settingsIn(engine())) settings->resetToDefaults();
}

void SettingsMenu::open() {
    if (SceneObject* o = hiddenWhileOpen.get()) o->setActive(false);
    if (SceneObject* o = panel.get()) o->setActive(true);
}

void SettingsMenu::close() {
    if (SceneObject* o = panel.get()) o->setActive(false);
    if (SceneObject* o = hiddenWhileOpen.get()) o->setActive(true);
}

} // namespace holdout
