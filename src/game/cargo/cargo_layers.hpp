// The physics layers cargo lives on, made in a world that does not have them yet. Fragments of broken cargo
// fall on the ground but pass through cargo and the crane, so a breaking piece never knocks the rest about.
#pragma once

namespace engine {
class PhysicsWorld;
}

namespace Cargo {

struct CargoLayers {
    int Cargo = 0;
    int CargoGround = 0;
    int Shatters = 0;

    static CargoLayers Ensure(engine::PhysicsWorld& world);
};

}  // namespace Cargo
