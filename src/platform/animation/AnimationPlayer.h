#pragma once
// Plays an AnimationGraph on its scene object: keeps the parameter values and, per layer,
// the current state, its time and any running transition; samples the clips into the object's
// children and components, and sends the clips' events as named messages.
//
// The animation service advances every active, enabled AnimationPlayer once per frame, after the
// components' frame ticks, by the frame's scaled game time times `speed()`; while that is 0
// nothing moves, no transition starts and no event fires.
//
// When the animator is switched off or its object deactivated it forgets its state: on the next
// activation every layer starts again in its default state at time 0 and every parameter has its
// default value (RehydrateAnimator exists to carry the state across). The state stays readable
// while the object is inactive; the reset happens when the object is active again, before the
// first call that reads or changes the animator, whichever component makes it.
#include "platform/animation/AnimationPose.h"
#include "platform/animation/AnimationGraph.h"
#include "platform/core/Component.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace holdout {


struct GraphStateInfo {
    uint32_t shortNameHash = 0;
    // Played fraction of the state's length: 2.25 is a quarter into the third pass.
    float normalizedTime = 0.f;
    float length = 0.f; // seconds of the clip (1 for an empty state)
    float speed = 1.f;  // the state's own speed
    bool loop = false;

    bool isName(std::string_view name) const { return stateNameHash(name) == shortNameHash; }
};

class AnimationPlayer : public ComponentOf<AnimationPlayer> {
public:
    AnimationPlayer() = default;
    explicit AnimationPlayer(std::shared_ptr<const AnimationGraph> controller);
    // A clone shares the controller and copies the settings; its state starts fresh.
    AnimationPlayer(const AnimationPlayer& other);

    const std::shared_ptr<const AnimationGraph>& controller() const { return controller_; }
    // Starts over from the defaults of the new controller.
    void setController(std::shared_ptr<const AnimationGraph> controller);

    // Parameters by name. A missing name or a different type is warned about once per name and
    // reads as 0 / false. setBool and getBool also set and read a trigger.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    const std::vector<GraphParameter>& parameters() const;

    int layerCount() const;
    // During a transition the current state is its source; nextStateInfo gives its destination.
    GraphStateInfo currentStateInfo(int layer) const;
    std::optional<GraphStateInfo> nextStateInfo(int layer) const;
    bool isInTransition(int layer) const;
    bool hasState(int layer, uint32_t stateHash) const;
    // Jumps to the state at once (any transition is dropped), `normalizedTime` into it. Layer -1
    // takes the first layer that has the state. The pose follows at the next evaluation.
    void play(std::string_view stateName, int layer = -1, float normalizedTime = 0.f);
    void play(uint32_t stateHash, int layer = -1, float normalizedTime = 0.f);

    // With root motion on, the base layer's position and rotation curves on the animated object
    // itself move it by their change each frame, in its own frame of reference, instead of placing
    // it; those curves on the other layers are then left out.
    bool applyRootMotion() const { return applyRootMotion_; }
    void setApplyRootMotion(bool on) { applyRootMotion_ = on; }
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    // Writes the pose on every `frames`-th evaluation only (1: on each), for a figure too far
    // away for its motion to be seen in detail. Time, transitions and events keep every frame's
    // pace whatever the period; the next evaluation after a shorter period is set writes the pose.
    int posePeriod() const { return posePeriod_; }
    void setPosePeriod(int frames);
    // While held, evaluations keep time, transitions and events going but write no pose: for a
    // figure nobody can see. The first evaluation after the hold is let go writes it again.
    bool poseHeld() const { return poseHeld_; }
    void setPoseHeld(bool held);
    // Writes the pose of the present moment if a held or skipped evaluation left it behind, for
    // whoever must meet the figure as it stands now (a shot, a sweep); true when it wrote.
    bool catchUpPose();

