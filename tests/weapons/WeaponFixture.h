#pragma once
// A small range on a headless engine: a registry with the three counters and the shell clip, a
// weapon system with one weapon in front of a wall ten units ahead, a relay on the wall that
// records the damage it is handed, and fixed frames of one physics step each.
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshDrawable.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Text.h"
#include "state/nilaiplayer.h"
#include "combat/DamageTarget.h"
#include "town/Item.h"
#include "weapons/BulletHole.h"
#include "weapons/BulletHolePool.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace holdout::test {

inline constexpr float kStep = 0.02f;

// Stands in for a zombie's body part: records every damage handed to it.
struct DamageRecorder : ComponentOf<DamageRecorder>, DamageTarget {
    std::vector<float> taken;
    void pass(float damage) override { taken.push_back(damage); }
};

// Answers the named messages a hit sends upward.
struct MessageRecorder : ComponentOf<MessageRecorder> {
    std::vector<std::pair<std::string, float>> got;
    bool receiveMessage(std::string_view name, const MessageArg& arg) override {
        got.emplace_back(std::string(name), messageFloat(arg, -1.f));
        return true;
    }
};

class WeaponFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetNilaiPlayer();
        log = std::make_unique<LogCapture>();
        Random::seed(5);
        engine = std::make_unique<Engine>();
        registerPlatformServices(*engine);
        engine->time().setStepLength(kStep);
        SceneObject& registry = engine->createObject("Registry");
        item = &registry.addComponent<Item>();
        for (auto [field, name] : {std::pair{&item->peluru, "Pistol"}, {&item->mainweapon, "Magazine"},
                                   {&item->sisamainweapon, "Carried"}})
            *field = Ref<Text>(engine->createObject(name, &registry).addComponent<Text>());
        item->reloadshotgun = SoundClip::make("shell", 1000, std::vector<float>(500, 0.1f)); // half a second
        SceneObject& pump = engine->createObject("Pump", &registry);
        pumpSound = &pump.addComponent<SoundSource>();
        pumpSound->clip = SoundClip::make("pump", 1000, std::vector<float>(300, 0.1f));
        pumpSound->playWhenActive = false;
        item->kokangshotgun = Ref<SoundSource>(*pumpSound);

        wall = &engine->createObject("Wall");
        wall->setTag("Concrete");
        wall->transform().setPosition({0.f, 1.f, 10.5f});
        wall->addComponent<BoxCollider>(vec3(40.f, 40.f, 1.f));
        relay = &wall->addComponent<DamageRecorder>();

        SceneObject& rack = engine->createObject("Weapons");
        rack.transform().setPosition({0.f, 1.f, 0.f});
        system = &rack.addComponent<WeaponSystem>();
        SceneObject& gun = engine->createObject("Gun", &rack);
        weapon = &gun.addComponent<Weapon>();
        weapon->type = WeaponType::Raycast;
        weapon->accuracy = 100.f;
        weapon->accuracyDropPerShot = 0.f;
        weapon->ammoCapacity = 30;
        weapon->currentAmmo = 30;
        weapon->currentcarry = 90;
        weapon->damage = 10.f;
        weapon->makeMuzzleEffects = false;
        weapon->makeHitEffects = false;
        weapon->recoil = false;
        system->weapons.emplace_back(gun);
        nilaiplayer.weaponnow = 0;
    }
    // A fresh scene for the next case of a table: all the last case built and changed is gone.
    void startAfresh() {
        TearDown();
        SetUp();
    }

    void TearDown() override {
        engine.reset();
        log.reset();
        resetNilaiPlayer();
    }

    // Runs the set-ups; call after configuring the weapon.
    void ready() { steps(1); }
    // Frames of one physics step each.
    void steps(int n) { engine->runFrames(n, engine->time().stepLength()); }
    // Lets the shot interval run up with the trigger let go, so the next pull fires.
    void waitForGate() {
        letGo();
        steps(static_cast<int>(weapon->shotInterval() / engine->time().stepLength()) + 2);
    }
    // One pull of the trigger once the gate is open.
    void fireOnce() {
        waitForGate();
        holdFire(1);
        letGo();
    }
    // Holds the fire control for n steps, counting the rounds that left the magazine.
    int holdFire(int n) {
        nilaiplayer.lagitembak = true;
        int shots = 0;
        for (int i = 0; i < n; ++i) {
            const int before = weapon->currentAmmo;
            steps(1);
            shots += before - weapon->currentAmmo > 0 ? before - weapon->currentAmmo : 0;
        }
        return shots;
    }
    void letGo() { nilaiplayer.lagitembak = false; }
    // Log lines that contain `fragment`.
    int logged(std::string_view fragment) const {
        int n = 0;
        for (const LogCapture::Line& line : log->lines())
            if (line.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
    const std::vector<Quad2D>& gui() const { return engine->service<ScreenOverlay>().draw().quads(); }

    std::unique_ptr<LogCapture> log;
    std::unique_ptr<Engine> engine;
    Item* item = nullptr;
    SoundSource* pumpSound = nullptr;
    SceneObject* wall = nullptr;
    DamageRecorder* relay = nullptr;
    WeaponSystem* system = nullptr;
    Weapon* weapon = nullptr;
};

} // namespace holdout::test
