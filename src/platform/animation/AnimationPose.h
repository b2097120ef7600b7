#pragma once
// The values an AnimationPlayer writes in one evaluation: sampled from clips, crossfaded between the
// states of a transition, layered, then written to transforms and components.
#include "platform/animation/AnimationClip.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace holdout {

class SceneObject;

class AnimationPose {
public:
    enum class Channel { Position, Rotation, Scale, Property };
    struct Entry {
        SceneObject* target = nullptr;
        HandleId handle;                       // checked again before writing
        Channel channel = Channel::Position;
        const std::string* property = nullptr; // for Channel::Property
        vec3 vector{0.f};                      // position or scale
        quat rotation = identityQuat();
        float value = 0.f;                     // property
    };

    void clear() { entries_.clear(); }
    // Adds the entry, or replaces one for the same value.
    void set(const Entry& entry);
    // Mixes `top` in by `weight` where both have a value; values only `top` has are taken whole.
    void blendOver(const AnimationPose& top, float weight);
    // Writes every value; transforms only where they changed, and "active" switches last, as they
    // wake or stop other components.
    void apply() const;

private:
    Entry* findMutable(const SceneObject* target, Channel channel, const std::string* property);
    std::vector<Entry> entries_;
};

// The object a clip path names under `root`: exact child names separated by '/', inactive
// children included; the empty path is `root` itself.
SceneObject* findAnimatedTarget(SceneObject& root, std::string_view path);

// Samples `clip` at `clipTime` seconds. `targets` holds the resolved object of each curve in the
// clip's order (vector curves, rotation curves, property curves), null where none was found.
// `keyHints` keeps each curve's last key segment between calls (three per vector curve, one per
// other curve; resized as needed); any content samples the same.
// Position and rotation curves on `skipRoot` are left out (root motion moves it instead).
void sampleClip(const AnimationClip& clip, float clipTime, const std::vector<SceneObject*>& targets,
                std::vector<std::size_t>& keyHints, const SceneObject* skipRoot, AnimationPose& out);

// How the clip's curves on the animated object itself move it while its time runs from `from` to
// `to` (seconds; in a looping state the time wraps every `period`).
struct RootDelta {
    vec3 position{0.f};
    quat rotation = identityQuat();
};
RootDelta rootDeltaBetween(const AnimationClip& clip, double from, double to, bool loop, double period);
RootDelta blendRootDelta(const RootDelta& a, const RootDelta& b, float weight);

} // namespace holdout
