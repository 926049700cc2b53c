#include "game/stage/stages_catalogue.hpp"

#include <gtest/gtest.h>

#include <set>

#include "../../support/temp_dir.hpp"
#include "engine/app/paths.hpp"
#include "stage_fixture.hpp"

using namespace Stage;
using namespace stage_test;

namespace {

StagesCatalogue::IsFinished Finished(std::set<StageType> done) {
    return [done](StageType t) { return done.count(t) > 0; };
}

}  // namespace

TEST(StagesCatalogue, LeavesOutBrokenMapsAndKeepsTheRest) {
    support::TempDir dir("stages");
    WriteTileset(dir);
    dir.Write("EasyLoading.tmj", StageMap());
    dir.Write("Hill.tmj", StageMap(R"({"id": 9, "name": "Odd", "type": "Balloon", "x": 0, "y": 0, "point": true})",
                                   MapProps("Hill")));
    dir.Write("Floors.tmj", StageMap("", MapProps("Potholes")));  // the wrong file for its stage
    dir.Write("Sandbox.tmj", StageMap("", MapProps("Undefined")));
    dir.Write("notes.txt", "not a map");
    std::vector<std::string> errors;
    auto c = StagesCatalogue::Load(dir, {}, errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Floors.tmj"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Hill.tmj: layer 'Objects': object #9 'Odd' (Balloon)"), std::string::npos) << errors[1];
    ASSERT_EQ(c.All().size(), 2u);
    EXPECT_NE(c.Find(StageType::EasyLoading), nullptr);
    EXPECT_EQ(c.Find(StageType::Hill), nullptr);
    // A development stage is found by its name only and never ordered.
    EXPECT_NE(c.FindByName("Sandbox"), nullptr);
    EXPECT_EQ(c.Find(StageType::Undefined), nullptr);
    const auto ordered = c.Ordered(Finished({}));
    ASSERT_EQ(ordered.size(), 1u);
    EXPECT_EQ(ordered[0]->Info.Type, StageType::EasyLoading);

    EXPECT_EQ(StageProblem(dir, "EasyLoading"), "");
    EXPECT_NE(StageProblem(dir, "Hill").find("object #9 'Odd'"), std::string::npos);
    EXPECT_NE(StageProblem(dir, "Potholes").find("has no map"), std::string::npos);
}

TEST(StagesCatalogue, MovesAnAddedStageSkippedPastToTheEnd) {
    using T = StageType;
    const std::vector<T> regular = {T::EasyLoading, T::CarAccident,     T::Hill,   T::CrossTheGorge,
                                    T::Potholes,    T::PressToContinue, T::Floors, T::Industrial,
                                    T::DiggingDown, T::UpsAndDowns};
    EXPECT_EQ(StagesCatalogue::PlayingOrder(Finished({})), regular);
    // Finished Hill but not CarAccident: CarAccident is offered last.
    const std::vector<T> skipped = {T::EasyLoading, T::Hill,       T::CrossTheGorge, T::Potholes,    T::PressToContinue,
                                    T::Floors,      T::Industrial, T::DiggingDown,   T::UpsAndDowns, T::CarAccident};
    EXPECT_EQ(StagesCatalogue::PlayingOrder(Finished({T::EasyLoading, T::Hill})), skipped);
    // A stage that is not an added one stays where it is, finished successor or not.
    EXPECT_EQ(StagesCatalogue::PlayingOrder(Finished({T::CarAccident})), regular);

    const auto isFinished = Finished({T::EasyLoading, T::Hill});
    EXPECT_TRUE(StagesCatalogue::IsOpen(skipped, 0, isFinished));   // finished
    EXPECT_TRUE(StagesCatalogue::IsOpen(skipped, 2, isFinished));   // right after a finished one
    EXPECT_FALSE(StagesCatalogue::IsOpen(skipped, 3, isFinished));  // after an unfinished one
    EXPECT_FALSE(StagesCatalogue::IsOpen(skipped, 99, isFinished));
    EXPECT_TRUE(StagesCatalogue::IsOpen(regular, 0, Finished({})));  // the first is always open
}

TEST(StagesCatalogue, NextFollowsThePlayingOrderAndTheLastHasNone) {
    support::TempDir dir("stages");
    WriteTileset(dir);
    for (const char* name : {"EasyLoading", "CarAccident", "Hill"})
        dir.Write(std::string(name) + ".tmj", StageMap("", MapProps(name)));
    std::vector<std::string> errors;
    auto c = StagesCatalogue::Load(dir, {}, errors);
    ASSERT_TRUE(errors.empty()) << errors[0];
    EXPECT_EQ(c.Next(StageType::EasyLoading, Finished({})), StageType::CarAccident);
    EXPECT_EQ(c.Next(StageType::Hill, Finished({})), std::nullopt);
    EXPECT_EQ(c.Next(StageType::Hill, Finished({StageType::Hill})), StageType::CarAccident);
}

// Every stage the game ships passes its checks: a map broken in an edit fails here, not in a player's game.
TEST(StagesCatalogue, EveryShippedStageReadsClean) {
    const auto folder = engine::FindAssetsDir("") / "stages";
    std::vector<std::string> errors;
    auto c = StagesCatalogue::Load(folder, {}, errors);
    for (const std::string& e : errors) ADD_FAILURE() << e;
    EXPECT_NE(c.FindByName("ProvingGround"), nullptr);
    // A new player meets the shipped stages in the playing order.
    const auto ordered = c.Ordered(Finished({}));
    ASSERT_GE(ordered.size(), 2u);
    EXPECT_EQ(ordered[0]->Info.Type, StageType::EasyLoading);
    EXPECT_EQ(ordered[1]->Info.Type, StageType::CarAccident);
}
