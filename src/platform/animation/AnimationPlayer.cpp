/*
 * Plays a shared animation graph on one object: it steps each layer, crossfades between states,
 * samples the clips into a pose and sends their events. evaluate() keeps a fixed order: layers
 * advance and gather events, the pose is written, root motion is applied, and events go out last
 * because a receiver may destroy the object. The graph is only read; playing positions and
 * parameter values are held here, indexed like the graph's lists, and settle() rebuilds them when
 * the layout changes. Pose writing can be thinned out or held while time, events and root motion
 * go on.
 */
#include "platform/animation/AnimationPlayer.h"

#include "platform/animation/AnimationPose.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace holdout {

AnimationPlayer::AnimationPlayer(std::shared_ptr<const AnimationGraph> controller) : controller_(std::move(controller)) {
    resetState();
}

// A copy shares the controller but starts in the default states with default parameter values. The
// cached targets are not copied, since they point at the other object's children.
AnimationPlayer::AnimationPlayer(const AnimationPlayer& other)
    : ComponentOf(other), controller_(other.controller_), applyRootMotion_(other.applyRootMotion_), speed_(other.speed_) {
    resetState();
}

void AnimationPlayer::setController(std::shared_ptr<const AnimationGraph> controller) {
    controller_ = std::move(controller);
    // Targets are cached by clip address. Clips of the old controller may be freed and their
    // addresses used again, so the cache and the shortcut to its last entry must both be emptied.
    targets_.clear();
    lastClip_ = nullptr;
    lastTargets_ = nullptr;
    resetState();
}

void AnimationPlayer::onCreate() { engine().service<AnimationSystem>().add(*this); }

void AnimationPlayer::onActivate() { settle(); }

// The reset waits until settle() finds the object active again. Until then the last state can
// still be read, and parameters set in the meantime fall back to their defaults on return.
void AnimationPlayer::onDeactivate() { resetPending_ = true; }

// ---- state ---------------------------------------------------------------------------------

void AnimationPlayer::resetState() const {
    resetPending_ = false;
    layers_.clear();
    values_.clear();
    if (!controller_) return;
    for (const GraphLayer& l : controller_->layers()) {
        LayerPlayback& p = layers_.emplace_back();
        // The default index is forced into range: 5 in a layer of three states becomes 2. An empty
        // layer gets -1, for which stateOf() returns null.
        p.current.state = l.states.empty() ? -1 : std::clamp(l.defaultState, 0, static_cast<int>(l.states.size()) - 1);
    }
    for (const GraphParameter& p : controller_->parameters()) {
        ParameterValue& v = values_.emplace_back();
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // Triggers use the same field as bools but start unset, whatever defaultBool says.
        v.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
    }
}

// Brings the playback data in line before it is used. Getters call it too, hence the const: one
// called just after the object is switched on must not report the state from before. Only the
// numbers of layers and parameters are compared, so a state added to an existing layer does not
// restart anything.
void AnimationPlayer::settle() const {
    if (resetPending_ && enabled() && object().activeInTree()) resetState();
    // A controller that grew or shrank since the state was laid out starts over.
    if (controller_ &&
        (layers_.size() != controller_->layers().size() || values_.size() != controller_->parameters().size()))
        resetState();
}

// The state index is checked on each use because a layer's states can change without the layer
// count changing. Null means there is nothing to play.
const GraphState* AnimationPlayer::stateOf(int layer, const StatePlayback& p) const {
    if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers().size())) return nullptr;
    const auto& states = controller_->layers()[static_cast<size_t>(layer)].states;
    if (p.state < 0 || p.state >= static_cast<int>(states.size())) return nullptr;
    return &states[static_cast<size_t>(p.state)];
}

GraphStateInfo AnimationPlayer::infoOf(int layer, const StatePlayback& p) const {
    GraphStateInfo info;
    const GraphState* s = stateOf(layer, p);
    if (!s) return info;
    info.shortNameHash = s->shortNameHash;
    info.length = s->length();
    // The time is not wrapped for loops: 2.5 s into a 1 s state reads 2.5, two full passes and a
    // half. The length is at least a millisecond, so the division holds.
    info.normalizedTime = static_cast<float>(p.time / info.length);
    info.speed = s->speed;
    info.loop = s->loop;
    return info;
}

int AnimationPlayer::layerCount() const { return controller_ ? static_cast<int>(controller_->layers().size()) : 0; }

