/*
 * Assembles an animation controller from parameters, layers, states and transitions, each appended
 * to a vector and returned by reference for further set-up. State names are turned into indices
 * when a transition or a default state is set, so the states must be added first; parameter names
 * in conditions stay text until the condition is checked. A wrong name logs a warning and does not
 * stop the build. A returned reference lasts only until the same vector grows, so finish with it
 * before adding the next item.
 */
#include "platform/animation/AnimationGraph.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace holdout {

GraphTransition& GraphTransition::when(std::string parameter, GraphConditionMode mode, float threshold) {
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}

GraphTransition& GraphTransition::withExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = std::max(normalizedTime, 0.f);
    return *this;
}

GraphTransition& GraphTransition::withDuration(float seconds) {
    duration = std::max(seconds, 0.f);
    return *this;
}

float GraphState::length() const {
    // Very short clips count as a millisecond so a long frame cannot loop them without end.
    if (!clip || clip->length() <= 0.f) return 1.f;
    return std::max(clip->length(), 1e-3f);
}

GraphState& GraphLayer::addState(std::string stateName, std::shared_ptr<const AnimationClip> clip, float speed,
                                       bool loop) {
    // The duplicate is added all the same, but lookups by name or hash stop at the first match.
    if (stateIndex(std::string_view(stateName)) >= 0)
        Log::warning("animator layer " + name + ": a second state named " + stateName + " is never reached by name");
    GraphState& s = states.emplace_back();
    // The hash has to be taken before the next line moves stateName away.
    s.shortNameHash = stateNameHash(stateName);
    s.name = std::move(stateName);
    s.clip = std::move(clip);
    s.speed = speed;
    s.loop = loop;
    return s;
}

void GraphLayer::setDefaultState(std::string_view stateName) {
    const int i = stateIndex(stateName);
    if (i < 0) {
        Log::warning("animator layer " + name + " has no state " + std::string(stateName));
        return;
    }
    defaultState = i;
}

GraphTransition& GraphLayer::addTransition(std::string_view from, std::string_view to) {
    GraphTransition& t = transitions.emplace_back();
    t.from = from.empty() ? anyState : stateIndex(from);
    // A missing target stays -1, which the player rejects when it chooses a transition.
    t.to = stateIndex(to);
    if ((!from.empty() && t.from < 0) || t.to < 0)
        Log::warning("animator layer " + name + ": transition " + std::string(from) + " -> " + std::string(to) +
                     " names a missing state");
    return t;
}

int GraphLayer::stateIndex(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int GraphLayer::stateIndex(uint32_t hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].shortNameHash == hash) return static_cast<int>(i);
    return -1;
}

GraphParameter& AnimationGraph::addParameter(GraphParameter p) {
    // A second parameter of the same name still takes a slot in the list, but lookups by name end
    // at the first, so setting the value does not reach the second.
    if (parameterIndex(p.name) >= 0) Log::warning("animator controller: parameter " + p.name + " is listed twice");
    return parameters_.emplace_back(std::move(p));
}

GraphParameter& AnimationGraph::addFloat(std::string name, float defaultValue) {
    GraphParameter p{std::move(name), AnimatorParameterType::Float};
    p.defaultFloat = defaultValue;
    return addParameter(std::move(p));
}

GraphParameter& AnimationGraph::addInt(std::string name, int defaultValue) {
    GraphParameter p{std::move(name), AnimatorParameterType::Int};
    p.defaultInt = defaultValue;
    return addParameter(std::move(p));
}

GraphParameter& AnimationGraph::addBool(std::string name, bool defaultValue) {
    GraphParameter p{std::move(name), AnimatorParameterType::Bool};
    p.defaultBool = defaultValue;
    return addParameter(std::move(p));
}

GraphParameter& AnimationGraph::addTrigger(std::string name) {
    return addParameter(GraphParameter{std::move(name), AnimatorParameterType::Trigger});
}

GraphLayer& AnimationGraph::addLayer(std::string name, float weight) {
    GraphLayer& l = layers_.emplace_back();
    l.name = std::move(name);
    // At 1 the layer fully replaces what it animates from the layers before it, at 0 it adds
    // nothing. The player treats the first layer as full whatever is stored here.
    l.weight = std::clamp(weight, 0.f, 1.f);
    return l;
}

int AnimationGraph::parameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

} // namespace holdout

