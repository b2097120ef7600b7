#pragma once
// Small scenes for animation tests: a jointed figure (limbs), a widget-like component that takes
// animated properties, and a receiver that notes named messages.
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/core/Engine.h"

#include <string>
#include <vector>

namespace holdout::test {

// Takes "alpha" and the colour channels the way an image widget would.
struct FadeWidget : ComponentOf<FadeWidget> {
    float alpha = 1.f;
    Color color;
    bool setAnimatedProperty(std::string_view property, float value) override {
        if (property == "alpha") alpha = value;
        else if (property == "color.r") color.r = value;
        else if (property == "color.g") color.g = value;
        else if (property == "color.b") color.b = value;
        else if (property == "color.a") color.a = value;
        else return false;
        return true;
    }
};

struct MessageLog : ComponentOf<MessageLog> {
    struct Call {
        std::string name;
        MessageArg argument;
        double at; // game time when it came
    };
    std::vector<Call> calls;
    std::string deactivateOn; // a message on which the receiver switches its object off

    bool receiveMessage(std::string_view name, const MessageArg& argument) override {
        calls.push_back({std::string(name), argument, engine().time().time()});
        if (!deactivateOn.empty() && name == deactivateOn) object().setActive(false);
        return true;
    }
    int count(std::string_view name) const {
        int n = 0;
        for (const Call& c : calls) n += c.name == name;
        return n;
    }
};

// Figure/Hips/LeftLeg, Figure/Arm/Hand.
struct Figure {
    SceneObject& root;
    SceneObject& hips;
    SceneObject& leg;
    SceneObject& arm;
    SceneObject& hand;
};

inline Figure makeFigure(Engine& engine, const std::string& name = "Figure") {
    SceneObject& root = engine.createObject(name);
    SceneObject& hips = engine.createObject("Hips", &root);
    SceneObject& leg = engine.createObject("LeftLeg", &hips);
    SceneObject& arm = engine.createObject("Arm", &root);
    SceneObject& hand = engine.createObject("Hand", &arm);
    return {root, hips, leg, arm, hand};
}

// A clip that holds the arm's local x at `x`.
inline std::shared_ptr<AnimationClip> armAt(float x, float length = 1.f) {
    auto clip = std::make_shared<AnimationClip>("arm", length);
    clip->animatePosition("Arm", {{0.f, vec3(x, 0.f, 0.f)}, {length, vec3(x, 0.f, 0.f)}});
    return clip;
}

// A clip that moves the arm's local x from 0 to `length` in step with its time.
inline std::shared_ptr<AnimationClip> armRamp(float length = 1.f) {
    auto clip = std::make_shared<AnimationClip>("ramp", length);
    clip->animatePosition("Arm", {{0.f, vec3(0.f)}, {length, vec3(length, 0.f, 0.f)}});
    return clip;
}

// Frame times that add up exactly.
inline constexpr float frameTime = 0.125f;

} // namespace holdout::test
