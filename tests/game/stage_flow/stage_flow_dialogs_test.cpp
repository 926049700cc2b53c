// The dialogs of the end of a play and of the pause: where each button goes, and the result table.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/game_frame_controller.hpp"
#include "game/cargo/cargo_type.hpp"
#include "game/stage_flow/fail_stage_dlg.hpp"
#include "game/stage_flow/finish_stage_dlg.hpp"
#include "game/stage_flow/pause_construction_dlg.hpp"

namespace {

using Stage::StageType;
using StageFlow::FinishStageDlg;

// Where the buttons sent the player, in order: "Load MainMenu", "Reload", "Choose CarAccident".
struct Journey {
    // The buttons' callbacks append to this list, so it shows both which calls were made and in
    // what order. A press that does nothing leaves it empty.
    std::vector<std::string> Steps;
    // Each callback keeps this Journey's address, so the Journey must stay where it is for as long
    // as a button can be pressed.
    StageFlow::StageScenes Scenes() {
        StageFlow::StageScenes s;
        s.Load = [this](App::SceneType t) {
            Steps.push_back(t == App::SceneType::MainMenu      ? "Load MainMenu"
                            : t == App::SceneType::Manufacture ? "Load Manufacture"
                                                               : "Load other");
        };
        s.Reload = [this] { Steps.push_back("Reload"); };
        // Choosing a stage and reloading the scene are separate steps. The next button has to
        // choose first, or the reload would start with the old choice.
        s.ChooseStage = [this](StageType t) { Steps.push_back("Choose " + Stage::ToString(t)); };
        return s;
    }
};

// One finish dialog in a scene of its own. The settings' callbacks point back into this struct, so
// it must not be copied or moved. The entity in the scene owns the dialog and Dlg only refers to
// it.
struct FinishFixture {
    engine::Scene Scene{"finish"};
    Journey Went;
    Player::StageStatsModel Stats;
    bool Event = false;
    FinishStageDlg* Dlg = nullptr;

