// The town's HUD fitted to real screens: from 4:3 to 21:9 held sideways and 9:16 upright, small
// (480 pixels across the short side, and 720 upright) and large (1440), with and without a
// notch's inset or one on every side, at the fallback density of 160 dpi, with
// everything shown that a day shows at once. Every control that takes presses is at least 9 mm
// across on the display, every text at least 2 mm high, everything drawn lies inside the safe
// area, and no two controls or readouts overlap. The checks go over whatever the HUD holds, not a
// list of today's pieces.
#include "HudFixture.h"

#include "platform/ui/Pressable.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Slider.h"

#include <string>
#include <vector>

using namespace holdout;
using namespace holdout::test;

namespace {

struct Inset {
    ScreenInsets inset;
    // Whether the safe area holds every control apart at 9 mm and every text at 2 mm. Where it
    // does not, the controls still lie apart inside it, a step smaller than the limits.
    bool roomForTheSizes = true;
};
struct FitCase {
    int width, height;
    const char* shape;
    std::vector<Inset> insets;
};
const Inset kNoInset{{}};
const Inset kNotch{{120.f, 0.f, 0.f, 0.f}};
const Inset kAllRound{{90.f, 30.f, 60.f, 40.f}};
const FitCase kScreens[] = {
    {800, 480, "5:3", {kNoInset, kNotch, kAllRound}},
    // 490 by 410 pixels inside the inset: too small a room for everything a day shows at once.
    {640, 480, "4:3", {kNoInset, kNotch, {kAllRound.inset, false}}},
    {853, 480, "16:9", {kNoInset, kNotch, kAllRound}},
    {1120, 480, "21:9", {kNoInset, kNotch, kAllRound}},
    {480, 853, "9:16", {kNoInset, kNotch, kAllRound}},
    {3200, 1440, "20:9", {kNoInset, kNotch, kAllRound}},
    {1920, 1440, "4:3", {kNoInset, kNotch, kAllRound}},
    {2560, 1440, "16:9", {kNoInset, kNotch, kAllRound}},
    {3360, 1440, "21:9", {kNoInset, kNotch, kAllRound}},
    {1440, 2560, "9:16", {kNoInset, kNotch, kAllRound}},
    {720, 1280, "9:16", {kNoInset, kNotch, kAllRound}},
};

class HudFit : public HudFixture {
protected:
    void showEverything(bool interactInsteadOfTake) {
        test::showEverything(hud, interactInsteadOfTake);
        frames(2);
    }
    float pixelsPerMm() const { return input->displayDpi() / 25.4f; }
    InkBox screenBox() const {
        const vec2 s = input->screenSize();
        return {0.f, 0.f, s.x, s.y};
    }

    InkBox safeBox() const {
        const vec2 s = input->screenSize();
        return {safeArea.left, safeArea.top, s.x - safeArea.right, s.y - safeArea.bottom};
    }

    // A piece the player must tell apart from the others: each control that takes presses, each
    // bar, and each text that is not part of one of those.
    struct Piece {
        const SceneObject* object;
        bool round;
    };
    std::vector<Piece> pieces() const {
        std::vector<Piece> out;
        const auto partOfAPiece = [&](const SceneObject& o) {
            for (const Piece& p : out)
                if (within(o, *p.object)) return true;
            return false;
        };
        const auto collect = [&](const auto& self, const SceneObject& o) -> void {
            if (!o.activeInTree() || o.getComponent<LayoutOverlay>()) return;
            const auto* press = o.getComponent<Pressable>();
            const auto* text = o.getComponent<Text>();
            const bool piece = (press && press->interactable()) || o.getComponent<Slider>() ||
                               (text && !text->text().empty() && !partOfAPiece(o));
            if (piece) {
                out.push_back({&o, o.getComponent<RoundControl>() != nullptr});
                return;
            }
            for (const SceneObject* c : o.children()) self(self, *c);
        };
        collect(collect, *hud.mainui);
        return out;
    }

    static bool apart(const InkBox& a, bool aRound, const InkBox& b, bool bRound) {
        if (!a.overlaps(b)) return true;
        const auto disc = [](const InkBox& r, const InkBox& other) {
            const vec2 c((r.left + r.right) * 0.5f, (r.top + r.bottom) * 0.5f);
            const vec2 n(std::clamp(c.x, other.left, other.right), std::clamp(c.y, other.top, other.bottom));
            return glm::distance(c, n) + 1.f >= std::min(r.width(), r.height()) * 0.5f;
        };
        if (aRound) return disc(a, b);
        if (bRound) return disc(b, a);
        return false;
    }

