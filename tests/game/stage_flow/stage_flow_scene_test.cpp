// The stage scene's play from start to end: the stage chosen, the checkpoint resumed, the finish stored once,
// the time running out, and the pause stopping the game.
#include <gtest/gtest.h>

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/game_frame_controller.hpp"
#include "game/cargo/cargo_type.hpp"
#include "game/crane_control/i_stage_clock.hpp"
#include "game/platform/platforms_repository.hpp"
#include "game/player/i_played_stage.hpp"
#include "game/stage/stage_builder.hpp"
#include "game/stage/stage_layout.hpp"
#include "game/stage_flow/fail_stage_dlg.hpp"
#include "game/stage_flow/finish_stage_dlg.hpp"
#include "game/stage_flow/pause_construction_dlg.hpp"
#include "game/stage_flow/stage_time_limit_controller.hpp"
#include "stage_flow_fixture.hpp"

using namespace stage_flow_test;
using Stage::StageType;

namespace {

// A stored record made by the game itself, with the given checkpoints reached.
std::string RecordWith(const std::vector<Player::CheckpointModel>& checkpoints, bool finishedEasyLoading = false) {
    // This store lives only while the record is made, so nothing saved here reaches the store of
    // the scene under test. Only the text is handed on.
    support::InMemoryPrefs prefs;
    Player::PlayerModel m;
    // The order of the list is the order of saving, so its last entry is the latest checkpoint.
    for (const auto& c : checkpoints) m.SaveCheckpoint(c);
    if (finishedEasyLoading) m.FinishStage(StageType::EasyLoading);
    return m.ToRecordText();
}

// Builds a new model from the stored text, so the checks see what was really saved and not what
// the live model holds in memory.
Player::PlayerModel Stored() { return Player::PlayerModel(engine::Prefs::Current().GetString("Player")); }

TEST(StageFlowScene, AFirstRunPlaysEasyLoadingAndAReturningPlayerTheirNextStage) {
    {
        // Each scene has a block of its own, so it and its store are gone before the next one
        // takes over the global preferences.
        StageScene s;
        ASSERT_TRUE(s.Built);
        EXPECT_EQ(s.Stage().PlayedStageType(), StageType::EasyLoading);
        // The addresses are compared: the interface must lead to this very controller, not to a
        // second one with its own state.
        EXPECT_EQ(&s.C().Resolve<Player::IPlayedStage>(), &s.Stage());
        // The choice sticks, so a restart plays the same stage.
        EXPECT_EQ(s.Data->ChosenStage(), "EasyLoading");
        // No time limit: no clock for the controls panel.
        EXPECT_EQ(s.C().TryResolve<CraneControl::IStageClock>(), nullptr);
    }
    {
        // Nothing is chosen and EasyLoading is finished, so the next stage in the order is played.
        StageScene s("", RecordWith({}, true));
        EXPECT_EQ(s.Stage().PlayedStageType(), StageType::CarAccident);
    }
    {
        StageScene s("Hill");
        EXPECT_EQ(s.Stage().PlayedStageType(), StageType::Hill);
        // Hill is the one map of the fixture with a time limit, so here the clock is bound.
        EXPECT_NE(s.C().TryResolve<CraneControl::IStageClock>(), nullptr);
    }
}

TEST(StageFlowScene, FinishingStoresTheFinishTheResultsAndThePrizeOnce) {
    StageScene s;
    s.Runner->Frames(2);
    Player::PlayerModel& player = s.Player();
    int announced = 0;
    auto sub = player.OnFinishStage.Subscribe([&](const Player::StageModel&) { ++announced; });
    // What the platform does with each delivery.
    player.AddCargoFromStage({Cargo::CargoType::Box1, 4}, s.Stage().PlayedStageType());
    // With the first Box1 at 4, this makes two Box1 and one Box2 for 4 + 3 + 5 = 12. The results
    // and the dialog below rest on these numbers.
    player.AddCargoFromStage({Cargo::CargoType::Box1, 3}, s.Stage().PlayedStageType());
    player.AddCargoFromStage({Cargo::CargoType::Box2, 5}, s.Stage().PlayedStageType());

    // Capture starts only now, so the lines of the setup and the deliveries stay out of the count.
    engine::Log::StartCapture();
    EXPECT_TRUE(s.Stage().Finish());
    EXPECT_FALSE(s.Stage().Finish()) << "a second platform or the final cargo after the fill finishes nothing more";
    s.Runner->Frames(2);
    EXPECT_EQ(announced, 1);
    // The one line the completion tests read: every piece delivered and the money they made.
    int resultLines = 0;
    // rfind with position 0 can only match at the start of the text, so this is a prefix test.
    for (const auto& line : engine::Log::Captured())
        if (line.Text.rfind("Stage finished:", 0) == 0) {
            ++resultLines;
            EXPECT_EQ(line.Level, engine::LogLevel::Info);
            // Despite its name, MostDeliveredCargo is the number of all pieces, 2 + 1 = 3, not the
            // highest count of one kind, which is 2. The money is that of the deliveries, without
            // the prize.
            EXPECT_EQ(line.Text, "Stage finished: EasyLoading MostDeliveredCargo=3 TotalMoney=12.00");
        }
    engine::Log::StopCapture();
    EXPECT_EQ(resultLines, 1);

    Player::PlayerModel stored = Stored();
    EXPECT_TRUE(stored.IsStageFinished(StageType::EasyLoading));
    // The player's money is the 12 from deliveries plus EasyLoading's prize of 10. Paying the
    // prize twice would give 32.
    EXPECT_FLOAT_EQ(stored.Money(), 4 + 3 + 5 + 10);
    ASSERT_EQ(stored.StageStatsModels().size(), 1u);
    const Player::StageStatsModel& stats = stored.StageStatsModels()[0];
    EXPECT_EQ(stats.CargoCount(Cargo::CargoType::Box1), 2);
    EXPECT_EQ(stats.CargoCount(Cargo::CargoType::Box2), 1);
    // The stage's statistics leave the prize out, so they stay at 12 while the player's money is
    // 22.
    EXPECT_FLOAT_EQ(stats.TotalMoney, 12);

    auto* dlg = s.Ui().Get<StageFlow::FinishStageDlg>(true);
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->IsOpened());
    EXPECT_EQ(dlg->StageModel().StageType, StageType::EasyLoading);
    // Only two kinds were delivered, so the table is shorter than its full eight rows. The size is
    // asserted because the rows are read by index next.
    ASSERT_EQ(dlg->Rows().size(), 4u);  // header, Box1, Box2, money
    EXPECT_EQ(dlg->Rows()[1].Value, "2");
    EXPECT_EQ(dlg->Rows()[2].Value, "1");
    EXPECT_EQ(dlg->Rows()[3].Value, "12.00");
    // CarAccident follows in the order: the next button is there.
    EXPECT_TRUE(dlg->NextBtn().Visible);
    EXPECT_NE(s.Runner->Scene().FindRoot("FinishStageFireworks"), nullptr);
}

