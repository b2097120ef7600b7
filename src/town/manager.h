#pragma once
// The town controller: one per town scene, which is one day of play. It sets the day up (the
// saved game, a new game's first day, the main weapon's rounds, the day-start reset, the phase
// of the day, the supply boxes), answers the on-screen controls by name, keeps the player's
// health, runs the game over and the results panel, looting, medkits and the street-light quest.
//
// Ownership: it owns nothing but its own fields. What it touches lives in the scene and is
// reached through the registry (Item, fetched at set-up) and the weak handles set by the scene;
// the weapons, the look control, the touch fields and the zones are reached through the faces
// of town/TownLinks.h. Everything global is in nilaiplayer.
//
// Failure: nothing throws. A missing object or widget is skipped (the registry reports unset
// fields at set-up); scene content that cannot be used (an empty supply group, a saved main
// weapon with no slot) is one warning line and the day goes on without it.
#include "platform/core/Component.h"
#include "platform/core/Message.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <string>
#include <span>

namespace holdout {

class AnimationPlayer;
struct Item;
struct storagefunction;
struct playerlook;
struct WeaponSystem;

struct manager : ComponentOf<manager> { // the town's manager
    // The registered controller of the current town ("singleton manager").
    static inline Ref<manager> sgtmanager;

    bool infhealth = false;              // invulnerable: health changes are ignored
    bool testing = false;                // test mode, copied into the global testing at set-up
    ObjectRef itemtest;                  // test object, shown in test mode
    float sensitivitynormal = 0.f;       // normal look sensitivity
    Ref<Item> item;                      // the registry, fetched at set-up
    int testingweapon = 0;               // not read
    ObjectRef lootyangdidatangi;         // the supply box the player stands at (yang didatangi: visited)
    std::string posisiplayer;            // kind of the zone entered last (posisi: position)
    Ref<holdout::playerlook> playerlook; // the player's look control
    Ref<WeaponSystem> ws;                // the weapon system

    // Registers as sgtmanager unless a live controller is registered.
    void onCreate() override;
    // The start of a day: save, new game, main weapon, day-start reset, phase, supplies.
    void onSetUp() override;
    // Drives looting: lagiambil while the take button is held, else batalambil.
    void onTick() override;
    void declareReferences(ReferenceList& refs) const override;
    // The operations the scene's controls and animations call by name.
    bool receiveMessage(std::string_view name, const MessageArg& arg) override;
    void declareOperations(OperationList& ops) const override;
    // The operations it answers by name: one table both declares and answers them.
    static std::span<const OperationEntry<manager>> operations();

    // ---- start of play and the display (manager.cpp) ----
    // A new game's first-day values, unless a game is being continued.
    void restartgame();
    // Take button pressed (true) or let go (false).
    void ubahtekanambil(bool nilai);
    // Clears the selection markers, then shows `enable`.
    void ubahtombol(SceneObject* enable);
    // Shows the scope button when the main weapon is chosen and it is the sniper rifle.
    void aktifkansnipe(bool mainweapon);
    // Back to the main menu.
    void kemenu();
    // A new game's first day in a fresh town.
    void rescene();

    // ---- day cycle (manager_daycycle.cpp) ----
    // Applies phase `hari` (1 morning, 2 afternoon, 3 night) to the scene's look and sound.
    void gantihari(int hari);

    // ---- health, game over and results (manager_health.cpp) ----
    // Changes health by `jmlh`, redraws the bar and number, or starts the game over.
    void ubahdarahplayer(float jmlh);
    // Opens the results panel (true) or leaves it for the shop (false).
    void resulting(bool kondisi);

    // ---- looting (manager_looting.cpp) ----
    // Places the day's supply boxes on the supply point groups.
    void spawnsupply();
    // One frame of opening the box at hand; opens it once the hold is long enough.
    void lagiambil();
    // Cancels an opening in progress.
    void batalambil();
    // Acts on the zone the player is in: a box, the base door, the quest.
    void interaksi();

    // ---- medkits (manager_medkit.cpp) ----
    // One frame of using a medkit; uses it once the hold is long enough.
    void pakaimedkit();
    // Stops and resets the use of a medkit.
    void batalmedkit();

    // ---- street-light quest (manager_quest.cpp) ----
    // Grants the access card with its notice (for a control or an animation event).
    void dapatakses();

    // ---- ambush (manager_ambush.cpp) ----
    // Starts the ambush music and releases batasmobspawn zombies of the "mob" pool at `point`.
    void spawnmob(SceneObject* point);

private:
    void refreshstatus();               // the day-start reset and display
    void uptext();                      // medkit count text
    void netralkanchoose();             // hides the selection markers (netralkan: neutralise)
    void setaktifnotifikasi(bool value); // blanks the notice and shows or hides it
    void equipmainweapon();             // set-up steps 6 to 9: icon and rounds of the main weapon
    void akhirhari();                   // the day's end at the base door (akhir hari: end of day)
    void lepaskankontrol();             // releases the fire control and the look area
    Routine gameover();                 // the game-over routine
    void refreshuihome();               // fills the results panel
    void ambilisi();                    // takes an opened box's contents (ambil isi: take contents)
    void tambahpeluru();                // an ammunition box's rounds (tambah peluru: add rounds)
    Routine obtainitem();               // grants the access card, with its notice for 5 s
    void mulaiquest();                  // starts the quest at its trigger (mulai: begin)
    Routine timerpln();                 // the quest's countdown and its completion
    void tulisnotifikasi(const std::string& text); // writes the notice's text (tulis: write)
    Item* registry() const;

    float castingloottime = 0.f;        // seconds the take button has been held on this box
    float castinghealtime = 0.f;        // seconds the heal button has been held
    Ref<AnimationPlayer> animloot;      // animator of the box opened last
    bool sedangheal = false;            // a medkit was used during this press (sedang: in the middle of)
    int healthpenalty = 0;              // wake-up delay in phases at the last day end
    bool tekanambil = false;            // take button held
    Ref<storagefunction> saveload;      // the scene's storage bridge
    int jml = 0;                        // rounds handed to the main weapon at set-up (jumlah: amount)
    Ref<Component> wp;                  // the weapon at slot weaponnow, reached as an AmmoCarrier
    int jumlahboxlooted = 0;            // supply boxes looted today
    bool questberjalan = false;         // the quest's countdown is running (berjalan: under way)
};

} // namespace holdout