    // Advances by `dt` seconds of game time and writes the pose; the animation service calls it
    // each frame. evaluate(0) writes the current pose without moving on.
    void evaluate(float dt);
    // Forgets the resolved curve targets, after the children under the object were changed.
    void rebind() { targets_.clear(); }

    // Without a controller an animator has nothing to play.
    void declareReferences(ReferenceList& refs) const override { refs.require("controller", controller_); }
    void onCreate() override;
    void onActivate() override;
    void onDeactivate() override;

private:
    struct StatePlayback {
        int state = -1;
        double time = 0.0;       // seconds at the clip's rate since the state began; keeps growing
        double eventsFrom = 0.0; // events up to here have been sent
        bool eventsIncludeFrom = true;
    };
    struct LayerPlayback {
        StatePlayback current;
        StatePlayback next; // the destination of a running transition
        bool inTransition = false;
        float transitionElapsed = 0.f;
        float transitionDuration = 0.f;
    };
    struct ParameterValue {
        float f = 0.f;
        int i = 0;
        bool b = false; // bools and triggers
    };
    // Kept between frames so sampling does not allocate; taken out while in use, so a receiver
    // that evaluates the animator again from inside a write gets buffers of its own.
    struct PoseBuffers {
        AnimationPose pose, layer, destination;
    };
    struct PendingEvent {
        std::shared_ptr<const AnimationClip> clip; // keeps the event alive while messages run
        size_t index;
    };

    void resetState() const;
    void settle() const;
    int findParameter(std::string_view name, AnimatorParameterType type, bool alsoTrigger = false) const;
    void warnOnce(std::string_view name, std::string_view problem) const;
    const GraphState* stateOf(int layer, const StatePlayback& p) const;
    GraphStateInfo infoOf(int layer, const StatePlayback& p) const;
    void playIndex(int layer, int state, float normalizedTime);

    void advanceLayer(int layer, double step, std::vector<PendingEvent>& events, RootDelta* root);
    const GraphTransition* chooseTransition(int layer, double previousNormalized, double normalized) const;
    bool conditionHolds(const GraphCondition& c) const;
    void startTransition(int layer, const GraphTransition& t);
    void collectEvents(int layer, StatePlayback& p, std::vector<PendingEvent>& out) const;
    float transitionWeight(const LayerPlayback& l) const;
    void samplePose(PoseBuffers& buffers) const;
    void writePose();
    void sampleState(int layer, const StatePlayback& p, AnimationPose& out) const;
    void moveRoot(const RootDelta& delta);
    // What sampling a clip keeps between frames: its curves' targets and key hints.
    struct ClipTargets {
        std::vector<ObjectRef> refs;
        std::vector<std::size_t> keyHints;
    };
    ClipTargets& clipTargets(const AnimationClip& clip) const;
    const std::vector<SceneObject*>& targetsOf(const AnimationClip& clip, ClipTargets& cached) const;
    void dispatch(const std::vector<PendingEvent>& events);

    std::shared_ptr<const AnimationGraph> controller_;
    bool applyRootMotion_ = false;
    float speed_ = 1.f;
    int posePeriod_ = 1;
    int posesSkipped_ = 0; // evaluations since the pose was last written
    bool poseHeld_ = false;
    bool poseBehind_ = false; // time has moved on since the pose was last written

    // Run-time state. Mutable because the reset after a re-activation is applied on first touch,
    // which may be a read.
    mutable std::vector<LayerPlayback> layers_;
    mutable std::vector<ParameterValue> values_;
    mutable bool resetPending_ = false;
    mutable std::set<std::string, std::less<>> warned_;
    mutable std::unordered_map<const AnimationClip*, ClipTargets> targets_;
    mutable const AnimationClip* lastClip_ = nullptr; // the clip of lastTargets_, asked for most
    mutable ClipTargets* lastTargets_ = nullptr;      // often twice a frame (map nodes stay put)
    mutable std::vector<SceneObject*> scratchTargets_;
    PoseBuffers buffers_;
};

} // namespace holdout
