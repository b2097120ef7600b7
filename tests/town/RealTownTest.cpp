// The real town played as a player plays it: a day starts from the save, boxes are opened by
// holding the take button and collected with the interact button, the heal button uses a medkit,
// the base door ends the day with the results panel and the save, and a player at 0 health meets
// the game-over panel. Each phase of the day has its own sky, light, fog and ambience.
#include "RealTownFixture.h"

#include "content/PlayerRig.h"
#include "enemies/ObjectPooler.h"
#include "enemies/Zombie.h"
#include "town/coliderdetect.h"
#include "platform/audio/SoundSource.h"
#include "platform/render/Material.h"
#include "platform/render/Atmosphere.h"
#include "platform/ui/BindingCheck.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponSystem.h"

using namespace holdout;
using namespace holdout::test;

namespace {

// playFrom writes the save with one engine, resets the player state and loads the town from the
// file with another, so these values have been through the save. It has already run one frame when
// the checks begin.
TEST_F(RealTown, ANewGamesFirstDayStartsInTheMorningWithNothingButThePistol) {
    playFrom(newGame);
    // Each unset reference and each binding problem becomes its own failure, so one run lists them
    // together instead of stopping at the first.
    for (const std::string& line : engine->unsetReferences()) ADD_FAILURE() << line;
    for (const BindingProblem& p : engine->service<UiSystem>().bindingProblems()) ADD_FAILURE() << p.message;

    EXPECT_TRUE(nilaiplayer.lanjutan) << "the first day marks the game as one to continue";
    EXPECT_EQ(textOf(item->daysurvive), "DAY : 0");
    EXPECT_EQ(textOf(item->darahplayer), "100");
    EXPECT_FLOAT_EQ(item->hp->value(), 100.f);
    EXPECT_EQ(textOf(item->medkit), "0");
    EXPECT_TRUE(shown(item->canvasgame));
    EXPECT_FALSE(shown(item->canvaspause));
    EXPECT_FALSE(shown(item->uilose));
    EXPECT_FALSE(shown(item->uimainweapon)) << "no main weapon owned";
    EXPECT_FALSE(shown(item->tblsupply));
    EXPECT_FALSE(shown(item->tblinteract));
    EXPECT_TRUE(shown(item->triggerpln)) << "the street-light quest waits at the power station";
    // The log capture starts in SetUp, before the save is written, so the count covers the whole
    // launch. Exactly one line is expected, and a second selection of the weapon would fail here.
    EXPECT_EQ(log->count("weapon now 3"), 1);

    // The pistol is in the hand; the other guns are put away.
    const WeaponSystem* weapons = town->ws.get();
    ASSERT_NE(weapons, nullptr);
    // This has to stop the test on a mismatch, because the loop below indexes slots 0 to 3
    // directly.
    ASSERT_EQ(weapons->weaponCount(), 4);
    // Slot 3 is the weaponnow value that newGame puts into the save.
    EXPECT_EQ(weapons->shownIndex(), 3);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(weapons->weapons[static_cast<size_t>(slot)]->activeFlag(), slot == 3) << slot;

    // One box on each of the five supply groups, and the groups gone.
    std::vector<std::string> names;
    for (const SceneObject* b : boxes()) names.push_back(b->name());
    // The vectors are compared element by element, so the order of the boxes under their folder
    // counts as well as their kinds. playFrom seeds Random with a fixed number before each launch,
    // which keeps draws from it repeatable.
    EXPECT_EQ(names, (std::vector<std::string>{"med(copy)", "supply(copy)", "ammo(copy)", "ammo(copy)", "ammo(copy)"}));
    // The lookup also finds hidden objects, so null means the folder is gone and not merely
    // switched off.
    EXPECT_EQ(named("foldersupplypoint"), nullptr);
    for (const SceneObject* b : boxes()) {
        const auto* zone = b->getComponent<coliderdetect>();
        ASSERT_NE(zone, nullptr) << "a box is a loot zone";
        EXPECT_EQ(zone->jenis, "Lootable");
        EXPECT_TRUE(b->hasTag("Lootable"));
    }
    // Each ambush zone knows its points in the layout's order.
    const SceneObject* ambush = named("Ambush 4");
    ASSERT_NE(ambush, nullptr);
    const auto* zone = ambush->getComponent<coliderdetect>();
    // The size is asserted first because the loop reads four entries. Entry 0 must be "Ambush 4
    // Point 1" and entry 3 "Ambush 4 Point 4".
    ASSERT_EQ(zone->Listgameobj.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(zone->Listgameobj[i]->name(), "Ambush 4 Point " + std::to_string(i + 1));
}

// One kind of box and the check of what it gave. The check returns a description of the wrong
// amount instead of a bool, so comparing it with "" prints that amount when it fails.
struct LootCase {
    const char* box;
    std::function<std::string(const RealTown&)> gained; // "" when the box gave what it holds
};

// The three cases run in one launch, so points and supplies carry over from box to box and the
// order of the table matters to the running totals.
TEST_F(RealTown, HoldingTakeForFourSecondsOpensABoxAndInteractCollectsIt) {
    playFrom(newGame);
    // Fetched after playFrom, since the weapons belong to the loaded town. The ammo check keeps
    // this pointer, which stays usable because the test does not launch again.
    const Weapon* pistol = town->ws->weapons[3]->getComponent<Weapon>();
    const LootCase cases[] = {
        {"med(copy)",
         [](const RealTown&) {
             // A new game starts with 0 medkits, as the first-day test reads on the HUD, so 6 is
             // exactly what this box gave.
             return nilaiplayer.jumlahmedkit == 6 ? "" : "medkits " + std::to_string(nilaiplayer.jumlahmedkit);
         }},
        {"supply(copy)", [](const RealTown&) { return nilaiplayer.adaambilmakanan ? "" : "no food"; }},
        {"ammo(copy)",
         [pistol](const RealTown&) {
             // Without a main weapon the rounds go to the pistol: a third to all of what it carries.
             const int r = pistol->currentcarry;
             // The division is between whole numbers and the upper bound is excluded: a capacity
             // of 60 would accept 20 to 59 rounds.
             return r >= pistol->ammoCarryCapacity / 3 && r < pistol->ammoCarryCapacity ? std::string()
                                                                                       : "pistol rounds " + std::to_string(r);
         }},
    };
    // The expected total is kept here and raised by 10 for each box, so three boxes must add 30 to
    // the starting points.
    int points = nilaiplayer.point;
    for (const LootCase& c : cases) {
        SCOPED_TRACE(c.box);
        // The first box with this name is taken. Three boxes are called ammo(copy), and the case
        // opens just one of them.
        SceneObject* box = boxNamed(c.box);
        ASSERT_NE(box, nullptr);
        const size_t before = boxes().size();
        walkInto(*box);
        ASSERT_TRUE(shown(item->tblsupply)) << "at a closed box the take button is offered";
        EXPECT_FALSE(shown(item->tblinteract));

        // Let go a little early: nothing opens and the next hold starts from nothing.
        ASSERT_TRUE(hold(item->tblsupply.get(), 3.5));
        EXPECT_FALSE(box->getComponent<coliderdetect>()->sudahdibuka);
        EXPECT_FALSE(shown(item->castloot));
        // At 60 frames a second 4.2 seconds are 252 frames, and hold adds one after the touch, so
        // the finger stays down slightly longer than the four seconds needed.
        ASSERT_TRUE(hold(item->tblsupply.get(), 4.2));
        EXPECT_TRUE(box->getComponent<coliderdetect>()->sudahdibuka);
        EXPECT_TRUE(animBool(box, "buka")) << "the lid swings open";
        EXPECT_FALSE(shown(item->tblsupply));
        EXPECT_FALSE(shown(item->castloot));
        ASSERT_TRUE(shown(item->tblinteract));

        ASSERT_TRUE(tap(item->tblinteract));
        EXPECT_EQ(c.gained(*this), "");
        points += 10;
        EXPECT_EQ(nilaiplayer.point, points);
        EXPECT_FALSE(shown(item->tblinteract));
        // boxes() leaves out objects that are being destroyed, so the count drops as soon as the
        // box is marked for removal.
        EXPECT_EQ(boxes().size(), before - 1) << "a taken box is gone";
        walkBackToTheBase();
    }
    EXPECT_EQ(textOf(item->medkit), "6");
    // Five boxes were placed and three were taken, which leaves two of the ammo boxes.
    EXPECT_EQ(boxes().size(), 2u);
}

// Health and medkits written into the save, then the values expected after one long press.
struct HealCase {
    float health;
    int medkits;
    float after;
    int medkitsAfter;
};

// The cases cover a plain use, 70 + 13 = 83; the cap, where 95 + 13 = 108 becomes 100; full
// health, which must not spend the medkit; and no medkit, which must not heal.
TEST_F(RealTown, HoldingHealUsesOneMedkitForThirteenHealthCappedAtAHundred) {
    for (const HealCase& c : {HealCase{70.f, 2, 83.f, 1}, HealCase{95.f, 1, 100.f, 0}, HealCase{100.f, 1, 100.f, 1},
                              HealCase{60.f, 0, 60.f, 0}}) {
        SCOPED_TRACE(std::to_string(c.health) + " health, " + std::to_string(c.medkits) + " medkits");
        playFrom([&](NilaiPlayer& s) {
            continuedGame(s);
            s.health = c.health;
            s.jumlahmedkit = c.medkits;
        });
        SceneObject* heal = named("Heal");
        vec2 at;
        // The press is made by hand instead of with hold(), because the bar, the sound and the
        // animation have to be checked while the finger is still down.
        ASSERT_TRUE(spotOf(heal, at));
        input->touchDown(0, at);
        seconds(1.0);
        // A medkit is used when there is health to regain and a medkit to spend. The last two
        // cases each break one of these conditions.
        const bool using_ = c.health < 100.f && c.medkits > 0;
        EXPECT_EQ(shown(item->castmedkit), using_) << "the bar fills while a medkit is being used";
        EXPECT_EQ(item->suaramedkit->enabled(), using_);
        EXPECT_EQ(animBool(item->itemmedkit.get(), "use"), using_);
        seconds(9.0); // long past one use: one press uses one medkit
        input->touchUp(0, at);
        frames(1);
        EXPECT_FLOAT_EQ(nilaiplayer.health, c.after);
        // The HUD shows whole numbers, so 83.0 is cut to an int before it is turned into "83".
        EXPECT_EQ(textOf(item->darahplayer), std::to_string(static_cast<int>(c.after)));
        EXPECT_EQ(nilaiplayer.jumlahmedkit, c.medkitsAfter);
        EXPECT_EQ(textOf(item->medkit), std::to_string(c.medkitsAfter));
        EXPECT_FALSE(shown(item->castmedkit));
        EXPECT_FALSE(item->suaramedkit->enabled());
    }
}

TEST_F(RealTown, AtTheDoorTheDayEndsWithTheResultsAndTheSaveThenTheShop) {
    playFrom(continuedGame);
    // Food first, so the day ends fed.
    SceneObject* food = boxNamed("supply(copy)");
    walkInto(*food);
    ASSERT_TRUE(hold(item->tblsupply.get(), 4.2));
    ASSERT_TRUE(tap(item->tblinteract));
    walkBackToTheBase();
    // Read after the food is collected and just before the door, so the later comparison shows a
    // write made from here on.
    const std::vector<uint8_t> before = saveBytes();

    walkInto(*named("Door Zone"));
    ASSERT_TRUE(shown(item->tblinteract)) << "the door offers to end the day";
    ASSERT_TRUE(tap(item->tblinteract));
    EXPECT_TRUE(shown(item->canvaspause));
    EXPECT_FALSE(shown(item->canvasgame));
    // Game time stands still behind the panel, yet the Continue button must still answer, as the
    // tap further down relies on frames running at time scale 0.
    EXPECT_EQ(engine->time().timeScale(), 0.f);
    // The save held 2 days and this one makes 3. The same reference reads "DAY : " and a number
    // while the day is being played.
    EXPECT_EQ(textOf(item->daysurvive), "Days Survived: 3");
    // The save's 40 points plus 10 for the one box opened.
    EXPECT_EQ(textOf(item->point), "Point: 50");
    EXPECT_EQ(textOf(item->boxlooted), "Box(es) looted: 1/5 (10 points)");
    EXPECT_EQ(textOf(item->pointkillzombie), "Zombie(s) killed today: 0 (0 point)");
    EXPECT_EQ(textOf(item->statusmakanan), "Foods & Drinks: Check");
    EXPECT_EQ(item->statusmakanan->color, Color::rgba8(121, 182, 87));

    EXPECT_NE(saveBytes(), before) << "the results panel saves";
    const std::optional<playerdata> s = saved();
    // Reading the save can yield nothing, so this must hold before the fields are used.
    ASSERT_TRUE(s);
    EXPECT_EQ(s->daysurvive, 3);
    EXPECT_EQ(s->point, 50);
    EXPECT_EQ(s->jam, 2) << "70 health wakes one phase later";
    EXPECT_EQ(s->zombieroaming, 13);

    ASSERT_TRUE(tap(named("Town UI")->findChild("Results/Box/Continue")));
    // Frames run until the scene changes, 600 at the most, so a change that never comes fails
    // instead of hanging the test.
    EXPECT_TRUE(runUntilScene(kShopScene));
    // The pause must not outlive the town, or the shop would start with time stopped.
    EXPECT_EQ(engine->time().timeScale(), 1.f);
}

// No food is collected, so 50 health drops by 10 to 40. The save starts at phase 1 and the next
// day must open at phase 3, where the fed day at 70 health moved on to phase 2.
TEST_F(RealTown, ADayWithoutFoodAtFiftyHealthWakesTheNextDayAtNight) {
    playFrom([](NilaiPlayer& s) {
        continuedGame(s);
        s.health = 50.f;
    });
    walkInto(*named("Door Zone"));
    ASSERT_TRUE(tap(item->tblinteract));
    EXPECT_FLOAT_EQ(nilaiplayer.health, 40.f);
    EXPECT_EQ(textOf(item->darahplayer), "40");
    EXPECT_EQ(textOf(item->statusmakanan), "Foods & Drinks: None (-10 Health)");
    EXPECT_EQ(item->statusmakanan->color, Color::rgba8(182, 87, 87));
    ASSERT_TRUE(tap(named("Town UI")->findChild("Results/Box/Continue")));
    ASSERT_TRUE(runUntilScene(kShopScene));
    frames(1);

    // The shop's start leads to the next day, through the loading screen.
    SceneObject* start = named("Start Day");
    ASSERT_TRUE(tap(start));
    ASSERT_TRUE(runUntilScene(kTownScene));
    frames(1);
    // The shop loaded this town, not playFrom, so the fixture's pointer still refers to the
    // earlier town's Item and has to be fetched again before use.
    item = Item::sgtitem.get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(nilaiplayer.jam, 3);
    EXPECT_EQ(engine->service<Atmosphere>().skybox, item->malam);
    EXPECT_TRUE(shown(item->smalam));
    EXPECT_TRUE(item->night->enabled());
    EXPECT_EQ(textOf(item->daysurvive), "DAY : 3");
}

TEST_F(RealTown, AtNoHealthTheGameEndsWithTheSummaryAndAFrozenGameSixSecondsLater) {
    playFrom([](NilaiPlayer& s) {
        continuedGame(s);
        s.health = 0.f; // starved at the last day's end
    });
    // Already set after the single frame that playFrom runs, while the panel follows later.
    EXPECT_TRUE(nilaiplayer.lose);
    EXPECT_TRUE(animBool(item->mainui.get(), "Die"));
    // The 2 days and 21 kills come from continuedGame, and the space before the line break is part
    // of the expected text.
    EXPECT_EQ(textOf(item->result), "Survived 2 Days \nZombies killed 21");
    // 5.5 seconds stay short of the six-second delay and the further 1.0 passes it, so a panel
    // that comes too early or too late fails.
    seconds(5.5);
    EXPECT_FALSE(shown(item->uilose));
    EXPECT_EQ(engine->time().timeScale(), 1.f);
    seconds(1.0);
    EXPECT_TRUE(shown(item->uilose));
    EXPECT_EQ(engine->time().timeScale(), 0.f);
    const std::optional<playerdata> s = saved();
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->lanjutan) << "the menu no longer offers to continue";
    EXPECT_FALSE(shown(item->canvasgame)) << "the faded HUD leaves no control behind the panel";

    // Its restart begins a new game's first day in a fresh town.
    ASSERT_TRUE(tap(named("Town UI")->findChild("Game Over/Box/Restart")));
    frames(1);
    // The restart replaced the town, so the old Item pointer is fetched again here too.
    item = Item::sgtitem.get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(textOf(item->daysurvive), "DAY : 0");
    EXPECT_EQ(textOf(item->darahplayer), "100");
    EXPECT_FALSE(shown(item->uilose));
    EXPECT_EQ(engine->time().timeScale(), 1.f);
}

// One phase of the day with the look and sound it must apply, and the names of objects that must
// be visible or hidden in it.
struct PhaseCase {
    const char* name;
    int jam;
    bool lit; // berhasilpln
    // A pointer to a member, because the table is built before any Item is loaded and each launch
    // makes a new one. The loop resolves it against the current Item with item->*c.sky.
    std::shared_ptr<Material> Item::*sky;
    Color ambient, fog;
    float density;
    const char* ambience;
    std::vector<const char*> shown, hidden;
};

// Night and lit night share phase 3, their colours, fog and ambience. The lit flag alone changes
// the sky and swaps smalam for smalampln and cahayamalam, and it hides triggerpln.
TEST_F(RealTown, EachPhaseAppliesItsSkyLightFogAndAmbience) {
    const PhaseCase cases[] = {
        {"morning", 1, false, &Item::siang, Color::rgba8(166, 166, 143), Color::rgba8(123, 123, 103), 0.03f, "morning",
         {"ssiang", "asap"}, {"ssore", "smalam", "smalampln", "senter", "cahayamalam"}},
        {"afternoon", 2, false, &Item::sore, Color::rgba8(125, 111, 88), Color::rgba8(189, 159, 149), 0.01f, "evening",
         {"ssore"}, {"ssiang", "asap", "smalam", "smalampln", "senter"}},
        {"night", 3, false, &Item::malam, Color::rgba8(0, 0, 0), Color::rgba8(0, 0, 0), 0.01f, "night",
         {"smalam", "senter"}, {"ssiang", "ssore", "asap", "smalampln", "cahayamalam"}},
        {"lit night", 3, true, &Item::gelap, Color::rgba8(0, 0, 0), Color::rgba8(0, 0, 0), 0.01f, "night",
         {"smalampln", "senter", "cahayamalam"}, {"ssiang", "ssore", "asap", "smalam", "triggerpln"}},
    };
    for (const PhaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        playFrom([&](NilaiPlayer& s) {
            continuedGame(s);
            s.jam = c.jam;
            s.berhasilpln = c.lit;
        });
        // Fetched inside the loop because playFrom builds a new engine, with its own services, for
        // each case.
        const Atmosphere& look = engine->service<Atmosphere>();
        ASSERT_NE(look.skybox, nullptr);
        EXPECT_EQ(look.skybox, item->*c.sky);
        EXPECT_EQ(look.ambientLight, c.ambient);
        EXPECT_TRUE(look.fog);
        EXPECT_EQ(look.fogColor, c.fog);
        EXPECT_FLOAT_EQ(look.fogDensity, c.density);
        // The three sources are matched by object name, so exactly the one named in the case may
        // be enabled and playing, while looping and a clip are required of the silent ones too.
        for (const SoundSource* s : {item->morning.get(), item->evening.get(), item->night.get()}) {
            const bool mine = s->object().name() == c.ambience;
            EXPECT_EQ(s->enabled(), mine) << s->object().name();
            EXPECT_EQ(s->isPlaying(), mine) << s->object().name();
            EXPECT_TRUE(s->loop);
            ASSERT_NE(s->clip, nullptr);
        }
        for (const char* name : c.shown) EXPECT_TRUE(named(name)->activeInTree()) << name;
        for (const char* name : c.hidden) EXPECT_FALSE(named(name)->activeInTree()) << name;
    }
}

} // namespace

