// The second stage as it ships: a road closed by a gate that the first platform's fill opens, a checkpoint past
// the gate that a later play of the stage starts from, and a finishing platform at the end of the road.
#include <gtest/gtest.h>

#include <algorithm>

#include "../../support/in_memory_prefs.hpp"
#include "../../support/log_capture.hpp"
#include "../../support/scene_runner.hpp"
#include "engine/app/paths.hpp"
#include "engine/di/container.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/scenes_installer.hpp"
#include "game/cargo/cargo_object.hpp"
#include "game/cargo/cargo_type.hpp"
#include "game/config/tag_helper.hpp"
#include "game/crane/dev_proving_ground.hpp"
#include "game/platform/checkpoint_controller.hpp"
#include "game/platform/door_view.hpp"
#include "game/platform/platform_controller.hpp"
#include "game/player/player_installer.hpp"
#include "game/player/player_model.hpp"
#include "game/stage/i_stage_start.hpp"
#include "game/stage/stage_construction_installer.hpp"
#include "game/stage/stage_layout.hpp"
#include "game/stage/stage_objects_builder.hpp"
#include "game/stage_flow/stage_flow_installer.hpp"
#include "game/stage_flow/stage_in_game_data.hpp"
#include "game/ui/ui_installer.hpp"

namespace {

// The road's surface in the map.
constexpr float kRoad = 8;

TEST(CarAccident, TheGateOpensWhenTheFirstPlatformIsFilledAndNotBefore) {
    support::InMemoryPrefs prefs;
    support::LogCapture log;
    // The scene holds just the stage: no player installer runs here, so the player model is bound
    // by hand before the stage is installed.
    support::SceneRunner runner([&](engine::Scene& scene, engine::Container& c) {
        c.BindInstance<Player::PlayerModel>(std::make_shared<Player::PlayerModel>());
        Stage::StageConstructionInstaller::Install(scene, c, "CarAccident");
    });
    ASSERT_TRUE(runner.Ok());
    runner.Seconds(1.5f);
    auto& built = runner.Container().Resolve<Stage::BuiltObjects>();
    ASSERT_EQ(built.Platforms.size(), 2u);
    ASSERT_EQ(built.Doors.size(), 1u);
    ASSERT_EQ(built.Checkpoints.size(), 1u);
    // The steps below rely on the order of the list, so the two settings checks pin it down: index
    // 0 is the platform that leaves the stage running, index 1 the one that finishes it.
    Platform::PlatformController* first = built.Platforms[0];
    Platform::PlatformController* last = built.Platforms[1];
    ASSERT_FALSE(first->GetSettings().FillToFinishStage);
    ASSERT_TRUE(last->GetSettings().FillToFinishStage);
    Platform::SlidingDoorView& gate = *built.Doors[0];
    auto* observer = gate.Owner().GetComponent<Platform::DoorPlatformObserver>();
    ASSERT_NE(observer, nullptr);
    // Comparing the whole list also rules out a second watched platform, so the finishing one has
    // no part in opening this gate.
    EXPECT_EQ(observer->Platforms(), std::vector<Platform::PlatformController*>{first});
    // The leaf's height at rest is the baseline for the check, a second later, that the gate has
    // not crept while nothing was delivered.
    const float closed = gate.LeafHeight();
    EXPECT_EQ(gate.OpenedPerc(), 0.f);

    // A crate of the crash set down gently on the first platform fills it.
    Cargo::CargoObject* crate = nullptr;
    // There is no break, so the last match wins; any Box1 left of x 26 will do. If none matches,
    // crate stays null and the assertion below ends the test before it is used.
    for (Cargo::CargoObject* c : built.Cargo)
        if (c->Controller().Type() == Cargo::CargoType::Box1 && c->Owner().GetTransform().Position().x < 26) crate = c;
    ASSERT_NE(crate, nullptr);
    runner.Seconds(1);
    EXPECT_EQ(gate.OpenedPerc(), 0.f) << "closed while nothing is delivered";
    EXPECT_NEAR(gate.LeafHeight(), closed, 1e-4f);
    const engine::Vec3 zone = first->Owner().GetTransform().Position();
    // The crate's centre goes half its height plus a hair above the road: a crate 1 high would sit
    // at 8 + 0.5 + 0.01 = 8.51, leaving a drop of 0.01. A higher drop could make it bounce or tip
    // out of the zone.
    crate->Owner().GetTransform().SetPosition({zone.x, kRoad + crate->Origin().BoxSize.y / 2 + 0.01f, 0});
    // Setting the position does not by itself cancel motion, so both speeds are zeroed to keep the
    // crate from carrying any into the zone.
    crate->Body()->SetVelocity({0, 0});
    crate->Body()->SetAngularVelocity(0);
    runner.Seconds(0.5f);
    ASSERT_EQ(first->Delivered(), 1);
    EXPECT_TRUE(first->IsFull());
    // OpenedPerc already reads 1 while the leaf is still on its way: it tells how far the gate is
    // asked to open, and LeafHeight where the leaf is. Opening lowers that height towards
    // kOpenHeight.
    EXPECT_FLOAT_EQ(gate.OpenedPerc(), 1.f);
    EXPECT_GT(gate.LeafHeight(), Platform::SlidingDoorView::kOpenHeight + 1) << "it slides open over a second";
    // Together with the half second above this makes 1.7 seconds since the crate was set down,
    // enough for the one-second slide to end.
    runner.Seconds(1.2f);
    EXPECT_NEAR(gate.LeafHeight(), Platform::SlidingDoorView::kOpenHeight, 1e-3f);
    EXPECT_FALSE(last->IsFull());
    // The message is evaluated only when the expectation fails, so Errors()[0] is not read from an
    // empty list.
    EXPECT_TRUE(support::LogCapture::Errors().empty()) << support::LogCapture::Errors()[0];
}

// The stage scene as the game composes it over the shipped maps, with the record stored before it starts.
struct CarAccidentScene {
    // Declared before the runner, so the store exists before the scene is composed and, as members
    // are destroyed in reverse order, is still there while the scene is torn down.
    support::InMemoryPrefs prefs;
    std::unique_ptr<support::SceneRunner> runner;