GraphStateInfo AnimationPlayer::currentStateInfo(int layer) const {
    settle();
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    return infoOf(layer, layers_[static_cast<size_t>(layer)].current);
}

std::optional<GraphStateInfo> AnimationPlayer::nextStateInfo(int layer) const {
    settle();
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return std::nullopt;
    const LayerPlayback& l = layers_[static_cast<size_t>(layer)];
    if (!l.inTransition) return std::nullopt;
    return infoOf(layer, l.next);
}

bool AnimationPlayer::isInTransition(int layer) const {
    settle();
    return layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[static_cast<size_t>(layer)].inTransition;
}

bool AnimationPlayer::hasState(int layer, uint32_t stateHash) const {
    return controller_ && layer >= 0 && layer < layerCount() &&
           controller_->layers()[static_cast<size_t>(layer)].stateIndex(stateHash) >= 0;
}

// Jumps at once and drops a running crossfade. The layer and state must be valid, which both
// play() versions make sure of. The start is counted in state lengths, so 0.5 in a 2 s clip begins
// at 1 s.
void AnimationPlayer::playIndex(int layer, int state, float normalizedTime) {
    LayerPlayback& l = layers_[static_cast<size_t>(layer)];
    l.inTransition = false;
    l.transitionElapsed = 0.f;
    l.current = {};
    l.current.state = state;
    // NaN or infinity would stay in the time through every later addition, so such a start becomes
    // 0.
    const float t = std::isfinite(normalizedTime) ? normalizedTime : 0.f;
    const GraphState* s = stateOf(layer, l.current);
    l.current.time = static_cast<double>(t) * (s ? s->length() : 1.f);
    l.current.eventsFrom = l.current.time;
    // Events at the very start belong to a state entered from its start, not to a jump into it.
    l.current.eventsIncludeFrom = l.current.time == 0.0;
}

// With layer -1 the first layer that has the state plays it and the others go on undisturbed; any
// other number searches that layer alone.
void AnimationPlayer::play(std::string_view stateName, int layer, float normalizedTime) {
    settle();
    if (!controller_) return;
    const auto& all = controller_->layers();
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
        if (layer != -1 && i != layer) continue;
        if (const int s = all[static_cast<size_t>(i)].stateIndex(stateName); s >= 0) {
            playIndex(i, s, normalizedTime);
            return;
        }
    }
    warnOnce(stateName, "is not a state of the layer asked for");
}

void AnimationPlayer::play(uint32_t stateHash, int layer, float normalizedTime) {
    settle();
    if (!controller_) return;
    const auto& all = controller_->layers();
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
        if (layer != -1 && i != layer) continue;
        if (const int s = all[static_cast<size_t>(i)].stateIndex(stateHash); s >= 0) {
            playIndex(i, s, normalizedTime);
            return;
        }
    }
    warnOnce("#" + std::to_string(stateHash), "is not a state of the layer asked for");
}

// ---- parameters ----------------------------------------------------------------------------

void AnimationPlayer::warnOnce(std::string_view name, std::string_view problem) const {
    // Only the name is remembered, not the problem: a name once reported as missing stays quiet if
    // it later turns out to have the wrong type.
    if (warned_.find(name) != warned_.end()) return;
    warned_.emplace(name);
    Log::warning("animator on " + object().name() + ": " + std::string(name) + " " + std::string(problem));
}

// Returns -1 after a warning when the name is missing or of another type; setters then do nothing
// and getters give 0 or false. alsoTrigger lets the bool methods reach triggers, which works
// because both keep their value in b.
int AnimationPlayer::findParameter(std::string_view name, AnimatorParameterType type, bool alsoTrigger) const {
    settle();
    const int i = controller_ ? controller_->parameterIndex(name) : -1;
    if (i < 0) {
        warnOnce(name, "is not a parameter");
        return -1;
    }
    const AnimatorParameterType actual = controller_->parameters()[static_cast<size_t>(i)].type;
    if (actual != type && !(alsoTrigger && actual == AnimatorParameterType::Trigger)) {
        warnOnce(name, "is a parameter of another type");
        return -1;
    }
    return i;
}

const std::vector<GraphParameter>& AnimationPlayer::parameters() const {
    // A static empty list gives the returned reference something lasting to refer to when there is
    // no controller.
    static const std::vector<GraphParameter> none;
    return controller_ ? controller_->parameters() : none;
}

