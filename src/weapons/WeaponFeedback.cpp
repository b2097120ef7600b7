// What a shot feels and shows like: the model's kick and its return, the four-bar crosshair that
// opens as accuracy drops (each bar on a one-pixel dark outline, so it reads on a pale sky as on
// a dark road), the hit marker round it, and the ammunition counters.
#include "weapons/Weapon.h"

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Random.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Text.h"
#include "state/nilaiplayer.h"
#include "town/Item.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace holdout {
namespace {

constexpr Color kCrosshairOutline{0.f, 0.f, 0.f, 0.75f};

} // namespace

void Weapon::Recoil() {
    if (!playerWeapon) return;
    SceneObject* model = weaponModel.get();
    if (!model) {
        Log::debug("Weapon Model is null.  Make sure to set the Weapon Model field in the component's settings.");
        return;
    }
    const float kick = Random::range(recoilKickBackMin, recoilKickBackMax);
    const float climb = Random::range(recoilRotationMin, recoilRotationMax);
    model->transform().translate({0.f, 0.f, -kick});
    model->transform().rotate({-climb, 0.f, 0.f});
}

void Weapon::recoverFromRecoil(float dt) {
    SceneObject* model = weaponModel.get();
    if (!model || model == &object()) return;
    const float t = std::clamp(recoilRecoveryRate * dt, 0.f, 1.f);
    Transform& m = model->transform();
    const vec3 position = m.position() + (transform().position() - m.position()) * t;
    quat to = transform().rotation();
    const quat from = m.rotation();
    if (glm::dot(from, to) < 0.f) to = -to;
    m.setPlacement(position, glm::normalize(from + (to - from) * t));
}

bool Weapon::modelAtRest(float tolerance) const {
    const SceneObject* model = weaponModel.get();
    if (!model) return true;
    return glm::length(model->transform().position() - transform().position()) <= tolerance &&
           std::abs(glm::dot(model->transform().rotation(), transform().rotation())) >= 1.f - tolerance;
}

void Weapon::onGuiPass() {
    if (type != WeaponType::Raycast) currentAccuracy = accuracy;
    // The crosshair is part of the HUD: not over the results panel that takes the HUD's place.
    const bool hudAway = playDisplayHidden();
    if (showCrosshair && !nilaiplayer.lose && !hudAway) {
        const vec2 screen = Gui::screenSize();
        const int cx = static_cast<int>(screen.x) / 2;
        const int cy = static_cast<int>(screen.y) / 2;
        const float g = currentCrosshairSize;
        const auto L = static_cast<float>(crosshairLength);
        const auto W = static_cast<float>(crosshairWidth);
        const auto halfW = static_cast<float>(crosshairWidth / 2);
        const auto x = static_cast<float>(cx);
        const auto y = static_cast<float>(cy);
        const Rect bars[] = {{x - L - g, y - halfW, L, W}, {x + g, y - halfW, L, W}, {x - halfW, y - L - g, W, L},
                             {x - halfW, y + g, W, L}};
        if (crosshairTexture)
            for (const Rect& bar : bars)
                Gui::drawRect({bar.x - 1.f, bar.y - 1.f, bar.width + 2.f, bar.height + 2.f}, kCrosshairOutline);
        for (const Rect& bar : bars) Gui::drawTexture(bar, crosshairTexture);
    }
    if (!nilaiplayer.lose && !hudAway) {
        const vec2 screen = Gui::screenSize();
        marker.draw({static_cast<float>(static_cast<int>(screen.x) / 2), static_cast<float>(static_cast<int>(screen.y) / 2)},
                    currentCrosshairSize);
    }
    if (!showCurrentAmmo) return;
    const Item* it = Item::sgtitem.get();
    if (!it) return;
    if (Secondaryweapon) {
        if (Text* t = it->peluru.get()) t->setText(numberText(currentAmmo));
        return;
    }
    if (Text* t = it->mainweapon.get()) t->setText(numberText(currentAmmo));
    if (Text* t = it->sisamainweapon.get()) t->setText(numberText(currentcarry));
}

} // namespace holdout
