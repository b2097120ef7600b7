#pragma once
// The sniper scope: the scope button toggles aiming (the global lagibidik), and the view follows:
// the main camera narrows from 60 to 10 degrees, the scope overlay shows, the rest of the HUD and
// the second camera hide, the rifle's crosshair is drawn and the look slows to sensitivity 1.
// The rifle lowers the view for a moment after each shot and after a reload while aiming; showing
// any other weapon ends aiming (the weapon system calls lowerScope).
//
// Failure: a second scope warns at creation and is never used; unset parts are skipped.
#include "platform/core/Component.h"
#include "platform/core/Message.h"
#include "platform/core/Handle.h"
#include "weapons/ScopeView.h"

#include <span>

namespace holdout {

class Camera;
struct Weapon;
struct manager;
struct playerlook;

struct Sniping : ComponentOf<Sniping>, ScopeView {
    // The registered scope of the current town ("singleton sniping").
    static inline Ref<Sniping> sgtsniping;

    Ref<Camera> Kamerautama;     // the main camera (kamera utama)
    ObjectRef kamerasecond;      // a second camera, hidden while aiming
    ObjectRef layarbidik;        // the scope overlay (layar bidik: aiming screen)
    ObjectRef uiselainbidik;     // the HUD other than the overlay (ui selain bidik)
    Ref<playerlook> scriptlihat; // the look control
    Ref<Weapon> scriptweapon;    // the sniper rifle

    static constexpr float kScopedFieldOfView = 10.f;
    static constexpr float kNormalFieldOfView = 60.f;
    static constexpr float kScopedSensitivity = 1.f;

    // Registers as sgtsniping unless a live one is registered.
    void onCreate() override;
    // Takes the town controller and clears the aim flag.
    void onSetUp() override;
    bool receiveMessage(std::string_view name, const MessageArg& arg) override;
    void declareOperations(OperationList& ops) const override;
    // The operations it answers by name: one table both declares and answers them.
    static std::span<const OperationEntry<Sniping>> operations();

    // Toggles aiming (bidik: aim).
    void bidik();
    // Switches the view to match `value` without touching the aim flag.
    void kondisikanpenglihatan(bool value) override;
    // Ends aiming: flag false, normal view.
    void lowerScope() override;
    const Component* scopedWeapon() const override;

private:
    Ref<manager> town;
};

} // namespace holdout
