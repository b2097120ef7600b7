#pragma once
// The animation service: advances every active, enabled AnimationPlayer once per frame, in the order
// they were created, right after the components' frame ticks.
#include "platform/core/Handle.h"
#include "platform/core/Service.h"

#include <vector>

namespace holdout {

class AnimationPlayer;
class SceneObject;

class AnimationSystem : public Service {
public:
    explicit AnimationSystem(Engine&) {}

    void add(AnimationPlayer& animator);
    void frameTick(float dt) override;
    // Brings the pose of the animator on `object` up to the present moment if its last
    // evaluations were held or skipped; true when a pose was written.
    static bool poseNow(SceneObject& object);

private:
    std::vector<Ref<AnimationPlayer>> animators_;
};

} // namespace holdout
