/*
 * Collects the input changes fed between frames and turns them into one steady picture per frame.
 * The feeding methods queue discrete changes and store or sum up stick, trigger and mouse values,
 * and the reading methods see none of it until beginFrame. There the current state becomes the
 * previous one and apply works through the queue in order; pressed and released come from
 * comparing the two states. A release that would hide a press of the same frame is deferred, and
 * the deferred list becomes the next frame's queue. So beginFrame has to run once per frame,
 * before the game reads its input.
 */
#include "platform/input/Input.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace holdout {
namespace {

constexpr int kPadButtons = static_cast<int>(PadButton::Count);
// These match the first four PadButton values, so a number fed to padButton(int) is already the
// slot in padState_.
constexpr int kNamedPadButtons = 4; // the ones fed by number: A, B, X, Y
constexpr float kStickDeadZone = 0.2f;
constexpr float kTriggerPulled = 0.5f; // a right trigger past half way is "Fire" held

size_t index(Key k) { return static_cast<size_t>(k); }
size_t index(MouseButton b) { return static_cast<size_t>(b); }
size_t index(PadButton b) { return static_cast<size_t>(b); }

bool isHeld(const std::vector<unsigned char>& state, size_t i) { return i < state.size() && state[i] != 0; }

// Small stick noise reads as rest; the rest of the travel is stretched back to 0..1.
vec2 applyDeadZone(vec2 stick) {
    // The radius is tested, not each axis, so the direction is kept. A length of 0.6 becomes (0.6
    // - 0.2) / 0.8 = 0.5, and a corner push of (1, 1), about 1.41 long, is cut to length 1. The
    // early return also keeps a zero length out of the division below.
    const float length = glm::length(stick);
    if (length <= kStickDeadZone) return vec2(0.f);
    const float scaled = std::min(1.f, (length - kStickDeadZone) / (1.f - kStickDeadZone));
    return stick / length * scaled;
}

} // namespace

Input::Input(Engine&)
    : keyState_(index(Key::Count), 0), keyPrev_(index(Key::Count), 0),
      mouseState_(index(MouseButton::Count), 0), mousePrev_(index(MouseButton::Count), 0),
      padState_(kPadButtons, 0), padPrev_(kPadButtons, 0) {}

// ---- reading --------------------------------------------------------------------------------

bool Input::keyHeld(Key k) const { return isHeld(keyState_, index(k)); }
bool Input::keyPressed(Key k) const { return isHeld(keyState_, index(k)) && !isHeld(keyPrev_, index(k)); }
bool Input::keyReleased(Key k) const { return !isHeld(keyState_, index(k)) && isHeld(keyPrev_, index(k)); }

bool Input::mouseHeld(MouseButton b) const { return isHeld(mouseState_, index(b)); }
bool Input::mousePressed(MouseButton b) const {
    return isHeld(mouseState_, index(b)) && !isHeld(mousePrev_, index(b));
}
bool Input::mouseReleased(MouseButton b) const {
    return !isHeld(mouseState_, index(b)) && isHeld(mousePrev_, index(b));
}

bool Input::padHeld(PadButton b) const { return isHeld(padState_, index(b)); }
bool Input::padPressed(PadButton b) const { return isHeld(padState_, index(b)) && !isHeld(padPrev_, index(b)); }
bool Input::padReleased(PadButton b) const { return !isHeld(padState_, index(b)) && isHeld(padPrev_, index(b)); }

vec2 Input::leftStick() const { return applyDeadZone(stick_); }
vec2 Input::rightStick() const { return applyDeadZone(rightStick_); }

// Two keys for the same direction count once and opposite ones cancel out. The stick is added
// before the clamp, so D with the stick at 0.5 still gives 1, while A with it gives -0.5.
float Input::axis(std::string_view name) const {
    auto keyPair = [this](Key plusA, Key plusB, Key minusA, Key minusB) {
        const float plus = (keyHeld(plusA) || keyHeld(plusB)) ? 1.f : 0.f;
        const float minus = (keyHeld(minusA) || keyHeld(minusB)) ? 1.f : 0.f;
        return plus - minus;
    };
    const vec2 stick = applyDeadZone(stick_);
    if (name == "Horizontal") return std::clamp(keyPair(Key::D, Key::Right, Key::A, Key::Left) + stick.x, -1.f, 1.f);
    if (name == "Vertical") return std::clamp(keyPair(Key::W, Key::Up, Key::S, Key::Down) + stick.y, -1.f, 1.f);
    warnUnknown("axis", name);
    return 0.f;
}

