#pragma once
// The base of every visible widget: a colour (with alpha), whether it catches presses, and how
// it turns into screen quads.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Draw2D.h"
#include "platform/ui/FreshOnCopy.h"

namespace holdout {

class FontLibrary;
class WidgetRect;

// Where and how a widget draws this frame.
struct GraphicDraw {
    Draw2D& out;
    Rect screen;       // its rectangle in pixels, origin top left
    float alpha;       // product of the canvas groups above it
    float scale;       // screen pixels per canvas unit
    FontLibrary& fonts;
};

class Visual : public Component {
public:
    Color color;
    bool catchesPointer = true;

    WidgetRect* rectTransform() const;
    // The colour it draws with: its own, tinted by a button's state, faded by its groups.
    Color drawColor(float groupAlpha) const;

    virtual void draw(const GraphicDraw& target) const = 0;

    // Set by a button, toggle or slider to show pressed and disabled states.
    void setStateTint(Color tint) { stateTint_.value = tint; }
    Color stateTint() const { return stateTint_.value; }

    // "alpha", "color.r", "color.g", "color.b", "color.a".
    bool setAnimatedProperty(std::string_view property, float value) override;

protected:
    Visual() = default;
    Visual(const Visual&) = default;

private:
    FreshOnCopy<Color> stateTint_;
};

} // namespace holdout