    static bool coversScreen(const SceneObject& object) {
        for (const SceneObject* o = &object; o; o = o->parent())
            if (const WidgetRect* r = o->getComponent<WidgetRect>(); r && r->coversScreen) return true;
        return false;
    }

    // `sizeShare`: the share of 9 mm and 2 mm that controls and texts must reach.
    void check(const std::string& what, float sizeShare = 1.f) {
        SCOPED_TRACE(what);
        const float touch = 9.f * pixelsPerMm() * sizeShare, legible = 2.f * pixelsPerMm() * sizeShare;
        const InkBox safe = safeBox();
        engine->service<UiSystem>().forEachGraphic([&](const UiSystem::Visit& v) {
            Draw2D out;
            v.graphic.draw({out, v.graphic.rectTransform()->drawRect(), v.groupAlpha, v.scale,
                            engine->service<FontLibrary>()});
            InkBox ink;
            for (const Quad2D& q : out.quads())
                if (q.color.a > 0.f) ink.add(q.screen);
            if (!ink.empty()) {
                if (coversScreen(v.graphic.object())) // a shade or tint: to the edges, not only the safe area
                    EXPECT_TRUE(screenBox().inside(ink, -1.f)) << v.graphic.object().name() << " " << ink;
                else
                    EXPECT_TRUE(ink.inside(safe, -1.f)) << v.graphic.object().name() << " " << ink << " leaves " << safe;
            }
            if (const auto* text = dynamic_cast<const Text*>(&v.graphic); text && !text->text().empty()) {
                EXPECT_GE(text->pixelSize(v.scale), legible) << "\"" << text->text() << "\" is too small";
            }
        });
        const std::vector<Piece> all = pieces();
        std::vector<InkBox> boxes;
        for (const Piece& p : all) {
            boxes.push_back(ink(*p.object));
            if (const auto* press = p.object->getComponent<Pressable>(); press && press->interactable()) {
                const InkBox area = pressArea(*p.object);
                EXPECT_GE(std::min(area.width(), area.height()), touch) << p.object->name() << " is smaller than 9 mm";
                EXPECT_TRUE(reachable(*p.object));
            }
        }
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j)
                EXPECT_TRUE(apart(boxes[i], all[i].round, boxes[j], all[j].round))
                    << all[i].object->name() << " " << boxes[i] << " overlaps " << all[j].object->name() << " "
                    << boxes[j];
    }
};

TEST_F(HudFit, ControlsAreThumbSizedLegibleInsideTheSafeAreaAndApartOnEveryScreen) {
    for (const FitCase& s : kScreens)
        for (const Inset& room : s.insets)
            for (const bool interact : {false, true}) {
                const ScreenInsets& inset = room.inset;
                safeArea = inset;
                open(HudScreen{s.width, s.height, s.shape});
                showEverything(interact);
                const std::string what = std::to_string(s.width) + "x" + std::to_string(s.height) + " " + s.shape +
                                         ", inset " + std::to_string(int(inset.left)) + "," +
                                         std::to_string(int(inset.top)) + "," + std::to_string(int(inset.right)) +
                                         "," + std::to_string(int(inset.bottom)) + (interact ? ", interact" : ", take");
                const ScreenFit* fit = hud.mainui->getComponent<ScreenFit>();
                ASSERT_NE(fit, nullptr);
                // Where there is room, the fit keeps the limits; where there is none it says so,
                // and gives up no more than a few of its shrinking steps.
                EXPECT_EQ(fit->fittedScale() >= fit->leastScale() * 0.999f, room.roomForTheSizes) << what;
                check(what, room.roomForTheSizes ? 1.f : 0.75f);
            }
}

// A phone's own density: a 6.7-inch 3200x1440 screen (about 525 dpi) and a 6.4-inch 2400x1080
// one (about 400 dpi) make the controls grow to stay 9 mm across, and they still fit apart.
TEST_F(HudFit, APhonesDensityGrowsTheControlsToNineMillimetres) {
    const struct {
        int width, height;
        float dpi;
    } phones[] = {{3200, 1440, 525.f}, {2400, 1080, 400.f}};
    for (const auto& p : phones) {
        displayDpi = p.dpi;
        safeArea = kNoInset.inset;
        open(HudScreen{p.width, p.height, "phone"});
        showEverything(false);
        check(std::to_string(p.width) + "x" + std::to_string(p.height) + " at " + std::to_string(int(p.dpi)) + " dpi");
    }
}

} // namespace
