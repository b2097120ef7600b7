// The town, where a day is played. The layout comes from assets/scenes/town.json (its zones are
// the town's own, made by fitTownZone), the guns' tuning from assets/weapons.json (content/
// Firearms), the supply boxes are templates made here, and the rest is
// wired here: the player's look and weapons, the HUD and its touch fields, the day's sounds, the
// registry that names all of it, and the town controller and the roaming-zombie placer.
#include "content/Firearms.h"
#include "content/GameScenes.h"
#include "content/GunModels.h"
#include "content/MenuPieces.h"
#include "content/PausePanel.h"
#include "content/PlayerControls.h"
#include "content/PlayerRig.h"
#include "content/PlayerWeapons.h"
#include "content/Props.h"
#include "content/SceneBuilders.h"
#include "content/SceneTemplates.h"
#include "content/SupplyBoxes.h"
#include "content/HudRegistry.h"
#include "content/TownGuidance.h"
#include "content/TownHud.h"
#include "content/ZombieFigures.h"
#include "content/sounds/GameSounds.h"
#include "controls/FixedTouchField.h"
#include "controls/Sniping.h"
#include "controls/playerlook.h"
#include "enemies/EnemyLayers.h"
#include "town/coliderdetect.h"
#include "enemies/enemyspawner.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshDrawable.h"
#include "platform/scenedata/SceneData.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "state/storagefunction.h"
#include "town/Item.h"
#include "town/SlowMotion.h"
#include "town/Shortcut.h"
#include "town/manager.h"
#include "town/plnquest.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponSystem.h"

#include <string_view>
#include <vector>

