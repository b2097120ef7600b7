/*
 * Runs the weapon shop on the shared nilaiplayer record: set-up loads the saved player, works out
 * three prices and paints the marks, and clicks then select, buy or equip. The selection, held in
 * yangditunjuk with its price in nilaiharga, is what the Buy and Equip handlers act on, so
 * klikicon() must run before them; set-up does this for weapon 0. A purchase or an equip changes
 * nilaiplayer, is saved through the storage bridge and is shown again by the refresh methods.
 * Starting the game swaps the shop screen for the loading screen.
 */
#include "menus/shopmanager.h"

#include "menus/LoadingScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/NumberText.h"
#include "platform/ui/Text.h"
#include "state/Tuning.h"
#include "state/nilaiplayer.h"
#include "state/storagefunction.h"

#include <array>
#include <string>

namespace holdout {
namespace {

void setActive(const ObjectRef& o, bool on) {
    if (SceneObject* obj = o.get()) obj->setActive(on);
}

// An index outside the list is ignored, so a scene may wire fewer marks than there are weapons,
// and a selection of -1 lights nothing.
void setActiveAt(const std::vector<ObjectRef>& list, int i, bool on) {
    if (i >= 0 && static_cast<size_t>(i) < list.size()) setActive(list[static_cast<size_t>(i)], on);
}

bool ownedFlag(int weapon) {
    switch (weapon) {
    case 0: return nilaiplayer.dapatrifle;
    case 1: return nilaiplayer.dapatshotgun;
    case 2: return nilaiplayer.dapatsniper;
    default: return false;
    }
}

} // namespace

// The storage bridge is found at first-frame set-up, not wired: it is not listed.
void shopmanager::declareReferences(ReferenceList& refs) const {
    refs.require("canvasutama", canvasutama);
    refs.require("canvasloading", canvasloading);
    // List entries are declared one by one under an indexed name, so the third owned mark becomes
    // owned[2].
    const auto each = [&](const char* field, const std::vector<ObjectRef>& list) {
        for (size_t i = 0; i < list.size(); ++i) refs.require(std::string(field) + "[" + std::to_string(i) + "]", list[i]);
    };
    each("selecticon", selecticon);
    each("owned", owned);
    each("equiped", equiped);
    refs.require("tblbuy", tblbuy);
    refs.require("tblequip", tblequip);
    refs.require("harga", harga);
    refs.require("pointsekarang", pointsekarang);
    refs.require("loadingtext", loadingtext);
    refs.require("sliderloading", sliderloading);
}

void shopmanager::onSetUp() {
    saveload = storagefunction::sgtstorage;
    // The load comes first because the lines below read nilaiplayer for the testing flag, the
    // marks and the points.
    if (storagefunction* s = saveload.get()) s->LoadPlayer();
    // The test for 0 also keeps a zero discount out of the divisions below. The prices are stored
    // as int, so 500 with a discount of 3 gives 166.
    if (nilaiplayer.testing || discount == 0) {
        hargarifle = hargashotgun = hargasniper = 0;
    } else {
        const ShopTuning& prices = tuning(engine()).shop;
        hargarifle = prices.riflePrice / discount;
        hargashotgun = prices.shotgunPrice / discount;
        hargasniper = prices.sniperPrice / discount;
    }
    refreshowned();
    refreshequiped();
    klikicon(0);
    refreshpoint();
}

std::span<const OperationEntry<shopmanager>> shopmanager::operations() {
    static constexpr std::array<OperationEntry<shopmanager>, 5> table{{
        {"klikicon", ArgKind::Int, [](shopmanager& self, const MessageArg& arg) { self.klikicon(messageInt(arg)); }},
        {"tekanbuy", ArgKind::None, [](shopmanager& self, const MessageArg&) { self.tekanbuy(); }},
        {"tekanequip", ArgKind::None, [](shopmanager& self, const MessageArg&) { self.tekanequip(); }},
        {"startgame", ArgKind::None, [](shopmanager& self, const MessageArg&) { self.startgame(); }},
        {"gantiscene", ArgKind::Int, [](shopmanager& self, const MessageArg& arg) { self.gantiscene(messageInt(arg)); }},
    }};
    return table;
}

void shopmanager::declareOperations(OperationList& ops) const { declareFrom(operations(), ops); }

bool shopmanager::receiveMessage(std::string_view name, const MessageArg& arg) { return answerFrom(operations(), *this, name, arg); }

void shopmanager::kondisikangambarowned(bool value, int urutan) { setActiveAt(owned, urutan, value); }

void shopmanager::refreshowned() {
    // Stops at three because ownedFlag() knows weapons 0 to 2; marks past that are left as they
    // are.
    for (size_t i = 0; i < owned.size() && i < 3; ++i)
        kondisikangambarowned(ownedFlag(static_cast<int>(i)), static_cast<int>(i));
}

void shopmanager::refreshequiped() {
    for (const ObjectRef& e : equiped) setActive(e, false);
    if (nilaiplayer.weaponnow <= 2) setActiveAt(equiped, nilaiplayer.weaponnow, true);
    // Being equipped is not enough for the rifle: with weaponnow at 0 and no rifle owned, no mark
    // stays lit.
    if (!nilaiplayer.dapatrifle) setActiveAt(equiped, 0, false);
}

void shopmanager::hilangkanselection() {
    for (const ObjectRef& s : selecticon) setActive(s, false);
}

void shopmanager::hilangkanbutton(bool value) {
    setActive(tblequip, value);
    setActive(tblbuy, !value);
}

void shopmanager::klikicon(int tombolke) {
    yangditunjuk = tombolke;
    hilangkanselection();
    setActiveAt(selecticon, tombolke, true);
    const int prices[] = {hargarifle, hargashotgun, hargasniper};
    if (tombolke >= 0 && tombolke <= 2) {
        hilangkanbutton(ownedFlag(tombolke));
        nilaiharga = prices[tombolke];
    }
    refreshharga();
}

void shopmanager::refreshharga() {
    if (Text* t = harga.get()) t->setText("Price: " + numberText(nilaiharga));
}

void shopmanager::refreshpoint() {
    if (Text* t = pointsekarang.get())
        t->setText(testing ? numberText(testingpoint) : "Point: " + numberText(nilaiplayer.point));
}

void shopmanager::tekanbuy() {
    // This testing field belongs to the shop and picks the balance; nilaiplayer.testing, read at
    // set-up, is a separate switch that zeroes the prices.
    const int balance = testing ? testingpoint : nilaiplayer.point;
    // A balance equal to the price is enough: 300 points buy a weapon priced 300 and leave 0.
    if (balance < nilaiharga) return;
    switch (yangditunjuk) {
    case 0: nilaiplayer.dapatrifle = true; break;
    case 1: nilaiplayer.dapatshotgun = true; break;
    case 2: nilaiplayer.dapatsniper = true; break;
    default: break;
    }
    if (testing)
        testingpoint -= nilaiharga;
    else
        nilaiplayer.point -= nilaiharga;
    refreshharga();
    refreshowned();
    refreshpoint();
    if (storagefunction* s = saveload.get()) s->SavePlayer();
    hilangkanbutton(true);
}

void shopmanager::tekanequip() {
    nilaiplayer.weaponnow = yangditunjuk;
    if (storagefunction* s = saveload.get()) s->SavePlayer();
    refreshequiped();
}

void shopmanager::startgame() {
    if (Text* t = loadingtext.get()) t->setText(loadingscreen::pickTip());
    setActive(canvasutama, false);
    // loadscene() is a plain function that returns a routine, so its body runs during this call
    // and the loading screen is already on when the routine is started.
    startRoutine(loadscene());
}

Routine shopmanager::loadscene() {
    setActive(canvasloading, true);
    return loadingscreen::loadTown(engine(), sliderloading, loadingtext);
}

void shopmanager::gantiscene(int value) { engine().scenes().loadScene(value); }

} // namespace holdout
