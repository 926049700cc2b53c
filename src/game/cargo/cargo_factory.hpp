// Makes pieces of cargo in a scene from the cargo catalogue: the body, the collider the hook slings it by, its
// sprite, health, knock effects and, for the stage's final cargo, its approach marker.
//
// The stage builder places a Tiled object of class Cargo with `Create(type, position, angle)`; the hook finds
// the piece of a collider it touched with `CargoObject::Of(collider.Owner())`.
#pragma once
#include <memory>

#include "engine/core/clock.hpp"
#include "engine/core/math.hpp"
#include "engine/core/rng.hpp"
#include "engine/core/signal.hpp"
#include "game/cargo/cargo_controller.hpp"
#include "game/cargo/cargo_template.hpp"
#include "game/cargo/cargos_static_repository.hpp"
#include "game/config/config_model.hpp"

namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace Cargo {

class CargoObject;

// One per scene: what the final cargo tells the stage (the stage tutorial listens).
class CargoObserver {
public:
    engine::Signal<CargoController&> OnFinalStageTrigger;
    void FinalStageTrigger(CargoController& cargo) { OnFinalStageTrigger(cargo); }
};

class CargoFactory {
public:
    struct Options {
        // A costly knock shows its loss over the piece (stages).
        bool ShowPriceLoss = true;
        bool ShowHealthBar = Config::ConfigModel::Helthable::ShowHelthbar;
    };

    // `catalogue` may be null: then only Create(template, ...) makes anything. `clock` runs the pieces' grace
    // times; `rng` their fragments.
    CargoFactory(engine::Scene& scene, const CargosStaticRepository* catalogue, engine::Rng& rng,
                 const engine::Clock& clock, CargoObserver& observer, Options options);

    // The catalogue's template of `type` at `position` turned by `angle` degrees, as a root object; null (and a
    // log line from the catalogue) when the catalogue does not have it.
    CargoObject* Create(CargoType type, engine::Vec2 position, float angle = 0);
    CargoObject* Create(const CargoTemplate& origin, engine::Vec2 position, float angle = 0);

    const CargosStaticRepository* Catalogue() const { return _catalogue; }
    CargoObserver& Observer() const { return _observer; }

    // Raised for every piece made.
    engine::Signal<CargoObject&> OnCreated;

private:
    engine::Scene& _scene;
    const CargosStaticRepository* _catalogue;
    engine::Rng& _rng;
    const engine::Clock& _clock;
    CargoObserver& _observer;
    Options _options;
};

}  // namespace Cargo
