/*
 * Looks up or adds the three cargo layers by name and, on the call that first adds the fragments'
 * layer, switches off its collisions with cargo and crane.
 */
#include "game/cargo/cargo_layers.hpp"

#include "engine/physics/physics_world.hpp"
#include "game/config/tag_helper.hpp"

namespace Cargo {

CargoLayers CargoLayers::Ensure(engine::PhysicsWorld& world) {
    using Config::TagHelper;
    engine::PhysicsLayers& layers = world.Layers();
    // Asked before the Add calls below: once Shatters is in the table, this test could no longer
    // tell a new world from a prepared one.
    const bool fresh = layers.IndexOf(TagHelper::Shatters) < 0;
    CargoLayers out;
    out.Cargo = layers.Add(TagHelper::Cargo);
    out.CargoGround = layers.Add(TagHelper::CargoGround);
    out.Shatters = layers.Add(TagHelper::Shatters);
    if (fresh) {
        // A stage that brings its own table keeps its own choices.
        layers.SetCollides(out.Shatters, out.Cargo, false);
        layers.SetCollides(out.Shatters, out.CargoGround, false);
        if (int crane = layers.Add(TagHelper::Crane); crane >= 0) layers.SetCollides(out.Shatters, crane, false);
    }
    return out;
}

}  // namespace Cargo
