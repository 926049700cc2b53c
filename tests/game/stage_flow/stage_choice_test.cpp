// Which stage the stage scene plays.
#include "game/stage_flow/stage_choice.hpp"

#include <gtest/gtest.h>

#include <set>

#include "../../support/log_capture.hpp"
#include "game/stage_flow/stage_in_game_data.hpp"
#include "stage_flow_fixture.hpp"

namespace {

using Stage::StageType;

TEST(StageChoice, TheChosenStageElseTheFirstOpenUnfinishedOneOfTheOrder) {
    support::TempDir dir("choice");
    stage_flow_test::WriteStages(dir);
    dir.Write("ProvingGround.tmj", stage_test::StageMap("", stage_test::MapProps("Undefined")));
    std::vector<std::string> errors;
    const auto catalogue = Stage::StagesCatalogue::Load(dir.Path(), {}, errors);
    ASSERT_TRUE(errors.empty()) << errors[0];
    const auto empty = Stage::StagesCatalogue::Load(dir / "none", {}, errors);

    struct Case {
        std::string Chosen;
        std::set<StageType> Finished;
        std::string Expected;
        bool Empty = false;
    } cases[] = {
        {"", {}, "EasyLoading"},  // a first run
        {"", {StageType::EasyLoading}, "CarAccident"},
        {"", {StageType::EasyLoading, StageType::CarAccident}, "Hill"},
        // Hill finished, CarAccident skipped: it is offered last, and it is the one left.
        {"", {StageType::EasyLoading, StageType::Hill}, "CarAccident"},
        {"", {StageType::EasyLoading, StageType::CarAccident, StageType::Hill}, "EasyLoading"},
        {"Hill", {}, "Hill"},
        {"ProvingGround", {}, "ProvingGround"},
        {"Potholes", {StageType::EasyLoading}, "CarAccident"},  // no map: logged, the next stage instead
        {"", {}, "EasyLoading", true},                          // nothing in the catalogue: reported by the scene
    };
    for (const Case& c : cases) {
        support::LogCapture log;
        StageFlow::StageInGameData data(c.Chosen);
        auto isFinished = [&c](StageType t) { return c.Finished.count(t) > 0; };
        EXPECT_EQ(StageFlow::StageChoice::StageToPlay(c.Empty ? empty : catalogue, data, isFinished), c.Expected)
            << c.Chosen << " " << c.Finished.size();
        EXPECT_EQ(support::LogCapture::Errors().empty(), c.Chosen != "Potholes") << c.Chosen;
    }
}

}  // namespace
