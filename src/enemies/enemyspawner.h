#pragma once
// Places the day's roaming zombies on the spawn bases when the roaming trigger fires.
//
// The object pool the zombies come from is not in the town yet: until it is, trigger() places
// no zombie. It still does the rest of its work (the spawn bases and barriers are switched off
// for the day) and says in one debug line that there was no pool to place from.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <vector>

namespace holdout {

struct Item;
class Drawable;

struct enemyspawner : ComponentOf<enemyspawner> { // enemy spawner
    // Takes the registry on this object and the spawn bases under Item.folderdasarspawn.
    void onSetUp() override;
    // Places the day's roaming zombies, then switches off the spawn bases and barriers.
    void trigger();

private:
    Ref<Item> item;              // the registry on this object
    std::vector<ObjectRef> dasar; // the spawn bases, in child order (dasar: base)
    Ref<Drawable> r;             // renderer of the base chosen last
    int jumlahdasar = 0;         // number of spawn bases
    int angka = 0;               // index of the base chosen last (angka: number)
    float offset = 0.f;          // inset from a base's edges
    vec3 curPos{0.f};            // the placement being worked out
    ObjectRef zombie;            // the zombie placed last
};

} // namespace holdout
