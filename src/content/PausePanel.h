#pragma once
// The town's pause: the HUD's pause button (top right, beside the quest timer's place, clear of
// the health bar, the day text and the timer), and the pause screen on a canvas of its own above the HUD: Resume,
// Settings, Main menu, the question before leaving, the Settings panel, and the frame rate.
// Its own canvas keeps it the same size whatever HUD scale the player picks.
#include "content/SettingsPanel.h"
#include "platform/core/Math.h"

#include <vector>

namespace holdout {

class Button;
class Canvas;
class Engine;
class SceneObject;
struct PauseMenu;
struct PlayerControls;
struct TownHud;
struct playerlook;

struct PausePanel {
    Button* hudButton = nullptr; // on the play display
    SceneObject* panel = nullptr;
    SceneObject* choices = nullptr;
    Button* resume = nullptr;
    Button* settingsButton = nullptr;
    Button* mainMenu = nullptr;
    SceneObject* confirm = nullptr;
    Button* leave = nullptr;
    Button* stay = nullptr;
    SettingsPanel settings;
    PauseMenu* menu = nullptr;
    SceneObject* frameRate = nullptr;
};

// Builds the button on `hud`'s play display and the pause screen, with every binding.
PausePanel buildPausePanel(Engine& engine, const TownHud& hud);

// The frame rate display for a scene's canvas: a small plate at `anchor`, shown by the setting.
SceneObject& frameRateDisplay(SceneObject& canvas, const char* name, vec2 anchor, vec2 position);

// The town's pause and the player's settings on its HUD and controls (PlayerPreferences).
PausePanel addTownPause(Engine& engine, const TownHud& hud, playerlook* look, const PlayerControls& controls);

// The objects of the HUD that change sides for a left hand.
std::vector<SceneObject*> handedControls(const TownHud& hud);

} // namespace holdout
