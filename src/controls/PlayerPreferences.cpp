#include "controls/PlayerPreferences.h"

#include "controls/DesktopControls.h"
#include "controls/PadControls.h"
#include "controls/playerlook.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/WidgetGroup.h"
#include "platform/ui/WidgetRect.h"
#include "settings/GameSettings.h"
#include "state/nilaiplayer.h"
#include "town/manager.h"

#include <algorithm>

namespace holdout {

void mirrorSideways(WidgetRect& rect) {
    const float min = rect.anchorMin.x;
    rect.anchorMin.x = 1.f - rect.anchorMax.x;
    rect.anchorMax.x = 1.f - min;
    rect.pivot.x = 1.f - rect.pivot.x;
    rect.anchorOffset.x = -rect.anchorOffset.x;
}

void PlayerPreferences::onSetUp() {
    if (const Canvas* c = hud.get()) reference_ = c->referenceResolution;
    if (const PadControls* p = pad.get()) padLookSpeed = p->lookSpeed;
    if (const DesktopControls* d = desktop.get()) mouseScale = d->mouseScale;
}

void PlayerPreferences::onTick() {
    const GameSettings* settings = settingsOf(engine());
    // A turned or resized screen changes how much HUD it holds.
    const vec2 screen = hud.get() ? hud->screenSize() : vec2(0.f);
    if (!settings || (applied_ && settings->revision() == revision_ && screen == screen_)) return;
    revision_ = settings->revision();
    screen_ = screen;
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
    if (DesktopControls* d = desktop.get()) d->mouseScale = mouseScale * s.value("mouse_look");
    if (PadControls* p = pad.get()) p->lookSpeed = padLookSpeed * s.value("pad_look");

    // A larger HUD is a smaller reference screen: every control, text and gap grows together, as
    // far as the screen's height holds the controls without one running into another.
    if (Canvas* c = hud.get()) {
        c->referenceResolution = reference_;
        const float room = c->size().y / kLeastHudHeight;
        c->referenceResolution = reference_ / std::min(s.value("hud_scale") / 100.f, std::max(room, 1.f));
    }
    if (SceneObject* d = display.get())
        if (WidgetGroup* g = d->getComponent<WidgetGroup>()) g->alpha = s.value("hud_opacity") / 100.f;
    if (s.on("left_handed") != mirrored_) {
        mirrored_ = !mirrored_;
        for (const ObjectRef& o : handed)
            if (SceneObject* obj = o.get())
                if (WidgetRect* r = obj->getComponent<WidgetRect>()) mirrorSideways(*r);
    }
}

} // namespace holdout
