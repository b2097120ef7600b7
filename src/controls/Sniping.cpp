/*
 * Turns the scope button's message into a shared aim flag and a view that matches it. A "bidik"
 * message is looked up in the operations table and flips the flag, while lowerScope can only clear
 * it. Both then hand the result to kondisikanpenglihatan, which sets overlay, HUD, cameras and
 * look from that one bool.
 */
#include "controls/Sniping.h"

#include "controls/playerlook.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SingleInstance.h"
#include "platform/render/Camera.h"
#include "state/nilaiplayer.h"
#include "town/manager.h"
#include "weapons/Weapon.h"

#include <array>

namespace holdout {

void Sniping::onCreate() { registerSingleInstance(sgtsniping, *this); }

void Sniping::onSetUp() {
    town = manager::sgtmanager;
    // The flag lives outside this component, so a true left from before would make the first press
    // end aiming instead of starting it.
    nilaiplayer.lagibidik = false;
}

std::span<const OperationEntry<Sniping>> Sniping::operations() {
    static constexpr std::array<OperationEntry<Sniping>, 1> table{{
        {"bidik", ArgKind::None, [](Sniping& self, const MessageArg&) { self.bidik(); }},
    }};
    return table;
}

void Sniping::declareOperations(OperationList& ops) const { declareFrom(operations(), ops); }

bool Sniping::receiveMessage(std::string_view name, const MessageArg& arg) { return answerFrom(operations(), *this, name, arg); }

void Sniping::bidik() {
    nilaiplayer.lagibidik = !nilaiplayer.lagibidik;
    kondisikanpenglihatan(nilaiplayer.lagibidik);
}

void Sniping::lowerScope() {
    if (!nilaiplayer.lagibidik) return;
    nilaiplayer.lagibidik = false;
    kondisikanpenglihatan(false);
}

const Component* Sniping::scopedWeapon() const { return scriptweapon.get(); }

void Sniping::kondisikanpenglihatan(bool value) {
    if (SceneObject* o = layarbidik.get()) o->setActive(value);
    if (Weapon* w = scriptweapon.get()) w->showCrosshair = value;
    if (SceneObject* o = uiselainbidik.get()) o->setActive(!value);
    if (SceneObject* o = kamerasecond.get()) o->setActive(!value);
    const manager* m = town.get();
    // The normal sensitivity is read from the town when aiming ends, not saved when it starts, so
    // a setting changed meanwhile takes effect.
    if (playerlook* look = scriptlihat.get()) look->mousesensitivity = value ? kScopedSensitivity : (m ? m->sensitivitynormal : look->mousesensitivity);
    if (Camera* camera = Kamerautama.get()) camera->fieldOfView = value ? kScopedFieldOfView : kNormalFieldOfView;
}

} // namespace holdout
