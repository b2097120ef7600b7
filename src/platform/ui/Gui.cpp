/*
 * Adds textures, plain rectangles and text to the ScreenOverlay service's draw list, looking the
 * services up on the engine at each call, so no state is kept here.
 */
#include "platform/ui/Gui.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"

namespace holdout {

void Gui::drawTexture(const Rect& screen, std::shared_ptr<const Texture2D> texture, Color tint) {
    if (!texture) return;
    Engine::get().service<ScreenOverlay>().draw().drawTexture(screen, std::move(texture), tint);
}

void Gui::drawRect(const Rect& screen, Color color, float rotationDegrees) {
    Engine::get().service<ScreenOverlay>().draw().add({screen, {0.f, 0.f, 1.f, 1.f}, color, nullptr, rotationDegrees});
}

void Gui::drawText(std::string_view text, const Rect& screen, float pixelSize, Color color, TextAnchor alignment, bool bold) {
    const FontLibrary* fonts = Engine::get().findService<FontLibrary>();
    // A missing library is treated like a missing font: the text is skipped before the overlay is
    // asked for.
    Font* font = fonts ? fonts->font(bold) : nullptr;
    if (!font || text.empty()) return;
    // The style turns wrapping off and sets line spacing to 1.
    font->layout(text, screen, {pixelSize, alignment, false, 1.f}, color, Engine::get().service<ScreenOverlay>().draw());
}

vec2 Gui::screenSize() { return Engine::get().service<Input>().screenSize(); }

} // namespace holdout
