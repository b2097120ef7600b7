#pragma once
// The Settings panel, built the same on the main menu and on the pause panel: one row for every
// setting of the table that has a label, and the light effect, in two columns; a slider with its
// value, or a switch; Reset to defaults and Back below. The rows act on their own (SettingRow);
// the caller binds Back.
#include <vector>

namespace holdout {

class Button;
class SceneObject;
class Toggle;
struct SettingsMenu;

struct SettingsPanel {
    SceneObject* panel = nullptr; // hidden
    SettingsMenu* menu = nullptr; // open, close, reset
    Button* reset = nullptr;
    Button* back = nullptr;
    std::vector<SceneObject*> rows; // in the order shown: down the left column, then the right
};

// `menuLightEffect`: the main menu's own switch, which the light-effect row then flips.
SettingsPanel buildSettingsPanel(SceneObject& parent, Toggle* menuLightEffect);

} // namespace holdout