    FinishFixture() {
        FinishStageDlg::Settings s;
        s.Scenes = Went.Scenes();
        // Only EasyLoading has a successor here. For any other stage the empty answer is what
        // hides the next button.
        s.NextStage = [](StageType t) -> std::optional<StageType> {
            if (t == StageType::EasyLoading) return StageType::CarAccident;
            return std::nullopt;
        };
        // The dialog gets the address of Stats, not a copy, so cargo added after the fixture is
        // made still reaches the table.
        s.CurrentStageStats = [this] { return &Stats; };
        s.CargoLabel = [](Cargo::CargoType t) { return Cargo::ToString(t); };
        // Event is read at the time of the call, so a test can set it after construction as long
        // as it does so before Finish.
        s.IsSceduledEvent = [this](StageType) { return Event; };
        Dlg = &Scene.CreateEntity("FinishStageDlg").AddComponent<FinishStageDlg>(std::move(s));
    }
    void Finish(StageType t) {
        // The stage is set before the dialog opens, so it is already known when the dialog is
        // shown.
        Dlg->SetStageModel({t});
        Dlg->Show(true);
    }
};

TEST(FinishStageDlg, EachButtonGoesWhereItSays) {
    struct Case {
        const char* Button;
        StageType Stage;
        std::vector<std::string> Steps;
        // Only continue closes the dialog, and it goes nowhere. The other three ask for a scene
        // change and leave the dialog open.
        bool StaysOpen;
    } cases[] = {
        {"next", StageType::EasyLoading, {"Choose CarAccident", "Reload"}, true},
        {"continue", StageType::EasyLoading, {}, false},
        {"garage", StageType::EasyLoading, {"Load Manufacture"}, true},
        {"menu", StageType::EasyLoading, {"Load MainMenu"}, true},
    };
    for (const Case& c : cases) {
        FinishFixture f;
        f.Finish(c.Stage);
        const std::string b = c.Button;
        // The last branch catches any other name, so a misspelt button in the table would press
        // the menu button.
        engine::UiButton& btn = b == "next"       ? f.Dlg->NextBtn()
                                : b == "continue" ? f.Dlg->ContinueGrindBtn()
                                : b == "garage"   ? f.Dlg->CarageBtn()
                                                  : f.Dlg->MainMenuBtn();
        // Visibility is checked before the press because a hidden button ignores it, as the next
        // test shows.
        EXPECT_TRUE(btn.Visible) << b;
        btn.Press();
        EXPECT_EQ(f.Went.Steps, c.Steps) << b;
        EXPECT_EQ(f.Dlg->IsOpened(), c.StaysOpen) << b;
    }
}

TEST(FinishStageDlg, TheLastStageAndEventsHaveNoNextButton) {
    FinishFixture f;
    f.Finish(StageType::UpsAndDowns);  // last in the order
    EXPECT_FALSE(f.Dlg->NextBtn().Visible);
    EXPECT_TRUE(f.Dlg->ContinueGrindBtn().Visible);
    // Pressing the hidden button must do nothing, so hiding it is enough to block the way to a
    // next stage.
    f.Dlg->NextBtn().Press();
    EXPECT_TRUE(f.Went.Steps.empty());

    FinishFixture e;
    // EasyMoney has no successor in this fixture either, so the next button would be hidden
    // anyway. The hidden continue button is what shows the effect of the event.
    e.Event = true;
    e.Finish(StageType::EasyMoney);
    EXPECT_FALSE(e.Dlg->NextBtn().Visible);
    EXPECT_FALSE(e.Dlg->ContinueGrindBtn().Visible);
    EXPECT_TRUE(e.Dlg->CarageBtn().Visible);
    EXPECT_TRUE(e.Dlg->MainMenuBtn().Visible);
}

TEST(FinishStageDlg, TheTableShowsTheSixKindsDeliveredMostAndTheMoney) {
    FinishFixture f;
    using T = Cargo::CargoType;
    const T kinds[] = {T::Box1, T::Box2, T::Box3, T::Box4, T::Box5, T::Box6, T::Barrel1, T::Barrel2};
    // The counts are all different, so the order has no ties. Box1 with 1 piece and Box5 with 2
    // are the kinds that drop out of the top six.
    const int counts[] = {1, 8, 3, 7, 2, 6, 5, 4};
    for (size_t i = 0; i < 8; ++i)
        for (int n = 0; n < counts[i]; ++n) f.Stats.AddCargo(kinds[i], 0.5f);
    f.Finish(StageType::EasyLoading);
    const auto& rows = f.Dlg->Rows();
    ASSERT_EQ(rows.size(), 8u);  // header, six kinds, money
    const std::vector<std::string> labels = {"Box2", "Box4", "Box6", "Barrel1", "Barrel2", "Box3"};
    for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(rows[i + 1].Label, labels[i]);
    EXPECT_EQ(rows[1].Value, "8");
    // The money covers all eight kinds, not just the six shown: 36 pieces at 0.5 make 18.00, while
    // the listed 33 would make only 16.50.
    EXPECT_EQ(rows.back().Value, "18.00");
    EXPECT_TRUE(rows.back().Bold);
    // Every row is dotted out to the header's width.
    const size_t header = FinishStageDlg::TextLength(rows[0].Label);
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].Dots.size(),
                  size_t(FinishStageDlg::DotsCount(header, rows[i].Label.size(), rows[i].Value.size())));

    // A damaged record with fewer counts than kinds shows the complete pairs only.
    Player::StageStatsModel damaged;
    // Two kinds but one count: only Box1 has both, so the table is header, Box1 and money, three
    // rows.
    damaged.CargoTypes = {T::Box1, T::Box2};
    damaged.CargoCnts = {3};
    EXPECT_EQ(FinishStageDlg::StatsRows(&damaged, {}).size(), 3u);
    // Without any statistics the table still ends with a money row, at zero.
    EXPECT_EQ(FinishStageDlg::StatsRows(nullptr, {}).back().Value, "0.00");
}

