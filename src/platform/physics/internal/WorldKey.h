#pragma once
// The key to the components' hand-over methods (pending forces, step results, the world closing).
// Private to the physics service. Only WorldImpl can make one, so game code cannot call those
// methods, and the world needs no friendship with any component to reach them: it gets exactly
// what a component chooses to hand over, never the component's private fields.
namespace holdout::physics_internal {

class WorldKey {
    friend class WorldImpl;
    WorldKey() = default;
};

} // namespace holdout::physics_internal
