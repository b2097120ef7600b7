#include "content/SupplyBoxes.h"

#include "content/Props.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationGraph.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshDrawable.h"

#include <memory>

namespace holdout {
namespace {

struct BoxLook {
    const char* name;
    vec3 size;  // body, lid included
    Color body;
    Color lid;
    Color mark; // the band or cross that tells the kinds apart at a glance
};

SceneObject& piece(Engine& engine, const char* name, SceneObject& parent, const vec3& size, Color color,
                   const vec3& at) {
    SceneObject& o = engine.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    o.addComponent<MeshDrawable>(Mesh::box(size), props::material(color));
    return o;
}

// Closed, then opening: the lid swings up about its back edge and stays open. "buka" opens it.
std::shared_ptr<AnimationGraph> lidGraph() {
    auto closed = std::make_shared<AnimationClip>("Closed", 0.1f);
    closed->animateAngles("Lid Hinge", {{0.f, vec3(0.f)}});
    auto open = std::make_shared<AnimationClip>("Open", 0.6f);
    open->animateAngles("Lid Hinge", {{0.f, vec3(0.f)}, {0.45f, vec3(115.f, 0.f, 0.f)}, {0.6f, vec3(105.f, 0.f, 0.f)}});
    auto graph = std::make_shared<AnimationGraph>();
    graph->addBool("buka");
    GraphLayer& layer = graph->addLayer("Base");
    layer.addState("Closed", closed);
    layer.addState("Open", open);
    layer.setDefaultState("Closed");
    layer.addTransition("Closed", "Open").when("buka", GraphConditionMode::IsTrue);
    layer.addTransition("Open", "Closed").when("buka", GraphConditionMode::IsFalse).withDuration(0.3f);
    return graph;
}

SceneObject& makeBox(Engine& engine, const BoxLook& look, const std::shared_ptr<AnimationGraph>& graph,
                     const ZoneFitter& fitZone) {
    SceneObject& box = engine.createTemplate(look.name);
    box.setTag("Lootable");
    const float lidHeight = look.size.y * 0.22f;
    const float bodyHeight = look.size.y - lidHeight;
    SceneObject& body = piece(engine, "Body", box, {look.size.x, bodyHeight, look.size.z}, look.body,
                              {0.f, bodyHeight * 0.5f, 0.f});
    // The body is solid on the default layer, so the box stands in the way like any crate.
    SceneObject& solid = engine.createObject("Solid", &body);
    solid.addComponent<BoxCollider>(vec3(look.size.x, bodyHeight, look.size.z));
    piece(engine, "Band", body, {look.size.x + 0.02f, bodyHeight * 0.3f, look.size.z + 0.02f}, look.mark, vec3(0.f));
    // The hinge sits on the back top edge; turning it about X lifts the lid's front.
    SceneObject& hinge = engine.createObject("Lid Hinge", &box);
    hinge.transform().setLocalPosition({0.f, bodyHeight, look.size.z * 0.5f});
    SceneObject& lid = piece(engine, "Lid", hinge, {look.size.x + 0.04f, lidHeight, look.size.z + 0.04f}, look.lid,
                             {0.f, lidHeight * 0.5f, -look.size.z * 0.5f});
    piece(engine, "Handle", lid, {look.size.x * 0.3f, 0.05f, 0.08f}, look.mark,
          {0.f, lidHeight * 0.5f + 0.025f, 0.f});
    box.addComponent<AnimationPlayer>(graph);
    // The zone reaches a little around the box, so standing beside it counts.
    fitZone(box, ZoneSpec{vec3(look.size.x + 2.2f, 2.f, look.size.z + 2.2f), "Lootable"});
    return box;
}

} // namespace

SupplyBoxTemplates makeSupplyBoxTemplates(Engine& engine, const ZoneFitter& fitZone) {
    const auto graph = lidGraph();
    SupplyBoxTemplates made;
    made.ammo = &makeBox(engine,
                         {"ammo", {1.1f, 0.6f, 0.55f}, Color::rgba8(78, 92, 52), Color::rgba8(66, 80, 44),
                          Color::rgba8(200, 170, 60)},
                         graph, fitZone);
    made.supply = &makeBox(engine,
                           {"supply", {0.9f, 0.6f, 0.55f}, Color::rgba8(40, 110, 190), Color::rgba8(235, 235, 230),
                            Color::rgba8(235, 235, 230)},
                           graph, fitZone);
    made.med = &makeBox(engine,
                        {"med", {0.7f, 0.5f, 0.45f}, Color::rgba8(236, 236, 232), Color::rgba8(236, 236, 232),
                         Color::rgba8(200, 30, 30)},
                        graph, fitZone);
    // The medical case gets its red cross on the lid.
    SceneObject* lid = made.med->findChild("Lid Hinge/Lid");
    const float top = 0.5f * 0.22f * 0.5f + 0.01f;
    piece(engine, "Cross", *lid, {0.28f, 0.02f, 0.08f}, Color::rgba8(200, 30, 30), {0.f, top, 0.f});
    piece(engine, "Cross Bar", *lid, {0.08f, 0.02f, 0.28f}, Color::rgba8(200, 30, 30), {0.f, top, 0.f});
    return made;
}

} // namespace holdout
