#pragma once
// The one place where the engine's platform services are made, and in what order.
//
// Every service is registered once, at start, before the first scene loads; a component that
// asks for a service nobody registered stops the program (Engine::service). The program
// registers its own services (the game's sounds) right after these.
//
// The order is the order the services' frame hooks run in, and each service may use only the
// ones registered before it (some take them in their constructor):
//   Input            first: its frame hook gathers the frame's events before anything reads them.
//   ScreenOverlay    clears last frame's immediate drawings before anything draws this frame.
//   Atmosphere   fog, ambient light and sky; reset when a scene unloads, before the next sets them.
//   FontLibrary      reads the interface font from the asset folder when a text first needs it; the
//                    UI system holds it.
//   AssetFolder      where scene data files and fonts are read from; no frame hooks, needed before
//                    a scene loads.
//   UiSystem         holds Input, ScreenOverlay and FontLibrary; draws the widgets after late ticks.
//   PointerRouter      holds UiSystem and Input; turns the pointers Input gathered into widget
//                    presses, drags and releases before any component ticks.
//   PhysicsWorld     steps after the components' physics hooks in each fixed step.
//   NavigationWorld  picks up finished mesh builds at the frame's start; moves the crowd after the
//                    frame ticks that set its destinations.
//   AnimationSystem  poses the figures after the crowd has moved them.
//   AudioSystem      mixes at the frame's end, once every source and the listener have moved.
//   Renderer         last: draws the scene and the overlay of the GUI pass, then presents.
#include <cstdint>
#include <initializer_list>

namespace holdout {

class Engine;

// The platform services, in their order of registration.
enum class PlatformService : uint32_t {
    Input,
    ScreenOverlay,
    Atmosphere,
    FontLibrary,
    AssetFolder,
    UiSystem,
    PointerRouter,
    PhysicsWorld,
    NavigationWorld,
    AnimationSystem,
    AudioSystem,
    Renderer,
};

// Which platform services to register; by default all of them. A test picks a subset (its
// services keep their order); it must pick what the picked ones hold (UiSystem needs Input...).
class ServiceSelection {
public:
    // Every platform service.
    ServiceSelection() = default;
    // Only these services.
    static ServiceSelection only(std::initializer_list<PlatformService> services);
    // All but this one.
    ServiceSelection without(PlatformService service) const;
    // Whether this service is picked.
    bool has(PlatformService service) const;

private:
    static uint32_t bit(PlatformService s) { return 1u << static_cast<uint32_t>(s); }
    uint32_t picked_ = ~0u;
};

// Registers the picked platform services on `engine` in the order above.
void registerPlatformServices(Engine& engine, const ServiceSelection& selection = {});

} // namespace holdout
