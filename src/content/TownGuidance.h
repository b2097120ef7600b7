#pragma once
// What helps the player read the town and the fight, beside the HUD's own widgets: the compass
// strip with the day's boxes and the base door, the first-day hints, and the red edge of a blow
// with the low-health vignette. All of them draw in the GUI pass over the HUD.
namespace holdout {

class Engine;
class SceneObject;
struct TownHud;
struct CompassStrip;
struct FirstDayHints;
struct DamageEdge;

struct TownGuidance {
    CompassStrip* compass = nullptr;
    FirstDayHints* hints = nullptr;
    DamageEdge* damageEdge = nullptr; // on the player, where blows are told
};

// Adds them once the controller exists (the hints read the day it sets up). `eye` gives the
// heading; the hints take the take and interact buttons' labels from `hud`.
// The scale the town HUD's canvas draws at; the screen's height over 1080 without one.
float townHudScale();

TownGuidance addTownGuidance(Engine& engine, const TownHud& hud, SceneObject* player, SceneObject* eye);

} // namespace holdout
