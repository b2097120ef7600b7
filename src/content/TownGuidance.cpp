/*
 * Puts the player's aids into the town scene and works out the scale of its HUD. The compass and
 * hints share one new object, while the damage edge goes on the player; each takes its references
 * from the HUD and eye it is given.
 */
#include "content/TownGuidance.h"

#include "content/CompassStrip.h"
#include "content/DamageEdge.h"
#include "content/FirstDayHints.h"
#include "content/TownHud.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Text.h"
#include "town/Item.h"

namespace holdout {

// Without a HUD canvas to ask, a 720-high screen gives 720 / 1080, about 0.67.
float townHudScale() {
    const Item* town = Item::sgtitem.get();
    if (town && town->mainui.get())
        if (const Canvas* canvas = town->mainui->getComponent<Canvas>()) return canvas->scaleFactor();
    return Gui::screenSize().y / 1080.f;
}
namespace {

// The label a control shows, or `fallback` when it has none.
std::string labelOf(const SceneObject* control, const std::string& fallback) {
    const Text* t = control ? control->findInSubtree<Text>(true) : nullptr;
    return t && !t->text().empty() ? t->text() : fallback;
}

} // namespace

TownGuidance addTownGuidance(Engine& engine, const TownHud& hud, SceneObject* player, SceneObject* eye) {
    TownGuidance made;
    SceneObject& guide = engine.createObject("Guidance");
    made.compass = &guide.addComponent<CompassStrip>();
    if (eye) made.compass->eye = ObjectRef(*eye);
    if (hud.compassPlace) made.compass->place = ObjectRef(*hud.compassPlace);
    made.hints = &guide.addComponent<FirstDayHints>();
    // The hint's present label is passed as the fallback, so a missing or blank button leaves it
    // unchanged.
    made.hints->takeLabel = labelOf(hud.tblsupply, made.hints->takeLabel);
    made.hints->interactLabel = labelOf(hud.tblinteract, made.hints->interactLabel);
    if (hud.hintPlace) made.hints->place = ObjectRef(*hud.hintPlace);
    // Without a player, damageEdge stays null in the result, so callers must check it.
    if (player) {
        made.damageEdge = &player->addComponent<DamageEdge>();
        if (eye) made.damageEdge->eye = ObjectRef(*eye);
    }
    return made;
}

} // namespace holdout
