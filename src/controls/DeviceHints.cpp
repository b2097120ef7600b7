#include "controls/DeviceHints.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

#include <optional>

namespace holdout {
namespace {

struct Labels {
    std::string_view desktop;
    std::string_view pad;
};

// By HintedControl; kept as DesktopControls and PadControls bind them.
constexpr std::array<Labels, kHintedControls> kLabels{{
    {"E", "RB"},     // take, held
    {"F", "A"},      // interact
    {"H", "LB"},     // heal, held
    {"R", "X"},      // reload
    {"Tab", "Y"},    // switch weapon
    {"RMB", "LT"},   // scope
    {"LMB", "RT"},   // fire
    {"1", "Up"},     // main weapon
    {"2", "Down"},   // pistol
}};

bool anyKeyDown(const Input& in) {
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        if (in.keyPressed(static_cast<Key>(k))) return true;
    for (int b = 0; b < static_cast<int>(MouseButton::Count); ++b)
        if (in.mousePressed(static_cast<MouseButton>(b))) return true;
    return in.mouseDelta() != vec2(0.f);
}

bool anyPadUse(const Input& in) {
    if (in.padCount() <= 0) return false;
    for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
        if (in.padPressed(static_cast<PadButton>(b))) return true;
    // The sticks read past their dead zone only; a trigger counts once pulled half way.
    return in.leftStick() != vec2(0.f) || in.rightStick() != vec2(0.f) || in.leftTrigger() > 0.5f ||
           in.rightTrigger() > 0.5f;
}

bool anyTouchBegan(const Input& in) {
    for (const Touch& t : in.touches())
        if (t.phase == TouchStage::Pressed) return true;
    return false;
}

// The device used this frame, if any.
std::optional<PlayDevice> deviceUsed(const Input& in) {
    // A finger wins a frame shared with a key: the screen is what is being held then.
    if (anyTouchBegan(in)) return PlayDevice::Touch;
    if (anyPadUse(in)) return PlayDevice::Pad;
    if (anyKeyDown(in)) return PlayDevice::Desktop;
    return std::nullopt;
}

} // namespace

std::string_view DeviceHints::label(HintedControl control, PlayDevice device) {
    const Labels& l = kLabels[static_cast<size_t>(control)];
    switch (device) {
    case PlayDevice::Desktop: return l.desktop;
    case PlayDevice::Pad: return l.pad;
    case PlayDevice::Touch: break;
    }
    return {};
}

void DeviceHints::onTick() {
    const PlayDevice used = deviceUsed(engine().service<Input>()).value_or(device_);
    if (shownOnce_ && used == device_) return;
    device_ = used;
    shownOnce_ = true;
    show();
}

void DeviceHints::show() {
    for (size_t i = 0; i < kHintedControls; ++i) {
        SceneObject* badge = badges[i].get();
        if (!badge) continue;
        const std::string_view text = label(static_cast<HintedControl>(i), device_);
        if (Text* t = badge->getComponent<Text>()) t->setText(std::string(text));
        badge->setActive(!text.empty());
    }
}

} // namespace holdout
