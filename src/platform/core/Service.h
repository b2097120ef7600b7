#pragma once
// An engine service (physics world, navigation crowd, audio device, renderer, input...).
// Services are registered once at start (Engine::registerService; the platform's own in
// platform/services/PlatformServices.h). The engine calls these at the matching moments of every
// frame, in the order the services were registered.

namespace holdout {

class Engine;

class Service {
public:
    virtual ~Service() = default;
    // Before anything else in a frame: gather input.
    virtual void beginFrame() {}
    // After the components' physics hooks of one fixed step: step the world, report contacts.
    virtual void physicsStep(float /*dt*/) {}
    // After the components' frame ticks.
    virtual void frameTick(float /*dt*/) {}
    // After late ticks: draw the frame.
    virtual void render() {}
    // After the GUI pass: present.
    virtual void endFrame() {}
    // The objects of the old scene are gone; a new one is about to be built.
    virtual void sceneUnloaded() {}
    // The new scene's objects exist and have been created.
    virtual void sceneLoaded() {}
};

} // namespace holdout
