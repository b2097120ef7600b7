#pragma once
// The weapon shop between days: select, buy and equip the main weapon, then start the next day.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <vector>

namespace holdout {

class Slider;
class Text;
struct storagefunction;

struct shopmanager : Behaviour<shopmanager> {
    bool testing = false;
    int testingpoint = 0;
    ObjectRef canvasutama;
    ObjectRef canvasloading;
    std::vector<ObjectRef> selecticon;
    std::vector<ObjectRef> owned;
    std::vector<ObjectRef> equiped;
    int yangditunjuk = 0;
    ObjectRef tblbuy;
    ObjectRef tblequip;
    Ref<Text> harga;
    Ref<Text> pointsekarang;
    Ref<Text> loadingtext;
    Ref<Slider> sliderloading;
    int nilaiharga = 0;
    int hargarifle = 0;
    int hargashotgun = 0;
    int hargasniper = 0;
    int discount = 1;

    void declareReferences(ReferenceList& refs) const override;
    void start() override;
    bool receiveMessage(std::string_view name, const MessageArg& arg) override;

    void klikicon(int tombolke);
    void tekanbuy();
    void tekanequip();
    void startgame();
    void gantiscene(int value);

private:
    void refreshowned();
    void refreshequiped();
    void refreshpoint();
    void refreshharga();
    void hilangkanselection();
    void hilangkanbutton(bool value);
    void kondisikangambarowned(bool value, int urutan);
    Routine loadscene();

    Ref<storagefunction> saveload;
};

} // namespace holdout
