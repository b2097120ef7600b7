/*
 * Each test gets its own engine, since gtest builds a new fixture object per test, and the
 * constructor registers the physics world that the queries go through. Tests place boxes, then
 * advance time with frames exactly one physics step long, so results don't depend on real time.
 * Trigger calls can be gathered in a list the test owns.
 */
#pragma once
// A headless engine with a physics world and small helpers to place colliders.
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace holdout::test {

class PhysicsFixture : public ::testing::Test {
public:
    static constexpr float step = 0.02f;

    PhysicsFixture() {
        engine.registerService<PhysicsWorld>();
        engine.time().setStepLength(step);
    }

    PhysicsWorld& world() { return engine.service<PhysicsWorld>(); }

    // The position is in world space even under a parent, but the size is local: a unit box under
    // a parent scaled by 2 spans 2 world units.
    SceneObject& box(const std::string& name, const vec3& position, const vec3& size, int layer = 0,
                     SceneObject* parent = nullptr) {
        SceneObject& o = engine.createObject(name, parent);
        o.setLayer(layer);
        o.transform().setPosition(position);
        o.addComponent<BoxCollider>(size);
        return o;
    }

    // Centred half its height of 1 below zero, so its top lies at y = 0.
    SceneObject& ground(float size = 100.f) { return box("ground", {0.f, -0.5f, 0.f}, {size, 1.f, size}); }

    SceneObject& triggerBox(const std::string& name, const vec3& position, const vec3& size) {
        SceneObject& o = box(name, position, size);
        o.getComponent<BoxCollider>()->setTrigger(true);
        return o;
    }

    // Runs whole physics steps.
    void steps(int n) { engine.runFrames(n, step); }

    Engine engine;
};

// Writes down the trigger calls its object receives, as "enter:<other>" and "exit:<other>".
struct TriggerLog : ComponentOf<TriggerLog> {
    // Borrowed: the vector must outlive this component, and loggers sharing one record their calls
    // in order.
    std::vector<std::string>* log = nullptr;
    explicit TriggerLog(std::vector<std::string>* out) : log(out) {}
    void onTriggerEntered(Collider& other) override { log->push_back(object().name() + " enter:" + other.object().name()); }
    void onTriggerExited(Collider& other) override { log->push_back(object().name() + " exit:" + other.object().name()); }
};

} // namespace holdout::test
