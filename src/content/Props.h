#pragma once
// Low-poly scenery built from meshes in code: ground, roads, houses, street lamps, trees, cars,
// fences, the sun. The menu's backdrop uses them; the town's data file names them as templates.
#include "platform/core/Math.h"

#include <memory>

namespace holdout {

class Engine;
class SceneObject;
struct Material;

namespace props {

// The tag of surfaces that take metal bullet holes (the cars' bodies).
inline constexpr const char* kMetalTag = "Metal";

// Colours of the town, shared so that every house wall of one colour is one material.
std::shared_ptr<Material> material(Color color);

SceneObject& ground(Engine& engine, vec2 size, Color color);
// A flat strip of road lying just above the ground at `position`.
SceneObject& road(Engine& engine, vec3 position, vec2 size, Color color);
SceneObject& house(Engine& engine, vec3 position, float yawDegrees, vec3 size, Color wall, Color roof);
// A lamp post with its light; `lit` switches the lamp on.
SceneObject& streetLamp(Engine& engine, vec3 position, bool lit);
SceneObject& tree(Engine& engine, vec3 position, float height);
SceneObject& car(Engine& engine, vec3 position, float yawDegrees, Color body);
SceneObject& fence(Engine& engine, vec3 from, vec3 to, float height);
// A two-storey house with a flat roof behind a low parapet; windows on both floors.
SceneObject& flatHouse(Engine& engine, vec3 size, Color wall, Color trim);
// A low, wide house with a gable roof over its main part and a lower wing at one end.
SceneObject& bungalow(Engine& engine, vec3 size, Color wall, Color roof);
// A plain box on the ground (crates, cabinets, sandbags): `size` with its floor at the origin.
SceneObject& crate(Engine& engine, vec3 size, Color color);
// An oil drum; `burning` puts a fire in it with a small warm light.
SceneObject& barrel(Engine& engine, Color color, bool burning);
// The directional light of the scene, turned by Euler angles in degrees.
SceneObject& sun(Engine& engine, vec3 eulerDegrees, Color color, float intensity);

// Cuts the boxes of a prop's solid parts out of the navigation mesh.
void blockNavigation(SceneObject& prop);

} // namespace props
} // namespace holdout
