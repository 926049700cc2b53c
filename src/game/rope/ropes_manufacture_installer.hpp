// The garage's rope bindings: the rope catalogue, the live ropes, the parts' catch bodies and the rope
// service that builds stored ropes and sells new ones.
#pragma once

namespace engine {
class Container;
class Scene;
}  // namespace engine

namespace Rope {

struct RopesManufactureInstaller {
    // After the parts' and the storage's bindings may come in any order: everything is resolved on first use.
    static void Install(engine::Scene& scene, engine::Container& c);
};

}  // namespace Rope
