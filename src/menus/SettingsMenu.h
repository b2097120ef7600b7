#pragma once
// The Settings panel's logic, the same on the main menu and on the pause panel. Every row is a
// SettingRow on its widget: moving its slider or flipping its switch changes the setting at once
// (GameSettings::change) and writes its value beside it; a change from elsewhere (Reset to
// defaults) shows at the next frame. The light effect is the saved game's switch, not a setting:
// on the menu its row flips the menu's own switch (which saves, as it always did); in the town
// it turns the screen effects on or off for the night and is saved with the day.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Message.h"

#include <cstdint>
#include <span>
#include <string>

namespace holdout {

class Slider;
class Text;
class Toggle;

struct SettingRow : ComponentOf<SettingRow> {
    std::string key;     // a key of the settings table
    Ref<Slider> slider;  // a number's slider, or
    Ref<Toggle> toggle;  // a toggle's switch
    Ref<Text> value;     // the value as the player reads it

    // "set" with the widget's new value (float or bool).
    bool receiveMessage(std::string_view name, const MessageArg& arg) override;
    void declareOperations(OperationList& ops) const override;
    static std::span<const OperationEntry<SettingRow>> operations();
    void onActivate() override { show(); }
    void onTick() override;
    // The widget's new value: stored on the row's steps, written, shown.
    void set(const MessageArg& arg);

private:
    void show();
    uint64_t shown_ = 0; // the settings' revision last shown
};

struct LightEffectRow : ComponentOf<LightEffectRow> {
    Ref<Toggle> toggle;     // the row's switch
    Ref<Text> value;
    Ref<Toggle> menuToggle; // the main menu's own switch, on the menu

    bool receiveMessage(std::string_view name, const MessageArg& arg) override;
    void declareOperations(OperationList& ops) const override;
    static std::span<const OperationEntry<LightEffectRow>> operations();
    void onActivate() override { show(); }
    void onTick() override { show(); }
    void set(bool on);

private:
    void show();
};

struct SettingsMenu : ComponentOf<SettingsMenu> {
    ObjectRef panel;         // the panel itself, hidden until opened
    ObjectRef hiddenWhileOpen; // the menu's buttons, on the main menu

    // "open", "close", "resetdefaults".
    bool receiveMessage(std::string_view name, const MessageArg& arg) override;
    void declareOperations(OperationList& ops) const override;
    static std::span<const OperationEntry<SettingsMenu>> operations();
    void open();
    void close();
    void resetToDefaults();
};

} // namespace holdout
