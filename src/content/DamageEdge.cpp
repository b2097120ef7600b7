/*
 * Keeps one glow strength per screen side and a running clock, and paints both as red tints over
 * the view. A "dipukul" message leads to struckFrom(), which lights the side that sideOf() picks;
 * each tick drains the glows and moves the clock that lowHealth() pulses by, and the GUI pass only
 * reads them. The glows, the ramp textures and the rectangles are all indexed by the value of
 * ScreenSide, so a change to its order must be made in each of them.
 */
#include "content/DamageEdge.h"

#include "content/HudIcons.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Draw2D.h"
#include "platform/ui/Gui.h"
#include "state/nilaiplayer.h"
#include "town/Item.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>
#include <numbers>

namespace holdout {
namespace {

constexpr Color kBlood{0.75f, 0.03f, 0.02f, 1.f};

// A red ramp, opaque at the screen's edge on `side` and clear towards the middle.
std::shared_ptr<const Texture2D> ramp(ScreenSide side) {
    constexpr int kSize = 64;
    auto t = Texture2D::clearWhiteAlpha(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Samples at pixel centres, so the two ends of each axis mirror each other and
            // opposite sides get matching ramps.
            const float u = (static_cast<float>(x) + 0.5f) / kSize, v = (static_cast<float>(y) + 0.5f) / kSize;
            const float fromEdge = side == ScreenSide::Left ? u : side == ScreenSide::Right ? 1.f - u : side == ScreenSide::Top ? v : 1.f - v;
            // Along the edge it thins out towards the corners, so the glow reads as one side.
            const float along = side == ScreenSide::Left || side == ScreenSide::Right ? v : u;
            const float middle = std::sin(std::numbers::pi_v<float> * along);
            // The square makes the fade steep: halfway in, about a quarter is left. The second
            // factor runs from about 0.35 at the corners to 1 at the middle of the side.
            const float a = std::pow(std::clamp(1.f - fromEdge, 0.f, 1.f), 2.f) * (0.35f + 0.65f * middle);
            t->rgba[static_cast<size_t>(y * kSize + x)] = static_cast<uint8_t>(a * 255.f);
        }
    return t;
}

const std::shared_ptr<const Texture2D>& rampOf(ScreenSide side) {
    // Built on the first call and kept, so the pixel loops run once per side. The order must
    // follow ScreenSide.
    static const std::array<std::shared_ptr<const Texture2D>, 4> ramps = {ramp(ScreenSide::Top), ramp(ScreenSide::Right),
                                                                          ramp(ScreenSide::Bottom), ramp(ScreenSide::Left)};
    return ramps[static_cast<size_t>(side)];
}

bool hudAway() {
    return nilaiplayer.lose || playDisplayHidden();
}

} // namespace

ScreenSide DamageEdge::sideOf(const vec3& from) const {
    const SceneObject* look = eye.get() ? eye.get() : &object();
    // Direction is taken from this object's position and heading from the eye, so a camera set
    // apart from the body does not shift where a blow seems to come from.
    const vec3 at = object().transform().position();
    vec3 forward = look->transform().forward();
    forward.y = 0.f;
    vec3 toward = from - at;
    toward.y = 0.f;
    // Looking straight up or down, or a blow from the same ground spot, leaves no direction to
    // compare. Normalising a zero vector would give NaN, so the top is used.
    if (glm::length(forward) < 1e-4f || glm::length(toward) < 1e-4f) return ScreenSide::Top;
    forward = glm::normalize(forward);
    // Up crossed with forward in this order points right: forward +z gives +x. Swapping them would
    // swap left and right.
    const vec3 right = glm::cross(axis::up, forward);
    const float ahead = glm::dot(toward, forward);
    const float aside = glm::dot(toward, right);
    // A tie goes to the top or bottom, so a blow from exactly 45 degrees ahead and to the right
    // shows at the top.
    if (std::abs(ahead) >= std::abs(aside)) return ahead >= 0.f ? ScreenSide::Top : ScreenSide::Bottom;
    return aside >= 0.f ? ScreenSide::Right : ScreenSide::Left;
}

// Set to full, not added to, so a second blow on the same side restarts the fade and the strength
// never passes 1.
void DamageEdge::struckFrom(const vec3& from) { glow_[static_cast<size_t>(sideOf(from))] = 1.f; }

float DamageEdge::lowHealth() const {
    if (nilaiplayer.health >= kLowHealth) return 0.f;
    // Deeper the lower health is; breathing in and out slowly.
    const float depth = 0.45f + 0.55f * std::clamp(1.f - nilaiplayer.health / kLowHealth, 0.f, 1.f);
    // Runs from 0 to 1, one breath taking about 1.7 seconds. At 15 health the depth is 0.725, so
    // the result moves between about 0.33 and 0.725 and never reaches zero.
    const float breath = 0.5f + 0.5f * static_cast<float>(std::sin(clock_ * 2.0 * std::numbers::pi * kPulseHz));
    return depth * (0.45f + 0.55f * breath);
}

void DamageEdge::onTick() {
    const float dt = engine().time().delta();
    clock_ += dt;
    for (float& g : glow_) g = std::max(0.f, g - dt / kFadeSeconds);
}

void DamageEdge::onGuiPass() {
    // Only drawing stops here; onTick() does not test this, so a glow goes on fading unseen.
    if (hudAway()) return;
    const vec2 screen = Gui::screenSize();
    if (const float low = lowHealth(); low > 0.f)
        Gui::drawTexture({0.f, 0.f, screen.x, screen.y}, hudicons::vignette(), {kBlood.r, kBlood.g, kBlood.b, 0.8f * low});
    const float across = screen.x * 0.2f, deep = screen.y * 0.24f;
    const Rect places[] = {{0.f, 0.f, screen.x, deep},
                           {screen.x - across, 0.f, across, screen.y},
                           {0.f, screen.y - deep, screen.x, deep},
                           {0.f, 0.f, across, screen.y}};
    for (size_t s = 0; s < glow_.size(); ++s)
        if (glow_[s] > 0.f)
            Gui::drawTexture(places[s], rampOf(static_cast<ScreenSide>(s)), {kBlood.r, kBlood.g, kBlood.b, 0.85f * glow_[s]});
}

std::span<const OperationEntry<DamageEdge>> DamageEdge::operations() {
    static constexpr std::array<OperationEntry<DamageEdge>, 1> table{{
        {"dipukul", ArgKind::Object,
         [](DamageEdge& self, const MessageArg& arg) {
             if (const SceneObject* from = messageObject(arg)) self.struckFrom(from->transform().position());
         }},
    }};
    return table;
}

void DamageEdge::declareOperations(OperationList& ops) const { declareFrom(operations(), ops); }

bool DamageEdge::receiveMessage(std::string_view name, const MessageArg& arg) { return answerFrom(operations(), *this, name, arg); }

} // namespace holdout
