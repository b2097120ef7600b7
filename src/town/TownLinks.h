#pragma once
// What the town controller asks of the parts that are built on top of it.
//
// The town comes before the enemies, the weapons and the controls in the order of areas: they
// call the controller, so it cannot include them. Yet the controller hands a firearm its rounds,
// switches weapons, releases a held touch field, sets the look's sensitivity and marks a supply
// box opened. Each of those components shows the controller one small face from this file; the
// controller reaches it from the weak handle it holds (a cross-cast), so a handle that is unset,
// gone, or on a component without that face reads as none and the controller skips the step.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

#include <string_view>

namespace holdout {

// A firearm's reserve: the rounds carried outside the magazine, and how many it may carry.
class AmmoCarrier {
public:
    // Rounds carried outside the magazine (the weapon's currentcarry).
    virtual int carriedRounds() const = 0;
    // Sets the carried rounds.
    virtual void setCarriedRounds(int rounds) = 0;
    // The largest reserve the ammunition pickup allows (ammoCarryCapacity).
    virtual int carryCapacity() const = 0;
    // Hands over the saved total of magazine and reserve at the start of a day.
    virtual void takeSavedRounds(int total) = 0;

protected:
    ~AmmoCarrier() = default;
};

// The weapon list, by slot: 0 rifle, 1 shotgun, 2 sniper rifle, 3 pistol.
class WeaponRack {
public:
    // Number of slots in the list.
    virtual int weaponCount() const = 0;
    // The weapon component in a slot (it shows AmmoCarrier), or none: out of range, an empty
    // slot, no weapon there.
    virtual Component* weaponAt(int slot) const = 0;
    // Shows the weapon of a slot; slots 0 to 2 mean the equipped main weapon.
    virtual void SetActiveWeapon(int index) = 0;

protected:
    ~WeaponRack() = default;
};

// A hold control that can be let go of by code (a touch field's release).
class HoldRelease {
public:
    // Releases the control as a lifted finger would.
    virtual void lepas() = 0;

protected:
    ~HoldRelease() = default;
};

// The look control's sensitivity.
class LookSensitivity {
public:
    // Sets degrees of turn per 100 pixels of finger travel.
    virtual void setLookSensitivity(float degreesPer100Pixels) = 0;

protected:
    ~LookSensitivity() = default;
};

// A supply box's zone: whether the box has been opened.
class LootLid {
public:
    // Whether the box is open (its zone's sudahdibuka).
    virtual bool isOpened() const = 0;
    // Marks the box opened or closed.
    virtual void setOpened(bool opened) = 0;

protected:
    ~LootLid() = default;
};

// The object pool the zombies come from: an ambush releases its zombies through it.
class PoolSpawner {
public:
    // The pool spawns go to (the one created last); set by the pool when it is created.
    static inline Ref<Component> current;
    // Hands out the next object of the pool `tag`, placed and switched on, or none.
    virtual SceneObject* SpawnFromPool(std::string_view tag, const vec3& position, const quat& rotation) = 0;

protected:
    ~PoolSpawner() = default;
};

// The placer of the day's roaming zombies, fired by the roaming trigger.
class RoamingPlacer {
public:
    // Places the day's roaming zombies.
    virtual void trigger() = 0;

protected:
    ~RoamingPlacer() = default;
};

// The face F of the component a handle names, or none.
template <class F, class T>
F* faceOf(const Ref<T>& ref) {
    return dynamic_cast<F*>(resolveComponent(ref.id()));
}

// The face F of the first component on an object that shows it, or none.
template <class F>
F* faceOn(const ObjectRef& object) {
    SceneObject* o = object.get();
    return o ? o->getComponent<F>() : nullptr;
}

} // namespace holdout