TEST(StageFlowScene, APlatformFilledToFinishTheStageFinishesIt) {
    StageScene s;
    auto* platforms = s.C().TryResolve<Platform::PlatformsRepository>();
    ASSERT_NE(platforms, nullptr);
    auto& platform = s.Runner->Scene()
                         .CreateEntity("Platform")
                         .AddComponent<Platform::PlatformController>(s.Player(), StageType::EasyLoading,
                                                                     Platform::PlatformController::Settings{});
    // The repository is told directly, with no cargo placed, so this tests only the link from a
    // filled platform to the stage's finish and its saving.
    platforms->OnFinishStage(platform);
    EXPECT_TRUE(s.Stage().IsFinished());
    EXPECT_TRUE(Stored().IsStageFinished(StageType::EasyLoading));
}

TEST(StageFlowScene, TheTimeLimitFailsTheStageOnceAndAFinishStopsIt) {
    StageScene s("Hill");
    auto& clock = s.C().Resolve<StageFlow::StageTimeLimitController>();
    int failed = 0;
    auto sub = s.Player().OnFailStage.Subscribe([&](const Player::StageModel&) { ++failed; });
    // 1.5 seconds is still inside Hill's limit of 2.
    s.Runner->Seconds(1.5f);
    EXPECT_FALSE(clock.IsFailed());
    EXPECT_EQ(failed, 0);
    // The dialog is already there before the stage is lost, just closed, so the same pointer
    // serves for the checks after the failure.
    auto* dlg = s.Ui().Get<StageFlow::FailStageDlg>(true);
    EXPECT_FALSE(dlg->IsOpened());

    // The total is now 2.5 seconds. The half second past the limit gives a repeated failure the
    // frames it would need to show up in the count.
    s.Runner->Seconds(1.f);
    EXPECT_TRUE(clock.IsFailed());
    EXPECT_EQ(failed, 1) << "later frames of the lost stage ask nothing more";
    EXPECT_TRUE(dlg->IsOpened());
    EXPECT_EQ(dlg->StageModel().StageType, StageType::Hill);
    EXPECT_FALSE(Stored().IsStageFinished(StageType::Hill));

    // Finishing after the time ran out is still a finish; the clock stops for good.
    EXPECT_TRUE(s.Stage().Finish());
    // Read after the finish, so any frame the clock still counted would make the two values
    // differ.
    const float spent = clock.InStageTime();
    s.Runner->Seconds(0.5f);
    EXPECT_FLOAT_EQ(clock.InStageTime(), spent);
    EXPECT_TRUE(Stored().IsStageFinished(StageType::Hill));
}

