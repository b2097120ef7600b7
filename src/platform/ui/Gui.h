#pragma once
// Immediate-mode drawing for the GUI pass (Component::onGuiPass): each call adds to this frame's
// screen overlay, on top of the widgets, in call order. Rectangles are screen pixels with the
// origin at the top left, y down.
#include "platform/core/Math.h"
#include "platform/render/Draw2D.h"
#include "platform/ui/TextAnchor.h"

#include <memory>
#include <string_view>

namespace holdout {

class Gui {
public:
    // The texture stretched into `screen`, multiplied by `tint`. Without a texture nothing is drawn.
    static void drawTexture(const Rect& screen, std::shared_ptr<const Texture2D> texture, Color tint = {});
    // A plain rectangle of one colour, turned clockwise about its centre by `rotationDegrees`.
    static void drawRect(const Rect& screen, Color color, float rotationDegrees = 0.f);
    // Text in the interface's font laid out in `screen`, one line unless it holds "\n"; nothing
    // without a font.
    static void drawText(std::string_view text, const Rect& screen, float pixelSize, Color color,
                         TextAnchor alignment = TextAnchor::MiddleCenter, bool bold = true);
    // Screen pixels.
    static vec2 screenSize();
};

} // namespace holdout