// The cases fit three dots per header character less 2.25 per character of label and value. For
// 15, 4 and 2 that is 45 - 13.5 = 31.5. Rounding halves up would turn 22.5 into 23, and cutting
// off would turn 31.5 into 31.
TEST(FinishStageDlg, DotsFillToTheHeaderRoundingHalvesToEven) {
    struct Case {
        size_t Header, Label, Value;
        int Dots;
    } cases[] = {
        {15, 4, 2, 32},  // 31.5 -> 32
        {15, 5, 2, 29},  // 29.25 -> 29
        {15, 6, 4, 22},  // 22.5 -> 22
        {3, 6, 2, 0},    // longer than the header: none
        {3, 6, 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FinishStageDlg::DotsCount(c.Header, c.Label, c.Value), c.Dots) << c.Header << " " << c.Label;
    // The length is counted in characters, not bytes: each Chinese character takes three bytes in
    // UTF-8 but counts as one.
    EXPECT_EQ(FinishStageDlg::TextLength("运送最多的货物:"), 8u);
}

TEST(FailStageDlg, ReplaysTheStageOrLeavesForTheMenuOrTheGarage) {
    struct Case {
        const char* Button;
        std::string Step;
    } cases[] = {{"replay", "Reload"}, {"menu", "Load MainMenu"}, {"garage", "Load Manufacture"}};
    for (const Case& c : cases) {
        engine::Scene scene{"fail"};
        Journey went;
        auto& dlg = scene.CreateEntity("FailStageDlg").AddComponent<StageFlow::FailStageDlg>(went.Scenes());
        dlg.Show(true);
        const std::string b = c.Button;
        (b == "replay" ? dlg.ReplayBtn() : b == "menu" ? dlg.MainMenuBtn() : dlg.GarageBtn()).Press();
        // Replay is a reload alone, with no stage chosen before it, so the choice already made
        // stays in force.
        EXPECT_EQ(went.Steps, std::vector<std::string>{c.Step}) << b;
    }
}

TEST(PauseConstructionDlg, StopsTimeWhileOpenAndNeverLeavesItStopped) {
    // The clock is shared by the whole process, so it is reset in case an earlier test left
    // another time scale behind.
    engine::Time() = engine::Clock{};
    struct Case {
        const char* Button;
        std::vector<std::string> Steps;
    } cases[] = {{"back", {}}, {"restart", {"Reload"}}, {"garage", {"Load Manufacture"}}, {"menu", {"Load MainMenu"}}};
    for (const Case& c : cases) {
        engine::Scene scene{"pause"};
        Journey went;
        App::GameFrameController frame;
        auto& dlg = scene.CreateEntity("PauseConstructionDlg")
                        .AddComponent<StageFlow::PauseConstructionDlg>(went.Scenes(), &frame);
        dlg.Show();
        EXPECT_TRUE(frame.IsPaused());
        EXPECT_FLOAT_EQ(engine::Time().TimeScale, 0.f);
        const std::string b = c.Button;
        (b == "back"      ? dlg.BackBtn()
         : b == "restart" ? dlg.RestartBtn()
         : b == "garage"  ? dlg.ManufactureBtn()
                          : dlg.MainMenuBtn())
            .Press();
        EXPECT_EQ(went.Steps, c.Steps) << b;
        EXPECT_FALSE(dlg.IsOpened()) << b;
        // Even the buttons that leave the scene must lift the pause, because the time scale is
        // global and a zero would carry over into the next scene.
        EXPECT_FALSE(frame.IsPaused()) << b;
        EXPECT_FLOAT_EQ(engine::Time().TimeScale, 1.f) << b;
    }
    // Taken down with the scene while open: time runs again.
    engine::Scene scene{"pause"};
    App::GameFrameController frame;
    Journey went;
    auto& dlg =
        scene.CreateEntity("PauseConstructionDlg").AddComponent<StageFlow::PauseConstructionDlg>(went.Scenes(), &frame);
    dlg.Show();
    dlg.Owner().Destroy();
    // Destroy only queues the entity and the flush takes it down. No button is pressed here, so
    // the teardown itself has to lift the pause.
    scene.FlushDestroyQueue();
    EXPECT_FALSE(frame.IsPaused());
    EXPECT_FLOAT_EQ(engine::Time().TimeScale, 1.f);
}

}  // namespace
