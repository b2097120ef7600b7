#pragma once
// Lets an animated object pick its animation up where it left off after being switched off and
// on again (a pooled zombie, say): on deactivation it notes each layer's state and how far into it,
// and every parameter's value; on activation it puts them back, states first, so transitions are
// then judged with the restored values from the restored states.
#include "platform/animation/AnimationPlayer.h"
#include "platform/core/Component.h"

#include <map>
#include <variant>

namespace holdout {

class RehydrateAnimator : public ComponentOf<RehydrateAnimator> {
public:
    RehydrateAnimator() = default;
    // A clone starts empty and looks its own animator up at its first frame.
    RehydrateAnimator(const RehydrateAnimator& other) : ComponentOf(other) {}

    void onSetUp() override;
    void onActivate() override;
    void onDeactivate() override;

private:
    friend struct RehydrateAnimatorProbe; // tests look at what was recorded

    using ParameterValue = std::variant<float, int, bool>;

    void ResetInternalState();
    bool hasAnimator() const;

    Ref<AnimationPlayer> _animator;
    std::map<int, GraphStateInfo> _stateInfoByLayer;
    std::map<GraphParameter, ParameterValue> _parameterValues;
};

} // namespace holdout
