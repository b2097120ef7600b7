#pragma once
// Which trigger overlaps which solid collider, step after step. Private to the physics service.
//
// Owned by WorldImpl, and it owns nothing but its pair lists: a pair points at two records that
// WorldImpl owns. WorldImpl drops a collider's pairs before it drops the collider's record (and
// when its trigger flag changes), so a pair never points at a freed record; that drop is silent,
// as leaving the world is not leaving a trigger.
#include "platform/core/Handle.h"
#include "platform/physics/internal/WorldEntries.h"

#include <vector>

namespace holdout::physics_internal {

struct TriggerEvent {
    Ref<Collider> trigger;
    Ref<Collider> other;
    bool enter;
};

class TriggerTracker {
public:
    // Forgets every pair `c` is part of, with no event.
    void drop(const ColliderState& c);
    // Reads the contacts the last step left and returns the pairs that began (enter) and ended
    // (exit) since the step before, exits first, each in registration order.
    std::vector<TriggerEvent> collect(btDispatcher& dispatcher);

private:
    struct Pair {
        ColliderState* trigger;
        ColliderState* other;
        uint64_t triggerSeq;
        uint64_t otherSeq;
        friend bool operator<(const Pair& a, const Pair& b) {
            return a.triggerSeq != b.triggerSeq ? a.triggerSeq < b.triggerSeq : a.otherSeq < b.otherSeq;
        }
        friend bool operator==(const Pair& a, const Pair& b) {
            return a.triggerSeq == b.triggerSeq && a.otherSeq == b.otherSeq;
        }
    };

    std::vector<Pair> overlaps_; // sorted
    std::vector<Pair> scratch_;
};

} // namespace holdout::physics_internal
