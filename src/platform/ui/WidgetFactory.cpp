/*
 * Assembles widgets from scene objects and returns a reference to the main component or object,
 * which the scene keeps. Everything but a canvas starts in createUiObject, which gives the new
 * object its parent and its WidgetRect. The larger builders then add child images and texts and
 * link them to the control through targetVisual, graphic, fillRect or handleRect. A control's
 * starting state is set only after those links, because setting it also updates the linked parts.
 */
#include "platform/ui/WidgetFactory.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/WidgetRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace holdout {

// Copies the placement fields only; coversScreen keeps its value, so createShade has to set it
// separately.
void RectLayout::applyTo(WidgetRect& rt) const {
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.anchorOffset = anchorOffset;
    rt.sizeOffset = sizeOffset;
    rt.pivot = pivot;
}

SceneObject& createCanvas(Engine& engine, std::string name, vec2 referenceResolution, float matchWidthOrHeight) {
    SceneObject& o = engine.createObject(std::move(name));
    o.addComponent<WidgetRect>().stretchToParent();
    Canvas& c = o.addComponent<Canvas>();
    c.referenceResolution = referenceResolution;
    c.matchWidthOrHeight = matchWidthOrHeight;
    return o;
}

SceneObject& createUiObject(SceneObject& parent, std::string name, const RectLayout& layout) {
    SceneObject& o = parent.engine().createObject(std::move(name), &parent);
    layout.applyTo(o.addComponent<WidgetRect>());
    return o;
}

Image& createImage(SceneObject& parent, std::string name, const RectLayout& layout, Color color) {
    Image& image = createUiObject(parent, std::move(name), layout).addComponent<Image>();
    image.color = color;
    return image;
}

Image& createShade(SceneObject& parent, std::string name, Color color) {
    Image& image = createImage(parent, std::move(name), RectLayout::stretch(), color);
    // From here on the stretched layout matters only when no root canvas lies above; under one,
    // the flag replaces it with the canvas's screen rectangle.
    image.object().getComponent<WidgetRect>()->coversScreen = true;
    return image;
}

Text& createText(SceneObject& parent, std::string name, const RectLayout& layout, std::string text, float fontSize,
                 TextAnchor alignment) {
    Text& t = createUiObject(parent, std::move(name), layout).addComponent<Text>();
    t.setText(std::move(text));
    t.fontSize = fontSize;
    t.alignment = alignment;
    return t;
}

Button& createButton(SceneObject& parent, std::string name, const RectLayout& layout, std::string label,
                     float fontSize) {
    SceneObject& o = createUiObject(parent, std::move(name), layout);
    Image& face = o.addComponent<Image>();
    Button& b = o.addComponent<Button>();
    b.targetVisual = &face;
    createText(o, "Text", RectLayout::stretch(), std::move(label), fontSize).color = Color::rgba8(50, 50, 50);
    return b;
}

Toggle& createToggle(SceneObject& parent, std::string name, const RectLayout& layout, std::string label,
                     float fontSize) {
    SceneObject& o = createUiObject(parent, std::move(name), layout);
    Toggle& t = o.addComponent<Toggle>();
    // The box is as tall as the toggle when the layout gives a positive height. A stretched layout
    // has zero or less there, which is no height, so the font decides: size 32 gives a box of 40.
    const float box = layout.sizeOffset.y > 0.f ? layout.sizeOffset.y : fontSize * 1.25f;
    Image& background = createImage(o, "Background", RectLayout::at({0.f, 0.5f}, {0.f, 0.f}, {box, box}));
    Image& mark = createImage(background.object(), "Checkmark", RectLayout::stretch(box * 0.2f),
                              Color::rgba8(50, 50, 50));
    RectLayout labelLayout = RectLayout::stretch();
    // Narrows the label by 1.25 boxes and moves its centre right by half of that, so with a
    // centred pivot its right edge stays put. For a box of 40 in a toggle 300 wide, the width
    // becomes 250 and the shift 25, and the label runs from 50 to 300.
    labelLayout.anchorOffset.x = (box * 1.25f) * 0.5f;
    labelLayout.sizeOffset.x = -box * 1.25f;
    createText(o, "Label", labelLayout, std::move(label), fontSize, TextAnchor::MiddleLeft);
    t.targetVisual = &background;
    t.graphic = &mark;
    // Needed although the toggle starts off: setIsOn(false) would return early as unchanged and
    // leave the mark showing. It must follow the assignment of graphic, or there is no mark to
    // hide.
    t.setIsOnWithoutNotify(false);
    return t;
}

Slider& createSlider(SceneObject& parent, std::string name, const RectLayout& layout, bool interactive) {
    SceneObject& o = createUiObject(parent, std::move(name), layout);
    Image& background = createImage(o, "Background", RectLayout::stretch(), Color::rgba8(60, 60, 60));
    SceneObject& area = createUiObject(o, "Fill Area", RectLayout::stretch());
    Image& fill = createImage(area, "Fill", RectLayout::stretch());
    Slider& s = o.addComponent<Slider>();
    // The slider gets the rectangle of "Fill", not of "Fill Area", which stays stretched over the
    // whole slider as the frame the fill is placed in.
    s.fillRect = fill.object().getComponent<WidgetRect>();
    if (interactive) {
        SceneObject& slideArea = createUiObject(o, "Handle Slide Area", RectLayout::stretch());
        // The handle is as wide as the slider is high, so a slider 24 high gets a 24 by 24 handle.
        // Without a positive height in the layout the width is 20.
        const float width = layout.sizeOffset.y > 0.f ? layout.sizeOffset.y : 20.f;
        // Both anchors lie on the left edge, one at the bottom and one at the top, so the height
        // follows the slide area and only the width is fixed.
        Image& handle = createImage(slideArea, "Handle", {{0.f, 0.f}, {0.f, 1.f}, {0.f, 0.f}, {width, 0.f}, {0.5f, 0.5f}});
        s.handleRect = handle.object().getComponent<WidgetRect>();
        s.targetVisual = &handle;
    } else {
        // Visuals catch presses by default; left so, a bar that is only shown would be hit in
        // place of the widgets beneath it.
        background.catchesPointer = false;
        fill.catchesPointer = false;
        s.setInteractable(false);
    }
    s.setValueWithoutNotify(s.minValue());
    return s;
}

} // namespace holdout
