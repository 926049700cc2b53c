// The rope bindings every scene with ropes has: the rope catalogue, the live ropes, the rope observer, the
// break effects and the rope factory (one maker per kind). The garage adds its own on top
// (RopesManufactureInstaller); a stage's crane builds its ropes through the factory.
#pragma once

namespace engine {
class Container;
class Scene;
}  // namespace engine

namespace Rope {

struct RopesInstaller {
    // Binds only what is not bound yet, so it may come before or after the garage's rope bindings.
    static void Install(engine::Scene& scene, engine::Container& c);
    // The catalogue from the assets (an empty one, with the errors logged, when it does not read).
    static void BindCatalogue(engine::Container& c);
};

}  // namespace Rope
