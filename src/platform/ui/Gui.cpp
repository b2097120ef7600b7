#include "platform/ui/Gui.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenOverlay.h"

namespace holdout {

void Gui::drawTexture(const Rect& screen, std::shared_ptr<const Texture2D> texture, Color tint) {
    if (!texture) return;
    Engine::get().service<ScreenOverlay>().draw().drawTexture(screen, std::move(texture), tint);
}

void Gui::drawRect(const Rect& screen, Color color, float rotationDegrees) {
    Engine::get().service<ScreenOverlay>().draw().add({screen, {0.f, 0.f, 1.f, 1.f}, color, nullptr, rotationDegrees});
}

vec2 Gui::screenSize() { return Engine::get().service<Input>().screenSize(); }

} // namespace holdout
