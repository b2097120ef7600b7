// The town controller: registration, the operations controls call by name, the start of a day
// and the small display operations.
#include "town/manager.h"

#include "platform/audio/SoundListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/SingleInstance.h"
#include "state/SceneIndex.h"
#include "state/NewGame.h"
#include "state/Tuning.h"
#include "state/nilaiplayer.h"
#include "state/storagefunction.h"
#include "town/Item.h"
#include "town/TownLinks.h"
#include "town/internal/SceneParts.h"

#include <array>

namespace holdout {

using namespace townparts;

void manager::onCreate() { registerSingleInstance(sgtmanager, *this); }

// The registry and the storage bridge are fetched at set-up, not wired: they are not listed.
void manager::declareReferences(ReferenceList& refs) const {
    refs.require("playerlook", playerlook);
    refs.require("ws", ws);
}

// The array size must grow with each added row: too small does not compile, too large leaves empty
// entries at the end. The obtainitem row differs because that method returns a Routine, which has
// to be handed to startRoutine.
std::span<const OperationEntry<manager>> manager::operations() {
    static constexpr std::array<OperationEntry<manager>, 15> table{{
        {"ubahtekanambil", ArgKind::Bool, [](manager& self, const MessageArg& arg) { self.ubahtekanambil(messageBool(arg)); }},
        {"ubahtombol", ArgKind::Object, [](manager& self, const MessageArg& arg) { self.ubahtombol(messageObject(arg)); }},
        {"aktifkansnipe", ArgKind::Bool, [](manager& self, const MessageArg& arg) { self.aktifkansnipe(messageBool(arg)); }},
        {"interaksi", ArgKind::None, [](manager& self, const MessageArg&) { self.interaksi(); }},
        {"lagiambil", ArgKind::None, [](manager& self, const MessageArg&) { self.lagiambil(); }},
        {"batalambil", ArgKind::None, [](manager& self, const MessageArg&) { self.batalambil(); }},
        {"pakaimedkit", ArgKind::None, [](manager& self, const MessageArg&) { self.pakaimedkit(); }},
        {"batalmedkit", ArgKind::None, [](manager& self, const MessageArg&) { self.batalmedkit(); }},
        {"resulting", ArgKind::Bool, [](manager& self, const MessageArg& arg) { self.resulting(messageBool(arg)); }},
        {"kemenu", ArgKind::None, [](manager& self, const MessageArg&) { self.kemenu(); }},
        {"rescene", ArgKind::None, [](manager& self, const MessageArg&) { self.rescene(); }},
        {"gantihari", ArgKind::Int, [](manager& self, const MessageArg& arg) { self.gantihari(messageInt(arg)); }},
        {"ubahdarahplayer", ArgKind::Float, [](manager& self, const MessageArg& arg) { self.ubahdarahplayer(messageFloat(arg)); }},
        {"obtainitem", ArgKind::None, [](manager& self, const MessageArg&) { self.startRoutine(self.obtainitem()); }},
        {"dapatakses", ArgKind::None, [](manager& self, const MessageArg&) { self.dapatakses(); }},
    }};
    return table;
}

void manager::declareOperations(OperationList& ops) const { declareFrom(operations(), ops); }

bool manager::receiveMessage(std::string_view name, const MessageArg& arg) { return answerFrom(operations(), *this, name, arg); }

Item* manager::registry() const { return item.get(); }

// The order carries the data: the save is loaded first, restartgame may then replace it with
// first-day values, and only afterwards do the weapon, the day-start reset and the supply boxes
// use the result. The registry is fetched before them because they reach the scene through it.
void manager::onSetUp() {
    if (LookSensitivity* look = faceOf<LookSensitivity>(playerlook)) look->setLookSensitivity(sensitivitynormal);
    nilaiplayer.testing = testing;
    if (testing) show(itemtest, true);
    saveload = storagefunction::sgtstorage;
    item = Item::sgtitem;
    if (storagefunction* s = saveload.get()) s->LoadPlayer();
    restartgame();
    Log::debug("weapon now " + numberText(nilaiplayer.weaponnow));
    equipmainweapon();
    refreshstatus();
    spawnsupply();
    if (Item* it = registry()) {
        // An unfinished quest offers its trigger in whatever phase the day is; a finished one
        // shows cahayamalam only when jam is 3.
        if (!nilaiplayer.berhasilpln) {
            show(it->triggerpln, true);
        } else if (nilaiplayer.jam == 3) {
            show(it->cahayamalam, true);
            if (nilaiplayer.lighteffect) show(it->postprocessing, true);
        }
    }
}

// weaponnow picks the icon and the saved rounds, then indexes the weapon list. With weaponnow 1
// and 24 in jumlahpelurushotgun, iconshotgun is shown, jml becomes 24 and the weapon in slot 1 is
// handed 24.
void manager::equipmainweapon() {
    Item* it = registry();
    const int slot = nilaiplayer.weaponnow;
    jml = 0;
    switch (slot) {
    case 2:
        if (it) show(it->iconsniper, true);
        jml = nilaiplayer.jumlahpelurusniper;
        break;
    case 1:
        if (it) show(it->iconshotgun, true);
        jml = nilaiplayer.jumlahpelurushotgun;
        break;
    case 0:
        if (it) show(it->iconm4, true);
        jml = nilaiplayer.jumlahpelururifle;
        break;
    default:
        if (it) show(it->uimainweapon, false);
        break;
    }
    // Emptied before the early returns, so wp names no weapon when the list or the slot cannot be
    // used.
    wp = {};
    WeaponRack* rack = faceOf<WeaponRack>(ws);
    if (!rack) return; // an unset weapon system is reported with the scene's references
    // A list of 4 accepts slots 0 to 3; -1 and 4 end in the warning.
    if (slot < 0 || slot >= rack->weaponCount()) {
        Log::warning("the saved main weapon " + numberText(slot) + " has no slot in the weapon list of " +
                     numberText(rack->weaponCount()) + "; the day starts without it");
        return;
    }
    wp = Ref<Component>(rack->weaponAt(slot));
    // An empty slot passes the range check but shows no face, so its rounds are not handed over.
    if (AmmoCarrier* weapon = faceOf<AmmoCarrier>(wp)) weapon->takeSavedRounds(jml);
}

void manager::restartgame() { applyFirstDayOfNewGame(nilaiplayer); }

// The values are reset before the registry is looked up, so a town without one still gets them and
// loses only the display steps. The medkit count and daysurvive carry over from day to day: they
// are read here, not written.
void manager::refreshstatus() {
    jumlahboxlooted = 0;
    const TuningValues& t = tuning(engine());
    nilaiplayer.areadengarzombie = t.zombies.hearing;
    nilaiplayer.killcountharian = 0;
    nilaiplayer.healAmmount = 13;
    nilaiplayer.maxcastingloottime = t.player.lootSeconds;
    nilaiplayer.maxhealtime = t.player.healSeconds;
    nilaiplayer.sudahprep = false;
    nilaiplayer.lose = false;
    nilaiplayer.dekatloot = false;
    nilaiplayer.adaambilmakanan = false;
    nilaiplayer.suaratembak = false;
    // A fire or look hold left over from the last scene must not carry into the new day.
    nilaiplayer.lagitembak = false;
    nilaiplayer.inputanx = 0.f;
    nilaiplayer.inputany = 0.f;
    healthpenalty = 0;
    // A change of 0 is meant to alter no health; the call redraws the bar and number in the new
    // scene.
    ubahdarahplayer(0.f);
    castingloottime = 0.f;
    castinghealtime = 0.f;
    uptext();
    Item* it = registry();
    if (!it) return;
    show(it->uimainweapon, nilaiplayer.dapatrifle || nilaiplayer.dapatshotgun || nilaiplayer.dapatsniper);
    setText(it->daysurvive, "DAY : " + numberText(nilaiplayer.daysurvive));
    if (Slider* s = sliderOn(it->castmedkit)) s->setMaxValue(nilaiplayer.maxhealtime);
    if (Slider* s = sliderOn(it->castloot)) s->setMaxValue(nilaiplayer.maxcastingloottime);
    // jam is global and outlasts the scene, but the look does not, so the phase is applied again
    // to each new town.
    gantihari(nilaiplayer.jam);
}

// One of the two runs every frame, so batalambil must cope with being called when no opening is in
// progress. ubahtekanambil only flips the flag, and a hold lasts until false arrives.
void manager::onTick() {
    if (tekanambil)
        lagiambil();
    else
        batalambil();
}

void manager::uptext() {
    if (Item* it = registry()) setText(it->medkit, numberText(nilaiplayer.jumlahmedkit));
}

void manager::ubahtekanambil(bool nilai) { tekanambil = nilai; }

void manager::netralkanchoose() {
    Item* it = registry();
    if (!it) return;
    show(it->tombolsnipe, false);
    show(it->chomain, false);
    show(it->chomedkit, false);
    show(it->chopistol, false);
    show(it->itemmedkit, false);
}

// Clearing first keeps at most one of the markers shown; a null object clears them and shows
// nothing.
void manager::ubahtombol(SceneObject* enable) {
    netralkanchoose();
    if (enable) enable->setActive(true);
}

// True with weaponnow 2 shows the button; true with another slot, or false, hides it.
void manager::aktifkansnipe(bool mainweapon) {
    if (Item* it = registry()) show(it->tombolsnipe, mainweapon && nilaiplayer.weaponnow == 2);
}

// The text is blanked in both cases, so a caller that wants words on the notice must write them
// after this call.
void manager::setaktifnotifikasi(bool value) {
    Item* it = registry();
    if (!it) return;
    if (SceneObject* o = it->notifikasi.get()) {
        if (Text* t = o->getComponent<Text>()) t->setText("");
        o->setActive(value);
    }
}

// After a game over time stands still and sound is paused; the next scene must not inherit that.
void manager::kemenu() {
    engine().time().setTimeScale(1.f);
    SoundListener::setPause(false);
    engine().scenes().loadScene(kMainMenuScene);
}

void manager::rescene() {
    // Must be false before restartgame, which leaves a continued game alone. It stays false in the
    // global state, so the reloaded town's own onSetUp meets the same value unless loading the
    // save changes it.
    nilaiplayer.lanjutan = false;
    Log::debug("rescene");
    restartgame();
    engine().time().setTimeScale(1.f);
    SoundListener::setPause(false);
    engine().scenes().loadScene(engine().scenes().activeSceneIndex());
}

} // namespace holdout
