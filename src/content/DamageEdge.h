#pragma once
// What the player feels of a blow: a red glow on the edge of the screen on the side the blow
// came from (the top for one from ahead, the bottom for one from behind), fading out in half a
// second; and below 30 health a red vignette round the whole view that pulses slowly. The health
// bar's own tint is left as it is.
//
// It sits on the player's object, where a zombie's landed blow tells "dipukul" (struck) with the
// zombie as the argument, and reads the heading from the eye it is given. Drawn in the GUI pass,
// not while the HUD is away (the results panel) or the game is lost.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <array>
#include <span>

namespace holdout {

enum class ScreenSide { Top = 0, Right = 1, Bottom = 2, Left = 3 };

struct DamageEdge : ComponentOf<DamageEdge> {
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kLowHealth = 30.f;
    static constexpr float kPulseHz = 0.6f;

    ObjectRef eye; // the camera, whose heading says which side is which (the player's own when unset)

    // The side of the screen a blow from `from` (a world position) shows on.
    ScreenSide sideOf(const vec3& from) const;
    // Shows a blow from `from` on its side.
    void struckFrom(const vec3& from);
    // How strongly a side glows now, 0..1.
    float edge(ScreenSide side) const { return glow_[static_cast<size_t>(side)]; }
    // How strongly the low-health vignette shows now, 0..1 (0 at 30 health and above).
    float lowHealth() const;

    void onTick() override;
    void onGuiPass() override;
    // The operations it answers by name: one table both declares and answers them.
    static std::span<const OperationEntry<DamageEdge>> operations();
    bool receiveMessage(std::string_view name, const MessageArg& arg) override;
    void declareOperations(OperationList& ops) const override;

private:
    std::array<float, 4> glow_{};
    double clock_ = 0.0; // game time, for the pulse
};

} // namespace holdout
