/*
 * Builds queues of inactive clones at set-up and hands them out in rotation. onSetUp clones each
 * pool's template, then merges the pools of one tag into a single queue. SpawnFromPool takes the
 * front object, places and wakes it, and puts it at the back, so a queue keeps its length unless
 * objects are destroyed.
 */
#include "enemies/ObjectPooler.h"

#include "enemies/IPooledObject.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "town/Item.h"

namespace holdout {

void ObjectPooler::onCreate() {
    instance = Ref<ObjectPooler>(*this);
    PoolSpawner::current = Ref<Component>(*this);
}

// Pools that share a tag fill one queue, their clones dealt in proportion to their sizes (three
// walkers to a runner, say), so a day that needs only some of them still gets each kind.
void ObjectPooler::onSetUp() {
    poolDictionary.clear();
    const Item* it = Item::sgtitem.get();
    SceneObject* folder = it ? it->folderzombie.get() : nullptr;
    if (!folder) Log::warning("no folder for the pooled zombies in the registry; they stand at the scene root");
    std::map<std::string, std::vector<std::vector<ObjectRef>>, std::less<>> made;
    for (const Pool& pool : pools) {
        std::vector<ObjectRef>& clones = made[pool.tag].emplace_back();
        // Creates the queue even when the template is missing, so a later spawn reports an empty
        // pool and not an unknown tag.
        poolDictionary[pool.tag];
        const SceneObject* original = pool.templateObject.get();
        if (!original) {
            Log::warning("Pool with tag " + pool.tag + " has no template; it stays empty.");
            continue;
        }
        for (int i = 0; i < pool.size; ++i) {
            SceneObject& clone = engine().cloneObject(*original, folder);
            clone.setActive(false);
            clones.emplace_back(clone);
        }
    }
    for (auto& [tag, groups] : made) {
        std::deque<ObjectRef>& queue = poolDictionary[tag];
        std::vector<size_t> dealt(groups.size(), 0);
        for (;;) {
            int next = -1;
            // Starts above any possible share, since a group that still has clones left is always
            // below 1.
            double least = 2.0;
            for (size_t g = 0; g < groups.size(); ++g) {
                // Also passes over groups with no clones, which would otherwise divide by zero in
                // the share.
                if (dealt[g] >= groups[g].size()) continue;
                const double share = static_cast<double>(dealt[g]) / static_cast<double>(groups[g].size());
                // The group with the smallest dealt share goes next, and a tie goes to the earlier
                // pool. Sizes 3 and 1 give A, B, A, A: after one of each, A stands at 1/3 and B is
                // used up.
                if (share < least) least = share, next = static_cast<int>(g);
            }
            if (next < 0) break;
            queue.push_back(groups[static_cast<size_t>(next)][dealt[static_cast<size_t>(next)]++]);
        }
    }
}

SceneObject* ObjectPooler::SpawnFromPool(std::string_view tag, const vec3& position, const quat& rotation) {
    const auto found = poolDictionary.find(tag);
    if (found == poolDictionary.end()) {
        Log::warning("Pool with tag " + std::string(tag) + " doesn't exist.");
        return nullptr;
    }
    std::deque<ObjectRef>& queue = found->second;
    // Objects destroyed from outside (a scene change half way) are dropped rather than handed out.
    while (!queue.empty() && !queue.front().get()) queue.pop_front();
    if (queue.empty()) {
        Log::warning("Pool with tag " + std::string(tag) + " is empty; nothing to hand out.");
        return nullptr;
    }
    // The front is the object handed out longest ago, and whether it is still in use is not
    // checked: with two clones, the third call moves the first one again.
    SceneObject* object = queue.front().get();
    queue.pop_front();
    object->transform().setPosition(position);
    object->transform().setRotation(rotation);
    object->setActive(true);
    // The object is off the queue while its hooks run, so a hook that spawns from the same tag
    // cannot be given this same object.
    for (IPooledObject* hook : object->getComponents<IPooledObject>()) hook->OnObjectSpawn();
    queue.emplace_back(*object);
    return object;
}

std::vector<SceneObject*> ObjectPooler::pooled(std::string_view tag) const {
    std::vector<SceneObject*> out;
    const auto found = poolDictionary.find(tag);
    if (found == poolDictionary.end()) return out;
    // Listed in hand-out order, next one first, active or not; destroyed objects are skipped here
    // but stay queued until a spawn drops them.
    for (const ObjectRef& o : found->second)
        if (SceneObject* p = o.get()) out.push_back(p);
    return out;
}

} // namespace holdout
