/*
 * Registers the picked platform services on an engine and links some of them to each other. A
 * ServiceSelection is a mask with one bit per service, and registerPlatformServices asks it in a
 * fixed sequence, so the order in which a caller names services has no effect. A link is made only
 * when both of its services are picked, and after both are registered.
 */
#include "platform/services/PlatformServices.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/scenedata/AssetFolder.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/UiSystem.h"

namespace holdout {

ServiceSelection ServiceSelection::only(std::initializer_list<PlatformService> services) {
    ServiceSelection s;
    // A new selection has all its bits set, so they are cleared before the named ones are added;
    // an empty list picks nothing.
    s.picked_ = 0;
    for (PlatformService one : services) s.picked_ |= bit(one);
    return s;
}

ServiceSelection ServiceSelection::without(PlatformService service) const {
    // Changes a copy, so calls can be chained and the original stays as it was. Leaving out a
    // service that is not picked changes nothing.
    ServiceSelection s = *this;
    s.picked_ &= ~bit(service);
    return s;
}

bool ServiceSelection::has(PlatformService service) const { return (picked_ & bit(service)) != 0; }

void registerPlatformServices(Engine& engine, const ServiceSelection& selection) {
    using S = PlatformService;
    // The reasons for this order are in the header; keep the two lists the same.
    if (selection.has(S::Input)) engine.registerService<Input>();
    if (selection.has(S::ScreenOverlay)) engine.registerService<ScreenOverlay>();
    if (selection.has(S::Atmosphere)) engine.registerService<Atmosphere>();
    if (selection.has(S::FontLibrary)) engine.registerService<FontLibrary>();
    if (selection.has(S::AssetFolder)) engine.registerService<AssetFolder>();
    if (selection.has(S::FontLibrary) && selection.has(S::AssetFolder))
        engine.service<FontLibrary>().setFolderLookup([&engine] {
            return engine.service<AssetFolder>().file("fonts").path; // --assets first, as for every asset
        });
    if (selection.has(S::UiSystem)) engine.registerService<UiSystem>();
    if (selection.has(S::PointerRouter)) engine.registerService<PointerRouter>();
    if (selection.has(S::PhysicsWorld)) engine.registerService<PhysicsWorld>();
    if (selection.has(S::NavigationWorld)) engine.registerService<NavigationWorld>();
    if (selection.has(S::AnimationSystem)) engine.registerService<AnimationSystem>();
    if (selection.has(S::AudioSystem)) engine.registerService<AudioSystem>();
    if (selection.has(S::Renderer)) engine.registerService<Renderer>();
    // A figure left unposed while out of sight is posed before a shot or a sweep meets its parts.
    if (selection.has(S::PhysicsWorld) && selection.has(S::AnimationSystem))
        engine.service<PhysicsWorld>().setPartsPoser([](SceneObject& o) { return AnimationSystem::poseNow(o); });
}

} // namespace holdout
