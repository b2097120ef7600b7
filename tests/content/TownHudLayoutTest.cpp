// The town's HUD on screens from 4:3 to 21:9, with everything shown that can be shown at once and
// the longest texts in it: each control on the screen, apart from the others, big enough for a
// thumb and not covered; the readouts clear of the controls and of each other; the centre left to
// the crosshair; the results and game-over panels holding their lines.
#include "HudFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

#include <string>
#include <vector>

using namespace holdout;
using namespace holdout::test;

namespace {

// Only two heights occur, 720 and 1080, so thumb() asks for about 74 pixels (720 * 7 / 68) or 111
// (1080 * 7 / 68). The name serves the failure trace alone.
const HudScreen kScreens[] = {{1440, 1080, "4:3"}, {1280, 720, "16:9"}, {1920, 1080, "16:9 full"},
                              {2400, 1080, "20:9"}, {2520, 1080, "21:9"}};

// The object is borrowed from the engine's scene. open() replaces the engine, so a list of parts
// has to be built after it and not kept past the next one.
struct Part {
    std::string name;
    const SceneObject* object;
};

class HudLayout : public HudFixture {
protected:
    // Needs an open() first, which fills hud. The member hides the free function of the same name,
    // hence the test:: in the call; the frame lets the new texts and shown pieces take effect
    // before anything is measured.
    void showEverything(bool interactInsteadOfTake) {
        test::showEverything(hud, interactInsteadOfTake);
        frames(1);
    }

    // The flag must be the one given to showEverything(), which switches on only that one of the
    // two buttons. The list is kept by hand: a new control goes unchecked until it is added here.
    std::vector<Part> controls(bool interactInsteadOfTake) const {
        return {
            {"stick", &hud.joystickBackground->object()},
            {"fire", hud.fire},
            {"heal", hud.heal},
            {"reload", &hud.reload->object()},
            {"switch", &hud.switchWeapon->object()},
            {"scope", hud.tombolsnipe},
            {interactInsteadOfTake ? "interact" : "take", interactInsteadOfTake ? hud.tblinteract : hud.tblsupply},
            {"main weapon", &hud.mainWeaponButton->object()},
            {"pistol", &hud.pistolButton->object()},
            {"medkit", &hud.medkitButton->object()},
        };
    }
    // These are held to being apart and on screen, not to a thumb's size or to taking presses.
    // ink() takes in shown children, so a part that held another listed part would count as
    // overlapping it.
    std::vector<Part> readouts() const {
        return {
            {"health bar", &hud.hp->object()},
            {"health number", &hud.darahplayer->object()},
            {"day", &hud.daysurvive->object()},
            {"notice", hud.notifikasi},
            {"quest timer", hud.timerquest},
            {"loot bar", hud.castloot},
            {"heal bar", hud.castmedkit},
        };
    }

    // A press on a phone's screen needs about 7 mm; a phone held sideways is about 68 mm high.
    float thumb() const { return input->screenSize().y * 7.f / 68.f; }

    // boxes[i] must be the ink of parts[i], so both lists are filled in the same order and to the
    // same length.
    void expectApart(const std::vector<Part>& parts, const InkBox& outer, const std::vector<InkBox>& boxes) {
        for (size_t i = 0; i < parts.size(); ++i) {
            // An empty box has its left at 1e9 and its right at -1e9, which passes the inside and
            // overlap checks below; without this line a part that draws nothing would go
            // unnoticed.
            EXPECT_FALSE(boxes[i].empty()) << parts[i].name << " draws nothing";
            // A margin of 0 asks for the exact edges; the default of -1 would let a part stick out
            // by a pixel.
            EXPECT_TRUE(boxes[i].inside(outer, 0.f)) << parts[i].name << " " << boxes[i] << " leaves " << outer;
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(boxes[i].overlaps(boxes[j]))
                    << parts[i].name << " " << boxes[i] << " overlaps " << parts[j].name << " " << boxes[j];
        }
    }

