#pragma once
// Pieces shared by the menu and the shop: the street backdrop, the loading screen, the look of
// panels and buttons.
#include "platform/core/Math.h"

namespace holdout {

class Engine;
class SceneObject;
class Slider;
class Text;
class Button;
struct RectLayout;

namespace menupieces {

inline constexpr vec2 kReference{1920.f, 1080.f};
inline constexpr Color kPanel = Color{0.05f, 0.06f, 0.07f, 0.78f};
inline constexpr Color kButton = Color{0.16f, 0.18f, 0.2f, 0.94f};
inline constexpr Color kAccent = Color{0.86f, 0.32f, 0.16f, 1.f};
inline constexpr Color kTextColor = Color{0.94f, 0.93f, 0.9f, 1.f};

// A street of houses at dusk with lit lamps, fog and a sky; the camera object is returned.
// Everything solid has a collider; a walkable street also gets its navigation mesh.
SceneObject& streetBackdrop(Engine& engine, SceneObject* cameraParent, bool walkable = false);

struct LoadingScreen {
    SceneObject* canvas = nullptr; // inactive until a load starts
    Text* tip = nullptr;
    Slider* bar = nullptr;
};
LoadingScreen loadingScreen(Engine& engine);

// The notice that the game cannot be saved, on its own canvas above everything else.
void saveProblemNotice(Engine& engine);

// A button in the game's style: dark plate, light label, big enough for a thumb.
Button& button(SceneObject& parent, const char* name, const RectLayout& layout, const char* label,
               float fontSize = 46.f);

} // namespace menupieces
} // namespace holdout
