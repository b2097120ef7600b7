/*
 * Opens the main menu and starts the town. onSetUp loads the save, then sets the continue button
 * and the light effect from nilaiplayer, the state shared across scenes. continuegame and loadgame
 * both go through preloading, which swaps the menu for the loading screen and starts the load;
 * loadgame resets and saves the state first. Buttons reach these methods through the operations
 * table.
 */
#include "menus/mainmenu.h"

#include "menus/LoadingScreen.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Atmosphere.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "state/NewGame.h"
#include "state/nilaiplayer.h"
#include "state/storagefunction.h"

#include <array>

namespace holdout {

// The storage bridge is found at first-frame set-up, not wired: it is not listed.
void mainmenu::declareReferences(ReferenceList& refs) const {
    refs.require("sliderloading", sliderloading);
    refs.require("canvasloading", canvasloading);
    refs.require("canvasmenu", canvasmenu);
    refs.require("tombolcontinue", tombolcontinue);
    refs.require("peringatan", peringatan);
    refs.require("lighteffect", lighteffect);
    refs.require("animasi", animasi);
    refs.require("teksloading", teksloading);
    refs.require("postprocessing", postprocessing);
}

void mainmenu::onSetUp() {
    // The scale belongs to the engine, not the scene, so a 0 left by the town would carry over
    // into the menu.
    engine().time().setTimeScale(1.f);
    Log::setEnabled(false);
    // The flag is kept in nilaiplayer because this component goes with its scene; a later opening
    // of the menu can then skip the warning.
    if (!nilaiplayer.sudahperingatan) {
        if (SceneObject* p = peringatan.get()) p->setActive(true);
        nilaiplayer.sudahperingatan = true;
    }
    saveload = storagefunction::sgtstorage;
    if (storagefunction* s = saveload.get()) s->LoadPlayer();
    // Read after LoadPlayer, so that the button and the effect follow the loaded state and not
    // what was in memory before.
    if (SceneObject* c = tombolcontinue.get()) c->setActive(nilaiplayer.lanjutan);
    kondisikanlighteffect(nilaiplayer.lighteffect);
    if (storagefunction* s = saveload.get()) s->SavePlayer();
    engine().service<Atmosphere>().ambientLight = Color::rgba8(41, 41, 41, 255);
}

std::span<const OperationEntry<mainmenu>> mainmenu::operations() {
    static constexpr std::array<OperationEntry<mainmenu>, 4> table{{
        {"continuegame", ArgKind::None, [](mainmenu& self, const MessageArg&) { self.continuegame(); }},
        {"loadgame", ArgKind::Int, [](mainmenu& self, const MessageArg& arg) { self.loadgame(messageInt(arg)); }},
        {"tekanlighteffect", ArgKind::None, [](mainmenu& self, const MessageArg&) { self.tekanlighteffect(); }},
        {"ubahanimasikamera", ArgKind::Bool, [](mainmenu& self, const MessageArg& arg) { self.ubahanimasikamera(messageBool(arg)); }},
    }};
    return table;
}

void mainmenu::declareOperations(OperationList& ops) const { declareFrom(operations(), ops); }

bool mainmenu::receiveMessage(std::string_view name, const MessageArg& arg) { return answerFrom(operations(), *this, name, arg); }

// Null when the object or its Toggle is missing; callers then leave the widget out and carry on.
Toggle* mainmenu::toggle() const {
    SceneObject* o = lighteffect.get();
    return o ? o->getComponent<Toggle>() : nullptr;
}

void mainmenu::kondisikanlighteffect(bool value) {
    // Without a notice, which would run the switch's handler and save in the middle of set-up.
    if (Toggle* t = toggle()) t->setIsOnWithoutNotify(value);
    if (SceneObject* p = postprocessing.get()) p->setActive(value);
}

void mainmenu::tekanlighteffect() {
    // Takes the value from the switch after it has moved. With no switch, the stored value stays
    // and is applied and saved again.
    if (Toggle* t = toggle()) nilaiplayer.lighteffect = t->isOn();
    if (SceneObject* p = postprocessing.get()) p->setActive(nilaiplayer.lighteffect);
    if (storagefunction* s = saveload.get()) s->SavePlayer();
}

void mainmenu::ubahanimasikamera(bool value) {
    if (AnimationPlayer* a = animasi.get()) a->setBool("credit", value);
}

void mainmenu::continuegame() {
    preloading();
    // Still in time although the load has been started: loadTown waits a second before it asks for
    // the scene.
    nilaiplayer.lanjutan = true;
}

void mainmenu::loadgame(int /*level*/) {
    applyNewGame(nilaiplayer);
    // Saved before the load begins, so the fresh state is stored even if the town then fails to
    // load.
    if (storagefunction* s = saveload.get()) s->SavePlayer();
    preloading();
}

void mainmenu::preloading() {
    if (Text* t = teksloading.get()) t->setText(loadingscreen::pickTip());
    // QuitPrompt::back tests this canvas, so from here on Cancel does nothing.
    if (SceneObject* m = canvasmenu.get()) m->setActive(false);
    if (SceneObject* l = canvasloading.get()) l->setActive(true);
    startRoutine(loadscene(1));
}

// The number is ignored: loadTown names the scene itself.
Routine mainmenu::loadscene(int /*nilai*/) { return loadingscreen::loadTown(engine(), sliderloading, teksloading); }

} // namespace holdout
