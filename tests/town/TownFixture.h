#pragma once
// A small town on a headless engine: a registry with the widgets and objects the town's logic
// reads, a controller, a weapon system with four weapons, the fire control and the look area,
// supply point groups and box templates, a few zones, and a player capsule tagged "Player" that a
// test walks into and out of them. Fixed frames of one physics step, a seeded random source, an
// empty data directory per test, and every log line kept.
#include "content/HudRegistry.h"
#include "content/TownHud.h"
#include "controls/FixedTouchField.h"
#include "controls/playerlook.h"
#include "town/coliderdetect.h"
#include "enemies/enemyspawner.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundListener.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Atmosphere.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "state/SaveSystem.h"
#include "state/SceneIndex.h"
#include "state/nilaiplayer.h"
#include "state/storagefunction.h"
#include "town/Item.h"
#include "town/manager.h"
#include "town/plnquest.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace holdout::test {

inline constexpr float kFrame = 0.02f; // one physics step a frame

// Holds the heal button: calls pakaimedkit every frame while held, as the heal touch field does.
struct HealHold : ComponentOf<HealHold> {
    Ref<manager> town;
    bool held = false;
    void onTick() override {
        if (held)
            if (manager* m = town.get()) m->pakaimedkit();
    }
};

// What the town's scene holds, found again after every load of it.
struct TownParts {
    Item* item = nullptr;
    manager* town = nullptr;
    enemyspawner* spawner = nullptr;
    WeaponSystem* weapons = nullptr;
    std::vector<Weapon*> weapon; // by slot: rifle, shotgun, sniper rifle, pistol
    playerlook* look = nullptr;
    FixedTouchField* fire = nullptr;
    FixedTouchField* lookArea = nullptr;
    HealHold* heal = nullptr;
    SceneObject* player = nullptr;
    SceneObject* door = nullptr;
    SceneObject* quest = nullptr;
    SceneObject* roaming = nullptr;
    SceneObject* questSpawnerZone = nullptr; // "mobpln" with a plnquest
    SceneObject* bareSpawnerZone = nullptr;  // "mobpln" without one
    plnquest* questSpawner = nullptr;
    std::vector<SceneObject*> ambushZones; // the children of folderspawnmob
    std::vector<SceneObject*> ambushPoints; // points of the first ambush zone
};

// How the scene is laid out; a test may change it before the town loads.
struct TownPlan {
    std::vector<int> supplyPoints = {2, 3, 1, 2, 2}; // points per supply group; five groups
    int ambushZones = 3;
    int ambushPointsEach = 3;
    int rifleCapacity = 90;
};

inline std::shared_ptr<AnimationGraph> boolGraph(const char* parameter) {
    auto g = std::make_shared<AnimationGraph>();
    g->addBool(parameter);
    g->addLayer("Base").addState("idle");
    return g;
}

class TownFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("holdout-town-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Files::setDataDirectory(dir);
        log = std::make_unique<LogCapture>();
        resetNilaiPlayer();
        SaveSystem::closeFolder();
        applyFirstStartDefaults(nilaiplayer);
        Random::seed(77);
        engine = std::make_unique<Engine>();
        registerPlatformServices(*engine);
        engine->time().setStepLength(kFrame);
        engine->scenes().registerScene(kMainMenuScene, {"menu", [](Engine& e) { e.createObject("Menu"); }, {}});
        engine->scenes().registerScene(kTownScene, {"town", [this](Engine& e) { build(e); }, {}});
        engine->scenes().registerScene(kShopScene, {"shop", [](Engine& e) { e.createObject("Shop"); }, {}});
    }

    // A fresh scene for the next case of a table: all the last case built and changed is gone.
    void startAfresh() {
        TearDown();
        SetUp();
    }

    void TearDown() override {
        engine.reset();
        storagefunction::sgtstorage = {};
        SoundListener::setPause(false);
        log.reset();
        resetNilaiPlayer();
        SaveSystem::closeFolder();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        Files::setDataDirectory({});
    }

    // A game in its third day, being continued, as the save would hold it.
    static void continuedGame(NilaiPlayer& s) {
        s.lanjutan = true;
        s.jam = 2;
        s.daysurvive = 2;
        s.killcount = 21;
        s.zombieroaming = 16;
        s.batasmobspawn = 7;
        s.jumlahmedkit = 2;
        s.health = 70.f;
        s.point = 40;
        s.weaponnow = 0;
        s.dapatrifle = true;
        s.jumlahpelururifle = 120;
    }

    // Loads the town with the global state as it stands written to the save, and runs its first
    // frame (the set-ups).
    void startDay() {
        engine->scenes().loadScene(kTownScene);
        if (storagefunction* s = storagefunction::sgtstorage.get()) s->SavePlayer();
        frames(1);
    }

    void frames(int n) { engine->runFrames(n, kFrame); }
    // Whether every required reference of the scene was set (each unset one is a failure).
    bool unsetReferencesEmpty() const {
        for (const std::string& line : engine->unsetReferences()) ADD_FAILURE() << line;
        return engine->unsetReferences().empty();
    }
    // Warning lines that contain `fragment` (they carry names and numbers).
    int warnings(std::string_view fragment) const {
        int n = 0;
        for (const LogCapture::Line& line : log->lines())
            if (line.level == LogLevel::Warning && line.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
    // Lets the game over run its course: six seconds, then the freeze.
    void dieAndWait() {
        nilaiplayer.health = 0.f;
        t.town->ubahdarahplayer(-1.f);
        seconds(6.1);
    }
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
    int scene() const { return engine->scenes().activeSceneIndex(); }

    // Puts the player inside a zone (or far from all of them) and lets physics report it.
    void walkTo(const SceneObject& zone) {
        t.player->transform().setPosition(zone.transform().position());
        frames(1);
    }
    void walkAway() {
        t.player->transform().setPosition({0.f, 1.f, -200.f});
        frames(1);
    }

    static bool shown(const ObjectRef& o) { return o.get() && o->activeFlag(); }
    static std::string textOf(const Ref<Text>& text) { return text.get() ? text->text() : "<none>"; }
    static std::string textOn(const ObjectRef& o) {
        const Text* text = o.get() ? o->getComponent<Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    static float sliderValue(const ObjectRef& o) {
        const Slider* s = o.get() ? o->getComponent<Slider>() : nullptr;
        return s ? s->value() : -1.f;
    }
    Color healthBarColour() const {
        return t.item->hp->object().findChild("Fill Area/Fill")->getComponent<Image>()->color;
    }
    static bool animBool(const ObjectRef& o, const char* name) {
        const AnimationPlayer* a = o.get() ? o->getComponent<AnimationPlayer>() : nullptr;
        return a && a->getBool(name);
    }
    // The boxes placed today, in placement order.
    std::vector<SceneObject*> boxes() const {
        std::vector<SceneObject*> out;
        if (SceneObject* f = t.item->foldersupplypointbaru.get())
            for (SceneObject* c : f->children())
                if (!c->isDestroying()) out.push_back(c);
        return out;
    }
    SceneObject* boxNamed(const std::string& name) const {
        for (SceneObject* b : boxes())
            if (b->name() == name) return b;
        return nullptr;
    }
    std::optional<playerdata> saved() const { return SaveSystem::loadplayer(); }

    std::filesystem::path dir;
    std::unique_ptr<LogCapture> log;
    std::unique_ptr<Engine> engine;
    TownPlan plan;
    TownParts t;
    // Every supply point as built (the points themselves are gone once the boxes stand).
    struct Spot {
        vec3 position;
        float yaw;
    };
    std::vector<Spot> supplySpots;
    TownHud hud; // the display the fixture builds

private:
    SceneObject& plain(Engine& e, const char* name, SceneObject* parent, bool active = true) {
        SceneObject& o = e.createObject(name, parent);
        o.setActive(active);
        return o;
    }
    Ref<SoundSource> sound(Engine& e, SceneObject& parent, const char* name, bool enabled) {
        SoundSource& s = plain(e, name, &parent).addComponent<SoundSource>();
        s.clip = SoundClip::make(name, 8000, std::vector<float>(8000, 0.1f));
        s.loop = true;
        s.setEnabled(enabled);
        return Ref<SoundSource>(s);
    }
    SceneObject& zone(Engine& e, const char* name, const char* jenis, const char* tag, const vec3& at,
                      SceneObject* parent = nullptr) {
        SceneObject& o = e.createObject(name, parent);
        o.setTag(tag);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>(vec3(2.f)).setTrigger(true);
        o.addComponent<coliderdetect>().jenis = jenis;
        return o;
    }
    SceneObject& boxTemplate(Engine& e, const char* name) {
        SceneObject& o = e.createTemplate(name);
        o.setTag("Lootable");
        o.addComponent<BoxCollider>(vec3(2.f)).setTrigger(true);
        o.addComponent<coliderdetect>().jenis = "Lootable";
        o.addComponent<AnimationPlayer>(boolGraph("buka"));
        return o;
    }

    void build(Engine& e) {
        t = {};
        supplySpots.clear();
        e.createObject("Storage").addComponent<storagefunction>();
        SceneObject& registry = e.createObject("Registry");
        Item& it = registry.addComponent<Item>();
        t.item = &it;
        t.spawner = &registry.addComponent<enemyspawner>();
        it.espawn = Ref<enemyspawner>(*t.spawner);
        SceneObject& controller = e.createObject("Controller");
        t.town = &controller.addComponent<manager>();
        t.town->sensitivitynormal = 10.f;
        it.manajer = Ref<manager>(*t.town);
        t.heal = &controller.addComponent<HealHold>();
        t.heal->town = Ref<manager>(*t.town);

        // The display: the game's own HUD, wired into the registry as the town scene wires it.
        hud = buildTownHud(e);
        wireHudRegistry(hud, it);
        t.fire = &hud.fire->addComponent<FixedTouchField>();
        t.fire->tipe = 1;
        t.lookArea = &hud.paneltouch->addComponent<FixedTouchField>();

        // Sounds, skies and scenery.
        SceneObject& sounds = e.createObject("Sounds");
        it.suaramedkit = sound(e, sounds, "Medkit Sound", false);
        it.mobtheme = sound(e, sounds, "Ambush Music", false);
        it.mobtheme->playWhenActive = false;
        it.mobtheme->setEnabled(true);
        it.morning = sound(e, sounds, "Morning", true);
        it.evening = sound(e, sounds, "Evening", true);
        it.night = sound(e, sounds, "Night", true);
        it.kokangshotgun = sound(e, sounds, "Pump", true);
        it.reloadshotgun = SoundClip::make("shell", 8000, std::vector<float>(800, 0.1f));
        it.siang = Material::skyGradient({}, "siang");
        it.sore = Material::skyGradient({}, "sore");
        it.malam = Material::skyGradient({}, "malam");
        it.gelap = Material::skyGradient({}, "gelap");
        SceneObject& scenery = e.createObject("Scenery");
        it.ssiang = ObjectRef(plain(e, "Morning Scenery", &scenery));
        it.ssore = ObjectRef(plain(e, "Afternoon Scenery", &scenery));
        it.smalam = ObjectRef(plain(e, "Night Scenery", &scenery));
        it.smalampln = ObjectRef(plain(e, "Lit Night Scenery", &scenery));
        it.asap = ObjectRef(plain(e, "Mist", &scenery));
        it.senter = ObjectRef(plain(e, "Flashlight", &scenery));
        it.triggerpln = ObjectRef(plain(e, "Quest Trigger", &scenery, false));
        it.markas = ObjectRef(plain(e, "Base", &scenery));
        it.cahayamalam = ObjectRef(plain(e, "Street Lights", &scenery, false));
        it.postprocessing = ObjectRef(plain(e, "Light Effect", &scenery, false));
        it.folderspawnpln = ObjectRef(plain(e, "Quest Spawners", &scenery));
        it.folderzombie = ObjectRef(plain(e, "Zombies", &scenery));
        it.zombie = ObjectRef(plain(e, "Zombie", &scenery));
        it.allitem = ObjectRef(plain(e, "Carried Items", &scenery));
        it.itemkamera = ObjectRef(plain(e, "Camera Item", &scenery));
        SceneObject& medkitInHand = plain(e, "Medkit In Hand", &scenery);
        medkitInHand.addComponent<AnimationPlayer>(boolGraph("use"));
        it.itemmedkit = ObjectRef(medkitInHand);

        // Spawn bases and barriers, with one of each.
        SceneObject& bases = e.createObject("Spawn Bases");
        plain(e, "Base 1", &bases).setTag("dasar");
        it.folderdasarspawn = ObjectRef(bases);
        SceneObject& barriers = e.createObject("Spawn Barriers");
        plain(e, "Barrier 1", &barriers);
        it.folderpenghalangspawn = ObjectRef(barriers);

        // Supply boxes: three templates and the point groups, far from the player's start.
        it.etc = ObjectRef(boxTemplate(e, "med"));
        it.foodDrink = ObjectRef(boxTemplate(e, "supply"));
        it.ammo = ObjectRef(boxTemplate(e, "ammo"));
        SceneObject& groups = e.createObject("Supply Points");
        for (size_t g = 0; g < plan.supplyPoints.size(); ++g) {
            SceneObject& group = plain(e, ("Group " + std::to_string(g + 1)).c_str(), &groups);
            for (int p = 0; p < plan.supplyPoints[g]; ++p) {
                SceneObject& point = plain(e, ("Point " + std::to_string(p + 1)).c_str(), &group);
                point.transform().setPlacement({20.f * static_cast<float>(g + 1), 0.5f, 20.f * static_cast<float>(p + 1)},
                                               quatFromEuler({25.f, 40.f + 10.f * static_cast<float>(p), 15.f}));
                supplySpots.push_back({point.transform().position(), point.transform().angles().y});
            }
        }
        it.foldersupplypoint = ObjectRef(groups);
        it.foldersupplypointbaru = ObjectRef(e.createObject("Supplies"));

        // Zones.
        t.door = &zone(e, "Base Door", "Pintumarkas", "plain", {-20.f, 1.f, 0.f});
        t.quest = &zone(e, "Quest Zone", "questpln", "questpln", {-40.f, 1.f, 0.f});
        t.roaming = &zone(e, "Roaming Trigger", "triggerspawnroaming", "plain", {-60.f, 1.f, 0.f});
        t.questSpawnerZone = &zone(e, "Quest Spawner Zone", "mobpln", "mobpln", {-80.f, 1.f, 0.f});
        t.questSpawner = &t.questSpawnerZone->addComponent<plnquest>();
        t.bareSpawnerZone = &zone(e, "Bare Spawner Zone", "mobpln", "mobpln", {-100.f, 1.f, 0.f});
        SceneObject& ambush = e.createObject("Ambush Zones");
        it.folderspawnmob = ObjectRef(ambush);
        for (int z = 0; z < plan.ambushZones; ++z) {
            SceneObject& az = zone(e, ("Ambush " + std::to_string(z + 1)).c_str(), "triggerspawnmob", "plain",
                                   {-120.f - 20.f * static_cast<float>(z), 1.f, 0.f}, &ambush);
            for (int p = 0; p < plan.ambushPointsEach; ++p) {
                SceneObject& point = plain(e, ("Ambush Point " + std::to_string(p + 1)).c_str(), &az);
                az.getComponent<coliderdetect>()->Listgameobj.emplace_back(point);
                if (z == 0) t.ambushPoints.push_back(&point);
            }
            t.ambushZones.push_back(&az);
        }

        // The player, the look and the weapons.
        SceneObject& player = e.createObject("Player");
        player.setTag("Player");
        player.transform().setPosition({0.f, 1.f, -200.f});
        player.addComponent<CapsuleCollider>(0.4f, 1.8f);
        it.player = ObjectRef(player);
        t.player = &player;
        SceneObject& camera = e.createObject("Camera", &player);
        t.look = &camera.addComponent<playerlook>();
        t.look->player = ObjectRef(player);
        t.town->playerlook = Ref<playerlook>(*t.look);
        SceneObject& rack = e.createObject("Weapons", &camera);
        t.weapons = &rack.addComponent<WeaponSystem>();
        const int capacities[] = {plan.rifleCapacity, 80, 30, 0};
        const char* names[] = {"Rifle", "Shotgun", "Sniper Rifle", "Pistol"};
        for (int w = 0; w < 4; ++w) {
            SceneObject& gun = e.createObject(names[w], &rack);
            Weapon& weapon = gun.addComponent<Weapon>();
            weapon.ammoCarryCapacity = capacities[w];
            weapon.currentAmmo = w == 3 ? 12 : 30;
            weapon.Secondaryweapon = w == 3;
            t.weapons->weapons.emplace_back(gun);
            t.weapon.push_back(&weapon);
        }
        t.town->ws = Ref<WeaponSystem>(*t.weapons);
    }
};

} // namespace holdout::test
