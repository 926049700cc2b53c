// Checkpoints: the crane driving through one stores it in the player record ("Saved!"), so a restarted stage
// begins there. Once stored, a checkpoint stays reached in every later play of the stage.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "engine/physics/physics_receiver.hpp"
#include "engine/scene/component.hpp"
#include "game/stage/stage_type.hpp"

namespace engine {
class SpriteRenderer;
}

namespace Player {
class PlayerModel;
}

namespace Platform {

class CheckpointController : public engine::Component, public engine::IPhysicsReceiver {
public:
    inline static const std::string kSavedText = "Saved!";
    // The physics layer of the stage's triggers that wait for the crane (checkpoints, money pickups).
    inline static const std::string kCraneTriggerLayer = "CraneTriggers";

    // Active at once when the player record already holds this checkpoint of this stage.
    CheckpointController(Player::PlayerModel& player, Stage::StageType stage, int id, bool isTestTeleport = false);

    int Id() const { return _id; }
    Stage::StageType StageType() const { return _stage; }
    bool IsActive() const { return _active; }
    bool IsTestTeleport() const { return _isTestTeleport; }

    engine::Signal<> OnActivate;

    void OnAwake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void ShowState();

    Player::PlayerModel& _player;
    Stage::StageType _stage;
    int _id;
    bool _isTestTeleport;
    bool _active = false;
    engine::SpriteRenderer* _flag = nullptr;
};

// Every checkpoint of the stage scene.
class CheckpointsRepository {
public:
    void Add(CheckpointController& c) { _items.push_back(&c); }
    const std::vector<CheckpointController*>& All() const { return _items; }
    CheckpointController* Find(int id) const;
    // Where a restarted stage begins: the checkpoint of the last stored entry of this stage that the stage still
    // has (entries of checkpoints the map no longer has are passed over); none: the map's player start.
    CheckpointController* ResumeCheckpoint(const Player::PlayerModel& player, Stage::StageType stage) const;

private:
    std::vector<CheckpointController*> _items;
};

}  // namespace Platform