TEST(StageFlowScene, TheBackKeyPausesTheGameAndResumesIt) {
    StageScene s("Hill");
    auto& clock = s.C().Resolve<StageFlow::StageTimeLimitController>();
    // Each line gives a frame, an action and a key. The key is released one frame after each
    // press, so the press at frame 40 is a new one and not the first still held.
    s.Runner->Script("10 key_down escape\n11 key_up escape\n40 key_down escape\n41 key_up escape\n");
    // Twelve frames take in the first press and its release.
    s.Runner->Frames(12);
    auto* pause = s.Ui().Get<StageFlow::PauseConstructionDlg>(true);
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->IsOpened());
    EXPECT_TRUE(s.C().Resolve<App::GameFrameController>().IsPaused());
    const float spent = clock.InStageTime();
    // This runs up to about frame 32, before the second press, so the dialog stays open
    // throughout.
    s.Runner->Frames(20);
    EXPECT_FLOAT_EQ(clock.InStageTime(), spent) << "the stage's time stands still behind the pause dialog";

    // These frames pass the second press at 40, and about ten are left for the stage's time to
    // move on again.
    s.Runner->Frames(20);
    EXPECT_FALSE(pause->IsOpened());
    EXPECT_FALSE(s.C().Resolve<App::GameFrameController>().IsPaused());
    EXPECT_GT(clock.InStageTime(), spent);
    EXPECT_FLOAT_EQ(engine::Time().TimeScale, 1.f);
}

// The search goes back from the latest checkpoint. In the third case, 3 belongs to EasyLoading and
// is passed over although Hill's map has a 3 too, 9 is not in the map, and so 2 is used. With
// nothing left to match, the player start stands.
TEST(StageFlowScene, TheStartMovesToTheLastCheckpointOfThisStageTheMapStillHas) {
    using C = Player::CheckpointModel;
    struct Case {
        std::vector<C> Stored;
        int ExpectedCheckpoint;  // 0: the map's player start
    } cases[] = {
        {{}, 0},
        {{C{2, StageType::Hill, true}, C{3, StageType::Hill, true}}, 3},
        // The last one stored is from another stage, the one before it no longer in the map.
        {{C{2, StageType::Hill, true}, C{9, StageType::Hill, true}, C{3, StageType::EasyLoading, true}}, 2},
        {{C{9, StageType::Hill, true}}, 0},
    };
    for (const Case& c : cases) {
        StageScene s("Hill", RecordWith(c.Stored));
        const Stage::StageLayout& layout = s.C().Resolve<Stage::StageLayout>();
        // The expected place comes from the scene's own layout, so the test does not repeat how
        // map coordinates become positions. No checkpoint in the map has number 0, so that case
        // keeps the player start.
        engine::Vec2 expected = layout.PlayerStart;
        for (const auto& cp : layout.Checkpoints)
            if (cp.Id == c.ExpectedCheckpoint) expected = cp.Position;
        EXPECT_EQ(s.C().Resolve<Stage::IStageStart>().PlayerStart(), expected) << c.ExpectedCheckpoint;
    }
}

}  // namespace
