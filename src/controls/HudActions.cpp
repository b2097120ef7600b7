#include "controls/HudActions.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "state/nilaiplayer.h"
#include "town/Item.h"
#include "town/manager.h"

namespace holdout {
namespace {

bool shown(const ObjectRef& control) {
    const SceneObject* o = control.get();
    return o && o->activeInTree();
}

// A tap on a shown button.
void tap(const ObjectRef& control) {
    if (!shown(control)) return;
    if (Button* button = control->getComponent<Button>()) button->click();
}

manager* townController() {
    const Item* it = Item::sgtitem.get();
    return it ? it->manajer.get() : nullptr;
}

} // namespace

void HudActions::apply(const HudPress& press, const HudButtons& buttons) {
    const Item* it = Item::sgtitem.get();
    manager* town = townController();

    // Fire: the flags the fire field sets while held, and clears when let go.
    // Without a registry naming the fire control (a scene with no town) firing is always allowed.
    const bool fire = press.fire && (!it || !it->fire.get() || shown(it->fire));
    if (fire) {
        nilaiplayer.lagitembak = true;
        nilaiplayer.suaratembak = true;
    } else if (firing_) {
        nilaiplayer.lagitembak = false;
        nilaiplayer.suaratembak = false;
    }
    firing_ = fire;

    // Take: the take button's press and release.
    const bool take = press.take && town && shown(it->tblsupply);
    if (take && !taking_) town->ubahtekanambil(true);
    else if (!take && taking_ && town) town->ubahtekanambil(false);
    taking_ = take;

    // Heal: one step of the heal timer each frame held, cancelled when let go.
    const bool heal = press.heal && town && shown(buttons.heal);
    if (heal) town->pakaimedkit();
    else if (healing_ && town) town->batalmedkit();
    healing_ = heal;

    if (press.interact && town && shown(it->tblinteract)) town->interaksi();
    if (press.reload) tap(buttons.reload);
    if (press.switchWeapon) tap(buttons.switchWeapon);
    if (press.mainWeapon) tap(buttons.mainWeapon);
    if (press.pistol) tap(buttons.pistol);
    if (press.scope && it) tap(it->tombolsnipe);
}

bool townInPlay(const Engine& engine) {
    if (engine.time().timeScale() <= 0.f || nilaiplayer.lose) return false;
    const Item* it = Item::sgtitem.get();
    return !it || !it->canvasgame.get() || shown(it->canvasgame);
}

void HudActions::releaseAll() {
    if (firing_) {
        nilaiplayer.lagitembak = false;
        nilaiplayer.suaratembak = false;
    }
    manager* town = townController();
    if (taking_ && town) town->ubahtekanambil(false);
    if (healing_ && town) town->batalmedkit();
    firing_ = taking_ = healing_ = false;
}

} // namespace holdout
