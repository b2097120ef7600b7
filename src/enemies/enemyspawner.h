#pragma once
// Places the day's roaming zombies when the roaming trigger fires: nilaiplayer.zombieroaming of
// them from the "roaming" pool, each on a random point of a random spawn base (the children of
// Item.folderdasarspawn, tagged "dasar"), turned a random way. A point under anything else (a
// spawn barrier, a roof) is drawn again on a random base. Afterwards the bases and the barriers
// are switched off for the day.
//
// Failure: nothing throws. The redrawing gives up after kMaxDraws points for one zombie (a
// warning); with the bases switched off, with no bases, or with no pool, nobody is placed and one
// warning says why.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "town/TownLinks.h"

#include <vector>

namespace holdout {

struct Item;
class Drawable;

struct enemyspawner : ComponentOf<enemyspawner>, RoamingPlacer { // enemy spawner
    // Points drawn for one zombie before the spawner gives that zombie up.
    static constexpr int kMaxDraws = 64;

    // Takes the registry on this object and the spawn bases under Item.folderdasarspawn.
    void onSetUp() override;
    // Places the day's roaming zombies, then switches off the spawn bases and barriers.
    void trigger() override;
    // Places one more roaming zombie, as one step of trigger(); needs the bases switched on.
    void addzombie();

private:
    enum class Placement { Placed, Missed, Stop }; // Stop: no pool to place from
    // Places one roaming zombie.
    Placement RandomPos();
    bool basesReady() const;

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
