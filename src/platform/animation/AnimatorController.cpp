/*
 * Builds the data of an animator: parameters, and layers holding states and the transitions
 * between them. The add functions append an element and return a reference to it, and the
 * transition setters return the transition itself, so calls can be chained. Names become indices
 * into the layer's list at the moment of the call, so a state has to be added before a transition
 * or the default state names it. Bad names are logged and do not stop the build.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace holdout {

AnimatorTransition& AnimatorTransition::when(std::string parameter, AnimatorConditionMode mode, float threshold) {
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}

// A negative time is raised to 0; calling this at all is what turns the exit time on.
AnimatorTransition& AnimatorTransition::withExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = std::max(normalizedTime, 0.f);
    return *this;
}

AnimatorTransition& AnimatorTransition::withDuration(float seconds) {
    duration = std::max(seconds, 0.f);
    return *this;
}

// A state without a clip, or with an empty one, lasts 1 second, so the result is above zero and
// can be divided by.
float AnimatorState::length() const {
    // Very short clips count as a millisecond so a long frame cannot loop them without end.
    if (!clip || clip->length() <= 0.f) return 1.f;
    return std::max(clip->length(), 1e-3f);
}

AnimatorState& AnimatorLayer::addState(std::string stateName, std::shared_ptr<const AnimationClip> clip, float speed,
                                       bool loop) {
    // A repeated name is still appended; stateIndex returns the first match, so the newcomer can
    // be reached by its index alone.
    if (stateIndex(std::string_view(stateName)) >= 0)
        Log::warning("animator layer " + name + ": a second state named " + stateName + " is never reached by name");
    AnimatorState& s = states.emplace_back();
    // The hash has to be taken before the next line moves the name away.
    s.shortNameHash = stateNameHash(stateName);
    s.name = std::move(stateName);
    s.clip = std::move(clip);
    s.speed = speed;
    s.loop = loop;
    return s;
}

// An unknown name leaves the earlier default in place.
void AnimatorLayer::setDefaultState(std::string_view stateName) {
    const int i = stateIndex(stateName);
    if (i < 0) {
        Log::warning("animator layer " + name + " has no state " + std::string(stateName));
        return;
    }
    defaultState = i;
}

AnimatorTransition& AnimatorLayer::addTransition(std::string_view from, std::string_view to) {
    AnimatorTransition& t = transitions.emplace_back();
    // An empty `from` means the transition may start from any state, so the check below does not
    // count it as missing.
    t.from = from.empty() ? anyState : stateIndex(from);
    t.to = stateIndex(to);
    if ((!from.empty() && t.from < 0) || t.to < 0)
        Log::warning("animator layer " + name + ": transition " + std::string(from) + " -> " + std::string(to) +
                     " names a missing state");
    // The transition is kept even when a name was not found, with -1 as that end's index, so the
    // caller's chained setters still have an element to work on.
    return t;
}

int AnimatorLayer::stateIndex(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// If two names share a hash, the state added first is returned.
int AnimatorLayer::stateIndex(uint32_t hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].shortNameHash == hash) return static_cast<int>(i);
    return -1;
}

// A duplicate is stored as well, but parameterIndex keeps finding the first one, whose default
// therefore wins in lookups by name.
AnimatorParameter& AnimatorController::addParameter(AnimatorParameter p) {
    if (parameterIndex(p.name) >= 0) Log::warning("animator controller: parameter " + p.name + " is listed twice");
    return parameters_.emplace_back(std::move(p));
}

AnimatorParameter& AnimatorController::addFloat(std::string name, float defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Float};
    p.defaultFloat = defaultValue;
    return addParameter(std::move(p));
}

AnimatorParameter& AnimatorController::addInt(std::string name, int defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Int};
    p.defaultInt = defaultValue;
    return addParameter(std::move(p));
}

AnimatorParameter& AnimatorController::addBool(std::string name, bool defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Bool};
    p.defaultBool = defaultValue;
    return addParameter(std::move(p));
}

AnimatorParameter& AnimatorController::addTrigger(std::string name) {
    return addParameter(AnimatorParameter{std::move(name), AnimatorParameterType::Trigger});
}

AnimatorLayer& AnimatorController::addLayer(std::string name, float weight) {
    AnimatorLayer& l = layers_.emplace_back();
    l.name = std::move(name);
    l.weight = std::clamp(weight, 0.f, 1.f);
    return l;
}

int AnimatorController::parameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

} // namespace holdout

