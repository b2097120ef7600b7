/*
 * Both fitters lay the same trigger box and then attach their own marker component; zoneKindOf
 * reads the kind back from whichever marker it finds, the town's first.
 */
#include "content/Zones.h"

#include "town/coliderdetect.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerBits.h"

namespace holdout {

static_assert(kZoneLayer == layers::ignoreRaycast, "zones must not stop sight lines or shots");

namespace {

void addTriggerBox(SceneObject& object, const ZoneSpec& spec) {
    // The centre is raised by half the height so the bottom lies at the object's origin: a height
    // of 2.5 puts it at y 1.25.
    auto& box = object.addComponent<BoxCollider>(spec.size, vec3(0.f, spec.size.y * 0.5f, 0.f));
    box.setTrigger(true);
    object.setLayer(kZoneLayer);
}

} // namespace

void fitPlaceholderZone(SceneObject& object, const ZoneSpec& spec) {
    addTriggerBox(object, spec);
    object.addComponent<ZoneKind>().jenis = spec.jenis;
}

void fitTownZone(SceneObject& object, const ZoneSpec& spec) {
    addTriggerBox(object, spec);
    object.addComponent<coliderdetect>().jenis = spec.jenis;
}

std::string zoneKindOf(const SceneObject& object) {
    if (const auto* zone = object.getComponent<coliderdetect>()) return zone->jenis;
    const auto* kind = object.getComponent<ZoneKind>();
    return kind ? kind->jenis : std::string();
}

} // namespace holdout