// All sources of a name are joined before the frames are compared. Pressing Ctrl while the left
// mouse button already holds Fire is therefore no new press, and Fire is released only when the
// last source lets go.
bool Input::namedButtonHeld(std::string_view name, Frame frame) const {
    const auto& keys = frame == Frame::Now ? keyState_ : keyPrev_;
    const auto& mouse = frame == Frame::Now ? mouseState_ : mousePrev_;
    const auto& pad = frame == Frame::Now ? padState_ : padPrev_;
    const float trigger = frame == Frame::Now ? triggers_.y : triggersPrev_.y;
    if (name == "Fire")
        return isHeld(mouse, index(MouseButton::Left)) || isHeld(keys, index(Key::LeftCtrl)) || isHeld(pad, 0) ||
               trigger > kTriggerPulled;
    if (name == "Cancel") return isHeld(keys, index(Key::Escape)) || isHeld(pad, 1);
    if (frame == Frame::Now) warnUnknown("button", name);
    return false;
}

bool Input::buttonHeld(std::string_view name) const { return namedButtonHeld(name, Frame::Now); }
bool Input::buttonPressed(std::string_view name) const {
    return namedButtonHeld(name, Frame::Now) && !namedButtonHeld(name, Frame::Previous);
}
bool Input::buttonReleased(std::string_view name) const {
    return !namedButtonHeld(name, Frame::Now) && namedButtonHeld(name, Frame::Previous);
}

void Input::warnUnknown(std::string_view kind, std::string_view name) const {
    // Axes and buttons share this list, so a name already reported as one is not reported again as
    // the other.
    if (std::find(unknownNames_.begin(), unknownNames_.end(), name) != unknownNames_.end()) return;
    unknownNames_.emplace_back(name);
    Log::warning("no input " + std::string(kind) + " named " + std::string(name));
}

std::vector<Pointer> Input::pointers() const {
    std::vector<Pointer> out;
    out.reserve(touches_.size() + 1);
    for (const Touch& t : touches_)
        out.push_back({t.fingerId, t.position, t.phase == TouchStage::Pressed,
                       t.phase == TouchStage::Lifted || t.phase == TouchStage::Cancelled});
    if (!mouseCaptured_ && (mouseHeld(MouseButton::Left) || mouseReleased(MouseButton::Left)))
        out.push_back({-1, mousePosition_, mousePressed(MouseButton::Left), mouseReleased(MouseButton::Left)});
    return out;
}

// ---- feeding --------------------------------------------------------------------------------

void Input::keyDown(Key k) {
    if (k != Key::Count) queue_.push_back({Event::Kind::KeyDown, static_cast<int>(k)});
}
void Input::keyUp(Key k) {
    if (k != Key::Count) queue_.push_back({Event::Kind::KeyUp, static_cast<int>(k)});
}
void Input::mouseButtonDown(MouseButton b) {
    if (b != MouseButton::Count) queue_.push_back({Event::Kind::MouseDown, static_cast<int>(b)});
}
void Input::mouseButtonUp(MouseButton b) {
    if (b != MouseButton::Count) queue_.push_back({Event::Kind::MouseUp, static_cast<int>(b)});
}
void Input::padButton(int button, bool down) {
    if (button < 0 || button >= kNamedPadButtons) return;
    queue_.push_back({down ? Event::Kind::PadDown : Event::Kind::PadUp, button});
}
void Input::padButton(PadButton button, bool down) {
    if (button != PadButton::Count) queue_.push_back({down ? Event::Kind::PadDown : Event::Kind::PadUp, static_cast<int>(button)});
}
void Input::padsChanged(int count) {
    // A negative count is taken as none. The release is queued only when the number falls, say
    // from 2 to 1, and it clears the one state that all pads share.
    const int now = count > 0 ? count : 0;
    if (now < queuedPadCount_) queue_.push_back({Event::Kind::PadRelease});
    queuedPadCount_ = now;
}
void Input::touchDown(int fingerId, vec2 position) {
    // Negative ids are turned away because pointers() gives -1 to the mouse.
    if (fingerId >= 0) queue_.push_back({Event::Kind::TouchDown, fingerId, position});
}
void Input::touchMove(int fingerId, vec2 position) {
    if (fingerId >= 0) queue_.push_back({Event::Kind::TouchMove, fingerId, position});
}
void Input::touchUp(int fingerId, vec2 position) {
    if (fingerId >= 0) queue_.push_back({Event::Kind::TouchUp, fingerId, position});
}
void Input::mouseMove(vec2 position) {
    queuedMouse_ = position;
    mouseMoved_ = true;
}
void Input::mouseRelativeMove(vec2 delta) { queuedMouseDelta_ += delta; }
void Input::mouseWheelMove(float amount) { queuedWheel_ += amount; }
void Input::padStick(vec2 leftStick) { queuedStick_ = glm::clamp(leftStick, vec2(-1.f), vec2(1.f)); }
void Input::padRightStick(vec2 rightStick) { queuedRightStick_ = glm::clamp(rightStick, vec2(-1.f), vec2(1.f)); }
void Input::padTriggers(float left, float right) { queuedTriggers_ = glm::clamp(vec2(left, right), vec2(0.f), vec2(1.f)); }
void Input::releaseAll() { queue_.push_back({Event::Kind::ReleaseAll}); }