namespace {

// The whole shot in the real town: the fire control held on the HUD, the rifle's rays, a zombie's
// body part and its relay, the kill counted once with its point.
TEST_F(RealTown, HoldingFireDownsAZombieInFrontOfTheRifleAndCountsTheKillOnce) {
    // continuedGame puts the rifle in the hand, slot 0, with 120 rounds, which the last check
    // counts from.
    playFrom(continuedGame);
    ObjectPooler* pool = ObjectPooler::instance.get();
    ASSERT_NE(pool, nullptr);
    SceneObject* camera = item->itemkamera.get();
    ASSERT_NE(camera, nullptr);
    const vec3 eye = camera->transform().position();
    vec3 ahead = camera->transform().forward();
    // The camera may look up or down. Dropping the height and normalising again gives a level
    // direction of length 1, so the factor 7 below is a true distance along the ground.
    ahead.y = 0.f;
    ahead = glm::normalize(ahead);
    const vec3 feet(eye.x + ahead.x * 7.f, 0.f, eye.z + ahead.z * 7.f);
    // The look direction is the reverse of the player's, from the spawn point back towards the
    // camera.
    SceneObject* spawned = pool->SpawnFromPool("mob", feet, quatLookRotation(-ahead));
    ASSERT_NE(spawned, nullptr);
    Zombie* zombie = spawned->getComponent<Zombie>();
    ASSERT_NE(zombie, nullptr);
    seconds(0.5);
    // The baselines are read after the half second of settling and before the first shot, so the
    // differences belong to the shooting.
    const int kills = nilaiplayer.killcount;
    const int points = nilaiplayer.point;
    ASSERT_TRUE(hold(item->fire.get(), 2.0));
    EXPECT_TRUE(zombie->dead);
    // Fire is held for two seconds, so further rays may reach the body after the fatal one.
    // Exactly one more kill and one more point show that those are not counted again.
    EXPECT_EQ(nilaiplayer.killcount, kills + 1);
    EXPECT_EQ(nilaiplayer.point, points + 1);
    EXPECT_LT(nilaiplayer.jumlahpelururifle, 120) << "the rifle spent rounds";
}

} // namespace
