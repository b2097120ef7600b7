#pragma once
// The animation service: advances every active, enabled Animator once per frame, in the order
// they were created, right after the components' frame ticks.
#include "platform/core/Handle.h"
#include "platform/core/Service.h"

#include <vector>

namespace holdout {

class Animator;

class AnimationSystem : public Service {
public:
    explicit AnimationSystem(Engine&) {}

    void add(Animator& animator);
    void frameTick(float dt) override;

private:
    std::vector<Ref<Animator>> animators_;
};

} // namespace holdout
