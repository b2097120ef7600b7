#pragma once
// The templates that the scene data files under assets/scenes name, with the values a designer
// may set on each. A new group of the town's pieces is one more add...Templates function, called
// from gameTemplates.
#include "content/Zones.h"

#include <memory>

namespace holdout {

class TemplateLibrary;
struct Material;
class SceneObject;

// The town's world: every object of a layout stands within this many metres of the centre on
// each axis, and the largest ground, road or zone spans twice that. The ranges keep a layout in
// what the game draws and builds a navigation mesh for in well under a second.
inline constexpr float kWorldExtent = 160.f;
// The largest building, the longest side of a house, a bungalow or a flat house.
inline constexpr float kMostBuildingSize = 64.f;

// What a layout may lay and cut out of the navigation mesh in all, in square metres: the largest
// ground and about as much again of obstacles (the town's own come to a few thousand), so the
// mesh of any layout that passes is built in well under a second.
inline constexpr float kNavigationBudget = 250000.f;

// Every template the game's data files use; every zone is made by `fitZone`.
std::shared_ptr<const TemplateLibrary> gameTemplates(ZoneFitter fitZone = fitPlaceholderZone);
// The same for the town's layout, which must hold exactly one "player".
std::shared_ptr<const TemplateLibrary> townTemplates(ZoneFitter fitZone);

// "group" (an empty object that holds others) and "camera".
void addBasicTemplates(TemplateLibrary& library);
// "atmosphere" (fog, sky and ambient light of the scene) and "sun".
void addLookTemplates(TemplateLibrary& library);
// Scenery from content/Props: "ground", "road", "house", "street lamp", "tree", "car", "fence".
void addPropTemplates(TemplateLibrary& library);
// More of the town's buildings and clutter: "flat house", "bungalow", "yard", "crate", "barrel".
void addTownPropTemplates(TemplateLibrary& library);
// What the town's logic reads: "zone" (made by `fitZone`), "supply point", "spawn base" (tagged
// "dasar"), "spawn barrier" and "player" (content/PlayerRig).
void addTownLogicTemplates(TemplateLibrary& library, ZoneFitter fitZone);
// The looks of the day's phases: "sky" (a sky material kept on an object), "lamp lights" (a light
// or a glow at every street lamp of a group), "mist" and "light effect".
void addPhaseTemplates(TemplateLibrary& library);

// What each of the templates above costs the navigation build, and the budget of a file.
void addNavigationCosts(TemplateLibrary& library);

// The sky material an object made by the "sky" template keeps, or none.
std::shared_ptr<Material> skyMaterialOf(const SceneObject& sky);

} // namespace holdout