// ---- the frame ------------------------------------------------------------------------------

ScreenInsets Input::safeArea() const {
    // The wider of inset and margin wins; they are not added. On 1280 x 720 a share of 0.05 is 36
    // pixels, so a left inset of 50 stays 50 and edges with no inset get 36.
    const float margin = hudMargin_ * std::min(screenSize_.x, screenSize_.y);
    return {std::max(safeArea_.left, margin), std::max(safeArea_.top, margin), std::max(safeArea_.right, margin),
            std::max(safeArea_.bottom, margin)};
}

void Input::setHudMargin(float shareOfShorterSide) {
    // The finite test comes first because a NaN would pass through the clamp.
    hudMargin_ = std::isfinite(shareOfShorterSide) ? std::clamp(shareOfShorterSide, 0.f, 0.5f) : 0.f;
}

bool Input::appEventThisFrame(AppEvent e) const {
    return std::find(appEvents_.begin(), appEvents_.end(), e) != appEvents_.end();
}

void Input::beginFrame() {
    appEvents_.swap(queuedAppEvents_);
    queuedAppEvents_.clear();
    // Has to happen before apply, which compares with the previous state to tell a fresh press
    // from an old one.
    keyPrev_ = keyState_;
    mousePrev_ = mouseState_;
    padPrev_ = padState_;
    triggersPrev_ = triggers_;
    // Ended touches stayed for one frame so that readers could see them end. They go before the
    // queue runs, so the same finger can start a new touch.
    dropEndedTouches();

    // Positions and ids are noted in matching order, because new touches are inserted by id and
    // shift the places in touches_.
    std::vector<vec2> previous;
    previous.reserve(touches_.size());
    for (Touch& t : touches_) {
        previous.push_back(t.position);
        t.phase = TouchStage::Still;
    }
    const std::vector<int> oldIds = [this] {
        std::vector<int> ids;
        for (const Touch& t : touches_) ids.push_back(t.fingerId);
        return ids;
    }();

    std::vector<Event> pending;
    // The queue is emptied into a local list first, so that what is deferred can become the next
    // queue and lead the changes fed later.
    pending.swap(queue_);
    std::vector<Event> deferred;
    for (const Event& e : pending) apply(e, deferred);
    queue_ = std::move(deferred);

    for (Touch& t : touches_) {
        const auto it = std::find(oldIds.begin(), oldIds.end(), t.fingerId);
        if (it == oldIds.end()) {
            t.deltaPosition = vec2(0.f);
            continue;
        }
        t.deltaPosition = t.position - previous[static_cast<size_t>(it - oldIds.begin())];
        // A touch pressed, lifted or cancelled this frame keeps that phase even if it moved.
        if (t.phase == TouchStage::Still && t.deltaPosition != vec2(0.f)) t.phase = TouchStage::Moved;
    }

    mouseDelta_ = queuedMouseDelta_;
    if (mouseMoved_) {
        // The first place the system reports is where the mouse already was, not a move to it.
        if (mousePlaced_) mouseDelta_ += queuedMouse_ - mousePosition_;
        mousePlaced_ = true;
        mousePosition_ = queuedMouse_;
        mouseMoved_ = false;
    }
    queuedMouseDelta_ = vec2(0.f);
    wheel_ = queuedWheel_;
    queuedWheel_ = 0.f;
    // Sticks and triggers are levels, so their queued values stay for the next frame, unlike the
    // motion sums reset above.
    stick_ = queuedStick_;
    rightStick_ = queuedRightStick_;
    triggers_ = queuedTriggers_;
    padCount_ = queuedPadCount_;
}

void Input::dropEndedTouches() {
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchStage::Lifted || t.phase == TouchStage::Cancelled; });
}

