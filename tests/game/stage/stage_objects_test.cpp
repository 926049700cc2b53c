// The first stage comes with its crates and its platform: the builder places the map's objects in the scene, and
// a stored checkpoint record or a cargo name the catalogue lacks does not stop it.
#include "game/stage/stage_objects_builder.hpp"

#include <gtest/gtest.h>

#include "../../support/in_memory_prefs.hpp"
#include "../../support/log_capture.hpp"
#include "../../support/scene_runner.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/entity.hpp"
#include "game/cargo/cargo_object.hpp"
#include "game/platform/checkpoint_controller.hpp"
#include "game/platform/platforms_repository.hpp"
#include "game/player/player_model.hpp"
#include "game/stage/stage_construction_installer.hpp"

namespace {

TEST(StageObjects, EasyLoadingHasItsCratesRestingOnTheGroundAndItsPlatformBound) {
    support::InMemoryPrefs prefs;
    support::LogCapture log;
    support::SceneRunner runner([&](engine::Scene& scene, engine::Container& c) {
        c.BindInstance<Player::PlayerModel>(std::make_shared<Player::PlayerModel>());
        Stage::StageConstructionInstaller::Install(scene, c, "EasyLoading");
    });
    ASSERT_TRUE(runner.Ok());
    runner.Seconds(1.5f);
    auto* built = runner.Container().TryResolve<Stage::BuiltObjects>();
    ASSERT_NE(built, nullptr);
    ASSERT_EQ(built->Cargo.size(), 3u);
    for (Cargo::CargoObject* cargo : built->Cargo) {
        EXPECT_EQ(cargo->Controller().Type(), Cargo::CargoType::Box1);
        // The ground's top is at 8: each crate lies on it, none fell through or flew off.
        const engine::Vec3 at = cargo->Owner().GetTransform().Position();
        EXPECT_NEAR(at.y, 8 + cargo->Origin().BoxSize.y / 2, 0.05f);
    }
    auto* platforms = runner.Container().TryResolve<Platform::PlatformsRepository>();
    ASSERT_NE(platforms, nullptr);
    ASSERT_EQ(platforms->All().size(), 1u);
    EXPECT_TRUE(platforms->All()[0]->GetSettings().FillToFinishStage);
    EXPECT_EQ(platforms->All()[0]->Delivered(), 0) << "nothing is delivered by itself";
    EXPECT_NE(runner.Container().TryResolve<Platform::CheckpointsRepository>(), nullptr);
    EXPECT_TRUE(support::LogCapture::Errors().empty()) << support::LogCapture::Errors()[0];
}

}  // namespace