void AnimationPlayer::setBool(std::string_view name, bool value) {
    if (const int i = findParameter(name, AnimatorParameterType::Bool, true); i >= 0) values_[static_cast<size_t>(i)].b = value;
}

bool AnimationPlayer::getBool(std::string_view name) const {
    const int i = findParameter(name, AnimatorParameterType::Bool, true);
    return i >= 0 && values_[static_cast<size_t>(i)].b;
}

void AnimationPlayer::setInteger(std::string_view name, int value) {
    if (const int i = findParameter(name, AnimatorParameterType::Int); i >= 0) values_[static_cast<size_t>(i)].i = value;
}

int AnimationPlayer::getInteger(std::string_view name) const {
    const int i = findParameter(name, AnimatorParameterType::Int);
    return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}

void AnimationPlayer::setFloat(std::string_view name, float value) {
    if (const int i = findParameter(name, AnimatorParameterType::Float); i >= 0) values_[static_cast<size_t>(i)].f = value;
}

float AnimationPlayer::getFloat(std::string_view name) const {
    const int i = findParameter(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[static_cast<size_t>(i)].f : 0.f;
}

void AnimationPlayer::setTrigger(std::string_view name) {
    if (const int i = findParameter(name, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)].b = true;
}

void AnimationPlayer::resetTrigger(std::string_view name) {
    if (const int i = findParameter(name, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<size_t>(i)].b = false;
}

// ---- the state machine ---------------------------------------------------------------------

bool AnimationPlayer::conditionHolds(const GraphCondition& c) const {
    const int i = controller_->parameterIndex(c.parameter);
    // A missing parameter fails the condition in every mode, IsFalse and NotEqual included.
    if (i < 0) return false;
    const ParameterValue& v = values_[static_cast<size_t>(i)];
    // Values are compared as double, which holds each int exactly; as floats, 16777217 would equal
    // a threshold of 16777216.
    double x = 0.0;
    switch (controller_->parameters()[static_cast<size_t>(i)].type) {
    case AnimatorParameterType::Float: x = v.f; break;
    case AnimatorParameterType::Int: x = v.i; break;
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger: x = v.b ? 1.0 : 0.0; break;
    }
    const double threshold = c.threshold;
    switch (c.mode) {
    case GraphConditionMode::IsTrue:
    case GraphConditionMode::TriggerSet: return x != 0.0;
    case GraphConditionMode::IsFalse: return x == 0.0;
    case GraphConditionMode::Greater: return x > threshold;
    case GraphConditionMode::Less: return x < threshold;
    case GraphConditionMode::Equals: return x == threshold;
    case GraphConditionMode::NotEqual: return x != threshold;
    }
    return false;
}

namespace {
// Without a loop this stays true once the time is past, so a condition may still come true later.
// In a loop only the crossing counts: with an exit time of 0.75, a step from 1.7 to 1.8 raises the
// floor from 0 (0.95) to 1 (1.05) and passes, while the next step to 1.9 does not. An exit time of
// 1 or more is met on one pass only when playing forward.
bool exitTimeReached(double previous, double now, double exitTime, bool loop) {
    if (!loop) return now >= exitTime;
    if (exitTime >= 1.0) return previous < exitTime && now >= exitTime;
    // In a loop the exit time comes round once per pass.
    return std::floor(now - exitTime) > std::floor(previous - exitTime);
}
} // namespace

// Returns the first transition that fits, or null. The layer's current state must exist, since it
// is indexed directly; advanceLayer() returns before this call when it does not.
const GraphTransition* AnimationPlayer::chooseTransition(int layer, double previousNormalized, double normalized) const {
    const GraphLayer& def = controller_->layers()[static_cast<size_t>(layer)];
    const int current = layers_[static_cast<size_t>(layer)].current.state;
    const bool loop = def.states[static_cast<size_t>(current)].loop;
    const int stateCount = static_cast<int>(def.states.size());
    const auto fits = [&](const GraphTransition& t) {
        if (t.to < 0 || t.to >= stateCount) return false;
        // Without this, a transition from any state on a bool that stays true would restart its
        // own target again and again.
        if (t.from == anyState && t.to == current && !t.canTransitionToSelf) return false;
        if (t.conditions.empty() && !t.hasExitTime) return false;
        if (t.hasExitTime && !exitTimeReached(previousNormalized, normalized, t.exitTime, loop)) return false;
        return std::all_of(t.conditions.begin(), t.conditions.end(),
                           [this](const GraphCondition& c) { return conditionHolds(c); });
    };
    // Transitions from any state come first, then the current state's own, each in list order.
    for (const int from : {anyState, current})
        for (const GraphTransition& t : def.transitions)
            if (t.from == from && fits(t)) return &t;
    return nullptr;
}

void AnimationPlayer::startTransition(int layer, const GraphTransition& t) {
    // Firing consumes each trigger named in the conditions, whatever the mode, so one setTrigger()
    // gives one step. Layers advance in order, so later layers in the same frame no longer see it.
    for (const GraphCondition& c : t.conditions) {
        const int i = controller_->parameterIndex(c.parameter);
        if (i >= 0 && controller_->parameters()[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger)
            values_[static_cast<size_t>(i)].b = false;
    }
    LayerPlayback& l = layers_[static_cast<size_t>(layer)];
    l.next = {};
    l.next.state = t.to;
    // Without a duration the switch is immediate and the layer never enters the crossfading state.
    if (t.duration <= 0.f) {
        l.current = l.next;
        l.inTransition = false;
        return;
    }
    l.inTransition = true;
    l.transitionElapsed = 0.f;
    l.transitionDuration = t.duration;
}

float AnimationPlayer::transitionWeight(const LayerPlayback& l) const {
    if (!l.inTransition || l.transitionDuration <= 0.f) return 0.f;
    return std::clamp(l.transitionElapsed / l.transitionDuration, 0.f, 1.f);
}

void AnimationPlayer::collectEvents(int layer, StatePlayback& p, std::vector<PendingEvent>& out) const {
    const double from = p.eventsFrom;
    const double to = p.time;
    const bool includeFrom = p.eventsIncludeFrom;
    // The stretch is marked as handled before the early exits, so a state without events does not
    // pile up a range.
    p.eventsFrom = to;
    p.eventsIncludeFrom = false;
    const GraphState* s = stateOf(layer, p);
    if (!s || !s->clip || s->clip->events().empty()) return;
    if (to == from && !includeFrom) return;
    const auto& events = s->clip->events();
    const bool forward = to >= from;
    const double lo = std::min(from, to);
    const double hi = std::max(from, to);
    // The starting moment was covered by the call before, so it counts only on request. An event
    // lying exactly on a frame boundary is thus sent once, not by both frames.
    const auto inside = [&](double t) {
        if (t == from) return includeFrom;
        return t >= lo && t <= hi;
    };
    const double period = s->length();
    double first = 0.0, last = 0.0;
    if (s->loop) {
        first = std::floor(lo / period);
        last = std::floor(hi / period);
        first = std::max(first, last - 1000.0); // a frame over a thousand passes keeps the last ones
    }
    // Event times repeat once per pass. In a 2 s loop with an event at 0.5, a move from 1.9 to 2.6
    // covers passes 0 and 1; 0.5 lies outside the range and 2.5 inside, so the event is sent once.
    // Without a loop only pass 0 is looked at.
    const auto sendPass = [&](double k) {
        for (size_t i = 0; i < events.size(); ++i)
            if (inside(events[i].time + k * period)) out.push_back({s->clip, i});
    };
    if (forward)
        for (double k = first; k <= last; k += 1.0) sendPass(k);
    else
        for (double k = last; k >= first; k -= 1.0) sendPass(k);
}

// Moves one layer on by step seconds: times first, then root motion and events, and last the end
// of a crossfade or the choice of a new transition. The step already includes the player's speed,
// and each state's own speed is applied on top.
void AnimationPlayer::advanceLayer(int layer, double step, std::vector<PendingEvent>& events, RootDelta* root) {
    LayerPlayback& l = layers_[static_cast<size_t>(layer)];
    const GraphState* current = stateOf(layer, l.current);
    if (!current) return;
    const double before = l.current.time;
    l.current.time += step * current->speed;
    double nextBefore = 0.0;
    const GraphState* next = l.inTransition ? stateOf(layer, l.next) : nullptr;
    if (next) {
        nextBefore = l.next.time;
        l.next.time += step * next->speed;
        // The crossfade counts the size of the step, so it also completes while playing backwards,
        // and it ignores the speeds of the two states.
        l.transitionElapsed += static_cast<float>(std::abs(step));
    }
    if (root && current->clip) {
        *root = rootDeltaBetween(*current->clip, before, l.current.time, current->loop, current->length());
        if (next && next->clip) {
            // During a crossfade the root movement of both clips is mixed with the same weight
            // that samplePose() uses for the pose.
            const RootDelta to = rootDeltaBetween(*next->clip, nextBefore, l.next.time, next->loop, next->length());
            *root = blendRootDelta(*root, to, transitionWeight(l));
        }
    }
    // Events are gathered before any switch below, so the outgoing state still sends those it
    // passed in its last step.
    collectEvents(layer, l.current, events);
    if (next) collectEvents(layer, l.next, events);

    if (l.inTransition) {
        if (!next || l.transitionElapsed >= l.transitionDuration) {
            // The next state keeps its time when it becomes current: after a 0.3 s crossfade at
            // speed 1 it is about 0.3 s in. Its event range moves with it, so nothing is sent
            // twice.
            l.current = l.next;
            l.inTransition = false;
        }
        return;
    }
    const double length = current->length();
    // Both times are divided by the source state's length because exit times are counted in passes
    // of that state.
    if (const GraphTransition* t = chooseTransition(layer, before / length, l.current.time / length)) {
        startTransition(layer, *t);
        // The state just entered sends its events at time 0 in this same frame.
        collectEvents(layer, l.inTransition ? l.next : l.current, events);
    }
}

// ---- the pose ------------------------------------------------------------------------------

AnimationPlayer::ClipTargets& AnimationPlayer::clipTargets(const AnimationClip& clip) const {
    // Skips the lookup in targets_ when the same clip is sampled again. The shortcut points into
    // targets_, so whatever empties that must clear it too.
    if (lastClip_ != &clip || !lastTargets_) {
        lastTargets_ = &targets_[&clip];
        lastClip_ = &clip;
    }
    return *lastTargets_;
}

const std::vector<SceneObject*>& AnimationPlayer::targetsOf(const AnimationClip& clip, ClipTargets& cached) const {
    std::vector<ObjectRef>& refs = cached.refs;
    const size_t count = clip.curveCount();
    // A different number of curves means the slots no longer match the clip, so all targets are
    // looked up afresh.
    if (refs.size() != count) refs.assign(count, ObjectRef());
    // The result is returned by reference to a shared buffer that the next call overwrites, so it
    // must be used before another clip is sampled.
    scratchTargets_.assign(count, nullptr);
    // Slots run through vector, rotation and then property curves. With 3 vector and 2 rotation
    // curves, slot 4 is rotation curve 1 and slot 5 is property curve 0.
    const auto pathOf = [&clip](size_t i) -> const std::string& {
        const size_t v = clip.vectorCurves().size();
        const size_t r = clip.rotationCurves().size();
        if (i < v) return clip.vectorCurves()[i].path;
        if (i < v + r) return clip.rotationCurves()[i - v].path;
        return clip.propertyCurves()[i - v - r].path;
    };
    for (size_t i = 0; i < count; ++i) {
        SceneObject* target = refs[i].get();
        // Targets not found (or gone) are looked for again, so a child added later gets animated.
        if (!target || target->isDestroying()) {
            target = findAnimatedTarget(object(), pathOf(i));
            refs[i] = ObjectRef(target);
        }
        scratchTargets_[i] = target;
    }
    return scratchTargets_;
}

void AnimationPlayer::sampleState(int layer, const StatePlayback& p, AnimationPose& out) const {
    const GraphState* s = stateOf(layer, p);
    if (!s || !s->clip) return;
    const AnimationClip& clip = *s->clip;
    double t = p.time;
    if (s->loop) {
        // fmod keeps the sign of its input: backwards in a 2 s loop, -0.3 stays -0.3 and the next
        // line lifts it to 1.7.
        t = std::fmod(t, static_cast<double>(s->length()));
        if (t < 0.0) t += s->length();
    }
    // Holds a finished state on its last moment, and a state played backwards on its first. A clip
    // of no length counts as 1 s in the state, so its time is brought back to 0 here.
    const float clipTime = static_cast<float>(std::clamp(t, 0.0, static_cast<double>(clip.length())));
    ClipTargets& cached = clipTargets(clip);
    sampleClip(clip, clipTime, targetsOf(clip, cached), cached.keyHints, applyRootMotion_ ? &object() : nullptr, out);
}

// Builds the pose from the first layer up. A crossfade is resolved inside its own layer first, and
// the result is then laid over the layers below by the layer's weight.
void AnimationPlayer::samplePose(PoseBuffers& buffers) const {
    AnimationPose& pose = buffers.pose;
    AnimationPose& layerPose = buffers.layer;
    AnimationPose& destination = buffers.destination;
    pose.clear();
    for (int i = 0; i < static_cast<int>(layers_.size()); ++i) {
        const LayerPlayback& l = layers_[static_cast<size_t>(i)];
        layerPose.clear();
        sampleState(i, l.current, layerPose);
        if (l.inTransition) {
            destination.clear();
            sampleState(i, l.next, destination);
            layerPose.blendOver(destination, transitionWeight(l));
        }
        const float weight = i == 0 ? 1.f : controller_->layers()[static_cast<size_t>(i)].weight;
        pose.blendOver(layerPose, weight);
    }
}

void AnimationPlayer::moveRoot(const RootDelta& delta) {
    Transform& tr = transform();
    // The delta is given in the object's own axes, so its rotation turns it into the parent's
    // space. Position goes before rotation to use the facing from before this step.
    if (delta.position != vec3(0.f)) tr.setLocalPosition(tr.localPosition() + tr.localRotation() * delta.position);
    if (delta.rotation != identityQuat()) tr.setLocalRotation(tr.localRotation() * delta.rotation);
}

// ---- a frame -------------------------------------------------------------------------------

void AnimationPlayer::evaluate(float dt) {
    settle();
    if (!controller_ || layers_.empty()) return;
    const double step = static_cast<double>(dt) * speed_;
    std::vector<PendingEvent> events;
    RootDelta root;
    // A step of 0 moves no time and fires no transition, but the pose is still written below, even
    // when held.
    if (step != 0.0)
        for (int i = 0; i < static_cast<int>(layers_.size()); ++i)
            advanceLayer(i, step, events, i == 0 && applyRootMotion_ ? &root : nullptr);

    // With a period of 3 the counter reaches 1 and 2 on skipped frames and the third writes.
    // Skipped frames still move the root and send events; poseBehind_ records that the visible
    // pose is out of date.
    if (step != 0.0 && (poseHeld_ || (posePeriod_ > 1 && ++posesSkipped_ < posePeriod_))) {
        poseBehind_ = true;
        if (applyRootMotion_) moveRoot(root);
        dispatch(events);
        return;
    }
    posesSkipped_ = 0;
    // Writing the pose sets properties on other components, whose code may destroy this one. The
    // reference then turns empty, and no member may be touched.
    const Ref<AnimationPlayer> self(this);
    writePose();
    if (!self) return;
    if (applyRootMotion_) moveRoot(root);
    dispatch(events);
}

void AnimationPlayer::writePose() {
    poseBehind_ = false;
    // The buffers move into a local so that they outlive this object if applying the pose destroys
    // it. They are handed back only if it survives, which lets later frames reuse their memory.
    PoseBuffers buffers = std::move(buffers_);
    samplePose(buffers);
    const Ref<AnimationPlayer> self(this);
    buffers.pose.apply();
    if (!self) return;
    buffers_ = std::move(buffers);
}

void AnimationPlayer::setPosePeriod(int frames) {
    frames = std::max(frames, 1);
    // The counter is raised before it is compared, so starting it at the new, shorter period ends
    // the skipping at once. A longer period keeps the count it has.
    if (frames < posePeriod_) posesSkipped_ = frames; // the next evaluation writes the pose
    posePeriod_ = frames;
}

void AnimationPlayer::setPoseHeld(bool held) {
    if (poseHeld_ && !held) posesSkipped_ = posePeriod_; // the next evaluation writes the pose
    poseHeld_ = held;
}

// Writes the overdue pose at the present playing position, without moving time or sending events,
// and returns true only if it wrote one. Nothing touches the object after writePose(), which may
// have destroyed it.
bool AnimationPlayer::catchUpPose() {
    if (!poseBehind_ || !isLive()) return false;
    settle();
    if (!controller_ || layers_.empty()) return false;
    writePose();
    return true;
}

void AnimationPlayer::dispatch(const std::vector<PendingEvent>& events) {
    const Ref<AnimationPlayer> self(this);
    for (const PendingEvent& e : events) {
        // A receiver may switch the object off or destroy it; the rest of the frame's events go with it.
        if (!self || !self->isLive()) return;
        // The pending event shares ownership of its clip, so the clip is still there if an earlier
        // receiver replaced the controller.
        const AnimationEvent& ev = e.clip->events()[e.index];
        object().sendMessage(ev.message, ev.argument);
    }
}

} // namespace holdout
