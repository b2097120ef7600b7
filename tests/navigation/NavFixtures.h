#pragma once
// Small scenes for the navigation tests: flat ground, boxes and an agent on them.
#include "platform/core/Engine.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationWorld.h"

#include <string>

namespace holdout::testing {

inline NavMeshSource& addGround(Engine& engine, const vec2& size, const vec3& center = vec3(0.f)) {
    SceneObject& o = engine.createObject("ground");
    o.transform().setPosition(center);
    auto& source = o.addComponent<NavMeshSource>(NavMeshSource::Kind::Walkable);
    source.setPlane(size);
    return source;
}

// A box standing on the ground at `foot` (the middle of its base).
inline SceneObject& addBox(Engine& engine, const vec3& foot, const vec3& size, NavMeshSource::Kind kind,
                           float yawDegrees = 0.f, const std::string& name = "box") {
    SceneObject& o = engine.createObject(name);
    o.transform().setPlacement(foot, quatFromEuler(vec3(0.f, yawDegrees, 0.f)));
    o.addComponent<NavMeshSource>(kind).setBox(size, vec3(0.f, size.y * 0.5f, 0.f));
    return o;
}

inline NavAgent& addAgent(Engine& engine, const vec3& at, const std::string& name = "agent") {
    SceneObject& o = engine.createObject(name);
    o.transform().setPosition(at);
    return o.addComponent<NavAgent>();
}

inline NavigationWorld& buildNow(Engine& engine) {
    NavigationWorld& world = engine.service<NavigationWorld>();
    world.build();
    return world;
}

constexpr float frameTime = 0.02f;

} // namespace holdout::testing
