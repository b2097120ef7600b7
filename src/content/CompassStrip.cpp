/*
 * Turns world positions into bearings from the eye's heading and paints them along a strip. Set-up
 * looks for the base door, each tick keeps the HUD rectangle in step with visible(), and the GUI
 * pass asks for the heading and the markers afresh, then maps each bearing to pixels through
 * offsetOf(). The markers are not kept between passes, so a box that is taken drops out at the
 * next one. Angles pass through wrap() before they are compared with the window, since a plain
 * difference of two bearings can be a full turn out.
 */
#include "content/CompassStrip.h"

#include "content/HudIcons.h"
#include "content/TownGuidance.h"
#include "content/Zones.h"
#include "platform/core/Engine.h"
#include "platform/core/NumberText.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Gui.h"
#include "platform/ui/WidgetRect.h"
#include "settings/GameSettings.h"
#include "state/nilaiplayer.h"
#include "town/Item.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace holdout {
namespace {

constexpr float kDegrees = 57.2957795f;

// (-180, 180]
float wrap(float degrees) {
    // fmod keeps the sign of its input and stays within one turn, so a single correction is
    // enough: 350 becomes -10, -190 becomes 170, and -180 becomes 180, the end that belongs to the
    // range.
    float d = std::fmod(degrees, 360.f);
    if (d <= -180.f) d += 360.f;
    if (d > 180.f) d -= 360.f;
    return d;
}

// x goes first, the reverse of the usual atan2(y, x), so that 0 lies on +z and the angle grows
// towards +x: (1, 0, 0) gives 90.
float bearingOf(const vec3& d) { return std::atan2(d.x, d.z) * kDegrees; }

// Depth first, an object before its children, so the first match in child order wins. Null when
// the subtree holds no such zone.
SceneObject* findZone(const SceneObject& at, const std::string& kind) {
    if (zoneKindOf(at) == kind) return const_cast<SceneObject*>(&at);
    for (const SceneObject* c : at.children())
        if (SceneObject* found = findZone(*c, kind)) return found;
    return nullptr;
}

// Writes `kind` only on a match, so the caller must test the result before using it. The names are
// compared whole, with case and the "(copy)" ending.
bool kindOfBox(const std::string& name, CompassKind& kind) {
    if (name == "med(copy)") kind = CompassKind::Medkit;
    else if (name == "supply(copy)") kind = CompassKind::Food;
    else if (name == "ammo(copy)") kind = CompassKind::Ammunition;
    else return false;
    return true;
}

struct MarkLook {
    Color plate;
    const char* letter;
};

// The medkit's letter is never drawn: the GUI pass puts a cross texture on that marker instead.
MarkLook lookOf(CompassKind kind) {
    switch (kind) {
    case CompassKind::Medkit: return {Color::rgba8(206, 64, 58), ""};
    case CompassKind::Food: return {Color::rgba8(92, 170, 70), "F"};
    case CompassKind::Ammunition: return {Color::rgba8(226, 160, 40), "A"};
    case CompassKind::BaseDoor: return {Color::rgba8(64, 128, 220), "B"};
    }
    // Reached only by a value outside the enumerators; without it the function could end with no
    // result.
    return {Color{}, ""};
}

constexpr Color kPlate{0.05f, 0.06f, 0.07f, 0.55f};
constexpr Color kTick{0.9f, 0.9f, 0.88f, 0.7f};
constexpr Color kText{0.96f, 0.95f, 0.92f, 1.f};
constexpr Color kNotch{0.98f, 0.62f, 0.16f, 1.f};
constexpr Color kOutline{0.f, 0.f, 0.f, 0.8f};

} // namespace

void CompassStrip::onSetUp() {
    // A door assigned beforehand is kept and the search is skipped. When no zone matches, the
    // handle stays empty and marks() leaves the door out.
    if (baseDoor.get()) return;
    for (const SceneObject* root : engine().rootObjects())
        if (SceneObject* door = findZone(*root, "Pintumarkas")) {
            baseDoor = ObjectRef(*door);
            return;
        }
}

void CompassStrip::onTick() {
    // The flag is compared first, so setActive runs only on a change. Losing the game does not
    // switch the place off, because visible() does not look at that.
    if (SceneObject* p = place.get(); p && p->activeFlag() != visible()) p->setActive(visible());
}

vec3 CompassStrip::eyePosition() const {
    const SceneObject* look = eye.get() ? eye.get() : &object();
    return look->transform().position();
}

float CompassStrip::heading() const {
    const SceneObject* look = eye.get() ? eye.get() : &object();
    const vec3 f = look->transform().forward();
    // bearingOf gives -180 to 180, so the negative half is moved up by one turn: -90 becomes 270.
    float h = std::fmod(bearingOf(f), 360.f);
    if (h < 0.f) h += 360.f;
    return h;
}

std::vector<CompassMark> CompassStrip::marks() const {
    std::vector<CompassMark> out;
    const vec3 at = eyePosition();
    const float facing = heading();
    const auto mark = [&](CompassKind kind, SceneObject& target) {
        vec3 d = target.transform().position() - at;
        // Height is dropped before measuring, so a target 3 along x, 4 along z and 10 up is 5
        // away, not about 11.
        d.y = 0.f;
        // The difference must be wrapped: facing 350 with a box at bearing 10 gives -340, which
        // becomes 20, a little to the right.
        out.push_back({kind, wrap(bearingOf(d) - facing), glm::length(d), ObjectRef(target)});
    };
    const Item* town = Item::sgtitem.get();
    // With no town or no box folder there are simply no box markers; the door is still added
    // below.
    if (const SceneObject* boxes = town ? town->foldersupplypointbaru.get() : nullptr)
        for (SceneObject* box : boxes->children()) {
            CompassKind kind{};
            // A box being destroyed or switched off can still be a child of the folder, so both
            // are ruled out. The name test stands last in the condition and fills `kind` just
            // before it is used.
            if (!box->isDestroying() && box->activeInTree() && kindOfBox(box->name(), kind)) mark(kind, *box);
        }
    if (SceneObject* door = baseDoor.get()) mark(CompassKind::BaseDoor, *door);
    return out;
}

