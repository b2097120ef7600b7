/*
 * Gathers animated values into a pose, mixes poses and writes the result to the scene. sampleClip
 * turns a clip at one moment into entries, one per object, channel and property; blendOver lays a
 * second pose over the first; apply then changes the objects. Sampling reads the current transform
 * for axes a clip leaves out, so what apply wrote earlier feeds the next sample. Root motion takes
 * a separate path: rootDeltaBetween measures a clip's movement over a span of time, and
 * blendRootDelta mixes two such results.
 */
#include "platform/animation/AnimationPose.h"

#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace holdout {

// ---- the pose ------------------------------------------------------------------------------

namespace {
bool sameSlot(const AnimationPose::Entry& e, const SceneObject* target, AnimationPose::Channel channel,
              std::string_view property) {
    if (e.target != target || e.channel != channel) return false;
    // Names are compared by text because two clips hold separate strings for the same property.
    // The other channels never dereference the pointer, so it may be null there.
    return channel != AnimationPose::Channel::Property || *e.property == property;
}
} // namespace

// Linear search for the one entry of this slot. The result points into entries_, so it must not be
// kept across a push_back.
AnimationPose::Entry* AnimationPose::findMutable(const SceneObject* target, Channel channel,
                                                 const std::string* property) {
    const std::string_view name = property ? std::string_view(*property) : std::string_view{};
    for (Entry& e : entries_)
        if (sameSlot(e, target, channel, name)) return &e;
    return nullptr;
}

// Keeps at most one entry per slot: a later curve for the same slot replaces the earlier entry
// whole.
void AnimationPose::set(const Entry& entry) {
    if (Entry* e = findMutable(entry.target, entry.channel, entry.property))
        *e = entry;
    else
        entries_.push_back(entry);
}

void AnimationPose::blendOver(const AnimationPose& top, float weight) {
    const float w = std::clamp(weight, 0.f, 1.f);
    for (const Entry& t : top.entries_) {
        Entry* e = findMutable(t.target, t.channel, t.property);
        // A slot that the lower pose lacks has nothing to mix with, so it is taken at full
        // strength whatever the weight.
        if (!e) {
            entries_.push_back(t);
            continue;
        }
        // All three fields are mixed, but apply reads just the one that belongs to the channel. A
        // value of 2 under a 6 at weight 0.25 becomes 3.
        e->vector = glm::mix(e->vector, t.vector, w);
        e->rotation = glm::slerp(e->rotation, t.rotation, w);
        e->value = e->value + (t.value - e->value) * w;
    }
}

void AnimationPose::apply() const {
    const auto isSwitch = [](const Entry& e) { return e.channel == Channel::Property && *e.property == activeProperty; };
    for (const Entry& e : entries_) {
        if (isSwitch(e)) continue;
        // Resolved afresh from the handle, because an earlier write may have run code that
        // destroyed the object; the raw pointer serves for matching slots.
        SceneObject* target = resolveObject(e.handle);
        if (!target) continue;
        Transform& tr = target->transform();
        switch (e.channel) {
        case Channel::Position:
            if (tr.localPosition() != e.vector) tr.setLocalPosition(e.vector);
            break;
        case Channel::Rotation:
            if (tr.localRotation() != e.rotation) tr.setLocalRotation(e.rotation);
            break;
        case Channel::Scale:
            if (tr.localScale() != e.vector) tr.setLocalScale(e.vector);
            break;
        case Channel::Property: {
            // By index: a receiver may add components.
            const auto& components = target->components();
            for (size_t i = 0; i < components.size(); ++i)
                if (!components[i]->isDestroying()) components[i]->setAnimatedProperty(*e.property, e.value);
            break;
        }
        }
    }
    // Active switches come last, so an object has its other values in place before it is turned on
    // or off. A blended switch flips at the halfway point, with 0.5 counting as on.
    for (const Entry& e : entries_)
        if (isSwitch(e))
            if (SceneObject* target = resolveObject(e.handle)) target->setActive(e.value >= 0.5f);
}

// ---- sampling ------------------------------------------------------------------------------

