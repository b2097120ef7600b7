#pragma once
// An animation controller as data: typed parameters, and layers of states joined by transitions
// with conditions on those parameters. One controller is shared (std::shared_ptr) by every
// AnimationPlayer that plays it, clones included; the AnimationPlayer keeps the per-object state.
//
//   auto c = std::make_shared<AnimationGraph>();
//   c->addBool("walk");
//   GraphLayer& base = c->addLayer("Base");
//   base.addState("idle", idleClip);
//   base.addState("walk", walkClip);
//   base.addTransition("idle", "walk").when("walk", GraphConditionMode::IsTrue).withDuration(0.2f);
#include "platform/animation/AnimationClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace holdout {

// The short-name hash of a state: 32-bit FNV-1a over the bytes of its name.
constexpr uint32_t stateNameHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (const char ch : name) {
        h ^= static_cast<uint8_t>(ch);
        h *= 16777619u;
    }
    return h;
}

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// A parameter as the controller lists it; two descriptions are the same when name and type are.
struct GraphParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.f;
    int defaultInt = 0;
    bool defaultBool = false;

    friend bool operator<(const GraphParameter& a, const GraphParameter& b) {
        return a.name != b.name ? a.name < b.name : a.type < b.type;
    }
    friend bool operator==(const GraphParameter& a, const GraphParameter& b) {
        return a.name == b.name && a.type == b.type;
    }
};

enum class GraphConditionMode {
    IsTrue,     // bool true, or trigger set
    IsFalse,    // bool false, or trigger not set
    Greater,    // int or float above the threshold
    Less,       // int or float below the threshold
    Equals,     // int or float equal to the threshold (floats compare exactly)
    NotEqual,   // int or float other than the threshold
    TriggerSet, // the trigger is set; the transition that fires on it consumes it
};

struct GraphCondition {
    std::string parameter;
    GraphConditionMode mode = GraphConditionMode::IsTrue;
    float threshold = 0.f;
};

inline constexpr int anyState = -1;

// All conditions must hold. With an exit time the transition may fire only once the source
// state's normalised time has reached it (in a looping state: each time a loop passes it, or
// once when it is 1 or more). A transition with neither conditions nor exit time never fires.
// A running crossfade is not interrupted: the layer looks at its transitions again once it ends.
struct GraphTransition {
    int from = anyState; // state index, or anyState
    int to = 0;
    std::vector<GraphCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f;        // normalised time of the source state
    float duration = 0.f;        // seconds of crossfade
    bool canTransitionToSelf = false; // for transitions from any state

    GraphTransition& when(std::string parameter, GraphConditionMode mode, float threshold = 0.f);
    GraphTransition& withExitTime(float normalizedTime);
    GraphTransition& withDuration(float seconds);
};

struct GraphState {
    std::string name;
    uint32_t shortNameHash = 0;
    std::shared_ptr<const AnimationClip> clip; // none: an empty state
    float speed = 1.f;
    bool loop = false;

    // The length of the state's normalised time: the clip's length, or 1 s for an empty state
    // or a clip of no length.
    float length() const;
};

struct GraphLayer {
    std::string name;
    float weight = 1.f; // how strongly the layer overrides the ones before it; the first is always full
    int defaultState = 0;
    std::vector<GraphState> states;
    std::vector<GraphTransition> transitions;

    GraphState& addState(std::string stateName, std::shared_ptr<const AnimationClip> clip = {}, float speed = 1.f,
                            bool loop = false);
    // The first state added is the default one; this picks another.
    void setDefaultState(std::string_view stateName);
    // `from` empty means from any state. Unknown names give a transition that never fires.
    GraphTransition& addTransition(std::string_view from, std::string_view to);
    GraphTransition& addAnyStateTransition(std::string_view to) { return addTransition({}, to); }

    int stateIndex(std::string_view stateName) const;
    int stateIndex(uint32_t hash) const;
};

class AnimationGraph {
public:
    GraphParameter& addFloat(std::string name, float defaultValue = 0.f);
    GraphParameter& addInt(std::string name, int defaultValue = 0);
    GraphParameter& addBool(std::string name, bool defaultValue = false);
    GraphParameter& addTrigger(std::string name);
    GraphLayer& addLayer(std::string name, float weight = 1.f);

    const std::vector<GraphParameter>& parameters() const { return parameters_; }
    int parameterIndex(std::string_view name) const;
    std::vector<GraphLayer>& layers() { return layers_; }
    const std::vector<GraphLayer>& layers() const { return layers_; }

private:
    GraphParameter& addParameter(GraphParameter p);

    std::vector<GraphParameter> parameters_;
    std::vector<GraphLayer> layers_;
};

} // namespace holdout
