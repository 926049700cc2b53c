/*
 * Records the checkpoints a crane reaches and finds the one a restarted stage resumes from. The
 * constructor reads the player record, OnAwake builds the post and flag, and OnTriggerEnter makes
 * the single change from inactive to active. The repository matches stored entries to the
 * checkpoints of the current map by stage and id.
 */
#include "game/platform/checkpoint_controller.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/config/tag_helper.hpp"
#include "game/platform/flying_prompt.hpp"
#include "game/player/player_model.hpp"

namespace Platform {

namespace {
constexpr int kOrder = 11;
const engine::Color kInactive{0.62f, 0.66f, 0.72f, 1};
const engine::Color kActive = engine::Color::FromRgb8(98, 196, 84);
}  // namespace

// Restoring a stored checkpoint sets only the flag variable: nothing is saved again and OnActivate
// is not raised. The colour follows in OnAwake, once the sprite exists.
CheckpointController::CheckpointController(Player::PlayerModel& player, Stage::StageType stage, int id,
                                           bool isTestTeleport)
    : _player(player), _stage(stage), _id(id), _isTestTeleport(isTestTeleport) {
    for (const Player::CheckpointModel& c : player.CheckpointsData())
        if (c.Id == id && c.StageType == stage) _active = true;
}

void CheckpointController::OnAwake() {
    // The post stands on the trigger's bottom edge.
    float height = 2;
    if (auto* box = Owner().GetComponent<engine::BoxCollider>()) height = box->Size().y;
    engine::Entity& post = Owner().CreateChild("Post");
    // The post's centre sits 1.5 above the trigger's bottom edge: a height of 2 gives 0.5, a
    // height of 4 gives -0.5.
    post.GetTransform().SetLocalPosition({0, -height / 2 + 1.5f, 0});
    engine::Sprite postSprite;
    postSprite.Texture = "sprites/platform/checkpoint_post.svg";
    postSprite.PixelsPerUnit = 32;
    post.AddComponent<engine::SpriteRenderer>(postSprite).SetSortingOrder(kOrder);
    engine::Entity& flag = post.CreateChild("Flag");
    flag.GetTransform().SetLocalPosition({0.72f, 0.95f, 0});
    engine::Sprite flagSprite;
    flagSprite.Texture = "sprites/platform/checkpoint_flag.svg";
    flagSprite.PixelsPerUnit = 32;
    _flag = &flag.AddComponent<engine::SpriteRenderer>(flagSprite);
    _flag->SetSortingOrder(kOrder + 1);
    ShowState();
}

void CheckpointController::ShowState() {
    if (_flag) _flag->SetColor(_active ? kActive : kInactive);
}

// _active is set before anything else happens, so further crane colliders entering the trigger
// return at once and the checkpoint is saved a single time. OnActivate comes last, when the record
// and the flag are already up to date.
void CheckpointController::OnTriggerEnter(engine::Collider& other) {
    if (_active) return;
    auto* world = engine::PhysicsWorld::Find(Owner().GetScene());
    // Layers are compared by name through the scene's physics world; without a world the contact
    // is ignored.
    if (!world || world->Layers().NameOf(other.Layer()) != Config::TagHelper::Crane) return;
    _active = true;
    {
        // The block ends the transaction before the prompt and the signal, keeping listeners' work
        // out of it.
        engine::Prefs::Transaction action(engine::Prefs::Current());
        _player.SaveCheckpoint({_id, _stage, true});
        action.Commit();
    }
    engine::Log::Info("Checkpoint {} of {} stored", _id, Stage::ToString(_stage));
    engine::Vec3 at = Owner().GetTransform().Position();
    at.y += 1;
    FlyingPrompt::Show(Owner().GetScene(), at, kSavedText, engine::Color::FromRgb8(255, 255, 255));
    ShowState();
    OnActivate();
}

// Returns null for an unknown id; if two checkpoints share an id, the one added first is found.
CheckpointController* CheckpointsRepository::Find(int id) const {
    for (CheckpointController* c : _items)
        if (c->Id() == id) return c;
    return nullptr;
}

CheckpointController* CheckpointsRepository::ResumeCheckpoint(const Player::PlayerModel& player,
                                                              Stage::StageType stage) const {
    const auto& stored = player.CheckpointsData();
    // Walks from the newest entry back. With 1, 2 and 5 stored for this stage and only 1 and 2 on
    // the map, 5 is passed over and 2 is returned.
    for (auto it = stored.rbegin(); it != stored.rend(); ++it)
        if (it->StageType == stage)
            if (CheckpointController* c = Find(it->Id)) return c;
    return nullptr;
}

}  // namespace Platform
