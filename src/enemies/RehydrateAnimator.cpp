/*
 * Carries an animation across a switch-off by snapshot and replay. onDeactivate fills two maps,
 * one keyed by layer and one by parameter, and onActivate plays them back and empties them. Both
 * work through the handle that onSetUp takes, and leave the animator alone when it is missing or
 * being destroyed. An activation with nothing recorded before it finds empty maps and changes
 * nothing.
 */
#include "enemies/RehydrateAnimator.h"

#include "platform/core/SceneObject.h"

namespace holdout {

void RehydrateAnimator::onSetUp() { _animator = object().getComponent<AnimationPlayer>(); }

bool RehydrateAnimator::hasAnimator() const { return _animator && !_animator->isDestroying(); }

void RehydrateAnimator::ResetInternalState() {
    _stateInfoByLayer.clear();
    _parameterValues.clear();
}

void RehydrateAnimator::onDeactivate() {
    // Cleared before the animator check, so a missing animator leaves no older snapshot behind.
    ResetInternalState();
    if (!hasAnimator()) return;
    AnimationPlayer& a = *_animator;
    for (int layer = 0; layer < a.layerCount(); ++layer) _stateInfoByLayer[layer] = a.currentStateInfo(layer);
    for (const GraphParameter& p : a.parameters()) {
        switch (p.type) {
        case AnimatorParameterType::Float: _parameterValues[p] = a.getFloat(p.name); break;
        case AnimatorParameterType::Int: _parameterValues[p] = a.getInteger(p.name); break;
        case AnimatorParameterType::Bool: _parameterValues[p] = a.getBool(p.name); break;
        // A trigger is noted as a bool, and onActivate sets again only one that read true.
        case AnimatorParameterType::Trigger: _parameterValues[p] = a.getBool(p.name); break;
        }
    }
}

void RehydrateAnimator::onActivate() {
    if (!hasAnimator()) return;
    AnimationPlayer& a = *_animator;
    for (const auto& [layer, info] : _stateInfoByLayer) a.play(info.shortNameHash, layer, info.normalizedTime);
    for (const auto& [p, value] : _parameterValues) {
        switch (p.type) {
        case AnimatorParameterType::Float:
            // get_if gives null when the variant holds another type, so a mismatched value is
            // skipped without a throw.
            if (const float* f = std::get_if<float>(&value)) a.setFloat(p.name, *f);
            break;
        case AnimatorParameterType::Int:
            if (const int* i = std::get_if<int>(&value)) a.setInteger(p.name, *i);
            break;
        case AnimatorParameterType::Bool:
            if (const bool* b = std::get_if<bool>(&value)) a.setBool(p.name, *b);
            break;
        case AnimatorParameterType::Trigger:
            if (const bool* b = std::get_if<bool>(&value); b && *b) a.setTrigger(p.name);
            break;
        }
    }
    ResetInternalState();
}

} // namespace holdout
