#pragma once
// A walk over the broadphase's two box trees. Private to the physics service; it owns nothing
// and keeps no state between calls: the caller lends the stack, so no walk allocates.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace holdout::physics_internal {

// Visits every object whose broadphase box meets `box`, fixed ones first.
template <class Visit>
void forEachObjectIn(const btDbvtBroadphase& broadphase, const btDbvtVolume& box, std::vector<const btDbvtNode*>& stack,
                     Visit&& visit) {
    for (const btDbvt* tree : {&broadphase.m_sets[1], &broadphase.m_sets[0]}) {
        if (!tree->m_root) continue;
        stack.clear();
        stack.push_back(tree->m_root);
        while (!stack.empty()) {
            const btDbvtNode* node = stack.back();
            stack.pop_back();
            if (!Intersect(node->volume, box)) continue;
            if (node->isinternal()) {
                stack.push_back(node->childs[0]);
                stack.push_back(node->childs[1]);
                continue;
            }
            visit(*static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(node->data)->m_clientObject));
        }
    }
}

} // namespace holdout::physics_internal
