// The garage's spring bindings: the spring catalogue, the garage springs, the spring creator with its points,
// the springs' popups and the spring list.
#pragma once

namespace engine {
class Container;
class Scene;
}  // namespace engine

namespace Spring {

class SpringsStaticRepository;

struct SpringsManufactureInstaller {
    // After the parts' and the storage's bindings may come in any order: everything is resolved on first use.
    static void Install(engine::Scene& scene, engine::Container& c);
};

// The spring catalogue from the game's assets, for the whole run: an empty one (and an error line per problem)
// when it does not read, so a garage still opens and stored springs are dropped with a warning each.
struct SpringsGlobalInstaller {
    static void Install(engine::Container& c);
};

// Scenes that build spring bodies (a stage's crane, designer-placed springs): the catalogue and the spring
// factory, whose broken springs fall apart into rope pieces with the rope break's sparks.
struct SpringsConstructionInstaller {
    // After the ropes' bindings (their catalogue and break effects are used when bound).
    static void Install(engine::Scene& scene, engine::Container& c);
};

}  // namespace Spring
