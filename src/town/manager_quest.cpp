// The street-light quest: the access card, the start at the quest trigger, the countdown on the
// HUD, and the street lights that come back when the player holds out to its end.
#include "town/manager.h"

#include "platform/core/Engine.h"
#include "state/nilaiplayer.h"
#include "town/Item.h"
#include "town/QuestCountdown.h"
#include "town/internal/SceneParts.h"

#include <algorithm>

namespace holdout {

using namespace townparts;

namespace {

constexpr double kNoticeSeconds = 5.0;     // how long the card's and the completion's notices stay
constexpr float kQuestSeconds = 130.f;     // how long the player must hold out
constexpr float kStartNoticeSeconds = 5.f; // how long "Defend yourself..." stays

} // namespace

void manager::tulisnotifikasi(const std::string& text) {
    if (Item* it = registry())
        if (SceneObject* o = it->notifikasi.get())
            if (Text* t = o->getComponent<Text>()) t->setText(text);
}

Routine manager::obtainitem() {
    setaktifnotifikasi(true);
    nilaiplayer.ambilkuncipln = true;
    tulisnotifikasi("Obtained access card.");
    co_await seconds(kNoticeSeconds);
    setaktifnotifikasi(false);
}

void manager::dapatakses() { startRoutine(obtainitem()); }

void manager::mulaiquest() {
    // One countdown at a time: the trigger hides itself, but a control may still call interaksi.
    if (nilaiplayer.lose || !nilaiplayer.ambilkuncipln || questberjalan) return;
    Item* it = registry();
    if (!it) return;
    tulisnotifikasi("Defend yourself for the time being!");
    show(it->triggerpln, false);
    show(it->markas, false);
    show(it->tblinteract, false);
    show(it->folderspawnpln, true);
    startRoutine(timerpln());
}

Routine manager::timerpln() {
    questberjalan = true;
    float timer = kQuestSeconds;
    float timernotif = kStartNoticeSeconds;
    bool donenotif = false;
    if (Item* it = registry()) show(it->timerquest, true);
    for (;;) {
        if (timer < 0.f) break;
        const float dt = engine().time().delta();
        if (!donenotif) {
            if (timernotif < 0.f) {
                setaktifnotifikasi(false);
                donenotif = true;
            }
            timernotif -= dt;
        }
        timer -= dt;
        // The last frame may take the time below zero; the player is shown "0:00", never "-0:0-0".
        if (Item* it = registry())
            if (SceneObject* o = it->timerquest.get())
                if (Text* t = o->getComponent<Text>()) t->setText(questCountdownText(std::max(timer, 0.f)));
        co_await nextFrame();
    }
    questberjalan = false;
    // A dead player completes nothing: the base stays hidden and the countdown stays up.
    if (nilaiplayer.lose) co_return;
    nilaiplayer.berhasilpln = true;
    if (Item* it = registry()) {
        show(it->markas, true);
        show(it->timerquest, false);
        setaktifnotifikasi(true);
        tulisnotifikasi("Light the Street completed!");
        show(it->folderspawnpln, false);
    }
    if (nilaiplayer.jam == 3) gantihari(3);
    co_await seconds(kNoticeSeconds);
    setaktifnotifikasi(false);
}

} // namespace holdout
