#pragma once
// A line or block of text in its rectangle: explicit "\n" breaks, word wrap to the rectangle's
// width, nine alignments, a bold face. The font size is in canvas units, so text grows and
// shrinks with the canvas like every other widget and stays legible on any screen.
#include "platform/ui/Font.h"
#include "platform/ui/Visual.h"
#include "platform/ui/TextAnchor.h"

#include <string>
#include <vector>

namespace holdout {

class Text : public Visual {
public:
    Text() { catchesPointer = false; } // labels let presses through to what they sit on

    float fontSize = 14.f; // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    bool wrap = true;
    float lineSpacing = 1.f;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    // The font size in pixels on a canvas of this scale.
    float pixelSize(float canvasScale) const { return fontSize * canvasScale; }

    void draw(const GraphicDraw& target) const override;

    // Visual's colour names and "fontSize".
    bool setAnimatedProperty(std::string_view property, float value) override;
    std::unique_ptr<Component> cloneComponent() const override { return std::make_unique<Text>(*this); }

private:
    // The last layout, drawn again while nothing it depends on has changed (most HUD texts
    // stay the same for many frames).
    struct Layout {
        std::string text;
        TextStyle style;
        Rect box;
        Color color;
        std::shared_ptr<const Texture2D> atlas; // a new atlas means moved glyphs
        std::vector<Quad2D> quads;
    };
    std::string text_;
    mutable FreshOnCopy<Layout> last_;
};

} // namespace holdout
