#pragma once
// The town's invisible trigger zones: a box the player walks into, on the layer that ray casts
// leave out, marked with the kind of place it is ("Lootable", "Pintumarkas", "questpln",
// "triggerspawnroaming", "triggerspawnmob", "mobpln").
//
// Policy: how a zone is made is one function, ZoneFitter. The content's stand-in fitter puts a
// trigger box and a ZoneKind on the object; the town scene passes fitTownZone (the same box with
// the town's zone component, coliderdetect) through gameTemplates() and makeSupplyBoxTemplates(),
// and every zone of the layout file and of the supply boxes is then made by it. An ambush zone's
// points are its children, in child order.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <functional>
#include <string>

namespace holdout {

class SceneObject;

// The kind of place a zone marks, until the town's own zone component takes its place.
struct ZoneKind : ComponentOf<ZoneKind> {
    std::string jenis;
};

// What a zone entry of the layout gives: the box's size (its floor at the object's origin) and
// the kind.
struct ZoneSpec {
    vec3 size{3.f, 2.5f, 3.f};
    std::string jenis;
};

// Turns `object` into a zone as `spec` says.
using ZoneFitter = std::function<void(SceneObject& object, const ZoneSpec& spec)>;

// Zones live on this layer: ray casts skip it unless they ask for it.
inline constexpr int kZoneLayer = 2;

// The content's fitter: a trigger box on kZoneLayer and a ZoneKind with the kind.
void fitPlaceholderZone(SceneObject& object, const ZoneSpec& spec);

// The town's fitter: the same trigger box with a coliderdetect of the kind.
void fitTownZone(SceneObject& object, const ZoneSpec& spec);

// The kind of a zone made by either fitter, or empty.
std::string zoneKindOf(const SceneObject& object);

} // namespace holdout
