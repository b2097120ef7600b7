// The weapon shop scene: three weapons to select, buy and equip, the balance, and the start of
// the next day through the loading screen.
#include "content/MenuPieces.h"
#include "content/SceneBuilders.h"
#include "content/WeaponIcons.h"
#include "menus/shopmanager.h"
#include "platform/core/Engine.h"
#include "state/Tuning.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"
#include "state/SceneIndex.h"
#include "state/storagefunction.h"

namespace holdout {
namespace {

using namespace menupieces;

Text& label(SceneObject& parent, const char* name, const RectLayout& layout, const std::string& text, float size,
            TextAnchor align = TextAnchor::MiddleCenter) {
    Text& t = createText(parent, name, layout, text, size, align);
    t.color = kTextColor;
    return t;
}

// Creates the objects and widgets first, then hands the shop component everything it has to show,
// hide or fill in.
void buildShop(Engine& engine) {
    engine.createObject("Storage").addComponent<storagefunction>();
    saveProblemNotice(engine);
    SceneObject& rig = engine.createObject("Shop Rig");
    SceneObject& camera = streetBackdrop(engine, &rig);
    camera.transform().setLocalPosition({-1.5f, 1.8f, 20.f});
    camera.transform().setLocalAngles({4.f, 150.f, 0.f});

    SceneObject& canvas = createCanvas(engine, "Shop Canvas", kReference);
    // Made before the other widgets of the canvas, so it dims the street but not the texts and
    // cards drawn after it.
    createShade(canvas, "Shade", Color{0.f, 0.f, 0.f, 0.35f});
    Text& title = label(canvas, "Title", RectLayout::at({0.5f, 1.f}, {0.f, -50.f}, {1200.f, 110.f}), "WEAPON SHOP", 80.f);
    title.bold = true;
    // Starts empty; the shop component gets this text as pointsekarang below.
    Text& points = label(canvas, "Points", RectLayout::at({1.f, 1.f}, {-90.f, -60.f}, {520.f, 90.f}), "", 52.f,
                         TextAnchor::MiddleRight);
    points.color = Color{1.f, 0.85f, 0.45f, 1.f};

    auto& shop = engine.createObject("Shop").addComponent<shopmanager>();
    // The position in this list is the weapon's index everywhere: it picks the icon, is the
    // argument of "klikicon" and orders the three lists of marks. Reordering the names alone would
    // mismatch them.
    const char* names[] = {"RIFLE", "SHOTGUN", "SNIPER RIFLE"};
    for (int i = 0; i < 3; ++i) {
        // Cards sized and raised so they clear the title and the Buy row on a 20:9 phone and
        // keep a margin at the sides on a 4:3 tablet.
        const float x = (static_cast<float>(i) - 1.f) * 500.f;
        // The x offsets come out as -500, 0 and 500; with cards 460 wide that leaves gaps of 40
        // and a row 1460 wide in all.
        Button& card = button(canvas, names[i], RectLayout::at({0.5f, 0.5f}, {x, 110.f}, {460.f, 400.f}), "", 40.f);
        if (auto* plate = card.object().getComponent<Image>()) plate->color = kPanel;
        card.onClick.add(shop, "klikicon", i);
        // The negative inset makes the marker 8 units larger than the card on each side. Frame
        // fills it with the accent colour and Inner, inset by 8, covers all but the rim, so a
        // selected card shows an 8-unit border.
        SceneObject& select = createUiObject(card.object(), "Selected", RectLayout::stretch(-8.f));
        createImage(select, "Frame", RectLayout::stretch(), kAccent).catchesPointer = false;
        createImage(select, "Inner", RectLayout::stretch(8.f), Color{0.08f, 0.09f, 0.1f, 1.f}).catchesPointer = false;
        select.setSiblingIndex(0); // behind the icon and the labels
        Image& icon = createImage(card.object(), "Icon", RectLayout::at({0.5f, 0.5f}, {0.f, 10.f}, {400.f, 150.f}));
        icon.texture = weaponIcon(i);
        // The icon lies over the card's plate, so it must let presses through for the card's
        // button to get them.
        icon.catchesPointer = false;
        label(card.object(), "Name", RectLayout::at({0.5f, 1.f}, {0.f, -45.f}, {420.f, 70.f}), names[i], 46.f).bold = true;
        SceneObject& ownedMark = createUiObject(card.object(), "Owned", RectLayout::at({0.5f, 0.f}, {0.f, 80.f}, {420.f, 60.f}));
        label(ownedMark, "Text", RectLayout::stretch(), "OWNED", 38.f).color = Color{0.55f, 0.85f, 0.5f, 1.f};
        SceneObject& equippedMark =
            createUiObject(card.object(), "Equipped", RectLayout::at({0.5f, 0.f}, {0.f, 25.f}, {420.f, 60.f}));
        label(equippedMark, "Text", RectLayout::stretch(), "EQUIPPED", 38.f).color = kAccent;
        // The three marks start hidden, and it's up to the shop component to show the ones that
        // apply.
        select.setActive(false);
        ownedMark.setActive(false);
        equippedMark.setActive(false);
        // Appended once per pass, so entry i of each list belongs to card i.
        shop.selecticon.emplace_back(select);
        shop.owned.emplace_back(ownedMark);
        shop.equiped.emplace_back(equippedMark);
    }

    // Its centre is 265 + 40 = 305 above the bottom edge, the same as Buy's 250 + 55; changing
    // either height means adjusting its offset too.
    Text& price = label(canvas, "Price", RectLayout::at({0.5f, 0.f}, {-340.f, 265.f}, {560.f, 80.f}), "", 52.f); // level with Buy
    Button& buy = button(canvas, "Buy", RectLayout::at({0.5f, 0.f}, {180.f, 250.f}, {400.f, 110.f}), "Buy", 50.f);
    // Shares Buy's rectangle exactly, so only one of the two should show at a time. Both are left
    // active here and passed on as tblbuy and tblequip.
    Button& equip = button(canvas, "Equip", RectLayout::at({0.5f, 0.f}, {180.f, 250.f}, {400.f, 110.f}), "Equip", 50.f);
    Button& start = button(canvas, "Start Day", RectLayout::at({1.f, 0.f}, {-90.f, 80.f}, {520.f, 120.f}),
                           "Start next day", 50.f);
    if (auto* plate = start.object().getComponent<Image>()) plate->color = kAccent;
    Button& menu = button(canvas, "Main Menu", RectLayout::at({0.f, 0.f}, {90.f, 80.f}, {420.f, 110.f}), "Main menu");
    // Operations are bound by name in a string, which the compiler can't check against
    // shopmanager, so a rename there has to be repeated here.
    buy.onClick.add(shop, "tekanbuy");
    equip.onClick.add(shop, "tekanequip");
    start.onClick.add(shop, "startgame");
    menu.onClick.add(shop, "gantiscene", kMainMenuScene);

    // The loading screen has a canvas of its own, so the shop component holds both canvases and
    // can swap one for the other.
    const menupieces::LoadingScreen loading = loadingScreen(engine);
    shop.canvasutama = canvas;
    shop.canvasloading = loading.canvas;
    shop.tblbuy = buy.object();
    shop.tblequip = equip.object();
    shop.harga = price;
    shop.pointsekarang = points;
    shop.loadingtext = loading.tip;
    shop.sliderloading = loading.bar;
    shop.discount = tuning(engine).shop.discount;
}

} // namespace

void buildShopScene(Engine& engine) { buildShop(engine); }

} // namespace holdout
