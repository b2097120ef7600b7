#pragma once
// The weapon shop between days: select, buy and equip the main weapon, then start the next day.
#include "platform/core/Component.h"
#include "platform/core/Message.h"
#include "platform/core/Routine.h"

#include <vector>
#include <span>

namespace holdout {

class Slider;
class Text;
struct storagefunction;

struct shopmanager : ComponentOf<shopmanager> { // shop manager
    bool testing = false;              // spend and show testingpoint, not the points
    int testingpoint = 0;              // the balance while testing
    ObjectRef canvasutama;             // main shop screen
    ObjectRef canvasloading;           // loading screen
    std::vector<ObjectRef> selecticon; // selection marks, one per weapon
    std::vector<ObjectRef> owned;      // owned marks
    std::vector<ObjectRef> equiped;    // equipped marks
    int yangditunjuk = 0;              // the weapon pointed at: 0 rifle, 1 shotgun, 2 sniper
    ObjectRef tblbuy;                  // Buy button
    ObjectRef tblequip;                // Equip button
    Ref<Text> harga;                   // price text
    Ref<Text> pointsekarang;           // current points text
    Ref<Text> loadingtext;             // loading tip text
    Ref<Slider> sliderloading;         // loading bar
    int nilaiharga = 0;                // price of the selected weapon
    int hargarifle = 0;                // rifle price
    int hargashotgun = 0;              // shotgun price
    int hargasniper = 0;               // sniper rifle price
    int discount = 1;                  // prices are divided by this; 0 makes them free

    void declareReferences(ReferenceList& refs) const override;
    void onSetUp() override;
    bool receiveMessage(std::string_view name, const MessageArg& arg) override;
    void declareOperations(OperationList& ops) const override;
    // The operations it answers by name: one table both declares and answers them.
    static std::span<const OperationEntry<shopmanager>> operations();

    void klikicon(int tombolke); // click icon: select weapon number tombolke (button number)
    void tekanbuy();             // press Buy
    void tekanequip();           // press Equip
    void startgame();
    void gantiscene(int value); // change scene: load by build index

private:
    void refreshowned();                                // show owned marks
    void refreshequiped();                              // show the equipped mark
    void refreshpoint();                                // show the points
    void refreshharga();                                // show the price
    void hilangkanselection();                          // hide the selection marks
    void hilangkanbutton(bool value);                   // hide buttons: owned shows Equip, else Buy
    void kondisikangambarowned(bool value, int urutan); // set owned mark number urutan (order)
    Routine loadscene();

    Ref<storagefunction> saveload; // the scene's storage bridge
};

} // namespace holdout
