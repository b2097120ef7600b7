// The player's health, the game over and the results panel.
#include "town/manager.h"

#include "platform/audio/SoundListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/ui/Image.h"
#include "state/SceneIndex.h"
#include "state/nilaiplayer.h"
#include "state/storagefunction.h"
#include "town/Item.h"
#include "town/TownLinks.h"
#include "town/internal/SceneParts.h"

namespace holdout {

using namespace townparts;

namespace {

constexpr Color kGreen = Color::rgba8(121, 182, 87, 255);
constexpr Color kYellow = Color::rgba8(182, 161, 87, 255);
constexpr Color kRed = Color::rgba8(182, 87, 87, 255);

// The bounds belong to the better band: 80 is green, 79.9 and 45 are yellow, 44.9 is red.
// akhirhari splits health at the same 45 and 80 for its penalty, so the two should change
// together.
Color healthColor(float health) {
    if (health >= 80.f) return kGreen;
    if (health >= 45.f) return kYellow;
    return kRed;
}

void release(const ObjectRef& control) {
    if (HoldRelease* field = faceOn<HoldRelease>(control)) field->lepas();
}

} // namespace

// Health is tested before the change, not after it. At health 10 a change of -15 stores and shows
// -5 and returns; the next call, whatever its sign, finds no health left and starts the game over
// instead of applying its amount.
void manager::ubahdarahplayer(float jmlh) {
    if (infhealth) return;
    Item* it = registry();
    if (!(nilaiplayer.health > 0.f)) { // also a health that is not a number
        nilaiplayer.lose = true;
        if (it)
            if (AnimationPlayer* a = animatorOn(it->mainui)) a->setBool("Die", true);
        lepaskankontrol();
        startRoutine(gameover());
        return;
    }
    nilaiplayer.health += jmlh;
    // Only the top is capped; a value below zero is stored as it is.
    if (nilaiplayer.health > 100.f) nilaiplayer.health = 100.f;
    // From here on only the HUD is touched, so the health has changed even without a registry.
    if (!it) return;
    if (Slider* bar = it->hp.get()) {
        // The tint sits on the bar's fill image, which the scene names "Fill Area/Fill".
        if (SceneObject* fill = bar->object().findChild("Fill Area/Fill"))
            if (Image* image = fill->getComponent<Image>()) image->color = healthColor(nilaiplayer.health);
        bar->setValue(nilaiplayer.health);
    }
    setText(it->darahplayer, numberText(nilaiplayer.health));
}

void manager::lepaskankontrol() {
    if (Item* it = registry()) {
        release(it->fire);
        release(it->paneltouch);
    }
    // The look input is zeroed even when there is no registry to release the controls through.
    nilaiplayer.inputany = 0.f;
    nilaiplayer.inputanx = 0.f;
}

// The result text is written at once, but sound and time stop only after the six-second wait, and
// the panel appears last.
Routine manager::gameover() {
    if (Item* it = registry())
        setText(it->result, "Survived " + numberText(nilaiplayer.daysurvive) + " Days \nZombies killed " +
                                numberText(nilaiplayer.killcount));
    co_await seconds(6);
    SoundListener::setPause(true);
    engine().time().setTimeScale(0.f);
    // Cleared before SavePlayer, so the save runs with the flag already down.
    nilaiplayer.lanjutan = false;
    Log::debug("gameover");
    if (storagefunction* s = saveload.get()) s->SavePlayer();
    // The registry is asked for again rather than kept across the wait, during which it may have
    // gone.
    if (Item* it = registry()) show(it->uilose, true);
}

// With true it freezes the game and fills the panel for the day's end; with false it leaves for
// the shop.
void manager::resulting(bool kondisi) {
    SoundListener::setPause(kondisi);
    if (kondisi) {
        engine().time().setTimeScale(0.f);
        refreshuihome();
        if (storagefunction* s = saveload.get()) s->SavePlayer();
        return;
    }
    // Undoes the zero time scale set when the panel was opened.
    engine().time().setTimeScale(1.f);
    // Saved before the load: a load outside a frame replaces the town, this controller with it, at once.
    if (storagefunction* s = saveload.get()) s->SavePlayer();
    engine().scenes().loadScene(kShopScene);
}

// Only writes text and awards nothing: ambilisi has already added 10 points per box, so 3 boxes
// read "3/5 (30 points)".
void manager::refreshuihome() {
    Item* it = registry();
    if (!it) return;
    const int kills = nilaiplayer.killcountharian;
    setText(it->point, "Point: " + numberText(nilaiplayer.point));
    setText(it->daysurvive, "Days Survived: " + numberText(nilaiplayer.daysurvive));
    setText(it->boxlooted, "Box(es) looted: " + numberText(jumlahboxlooted) + "/5 (" +
                               numberText(jumlahboxlooted * 10) + " points)");
    setText(it->pointkillzombie,
            "Zombie(s) killed today: " + numberText(kills) + " (" + numberText(kills) + " point)");
    if (Text* food = it->statusmakanan.get()) {
        if (nilaiplayer.adaambilmakanan) {
            food->setText("Foods & Drinks: Check");
            food->color = kGreen;
        } else {
            food->setText("Foods & Drinks: None (-10 Health)");
            food->color = kRed;
        }
    }
}

} // namespace holdout
