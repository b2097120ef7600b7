#pragma once
// The keys beside the HUD's controls: while the keyboard and mouse, or a pad, was the last device
// used, each control's badge names the key or pad button that presses it; after a touch the
// badges hide, since a finger needs no key. The names are those DesktopControls and PadControls
// read. The badges are the HUD's objects, each with its Text on it; an unset one is skipped.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace holdout {

// The controls that carry a key badge.
enum class HintedControl { Take, Interact, Heal, Reload, SwitchWeapon, Scope, Fire, MainWeapon, Pistol, Count };
inline constexpr size_t kHintedControls = static_cast<size_t>(HintedControl::Count);

// The kinds of device a player plays with.
enum class PlayDevice { Touch, Desktop, Pad };

struct DeviceHints : ComponentOf<DeviceHints> {
    std::array<ObjectRef, kHintedControls> badges; // by HintedControl

    // Notes the device used this frame and, when it changed, fills or hides the badges.
    void onTick() override;
    // The device used last; touch until another is used.
    PlayDevice device() const { return device_; }
    // What the badge of `control` reads for `device` ("" for touch).
    static std::string_view label(HintedControl control, PlayDevice device);

private:
    void show();
    PlayDevice device_ = PlayDevice::Touch;
    bool shownOnce_ = false; // the badges were set at least once
};

} // namespace holdout
