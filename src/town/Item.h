#pragma once
// The town's registry: one component whose fields name every object, widget, sound and material
// the town's logic touches. The scene wires them; code only reads them. It registers itself as
// sgtitem on creation (a second registry warns and stays unregistered) and has no other
// behaviour. Fields the logic cannot work without are declared as required references, so a gap
// in the scene is one warning line at set-up and never a crash.
#include "platform/audio/SoundClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <memory>

namespace holdout {

class Text;
class Slider;
class SoundSource;
struct Material;
struct enemyspawner;
struct manager;

struct Item : ComponentOf<Item> { // the town's items
    // The registered registry of the current town ("singleton item"); none once that scene is gone.
    static inline Ref<Item> sgtitem;

    ObjectRef itemkamera;            // camera item
    ObjectRef itemmedkit;            // medkit in the hand; animator bool "use"
    ObjectRef player;                // the player; zombies aim at it
    ObjectRef ammo;                  // template: ammunition box, clones "ammo(copy)"
    ObjectRef foodDrink;             // template: food and drink box, clones "supply(copy)"
    ObjectRef etc;                   // template: medkit box, clones "med(copy)"
    ObjectRef allitem;               // all carried items
    ObjectRef senter;                // flashlight, lit at night
    Ref<Text> peluru;                // pistol magazine count (peluru: rounds)
    ObjectRef tblsupply;             // take button (hold to open a box)
    ObjectRef tblinteract;           // interact button
    ObjectRef fire;                  // fire control (a touch field)
    ObjectRef paneltouch;            // look area (a touch field)
    Ref<Text> darahplayer;           // health number (darah: blood)
    Ref<Text> daysurvive;            // day text
    Ref<Text> medkit;                // medkit count
    Ref<Text> mainweapon;            // main weapon magazine count
    Ref<Text> sisamainweapon;        // main weapon carried rounds (sisa: remaining)
    Ref<Text> result;                // game-over summary
    Ref<Text> point;                 // points on the results panel
    Ref<Text> statusmakanan;         // food status on the results panel (makanan: food)
    ObjectRef canvaspause;           // results panel
    ObjectRef canvasgame;            // in-game display
    ObjectRef chomain;               // selection marker of the main-weapon button
    ObjectRef chopistol;             // selection marker of the pistol button
    ObjectRef chomedkit;             // selection marker of the medkit button
    ObjectRef castloot;              // loot progress bar (with a slider)
    ObjectRef castmedkit;            // heal progress bar (with a slider)
    ObjectRef uimainweapon;          // main-weapon group of the display
    ObjectRef uimata;                // eye display (mata: eye)
    ObjectRef mainui;                // the whole display; animator bool "Die"
    ObjectRef uilose;                // game-over panel
    Ref<Slider> hp;                  // health bar; its "Fill Area/Fill" image is tinted
    ObjectRef iconm4;                // rifle icon
    ObjectRef iconshotgun;           // shotgun icon
    ObjectRef iconsniper;            // sniper rifle icon
    ObjectRef tombolsnipe;           // scope button (tombol: button)
    Ref<Text> boxlooted;             // boxes looted on the results panel
    Ref<Text> pointkillzombie;       // kills of the day on the results panel
    ObjectRef notifikasi;            // notice panel (with a text)
    ObjectRef timerquest;            // quest countdown (with a text)
    Ref<SoundSource> suaramedkit;    // medkit use sound (suara: sound)
    Ref<SoundSource> mobtheme;       // ambush music
    Ref<SoundSource> morning;        // morning ambience
    Ref<SoundSource> evening;        // afternoon ambience
    Ref<SoundSource> night;          // night ambience
    SoundClipPtr reloadshotgun;      // one shotgun shell loading; paces shell-by-shell reloads
    Ref<SoundSource> kokangshotgun;  // shotgun pump (kokang: cock)
    std::shared_ptr<Material> siang; // morning sky
    std::shared_ptr<Material> sore;  // afternoon sky
    std::shared_ptr<Material> malam; // night sky
    std::shared_ptr<Material> gelap; // night sky with the street lights restored (gelap: dark)
    ObjectRef folderdasarspawn;      // ground areas roaming zombies are placed on (dasar: base)
    ObjectRef foldersupplypoint;     // supply point groups; destroyed once the boxes are placed
    ObjectRef foldersupplypointbaru; // parent of the placed boxes (baru: new)
    ObjectRef ssiang;                // morning scenery
    ObjectRef ssore;                 // afternoon scenery
    ObjectRef smalam;                // night scenery
    ObjectRef smalampln;             // night scenery with the street lights restored
    ObjectRef folderpenghalangspawn; // spawn barriers (penghalang: barrier)
    ObjectRef folderzombie;          // parent of the pooled zombies
    ObjectRef folderspawnmob;        // ambush zones; one of them stays each day
    ObjectRef asap;                  // morning mist (asap: smoke)
    ObjectRef triggerpln;            // street-light quest trigger
    ObjectRef markas;                // the base; hidden while the quest runs
    ObjectRef cahayamalam;           // street lights of the night (cahaya: light)
    ObjectRef folderspawnpln;        // zombie spawners of the street-light quest
    ObjectRef postprocessing;        // light effect
    Ref<holdout::enemyspawner> espawn; // roaming-zombie placer
    Ref<holdout::manager> manajer;     // the town controller
    ObjectRef zombie;                // a zombie

    // Registers this registry as sgtitem unless a live one is registered.
    void onCreate() override;
    // The fields some part of the town's logic reads.
    void declareReferences(ReferenceList& refs) const override;
};

// Whether the town's play display is hidden behind the panel that takes its place (the results):
// what draws over the HUD (the crosshair, the compass, the hints, a blow's edge) stays away with it.
bool playDisplayHidden();

} // namespace holdout
