/*
 * Turns the contacts of a step into trigger enter and exit events by comparing two sorted pair
 * lists. collect fills scratch_ with the pairs touching now, takes the differences against
 * overlaps_ from the previous call, then swaps the two. Both lists must be sorted and free of
 * duplicates for those differences to hold.
 */
#include "platform/physics/internal/TriggerTracker.h"

#include <algorithm>
#include <iterator>

namespace holdout::physics_internal {

// Erasing keeps the order of the pairs left, so overlaps_ needs no new sort.
void TriggerTracker::drop(const ColliderState& c) {
    std::erase_if(overlaps_, [&](const Pair& p) { return p.trigger == &c || p.other == &c; });
}

std::vector<TriggerEvent> TriggerTracker::collect(btDispatcher& dispatcher) {
    scratch_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const Entry* e0 = entryOf(m->getBody0());
        const Entry* e1 = entryOf(m->getBody1());
        if (!e0 || !e1) continue;
        const bool firstIsTrigger = e0->kind == Kind::Trigger;
        // Equal flags mean two triggers or none, and neither makes an event.
        if (firstIsTrigger == (e1->kind == Kind::Trigger)) continue;
        auto* trigger = const_cast<ColliderState*>(static_cast<const ColliderState*>(firstIsTrigger ? e0 : e1));
        const btCollisionObject* otherObject = firstIsTrigger ? m->getBody1() : m->getBody0();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > 0.f) continue; // near, not touching
            // The index on the other object's side picks which part of a compound body was
            // touched.
            ColliderState* other = colliderAt(otherObject, firstIsTrigger ? p.m_index1 : p.m_index0);
            if (!other || other->kind == Kind::Trigger) continue;
            if (other->owner && other->owner == trigger->owner) continue; // parts of one body
            scratch_.push_back({trigger, other, trigger->seq, other->seq});
        }
    }
    // Several contact points can name the same pair; sorting puts them side by side for unique to
    // fold.
    std::sort(scratch_.begin(), scratch_.end());
    scratch_.erase(std::unique(scratch_.begin(), scratch_.end()), scratch_.end());

    std::vector<TriggerEvent> events;
    std::vector<Pair> changed;
    std::set_difference(overlaps_.begin(), overlaps_.end(), scratch_.begin(), scratch_.end(), std::back_inserter(changed));
    for (const Pair& p : changed) events.push_back({Ref<Collider>(p.trigger->collider), Ref<Collider>(p.other->collider), false});
    changed.clear();
    std::set_difference(scratch_.begin(), scratch_.end(), overlaps_.begin(), overlaps_.end(), std::back_inserter(changed));
    for (const Pair& p : changed) events.push_back({Ref<Collider>(p.trigger->collider), Ref<Collider>(p.other->collider), true});
    overlaps_.swap(scratch_);
    return events;
}

} // namespace holdout::physics_internal