    // The floor is 18 pixels on every screen; unlike thumb(), it does not grow with the height.
    void expectReadable() {
        engine->service<UiSystem>().forEachGraphic([&](const UiSystem::Visit& v) {
            const auto* text = dynamic_cast<const Text*>(&v.graphic);
            if (!text || text->text().empty()) return;
            EXPECT_GE(text->pixelSize(v.scale), 18.f) << "\"" << text->text() << "\" is too small";
        });
    }
};

TEST_F(HudLayout, ControlsStayOnScreenApartAndLargeEnoughOnEveryScreen) {
    for (const HudScreen& s : kScreens)
        for (const bool interact : {false, true}) {
            SCOPED_TRACE(std::string(s.name) + (interact ? ", interact" : ", take"));
            open(s);
            showEverything(interact);
            const std::vector<Part> parts = controls(interact);
            std::vector<InkBox> boxes;
            for (const Part& p : parts) {
                // What is drawn decides whether parts overlap, while the press rectangle decides
                // the size, since the two can differ.
                boxes.push_back(ink(*p.object));
                const InkBox press = pressArea(*p.object);
                EXPECT_GE(std::min(press.width(), press.height()), thumb()) << p.name << " is smaller than a thumb";
                EXPECT_TRUE(reachable(*p.object));
            }
            expectApart(parts, screenBox(), boxes);

            // The readouts keep clear of the controls and of each other.
            const std::vector<Part> shown = readouts();
            // The combined lists start with the controls and grow in step, so one index still
            // names a part and its box.
            std::vector<InkBox> all = boxes;
            std::vector<Part> everything = parts;
            for (const Part& p : shown) {
                everything.push_back(p);
                all.push_back(ink(*p.object));
            }
            expectApart(everything, screenBox(), all);
            expectReadable();

            // The centre is the crosshair's: nothing but the vignette draws near it.
            const vec2 size = input->screenSize();
            const float r = size.y * 0.1f;
            // On 1280x720 r is 72, which keeps 568..712 across and 288..432 down free of the
            // listed parts.
            const InkBox centre{size.x * 0.5f - r, size.y * 0.5f - r, size.x * 0.5f + r, size.y * 0.5f + r};
            for (size_t i = 0; i < all.size(); ++i)
                EXPECT_FALSE(all[i].overlaps(centre)) << everything[i].name << " " << all[i] << " reaches the centre";
        }
}

// The longest notice fits its plate on one line with room at both ends, and the quest timer's
// caption sits above its time.
TEST_F(HudLayout, TheLongestNoticeFitsItsPlate) {
    for (const HudScreen& s : kScreens) {
        SCOPED_TRACE(s.name);
        open(s);
        showEverything(false);
        const Text& notice = *hud.notifikasi->getComponent<Text>();
        // The text is drawn on its own, because ink() would add whatever the object's children
        // draw.
        Draw2D glyphs;
        notice.draw({glyphs, notice.rectTransform()->drawRect(), 1.f, notice.rectTransform()->scaleFactor(),
                     engine->service<FontLibrary>()});
        InkBox text;
        for (const Quad2D& q : glyphs.quads()) text.add(q.screen);
        EXPECT_TRUE(text.inside(pressArea(*hud.notifikasi), 10.f)) << text << " in " << pressArea(*hud.notifikasi);
        // One line of glyphs stays under 1.6 times the font size, 32 pixels for a size of 20; a
        // second line would go past it.
        EXPECT_LT(text.height(), notice.pixelSize(notice.rectTransform()->scaleFactor()) * 1.6f) << "wrapped";

        // The caption is a child of the timer, so ink() of the timer would contain it and overlap
        // it; the time's own glyphs are measured instead.
        const SceneObject& caption = *hud.timerquest->findChild("Caption");
        const Text& time = *hud.timerquest->getComponent<Text>();
        Draw2D timeGlyphs;
        time.draw({timeGlyphs, time.rectTransform()->drawRect(), 1.f, time.rectTransform()->scaleFactor(),
                   engine->service<FontLibrary>()});
        InkBox timeBox;
        for (const Quad2D& q : timeGlyphs.quads()) timeBox.add(q.screen);
        EXPECT_FALSE(timeBox.overlaps(ink(caption))) << "the caption runs into the time";
    }
}

TEST_F(HudLayout, ResultsPanelHoldsItsLinesUnderTheDayHeading) {
    for (const HudScreen& s : kScreens) {
        SCOPED_TRACE(s.name);
        open(s);
        fillSampleResults(hud);
        // The day heading is the same widget the readouts list, and it must still draw with the
        // game canvas off, or expectApart() reports it empty.
        hud.canvasgame->setActive(false);
        hud.canvaspause->setActive(true);
        frames(1);
        // The plate alone is the frame: the ink of a parent of the lines would grow with them and
        // could not show one spilling out.
        const InkBox box = ink(*hud.canvaspause->findChild("Box/Plate"));
        // Listed from top to bottom, because the loop below wants each box to start lower than the
        // one before it.
        const std::vector<Part> lines = {{"day", &hud.daysurvive->object()},
                                         {"point", &hud.point->object()},
                                         {"boxes", &hud.boxlooted->object()},
                                         {"kills", &hud.pointkillzombie->object()},
                                         {"food", &hud.statusmakanan->object()},
                                         {"continue", &hud.resultsContinue->object()}};
        std::vector<InkBox> boxes;
        for (const Part& p : lines) boxes.push_back(ink(*p.object));
        expectApart(lines, box, boxes);
        for (size_t i = 1; i < boxes.size(); ++i)
            EXPECT_GT(boxes[i].top, boxes[i - 1].top) << lines[i].name << " is not below " << lines[i - 1].name;
        EXPECT_TRUE(box.inside(screenBox(), 0.f)) << box;
        EXPECT_TRUE(reachable(hud.resultsContinue->object()));
        const InkBox press = pressArea(hud.resultsContinue->object());
        EXPECT_GE(std::min(press.width(), press.height()), thumb());
        expectReadable();
    }
}

TEST_F(HudLayout, GameOverPanelHoldsTheSummaryAndItsButtons) {
    for (const HudScreen& s : kScreens) {
        SCOPED_TRACE(s.name);
        open(s);
        fillSampleHud(hud);
        fillSampleGameOver(hud);
        // The game canvas is not switched off here, so reachable() also shows that the panel's
        // buttons win the press over the HUD.
        hud.uilose->setActive(true);
        frames(1);
        const InkBox box = ink(*hud.uilose->findChild("Box/Plate"));
        const std::vector<Part> parts = {{"heading", hud.uilose->findChild("Box/Heading")},
                                         {"summary", &hud.result->object()},
                                         {"restart", &hud.restart->object()},
                                         {"menu", &hud.backToMenu->object()}};
        std::vector<InkBox> boxes;
        for (const Part& p : parts) boxes.push_back(ink(*p.object));
        expectApart(parts, box, boxes);
        EXPECT_TRUE(box.inside(screenBox(), 0.f)) << box;
        for (const Button* b : {hud.restart, hud.backToMenu}) {
            EXPECT_TRUE(reachable(b->object())) << "the panel is on top of the HUD";
            EXPECT_GE(std::min(pressArea(b->object()).width(), pressArea(b->object()).height()), thumb());
        }
        expectReadable();
    }
}

} // namespace
