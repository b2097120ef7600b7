#pragma once
// Builds screens in code: a canvas, and widgets with the children they expect (a button's
// label, a toggle's box and mark, a slider's background, "Fill Area/Fill" and handle).
#include "platform/core/Math.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/TextAnchor.h"

#include <string>

namespace holdout {

class Button;
class Engine;
class Image;
class SceneObject;
class Slider;
class Text;
class Toggle;

// A root object with a Canvas scaling `referenceResolution` to the screen.
SceneObject& createCanvas(Engine& engine, std::string name, vec2 referenceResolution = {1920.f, 1080.f},
                          float matchWidthOrHeight = 0.5f);
// An object with a WidgetRect laid out by `layout`.
SceneObject& createUiObject(SceneObject& parent, std::string name, const RectLayout& layout);
Image& createImage(SceneObject& parent, std::string name, const RectLayout& layout, Color color = {});
// An image of one colour over the whole screen, past the safe area (a panel's shade).
Image& createShade(SceneObject& parent, std::string name, Color color);
Text& createText(SceneObject& parent, std::string name, const RectLayout& layout, std::string text,
                 float fontSize = 32.f, TextAnchor alignment = TextAnchor::MiddleCenter);
// An image that clicks, with a centred child "Text".
Button& createButton(SceneObject& parent, std::string name, const RectLayout& layout, std::string label,
                     float fontSize = 32.f);
// A box ("Background" with a "Checkmark") at the left and a "Label" beside it.
Toggle& createToggle(SceneObject& parent, std::string name, const RectLayout& layout, std::string label,
                     float fontSize = 32.f);
// "Background", "Fill Area/Fill" and, when interactive, "Handle Slide Area/Handle". A bar that is
// only shown (a health bar) lets presses through.
Slider& createSlider(SceneObject& parent, std::string name, const RectLayout& layout, bool interactive = true);

} // namespace holdout