namespace holdout {
namespace {

// Degrees of turn per 100 pixels of finger travel: half the screen's width turns about a right angle.
constexpr float kLookSensitivity = 12.f;

// An object of the layout by name, shown or hidden; a missing one is a warning and reads as none.
SceneObject* named(Engine& engine, std::string_view name) {
    if (SceneObject* found = engine.findObjectAnywhere(name)) return found;
    Log::warning("the town has no object named " + std::string(name));
    return nullptr;
}

ObjectRef objectRef(SceneObject* o) { return o ? ObjectRef(*o) : ObjectRef(); }

// An ambush zone releases zombies at its points, which the layout gives as its children.
void listAmbushPoints(SceneObject* folder) {
    if (!folder) return;
    for (SceneObject* zone : folder->children())
        if (auto* detect = zone->getComponent<coliderdetect>()) {
            detect->Listgameobj.clear();
            for (SceneObject* point : zone->children()) detect->Listgameobj.emplace_back(*point);
        }
}

// Each quest spawn point lets the quest's zombies out; its own zone pauses it while the player is there.
void addQuestSpawners(SceneObject* folder) {
    if (!folder) return;
    for (SceneObject* point : folder->children())
        if (!point->getComponent<plnquest>()) point->addComponent<plnquest>();
}

// A sound heard the same everywhere, from the clip of the game's sounds.
SoundSource& sound(Engine& engine, SceneObject& parent, const char* name, const SoundClipPtr& clip, bool loop,
                   bool playWhenEnabled, bool enabled) {
    auto& source = engine.createObject(name, &parent).addComponent<SoundSource>();
    source.clip = clip;
    source.loop = loop;
    source.playWhenActive = playWhenEnabled;
    source.setEnabled(enabled);
    return source;
}

FixedTouchField& touchField(SceneObject* widget, int role) {
    auto& field = widget->addComponent<FixedTouchField>();
    field.tipe = role;
    return field;
}

std::shared_ptr<Material> skyNamed(Engine& engine, std::string_view name) {
    SceneObject* sky = named(engine, name);
    return sky ? skyMaterialOf(*sky) : nullptr;
}

} // namespace

void buildTownScene(Engine& engine, const SceneData& layout, const SceneData& firearms) {
    engine.createObject("Storage").addComponent<storagefunction>();
    menupieces::saveProblemNotice(engine);
    layout.build(engine);
    listAmbushPoints(named(engine, "folderspawnmob"));
    addQuestSpawners(named(engine, "folderspawnpln"));
    const SupplyBoxTemplates boxes = makeSupplyBoxTemplates(engine, fitTownZone);
    const TownHud hud = buildTownHud(engine);

    // The controller comes before the weapons: its set-up loads the save, whose main weapon the
    // weapon system's set-up then shows.
    SceneObject& registry = engine.createObject("Item");
    Item& it = registry.addComponent<Item>();
    auto& spawner = registry.addComponent<enemyspawner>();
    SceneObject& controller = engine.createObject("manager");
    manager& town = controller.addComponent<manager>();
    town.sensitivitynormal = kLookSensitivity;
    // The developer's keys; they act only in a run started with --developer.
    controller.addComponent<Shortcut>();
    controller.addComponent<SlowMotion>();

    // The player comes from the layout; the look sits on its camera and turns its root.
    SceneObject* playerObject = named(engine, "Player");
    const PlayerRig rig = playerObject ? findPlayerRig(*playerObject) : PlayerRig{};
    playerlook* look = nullptr;
    if (rig.cameraObject) {
        look = &rig.cameraObject->addComponent<playerlook>();
        look->player = objectRef(rig.player);
    }
    WeaponSystem* weapons = rig.weaponHolder ? &addPlayerWeapons(engine, *rig.weaponHolder, rig.cameraObject, firearms) : nullptr;

    // The day's sounds: the phase's ambience plays while its source is enabled.
    const GameSounds& clips = engine.service<GameSounds>();
    SceneObject& sounds = engine.createObject("Sounds");
    SoundSource& morning = sound(engine, sounds, "morning", clips.clip(GameSound::AmbienceMorning), true, true, false);
    SoundSource& evening = sound(engine, sounds, "evening", clips.clip(GameSound::AmbienceAfternoon), true, true, false);
    SoundSource& night = sound(engine, sounds, "night", clips.clip(GameSound::AmbienceNight), true, true, false);
    SoundSource& mobtheme = sound(engine, sounds, "mobtheme", clips.clip(GameSound::AmbushMusic), true, false, true);
    for (SoundSource* ambience : {&morning, &evening, &night}) ambience->category = SoundCategory::Ambience;
    mobtheme.category = SoundCategory::Music;
    mobtheme.volume = 0.6f; // under the fight it scores
    SoundSource& medkitSound = sound(engine, sounds, "suaramedkit", clips.clip(GameSound::MedkitUse), true, true, false);
    SoundSource& pump = sound(engine, sounds, "kokangshotgun", clips.clip(GameSound::ShotgunPump), false, false, true);

    // The scope belongs to the sniper rifle (slot 2) and switches the main camera's view.
    Sniping* scope = nullptr;
    if (weapons && rig.cameraObject) {
        scope = &rig.cameraObject->addComponent<Sniping>();
        scope->layarbidik = objectRef(hud.scopeOverlay);
        scope->uiselainbidik = objectRef(hud.aimHidden);
        if (rig.camera) scope->Kamerautama = Ref<Camera>(*rig.camera);
        if (look) scope->scriptlihat = Ref<playerlook>(*look);
        if (Component* rifle = weapons->weaponAt(2)) scope->scriptweapon = Ref<Weapon>(static_cast<Weapon*>(rifle));
        weapons->scope = Ref<Component>(*scope);
        for (int slot = 0; slot < weapons->weaponCount(); ++slot)
            if (auto* w = static_cast<Weapon*>(weapons->weaponAt(slot))) w->showCrosshair = slot != 2;
    }

    touchField(hud.fire, 1);
    touchField(hud.paneltouch, 0);
    touchField(hud.heal, 3);
    // The stick, walking, the head's pitch, the shake, and the mouse, keys and pads beside touch.
    const PlayerControls controls = addPlayerControls(engine, rig, hud, look);
    addTownPause(engine, hud, look, controls);

    if (look) town.playerlook = Ref<playerlook>(*look);
    if (weapons) town.ws = Ref<WeaponSystem>(*weapons);

    it.itemkamera = objectRef(rig.cameraObject);
    it.itemmedkit = objectRef(rig.medkit);
    it.player = objectRef(rig.player);
    it.ammo = objectRef(boxes.ammo);
    it.foodDrink = objectRef(boxes.supply);
    it.etc = objectRef(boxes.med);
    it.allitem = objectRef(rig.allItems);
    it.senter = objectRef(rig.flashlight);
    wireHudRegistry(hud, it);
    it.suaramedkit = Ref<SoundSource>(medkitSound);
    it.mobtheme = Ref<SoundSource>(mobtheme);
    it.morning = Ref<SoundSource>(morning);
    it.evening = Ref<SoundSource>(evening);
    it.night = Ref<SoundSource>(night);
    it.reloadshotgun = clips.clip(GameSound::ShellInsert);
    it.kokangshotgun = Ref<SoundSource>(pump);
    it.siang = skyNamed(engine, "siang");
    it.sore = skyNamed(engine, "sore");
    it.malam = skyNamed(engine, "malam");
    it.gelap = skyNamed(engine, "gelap");
    for (auto [field, name] : {std::pair{&it.folderdasarspawn, "folderdasarspawn"},
                               {&it.foldersupplypoint, "foldersupplypoint"},
                               {&it.foldersupplypointbaru, "foldersupplypointbaru"},
                               {&it.ssiang, "ssiang"},
                               {&it.ssore, "ssore"},
                               {&it.smalam, "smalam"},
                               {&it.smalampln, "smalampln"},
                               {&it.folderpenghalangspawn, "folderpenghalangspawn"},
                               {&it.folderzombie, "folderzombie"},
                               {&it.folderspawnmob, "folderspawnmob"},
                               {&it.asap, "asap"},
                               {&it.triggerpln, "triggerpln"},
                               {&it.markas, "markas"},
                               {&it.cahayamalam, "cahayamalam"},
                               {&it.folderspawnpln, "folderspawnpln"},
                               {&it.postprocessing, "postprocessing"}})
        *field = objectRef(named(engine, name));
    it.espawn = Ref<enemyspawner>(spawner);
    it.manajer = Ref<manager>(town);
    // The pools clone their zombies under folderzombie at set-up; the player joins the layer the
    // zombies' sight looks for.
    const ZombieTemplates zombies = addZombiePools(engine, rig.player);
    it.zombie = ObjectRef(*zombies.walker);
    // The crowd has a place for every zombie the pools keep ready and no more: each place costs
    // about 2 kB whether it is used or not.
    const ZombiePoolSizes pools;
    NavMeshSettings crowd = engine.service<NavigationWorld>().settings();
    crowd.crowdCapacity = pools.walkers + pools.runners + pools.mob + pools.pln;
    engine.service<NavigationWorld>().setSettings(crowd);

    applyHudWiring(hud, {&town, weapons, scope});
    addTownGuidance(engine, hud, rig.player, rig.cameraObject);
}

} // namespace holdout
