#pragma once
// The sniper scope as the weapons see it. The scope itself belongs to the controls, which come
// after the weapons; it shows this face, and the weapon system holds a handle to it that the
// scene wires. A weapon only steps the scope view when it is the scope's own weapon.
namespace holdout {

class Component;

class ScopeView {
public:
    // Switches the scope view on or off without touching the aim flag (kondisikanpenglihatan:
    // set the view to match).
    virtual void kondisikanpenglihatan(bool value) = 0;
    // Ends aiming altogether: the aim flag goes false and the normal view comes back.
    virtual void lowerScope() = 0;
    // The weapon the scope belongs to (the sniper rifle), or none.
    virtual const Component* scopedWeapon() const = 0;

protected:
    ~ScopeView() = default;
};

} // namespace holdout
