/*
 * Draws a string with a font, reusing the quads of the last layout while its text, style, box,
 * colour and atlas all still match.
 */
#include "platform/ui/Text.h"

#include "platform/ui/AnimatedProperty.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"

namespace holdout {

void Text::draw(const GraphicDraw& target) const {
    if (text_.empty()) return;
    Font* font = target.fonts.font(bold);
    if (!font) return;
    const TextStyle style{pixelSize(target.scale), alignment, wrap, lineSpacing};
    const Color c = drawColor(target.alpha);
    Layout& last = last_.value;
    const std::shared_ptr<const Texture2D> atlas = font->atlas(style.pixelSize);
    // The style holds the scaled pixel size, so a new canvas scale also forces a layout. Holding
    // the old atlas by shared_ptr keeps its address from being reused, which makes the pointer
    // comparison reliable.
    const bool same = last.atlas && last.atlas == atlas && last.text == text_ && last.style == style &&
                      last.box == target.screen && last.color == c;
    if (!same) {
        Draw2D laidOut;
        font->layout(text_, target.screen, style, c, laidOut);
        // Laying out may add glyphs and grow the atlas: key the copy by the atlas it used.
        last = {text_, style, target.screen, c, font->atlas(style.pixelSize), laidOut.quads()};
    }
    for (const Quad2D& q : last.quads) target.out.add(q);
}

bool Text::setAnimatedProperty(std::string_view property, float value) {
    // fontSize is tried only when Visual does not take the name.
    return Visual::setAnimatedProperty(property, value) || animated::setScalar(property, "fontSize", fontSize, value);
}

} // namespace holdout