float CompassStrip::nearestBox() const {
    // Negative means none found yet, so the first box is accepted at any distance, and one at 0
    // still counts as found.
    float nearest = -1.f;
    for (const CompassMark& m : marks())
        if (m.kind != CompassKind::BaseDoor && (nearest < 0.f || m.distance < nearest)) nearest = m.distance;
    return nearest;
}

float CompassStrip::offsetOf(float bearing, float halfWidth) {
    // Linear inside the window: with 200 pixels each side, 30 degrees lands at 100, while 90
    // degrees is held at 200.
    return std::clamp(bearing / kHalfWindow, -1.f, 1.f) * halfWidth;
}

bool CompassStrip::visible() const {
    const GameSettings* settings = settingsOf(engine());
    // Without a settings service `shown` decides alone.
    return shown && (!settings || settings->on("compass"));
}

void CompassStrip::onGuiPass() {
    if (!visible() || nilaiplayer.lose || playDisplayHidden()) return;
    const vec2 screen = Gui::screenSize();
    float scale = townHudScale();
    // Under the day text (24 to 88 units down), above the notices (from 160 down), unless the
    // HUD gives it a place.
    float width = 560.f * scale, height = 52.f * scale, top = 96.f * scale;
    float mid = std::floor(screen.x * 0.5f);
    if (const SceneObject* p = place.get())
        if (const WidgetRect* r = p->getComponent<WidgetRect>(); r && p->activeInTree()) {
            const Rect at = r->drawRect();
            // The rectangle's height sets the scale for everything drawn: 78 pixels gives 1.5 and
            // so a strip 840 wide. The strip starts at the rectangle's left edge, whatever its
            // width, which leaves the right for the distance.
            scale = at.height / 52.f;
            width = 560.f * scale;
            height = at.height;
            top = at.y;
            mid = std::floor(at.x + width * 0.5f);
        }
    // Bearings use 14 units less than half the plate, so a marker 24 units wide held at the end
    // still lies inside the plate.
    const float half = width * 0.5f - 14.f * scale;
    Gui::drawRect({mid - width * 0.5f, top, width, height}, kPlate);

    // Ticks every 15 degrees, the quarters lettered.
    const float facing = heading();
    for (int deg = 0; deg < 360; deg += 15) {
        const float b = wrap(static_cast<float>(deg) - facing);
        // Ticks outside the window are skipped, not clamped; offsetOf would pile them all up at
        // the two ends.
        if (std::abs(b) > kHalfWindow) continue;
        const float x = mid + offsetOf(b, half);
        if (deg % 90 == 0) {
            const char* letters[] = {"N", "E", "S", "W"};
            Gui::drawText(letters[deg / 90], {x - 20.f * scale, top + 2.f * scale, 40.f * scale, 26.f * scale}, 24.f * scale,
                          deg == 0 ? kNotch : kText);
        } else {
            const float tall = (deg % 45 == 0 ? 12.f : 7.f) * scale;
            Gui::drawRect({x - 1.f, top + height - tall - 3.f * scale, 2.f, tall}, kTick);
        }
    }
    Gui::drawRect({mid - 2.f * scale, top + height - 4.f * scale, 4.f * scale, 8.f * scale}, kNotch, 45.f);

    // Markers along the lower half, outlined; the nearer end holds those outside the window.
    const float size = 24.f * scale;
    // Drawn in the order of marks(), so the base door, which comes last, lies over any box marker
    // it overlaps.
    for (const CompassMark& m : marks()) {
        const MarkLook look = lookOf(m.kind);
        const float x = mid + offsetOf(m.bearing, half);
        // Exactly 60 degrees counts as inside, as it does for the ticks. Past that the position is
        // held at the end, and the fainter plate tells the player so.
        const bool inside = std::abs(m.bearing) <= kHalfWindow;
        const Rect spot{x - size * 0.5f, top + height - size - 2.f * scale, size, size};
        Color plate = look.plate;
        if (!inside) plate.a = 0.55f;
        Gui::drawTexture({spot.x - 1.f, spot.y - 1.f, spot.width + 2.f, spot.height + 2.f}, hudicons::disc(), kOutline);
        Gui::drawTexture(spot, hudicons::disc(), plate);
        if (m.kind == CompassKind::Medkit)
            Gui::drawTexture({spot.x + size * 0.2f, spot.y + size * 0.2f, size * 0.6f, size * 0.6f}, hudicons::cross(), kText);
        else
            Gui::drawText(look.letter, spot, 15.f * scale, kText);
    }

    // The nearest box, at the strip's right end.
    if (const float nearest = nearestBox(); nearest >= 0.f)
        Gui::drawText(numberText(static_cast<int>(std::lround(nearest))) + " m",
                      {mid + width * 0.5f + 8.f * scale, top, 110.f * scale, height}, 26.f * scale, kText, TextAnchor::MiddleLeft);
}

} // namespace holdout
