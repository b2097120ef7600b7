#pragma once
// The pool of ready-made zombies. At first-frame set-up it clones each pool's template `size`
// times under Item.folderzombie and switches the clones off; no object is made or destroyed
// during play after that. A spawn takes the object at the front of the tag's queue, places it,
// switches it on, tells it through IPooledObject and puts it straight back at the end of the
// queue: users never hand objects back, a finished object simply switches itself off.
//
// Ownership: the clones belong to the scene; the pool holds weak handles to them.
// Failure: nothing throws. A missing tag, an empty pool, a pool without a template or an object
// gone from the scene is one warning line and a spawn that returns none; callers cope with none.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "town/TownLinks.h"

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace holdout {

struct ObjectPooler : ComponentOf<ObjectPooler>, PoolSpawner { // object pooler
    // One pool as the scene defines it.
    struct Pool {
        std::string tag;         // the key spawns ask with, compared exactly
        ObjectRef templateObject; // what is cloned to fill the pool
        int size = 0;            // copies made; the pool never grows or shrinks
    };

    // The pool spawns go to: the one created last.
    static inline Ref<ObjectPooler> instance;

    std::vector<Pool> pools;                                   // in the order they are built
    std::map<std::string, std::deque<ObjectRef>, std::less<>> poolDictionary; // by tag, built at set-up

    // Registers as the pool spawns go to.
    void onCreate() override;
    // Builds every pool.
    void onSetUp() override;
    // Hands out the next object of the pool `tag`, placed and switched on, or none.
    SceneObject* SpawnFromPool(std::string_view tag, const vec3& position, const quat& rotation) override;
    // The objects of one pool in their present order (empty for an unknown tag).
    std::vector<SceneObject*> pooled(std::string_view tag) const;
};

} // namespace holdout