    explicit CarAccidentScene(const std::string& storedRecord) {
        // An empty record skips the write, so the key stays absent, as on a first play. The write
        // has to come before the runner is built, because the installers run against this store.
        if (!storedRecord.empty()) prefs->SetString(Player::PlayerModel::SAVE_KEY, storedRecord);
        auto data = std::make_shared<StageFlow::StageInGameData>();
        // The stage is chosen through the shared data and not by an argument: the name is set
        // first, then the same object is bound in the Project hook for the stage flow to find.
        data->SetConstructionStageName("CarAccident");
        support::SceneRunner::Options o;
        o.Project = [data](engine::Container& p) { p.BindInstance<StageFlow::StageInGameData>(data); };
        runner = std::make_unique<support::SceneRunner>(
            [](engine::Scene& s, engine::Container& c) {
                Ui::UiInstaller::Install(s, c);
                App::GameFrameInstaller::Install(s, c);
                // The inner c is the container the player installer hands to the callback; it
                // hides the outer one of the same name.
                Player::PlayerInstaller::Install(c, App::SceneType::Construction, [](engine::Container& c) {
                    return StageFlow::StageFlowInstaller::PauseToggle(c);
                });
                StageFlow::StageFlowInstaller::Install(s, c, engine::FindAssetsDir("") / "stages");
            },
            o);
    }
    engine::Container& C() { return runner->Container(); }
    std::string Stored() const { return prefs->GetString(Player::PlayerModel::SAVE_KEY); }
};

TEST(CarAccident, OnceTheCraneHasPassedTheCheckpointANewPlayStartsThere) {
    // Created outside the block, so it covers both plays and the error check at the end speaks for
    // the two of them.
    support::LogCapture log;
    std::string record;
    engine::Vec2 checkpoint, start;
    {
        // The first play lives in its own block and is torn down before the second begins. What
        // outlives it are copies: the record string and the two positions. The layout is a
        // reference into its container and must not be used after the block.
        CarAccidentScene play("");
        ASSERT_TRUE(play.runner->Ok());
        const auto& layout = play.C().Resolve<Stage::StageLayout>();
        ASSERT_EQ(layout.Checkpoints.size(), 1u);
        checkpoint = layout.Checkpoints[0].Position;
        start = layout.PlayerStart;
        EXPECT_EQ(play.C().Resolve<Stage::IStageStart>().PlayerStart(), start) << "a first play starts at the start";
        EXPECT_LT(start.x, checkpoint.x);

        // The crane's bounds box, as the crane's layers are set up in a stage, drives into the checkpoint.
        engine::PhysicsWorld& world = engine::PhysicsWorld::Of(play.runner->Scene());
        // The layers must be set up before the entity is given one, since the crane's layer is
        // looked up by name just below.
        Crane::SetUpCraneLayers(world);
        engine::Entity& crane = play.runner->Scene().CreateEntity("CraneBounds");
        crane.SetLayer(world.Layers().IndexOf(Config::TagHelper::Crane));
        // The box is 8 by 8, so from a centre 6 left of the checkpoint its right edge is still 2
        // short of the checkpoint's centre. At 4 above the road its lower edge lies on the
        // surface.
        crane.GetTransform().SetPosition({checkpoint.x - 6, kRoad + 4, 0});
        crane.AddComponent<engine::RigidBody>(engine::BodyType::Kinematic);
        crane.AddComponent<engine::BoxCollider>(engine::Vec2{8, 8}).SetTrigger(true);
        play.runner->Seconds(0.2f);
        auto* cp = play.C().Resolve<Stage::BuiltObjects>().Checkpoints.at(0);
        // Checked before the move, so that the activation seen later must come from the box
        // reaching the checkpoint.
        EXPECT_FALSE(cp->IsActive());
        crane.GetTransform().SetPosition({checkpoint.x, kRoad + 4, 0});
        play.runner->Seconds(0.5f);
        EXPECT_TRUE(cp->IsActive());
        record = play.Stored();
        // The saved text is read back through the model's own constructor, so the test does not
        // depend on how the record is written.
        const Player::PlayerModel stored(record);
        ASSERT_EQ(stored.CheckpointsData().size(), 1u);
        EXPECT_EQ(stored.CheckpointsData()[0].Id, 1);
        EXPECT_EQ(stored.CheckpointsData()[0].StageType, Stage::StageType::CarAccident);
    }
    // A new store and a new scene: the record string is the one thing handed over from the first
    // play.
    CarAccidentScene again(record);
    ASSERT_TRUE(again.runner->Ok());
    EXPECT_EQ(again.C().Resolve<Stage::IStageStart>().PlayerStart(), checkpoint);
    EXPECT_TRUE(again.C().Resolve<Stage::BuiltObjects>().Checkpoints.at(0)->IsActive());
    EXPECT_TRUE(support::LogCapture::Errors().empty()) << support::LogCapture::Errors()[0];
}

}  // namespace
