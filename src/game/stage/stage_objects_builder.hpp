// Places a stage's objects from its layout: the cargo pieces and cargo areas, the delivery platforms, the doors
// they open, the checkpoints and the money pickups. Collaborators are the scene's: the cargo factory, the player
// record they pay into and the repositories the stage flow reads.
#pragma once
#include <vector>

#include "engine/core/rng.hpp"
#include "game/stage/stage_layout.hpp"

namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace Cargo {
class CargoFactory;
class CargoObject;
class CargoGenerationAreaController;
}  // namespace Cargo

namespace Player {
class PlayerModel;
}

namespace Platform {
class CheckpointController;
class CheckpointsRepository;
class MoneyCollectController;
class PlatformController;
class PlatformsRepository;
class SlidingDoorView;
}  // namespace Platform

namespace Stage {

struct BuiltObjects {
    std::vector<Cargo::CargoObject*> Cargo;
    std::vector<Cargo::CargoGenerationAreaController*> CargoAreas;
    std::vector<Platform::PlatformController*> Platforms;
    std::vector<Platform::SlidingDoorView*> Doors;
    std::vector<Platform::CheckpointController*> Checkpoints;
    std::vector<Platform::MoneyCollectController*> Money;
};

class StageObjectsBuilder {
public:
    StageObjectsBuilder(engine::Scene& scene, Cargo::CargoFactory& factory, engine::Rng& rng,
                        Player::PlayerModel& player, Platform::PlatformsRepository& platforms,
                        Platform::CheckpointsRepository& checkpoints)
        : _scene(scene),
          _factory(factory),
          _rng(rng),
          _player(player),
          _platforms(platforms),
          _checkpoints(checkpoints) {}

    // Objects go under `root` (cargo stays a root object: the crane adopts it). A cargo type the catalogue does
    // not have is logged and left out.
    BuiltObjects Build(const StageLayout& layout, engine::Entity& root);

private:
    engine::Scene& _scene;
    Cargo::CargoFactory& _factory;
    engine::Rng& _rng;
    Player::PlayerModel& _player;
    Platform::PlatformsRepository& _platforms;
    Platform::CheckpointsRepository& _checkpoints;
};

}  // namespace Stage