void Input::apply(const Event& e, std::vector<Event>& deferred) {
    using Kind = Event::Kind;
    // Once one change of a key, button or finger waits for the next frame, its later changes wait
    // behind it, so their order is kept.
    auto sameSource = [&e](const Event& d) {
        auto family = [](Kind k) {
            switch (k) {
            case Kind::KeyDown: case Kind::KeyUp: return 0;
            case Kind::MouseDown: case Kind::MouseUp: return 1;
            case Kind::PadDown: case Kind::PadUp: return 2;
            case Kind::TouchDown: case Kind::TouchMove: case Kind::TouchUp: return 3;
            case Kind::ReleaseAll: case Kind::PadRelease: return 4;
            }
            return 4;
        };
        return family(d.kind) == family(e.kind) && d.code == e.code;
    };
    // A release waits once anything is deferred: run at once, it could wipe out a press that this
    // frame still has to show.
    if (!deferred.empty() && (e.kind == Kind::ReleaseAll || e.kind == Kind::PadRelease || std::any_of(deferred.begin(), deferred.end(), sameSource))) {
        deferred.push_back(e);
        return;
    }

    // With down and up fed before one frame, that frame has state 1 and previous 0, a press. The
    // deferred up meets previous 1 in the next frame, so it goes through and gives the release. A
    // repeated down on a held key changes nothing.
    auto press = [&](std::vector<unsigned char>& state, std::vector<unsigned char>& prev, bool down) {
        const auto i = static_cast<size_t>(e.code);
        if (i >= state.size()) return;
        // Released again in the frame it went down: show the press now, the release next frame.
        if (!down && state[i] && !prev[i]) {
            deferred.push_back(e);
            return;
        }
        state[i] = down ? 1 : 0;
    };
    switch (e.kind) {
    case Kind::KeyDown: press(keyState_, keyPrev_, true); break;
    case Kind::KeyUp: press(keyState_, keyPrev_, false); break;
    case Kind::MouseDown: press(mouseState_, mousePrev_, true); break;
    case Kind::MouseUp: press(mouseState_, mousePrev_, false); break;
    case Kind::PadDown: press(padState_, padPrev_, true); break;
    case Kind::PadUp: press(padState_, padPrev_, false); break;
    case Kind::TouchDown: case Kind::TouchMove: case Kind::TouchUp: applyTouch(e, deferred); break;
    case Kind::ReleaseAll:
        std::fill(keyState_.begin(), keyState_.end(), 0);
        std::fill(mouseState_.begin(), mouseState_.end(), 0);
        std::fill(padState_.begin(), padState_.end(), 0);
        // Touches are marked, not erased, so the game sees them cancelled for this frame; one
        // already lifted keeps its normal end.
        for (Touch& t : touches_)
            if (t.phase != TouchStage::Lifted) t.phase = TouchStage::Cancelled;
        // The queued values are cleared, not the current ones, because beginFrame copies them over
        // after the queue has run.
        queuedStick_ = vec2(0.f);
        queuedRightStick_ = vec2(0.f);
        queuedTriggers_ = vec2(0.f);
        break;
    case Kind::PadRelease:
        // A pad gone mid-move leaves nothing held and no stick pushed.
        std::fill(padState_.begin(), padState_.end(), 0);
        queuedStick_ = vec2(0.f);
        queuedRightStick_ = vec2(0.f);
        queuedTriggers_ = vec2(0.f);
        break;
    }
}

void Input::applyTouch(const Event& e, std::vector<Event>& deferred) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&e](const Touch& t) { return t.fingerId == e.code; });
    // A finger that ended this frame stays in the list until the next beginFrame, so finding it
    // does not mean it is down.
    const bool over = it != touches_.end() && (it->phase == TouchStage::Lifted || it->phase == TouchStage::Cancelled);
    switch (e.kind) {
    case Event::Kind::TouchDown:
        if (over) {
            deferred.push_back(e); // the same finger again: a new touch from the next frame on
        } else if (it != touches_.end()) {
            // A second down without an up only moves the touch; it gives no new press.
            it->position = e.position;
        } else {
            Touch t;
            t.fingerId = e.code;
            t.position = e.position;
            t.phase = TouchStage::Pressed;
            // Inserting in place keeps the list sorted by id, which this search itself relies on:
            // with 2 and 5 down, finger 3 goes between them.
            auto at = std::lower_bound(touches_.begin(), touches_.end(), e.code,
                                       [](const Touch& a, int id) { return a.fingerId < id; });
            touches_.insert(at, t);
        }
        break;
    case Event::Kind::TouchMove:
        if (it != touches_.end() && !over) it->position = e.position;
        break;
    case Event::Kind::TouchUp:
        if (it == touches_.end() || over) break;
        if (it->phase == TouchStage::Pressed) {
            // The press has to show for one frame. By the next one beginFrame has set the phase to
            // Still, so this up then ends the touch.
            deferred.push_back(e);
            break;
        }
        it->position = e.position;
        it->phase = TouchStage::Lifted;
        break;
    default: break;
    }
}

} // namespace holdout
