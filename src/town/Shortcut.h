#pragma once
// The developer's shortcuts in the town: one key each for the street-light card (B), the quest
// done (C), invulnerability (Z), the morning, afternoon and night looks (J, K, L) and the saved
// rounds in the log (X). A key acts in the frame it goes down. They act only in a run with the
// developer keys on (state/DeveloperKeys.h); otherwise a keyboard changes nothing.
//
// Ownership: the registry and the controller are fetched at set-up and held as weak handles; with
// no controller in the scene the keys that need it do nothing.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

struct Item;
struct manager;

struct Shortcut : ComponentOf<Shortcut> {
    int kecepartanmob = 0; // not read (kecepatan mob: speed of the mob)

    // Fetches the controller and the registry.
    void onSetUp() override;
    // The keys that went down this frame, in the order B, C, Z, J, K, L, X.
    void onTick() override;

private:
    Ref<Item> item;
    Ref<holdout::manager> manager;
    bool angkanilai = false; // not read (angka nilai: value figure)
};

} // namespace holdout