SceneObject* findAnimatedTarget(SceneObject& root, std::string_view path) {
    // Walks down one name at a time: "a/b" finds child a, then its child b. An empty path is the
    // root itself and a missing name gives null. Among siblings of the same name the first is
    // taken, without trying the others if the rest of the path fails.
    SceneObject* at = &root;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        SceneObject* next = nullptr;
        for (SceneObject* c : at->children())
            if (c->name() == part) {
                next = c;
                break;
            }
        at = next;
        // The last part needs its own case: npos + 1 wraps to 0, and substr would hand back the
        // same path again.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

namespace {

vec3 overrideAxes(vec3 base, const VectorCurve& c, float time) {
    if (!c.x.empty()) base.x = c.x.evaluate(time);
    if (!c.y.empty()) base.y = c.y.evaluate(time);
    if (!c.z.empty()) base.z = c.z.evaluate(time);
    return base;
}

vec3 overrideAxes(vec3 base, const VectorCurve& c, float time, std::size_t* hints) {
    if (!c.x.empty()) base.x = c.x.evaluate(time, hints[0]);
    if (!c.y.empty()) base.y = c.y.evaluate(time, hints[1]);
    if (!c.z.empty()) base.z = c.z.evaluate(time, hints[2]);
    return base;
}

AnimationPose::Entry entryFor(SceneObject* target, AnimationPose::Channel channel) {
    AnimationPose::Entry e;
    e.target = target;
    e.handle = target->handle();
    e.channel = channel;
    return e;
}

} // namespace

void sampleClip(const AnimationClip& clip, float clipTime, const std::vector<SceneObject*>& targets,
                std::vector<std::size_t>& keyHints, const SceneObject* skipRoot, AnimationPose& out) {
    using Channel = AnimationPose::Channel;
    // Three hints per vector curve, one per axis, then one for each rotation and property curve:
    // 2, 1 and 3 curves make 10. Only the size is checked, so each clip needs a hint list of its
    // own.
    const size_t hintCount = 3 * clip.vectorCurves().size() + clip.rotationCurves().size() + clip.propertyCurves().size();
    if (keyHints.size() != hintCount) keyHints.assign(hintCount, 0);
    std::size_t* hint = keyHints.data();
    size_t index = 0;
    // Targets are listed in curve order: vector, rotation, property. Both this index and the hint
    // pointer must advance even for a curve that is then skipped, or later curves would use a
    // neighbour's target and hints.
    const auto next = [&]() {
        SceneObject* t = index < targets.size() ? targets[index] : nullptr;
        ++index;
        return t;
    };

    for (const VectorCurve& c : clip.vectorCurves()) {
        SceneObject* target = next();
        std::size_t* const axes = hint;
        hint += 3;
        // On the skipped root, position and rotation are left to root motion, while scale and
        // properties are still sampled.
        if (!target || (target == skipRoot && c.channel != VectorChannel::LocalScale)) continue;
        const Transform& tr = target->transform();
        switch (c.channel) {
        case VectorChannel::LocalPosition: {
            AnimationPose::Entry e = entryFor(target, Channel::Position);
            e.vector = overrideAxes(tr.localPosition(), c, clipTime, axes);
            out.set(e);
            break;
        }
        case VectorChannel::LocalScale: {
            AnimationPose::Entry e = entryFor(target, Channel::Scale);
            e.vector = overrideAxes(tr.localScale(), c, clipTime, axes);
            out.set(e);
            break;
        }
        case VectorChannel::LocalAngles: {
            AnimationPose::Entry e = entryFor(target, Channel::Rotation);
            const bool whole = !c.x.empty() && !c.y.empty() && !c.z.empty();
            // With all three axes keyed the base is overwritten anyway, so the current angles are
            // not read.
            e.rotation = quatFromEuler(overrideAxes(whole ? vec3(0.f) : tr.localAngles(), c, clipTime, axes));
            out.set(e);
            break;
        }
        }
    }
    for (const RotationCurve& c : clip.rotationCurves()) {
        SceneObject* target = next();
        std::size_t& keyHint = *hint++;
        if (!target || target == skipRoot || c.keys.empty()) continue;
        AnimationPose::Entry e = entryFor(target, Channel::Rotation);
        e.rotation = glm::normalize(c.evaluate(clipTime, keyHint));
        out.set(e);
    }
    for (const PropertyCurve& c : clip.propertyCurves()) {
        SceneObject* target = next();
        std::size_t& keyHint = *hint++;
        if (!target || c.curve.empty()) continue;
        AnimationPose::Entry e = entryFor(target, Channel::Property);
        // Points into the clip, which must therefore outlive the pose.
        e.property = &c.property;
        e.value = c.curve.evaluate(clipTime, keyHint);
        out.set(e);
    }
}

// ---- root motion ---------------------------------------------------------------------------

namespace {

struct RootCurves {
    std::vector<const VectorCurve*> positions;
    std::vector<const VectorCurve*> eulers;
    std::vector<const RotationCurve*> rotations;
    bool empty() const { return positions.empty() && eulers.empty() && rotations.empty(); }
};

RootCurves rootCurvesOf(const AnimationClip& clip) {
    RootCurves r;
    for (const VectorCurve& c : clip.vectorCurves()) {
        if (!c.path.empty()) continue;
        if (c.channel == VectorChannel::LocalPosition) r.positions.push_back(&c);
        if (c.channel == VectorChannel::LocalAngles) r.eulers.push_back(&c);
    }
    for (const RotationCurve& c : clip.rotationCurves())
        if (c.path.empty() && !c.keys.empty()) r.rotations.push_back(&c);
    return r;
}

vec3 rootPosition(const RootCurves& r, float t) {
    vec3 p(0.f);
    for (const VectorCurve* c : r.positions) p = overrideAxes(p, *c, t);
    return p;
}

quat rootRotation(const RootCurves& r, float t) {
    quat q = identityQuat();
    // The last curve wins, and keyed rotations win over angles, the same precedence sampleClip
    // gets by setting rotation curves after vector curves.
    for (const VectorCurve* c : r.eulers) q = quatFromEuler(overrideAxes(vec3(0.f), *c, t));
    for (const RotationCurve* c : r.rotations) q = glm::normalize(c->evaluate(t));
    return q;
}

void addSegment(const RootCurves& r, float a, float b, RootDelta& d) {
    d.position += rootPosition(r, b) - rootPosition(r, a);
    // inverse(a) * b is the turn from a to b in the frame held at a, so successive segments are
    // appended on the right.
    d.rotation = glm::normalize(d.rotation * (glm::inverse(rootRotation(r, a)) * rootRotation(r, b)));
}

} // namespace

RootDelta rootDeltaBetween(const AnimationClip& clip, double from, double to, bool loop, double period) {
    RootDelta d;
    const RootCurves r = rootCurvesOf(clip);
    if (r.empty() || from == to) return d;
    // Backward play measures the span forwards and inverts the result.
    if (to < from) {
        const RootDelta back = rootDeltaBetween(clip, to, from, loop, period);
        d.position = -back.position;
        d.rotation = glm::inverse(back.rotation);
        return d;
    }
    const double length = clip.length();
    // Time beyond the clip's ends is held there, so a finished clip that does not loop adds no
    // movement.
    const auto local = [length](double t) { return static_cast<float>(std::clamp(t, 0.0, length)); };
    if (!loop || period <= 0.0) {
        addSegment(r, local(from), local(to), d);
        return d;
    }
    // One segment per pass of the loop; a frame long enough for hundreds of passes is cut short.
    double k = std::floor(from / period);
    const double last = std::floor(to / period);
    // Keeps the latest passes, at most 257, and drops the earliest.
    k = std::max(k, last - 256.0);
    // With a period of 2, going from 1.5 to 4.5 adds the segments 1.5 to 2, 0 to 2 and 0 to 0.5.
    // Splitting at the wrap keeps the jump back to the clip's start out of the movement. When the
    // span ends exactly on a boundary the last segment is empty and skipped.
    for (; k <= last; k += 1.0) {
        const double start = k * period;
        const double lo = std::max(from, start) - start;
        const double hi = std::min(to, start + period) - start;
        if (hi > lo) addSegment(r, local(lo), local(hi), d);
    }
    return d;
}

RootDelta blendRootDelta(const RootDelta& a, const RootDelta& b, float weight) {
    const float w = std::clamp(weight, 0.f, 1.f);
    return {glm::mix(a.position, b.position, w), glm::slerp(a.rotation, b.rotation, w)};
}

} // namespace holdout
