/*
 * Drives three hints with one counter that goes from 0 to 2 and then to -1, where it stays. Set-up
 * chooses the start, onTick() is the one place that moves it on, by looking at the boxes and the
 * results panel, and the text, the plate and the HUD rectangle follow the counter. The end is
 * recorded through GuideState, which set-up asks the next time.
 */
#include "content/FirstDayHints.h"

#include "content/GuideState.h"
#include "content/TownGuidance.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Gui.h"
#include "platform/ui/WidgetRect.h"
#include "state/nilaiplayer.h"
#include "town/Item.h"
#include "town/TownLinks.h"

namespace holdout {
namespace {

constexpr Color kPlate{0.05f, 0.06f, 0.07f, 0.7f};
constexpr Color kEdge{0.98f, 0.62f, 0.16f, 1.f};
constexpr Color kText{0.96f, 0.95f, 0.92f, 1.f};

} // namespace

// The controller's set-up has run (it comes first in the town): daysurvive is this day's.
void FirstDayHints::onSetUp() { step_ = nilaiplayer.daysurvive == 0 && !GuideState::hintsDone(engine()) ? 0 : -1; }

std::string FirstDayHints::text() const {
    switch (step_) {
    case 0: return "Find the supply boxes on the compass";
    case 1: return "Hold " + takeLabel + " at a box to open it";
    case 2: return "Back at the base door, press " + interactLabel + " to end the day";
    default: return {};
    }
}

bool FirstDayHints::aBoxOpened() const {
    const Item* town = Item::sgtitem.get();
    const SceneObject* boxes = town ? town->foldersupplypointbaru.get() : nullptr;
    // No town or no folder counts as nothing opened, so the hint waits.
    if (!boxes) return false;
    for (const SceneObject* box : boxes->children()) {
        if (box->isDestroying()) return true; // taken: it was opened first
        if (const LootLid* lid = box->findInSubtree<LootLid>(true); lid && lid->isOpened()) return true;
    }
    return false;
}

void FirstDayHints::onTick() {
    // Run before the early return, so the rectangle is also switched off on days when no hint ever
    // shows.
    showPlace();
    if (step_ < 0) return;
    const Item* town = Item::sgtitem.get();
    const bool dayOver = town && town->canvaspause.get() && town->canvaspause->activeInTree();
    // An opened box also counts as reached, and the next test runs in the same tick, so the
    // counter can go from 0 to 2 at once.
    if (step_ == 0 && (nilaiplayer.dekatloot || aBoxOpened())) step_ = 1;
    if (step_ == 1 && aBoxOpened()) step_ = 2;
    // Ends the hints from any step: a player who finishes the day without opening a box is not
    // taught again.
    if (dayOver) {
        step_ = -1;
        GuideState::markHintsDone(engine());
    }
    // The counter may have changed above; a second call keeps the rectangle right within the same
    // tick.
    showPlace();
}

void FirstDayHints::showPlace() {
    if (SceneObject* p = place.get(); p && p->activeFlag() != (step_ >= 0)) p->setActive(step_ >= 0);
}

void FirstDayHints::onGuiPass() {
    if (step_ < 0 || nilaiplayer.lose || playDisplayHidden()) return;
    const vec2 screen = Gui::screenSize();
    float scale = townHudScale();
    // Below the notices' place (160 to 244 units down), clear of the crosshair.
    const float width = 980.f * scale, height = 64.f * scale;
    Rect plate{screen.x * 0.5f - width * 0.5f, 256.f * scale, width, height};
    if (const SceneObject* p = place.get())
        if (const WidgetRect* r = p->getComponent<WidgetRect>(); r && p->activeInTree()) {
            plate = r->drawRect();
            // Text and edge follow the plate's height: 96 pixels gives 1.5.
            scale = plate.height / 64.f;
        }
    Gui::drawRect(plate, kPlate);
    Gui::drawRect({plate.x, plate.y, 6.f * scale, plate.height}, kEdge);
    Gui::drawText(text(), {plate.x + 12.f * scale, plate.y, plate.width - 12.f * scale, plate.height}, 32.f * scale, kText);
}

} // namespace holdout
