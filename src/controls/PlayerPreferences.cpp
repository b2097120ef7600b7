/*
 * Carries the player's settings into the look controls and the HUD. Set-up keeps the pad and mouse
 * speeds as they stood, and each tick compares the settings' revision with the one last applied.
 * The work is therefore done only on the first tick that finds settings and after a change.
 */
#include "controls/PlayerPreferences.h"

#include "controls/DesktopControls.h"
#include "controls/PadControls.h"
#include "controls/playerlook.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/WidgetGroup.h"
#include "platform/ui/WidgetRect.h"
#include "settings/GameSettings.h"
#include "state/nilaiplayer.h"
#include "town/manager.h"

#include <algorithm>

namespace holdout {

// The two anchors swap as they flip, so min stays at or below max: 0.7 to 0.9 becomes 0.1 to 0.3.
// Mirroring twice gives back the start.
void mirrorSideways(WidgetRect& rect) {
    const float min = rect.anchorMin.x;
    rect.anchorMin.x = 1.f - rect.anchorMax.x;
    rect.anchorMax.x = 1.f - min;
    rect.pivot.x = 1.f - rect.pivot.x;
    rect.anchorOffset.x = -rect.anchorOffset.x;
}

void PlayerPreferences::onSetUp() {
    if (const PadControls* p = pad.get()) padLookSpeed = p->lookSpeed;
    if (const DesktopControls* d = desktop.get()) mouseScale = d->mouseScale;
}

void PlayerPreferences::onTick() {
    const GameSettings* settings = settingsOf(engine());
    if (!settings || (applied_ && settings->revision() == revision_)) return;
    revision_ = settings->revision();
    applied_ = true;
    apply();
}

void PlayerPreferences::apply() {
    const GameSettings& s = *settingsOf(engine());
    const float touch = s.value("touch_look");
    if (manager* town = manager::sgtmanager.get()) town->sensitivitynormal = touch;
    if (playerlook* l = look.get()) {
        // The scope keeps its own value while aiming and gives sensitivitynormal back after.
        if (!nilaiplayer.lagibidik) l->mousesensitivity = touch;
        l->invertVertical = s.on("invert_look");
    }
    // Scaled from the speeds kept at set-up, not the current ones, so repeated changes do not
    // multiply up.
    if (DesktopControls* d = desktop.get()) d->mouseScale = mouseScale * s.value("mouse_look");
    if (PadControls* p = pad.get()) p->lookSpeed = padLookSpeed * s.value("pad_look");

    // Every control, text and gap grows together; the HUD's fit then keeps them thumb-sized,
    // legible, apart and on the screen.
    ScreenFit* fit = hud.get() ? hud->object().getComponent<ScreenFit>() : nullptr;
    if (fit) fit->hudScale = s.value("hud_scale") / 100.f;
    if (SceneObject* d = display.get())
        if (WidgetGroup* g = d->getComponent<WidgetGroup>()) g->alpha = s.value("hud_opacity") / 100.f;
    // Mirroring undoes itself when repeated, so it runs only when the setting differs from the
    // side now in place; running it on every apply would flip the HUD back.
    if (s.on("left_handed") != mirrored_) {
        mirrored_ = !mirrored_;
        if (fit) fit->release(); // mirror the places the HUD gave, not the fit's moves
        for (const ObjectRef& o : handed)
            if (SceneObject* obj = o.get())
                if (WidgetRect* r = obj->getComponent<WidgetRect>()) mirrorSideways(*r);
    }
}

} // namespace holdout
