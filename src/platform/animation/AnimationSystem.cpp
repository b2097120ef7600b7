#include "platform/animation/AnimationSystem.h"

#include "platform/animation/AnimationPlayer.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

namespace holdout {

void AnimationSystem::add(AnimationPlayer& animator) {
    const Ref<AnimationPlayer> ref(animator);
    if (std::find(animators_.begin(), animators_.end(), ref) == animators_.end()) animators_.push_back(ref);
}

void AnimationSystem::frameTick(float dt) {
    // Events may create animators (they wait for the next frame) or destroy them (they drop out).
    const size_t count = animators_.size();
    for (size_t i = 0; i < count; ++i) {
        AnimationPlayer* a = animators_[i].get();
        if (a && a->isLive()) a->evaluate(dt);
    }
    std::erase_if(animators_, [](const Ref<AnimationPlayer>& r) { return !r; });
}

bool AnimationSystem::poseNow(SceneObject& object) {
    AnimationPlayer* a = object.getComponent<AnimationPlayer>();
    return a && a->catchUpPose();
}

} // namespace holdout
