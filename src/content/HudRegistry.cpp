/*
 * Expands the shared HUD list twice, once to assign the registry's references and once to collect
 * name and object pairs; overloads on the pointer type let one macro serve all three kinds.
 */
#include "content/HudRegistry.h"

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "town/Item.h"

namespace holdout {
namespace {

ObjectRef refTo(SceneObject* o) { return o ? ObjectRef(*o) : ObjectRef(); }
template <class T>
Ref<T> refTo(T* c) {
    return c ? Ref<T>(*c) : Ref<T>();
}
const SceneObject* objectOf(const SceneObject* o) { return o; }
// A missing part yields null, so it still gets its entry in the list.
const SceneObject* objectOf(const Component* c) { return c ? &c->object() : nullptr; }

} // namespace

void wireHudRegistry(const TownHud& hud, Item& it) {
#define HOLDOUT_WIRE(name) it.name = refTo(hud.name);
    HOLDOUT_HUD_REGISTRY(HOLDOUT_WIRE, HOLDOUT_WIRE, HOLDOUT_WIRE)
#undef HOLDOUT_WIRE
}

std::vector<std::pair<std::string_view, const SceneObject*>> hudRegistryObjects(const TownHud& hud) {
    std::vector<std::pair<std::string_view, const SceneObject*>> out;
// The stringized name is a literal, so the view outlives this call.
#define HOLDOUT_LIST(name) out.emplace_back(#name, objectOf(hud.name));
    HOLDOUT_HUD_REGISTRY(HOLDOUT_LIST, HOLDOUT_LIST, HOLDOUT_LIST)
#undef HOLDOUT_LIST
    return out;
}

} // namespace holdout
