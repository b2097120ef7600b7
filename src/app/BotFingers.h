#pragma once
// The scripted player's fingers: touches fed to the engine's input exactly as a window would
// feed a person's, on widgets found by their on-screen rectangles. Each finger has a fixed id
// so a held control keeps following the same touch. Nothing here calls a control or writes
// the game's state; a widget that is hidden or covered simply cannot be touched.
#include "platform/core/Math.h"

#include <array>
#include <optional>

namespace holdout {

class Engine;
class Input;
class SceneObject;

class BotFingers {
public:
    // The fingers by their job, so two jobs never share a touch.
    enum Finger { Stick = 0, Look = 1, Fire = 2, Button = 3, Count = 4 };

    explicit BotFingers(Engine& engine);

    // A point where a finger lands on the widget (or one of its children) and nothing covers it;
    // none when the widget is hidden or covered everywhere.
    std::optional<vec2> spotOn(const SceneObject& widget) const;
    // Puts the finger down on the widget; false when it cannot be touched.
    bool press(Finger finger, const SceneObject& widget);
    // Puts the finger down at a screen point.
    void pressAt(Finger finger, vec2 at);
    // Slides a finger that is down to a screen point.
    void moveTo(Finger finger, vec2 at);
    // Lifts the finger where it is (nothing when it is up).
    void lift(Finger finger);
    void liftAll();
    // A press and a lift before the same frame: the control sees a tap.
    bool tap(const SceneObject& widget);

    bool isDown(Finger finger) const { return fingers_[finger].down; }
    vec2 position(Finger finger) const { return fingers_[finger].at; }
    vec2 pressedAt(Finger finger) const { return fingers_[finger].start; }

private:
    struct State {
        bool down = false;
        vec2 at{0.f};
        vec2 start{0.f};
    };
    Engine& engine_;
    Input& input_;
    std::array<State, Count> fingers_{};
};

} // namespace holdout
