/*
 * Checks the player record from both ends: as JSON text under the "Player" key, and as a live
 * model with getters and signals. A test puts text into the store or changes a model, then
 * compares the getters, the order of the signals and the text that ended up stored. Money, stages,
 * checkpoints, tutorial steps and daily rewards come first, then damaged input, reloading and a
 * store that refuses a write. The fixture supplies the store and the log, and a test that swaps
 * the current store has to put the fixture's one back. The date text is tested alone at the end.
 */
#include "game/player/player_model.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "../../support/in_memory_prefs.hpp"
#include "../../support/log_capture.hpp"
#include "../../support/temp_dir.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/player/date_time_text.hpp"

namespace {

// The record stores these kinds by number; their names belong to the tutorial and cargo features.
const auto kStepA = static_cast<Tutorial::TutorialStep>(51);
const auto kStepB = static_cast<Tutorial::TutorialStep>(52);
// 10 and 11 are also the numbers under CargoTypes in kExample, so counts read from that text can
// be asked for by these constants.
const auto kBox = static_cast<Cargo::CargoType>(10);
const auto kBarrel = static_cast<Cargo::CargoType>(11);

using Player::PlayerModel;
using Stage::StageType;
using namespace std::chrono_literals;

// Compared byte for byte after a round trip, so the key order, the missing spaces and the number
// forms all matter. CargoTypes and CargoCnts pair up by index: kind 10 was delivered twice, kind
// 11 once.
constexpr const char* kExample =
    R"({"_money":152.5,"_checkpointsData":[{"Id":2,"StageType":7,"IsActive":true}],"_stageStatsModels":[{"StageType":5,"CargoTypes":[10,11],"CargoCnts":[2,1],"TotalMoney":42.5,"IsFinished":true}],"_tutorialSteps":[51,52],"_isFirstTimeRun":false,"_firstTimeVisitStr":"03/14/2024 09:26:53","_sceduledEventsStartTimeStr":"03/14/2024 09:26:53","_openingCnt":4,"_dailyRewardsApplied":[0]})";

class PlayerModelTest : public ::testing::Test {
protected:
    // Asks the current store rather than _prefs, so it follows a test that switches to a store on
    // disk.
    static std::string Stored() { return engine::Prefs::Current().GetString("Player"); }
    static bool HasWarning() { return support::LogCapture::Has(engine::LogLevel::Warning); }
    // A record whose first visit lies `ago` before `now`.
    static std::string VisitedAgo(PlayerModel::TimePoint now, std::chrono::seconds ago) {
        // Only the date is given, so the other fields take the values of a new record. With a now
        // of 03/14/2024 09:26:53 and an ago of 24h + 5s the text holds 03/13/2024 09:26:48.
        return R"({"_firstTimeVisitStr":")" + Player::DateTimeText::Format(now - ago) + R"("})";
    }
    // GoogleTest builds a new fixture object for each test, so no record carries over from one
    // test to the next.
    support::InMemoryPrefs _prefs;
    support::LogCapture _log;
};

TEST_F(PlayerModelTest, ANewRecordIsWrittenInTheStoredFormWithBothDatesNow) {
    PlayerModel model;
    model.Save();
    // The date comes from the model and not from the clock, so a second that ticks over between
    // construction and comparison cannot fail the test.
    std::string date = Player::DateTimeText::Format(model.FirstTimeVisit());
    // Comparing the whole text fixes the key order and the number forms as well: zero money is
    // written as 0.0, while the opening count is a plain 0.
    EXPECT_EQ(Stored(), R"({"_money":0.0,"_checkpointsData":[],"_stageStatsModels":[],"_tutorialSteps":[],)"
                        R"("_isFirstTimeRun":true,"_firstTimeVisitStr":")" +
                            date + R"(","_sceduledEventsStartTimeStr":")" + date +
                            R"(","_openingCnt":0,"_dailyRewardsApplied":[]})");
    EXPECT_EQ(model.DaysInGame(), 0);
}

TEST_F(PlayerModelTest, TheExampleRecordReadsAndWritesBackByteForByte) {
    _prefs->SetString("Player", kExample);
    auto model = PlayerModel::FromStore();
    EXPECT_FLOAT_EQ(model->Money(), 152.5f);
    ASSERT_EQ(model->CheckpointsData().size(), 1u);
    // Stage 7 in the text is Floors, and stage 5 in the results is EasyLoading. Renumbering the
    // enum would change the meaning of records already stored.
    EXPECT_EQ(model->CheckpointsData()[0], (Player::CheckpointModel{2, StageType::Floors, true}));
    ASSERT_EQ(model->StageStatsModels().size(), 1u);
    EXPECT_EQ(model->StageStatsModels()[0].CargoCount(kBox), 2);
    EXPECT_TRUE(model->IsStageFinished(StageType::EasyLoading));
    EXPECT_TRUE(model->IsTutorialStepPassed(kStepB));
    EXPECT_FALSE(model->IsFirstTimeRun());
    EXPECT_EQ(model->OpeningCnt(), 4);
    // The 0 in _dailyRewardsApplied is a day number, not a count: the reward of day 0 has been
    // taken.
    EXPECT_TRUE(model->IsDailyRewardApplied(0));
    EXPECT_FALSE(HasWarning());

    model->Save();
    EXPECT_EQ(Stored(), kExample);
}

TEST_F(PlayerModelTest, EveryMoneyChangeIsStoredBeforeItIsAnnounced) {
    PlayerModel model;
    std::vector<float> announced;
    std::vector<std::string> storedWhenAnnounced;
    int saves = 0;
    auto a = model.OnMoneyChange.Subscribe([&](float m) {
        announced.push_back(m);
        // Reading the store inside the handler is what proves the order. If the signal fired
        // before the write, this copy would still hold the old amount.
        storedWhenAnnounced.push_back(Stored());
    });
    auto b = model.OnSave.Subscribe([&] { ++saves; });

    EXPECT_TRUE(model.AddMoney(100));
    // Having exactly the price is enough: 100 covers 100 but not 100.5. Taking 40.5 then leaves
    // 59.5, and floats hold these halves exactly, so the plain comparisons below are sound.
    EXPECT_TRUE(model.IsMoneyEnought(100));
    EXPECT_FALSE(model.IsMoneyEnought(100.5f));
    EXPECT_TRUE(model.SubMoney(40.5f));

    EXPECT_EQ(announced, (std::vector<float>{100, 59.5f}));
    // One save for each of the two changes; asking whether the money suffices writes nothing.
    EXPECT_EQ(saves, 2);
    ASSERT_EQ(storedWhenAnnounced.size(), 2u);
    EXPECT_NE(storedWhenAnnounced[0].find(R"("_money":100.0)"), std::string::npos);
    EXPECT_NE(storedWhenAnnounced[1].find(R"("_money":59.5)"), std::string::npos);
}

TEST_F(PlayerModelTest, MoneyIsNeverNegative) {
    PlayerModel model;
    ASSERT_TRUE(model.AddMoney(59.5f));
    const std::string before = Stored();
    int changes = 0;
    auto a = model.OnMoneyChange.Subscribe([&](float) { ++changes; });
    engine::Log::StartCapture();
    // Taking more than there is, a negative gain past zero, and amounts that are not numbers: refused, said, kept.
    EXPECT_FALSE(model.SubMoney(70));
    EXPECT_FALSE(model.AddMoney(-60));
    // NaN compares false with everything, so a simple check for "more than there is" would let it
    // through and spoil the balance for good. Both directions have to refuse it.
    EXPECT_FALSE(model.SubMoney(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(model.AddMoney(std::numeric_limits<float>::quiet_NaN()));
    // One such line satisfies this check; it does not tell which of the four refusals wrote it.
    EXPECT_TRUE(engine::Log::HasLineContaining("never negative"));
    EXPECT_FLOAT_EQ(model.Money(), 59.5f);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Stored(), before);
    // Everything there is may go.
    EXPECT_TRUE(model.SubMoney(59.5f));
    // An exact comparison is fine here, since 59.5 minus 59.5 is exactly zero in float.
    EXPECT_EQ(model.Money(), 0.f);
    engine::Log::StopCapture();
}

TEST_F(PlayerModelTest, FinishingAStageTwiceKeepsOneEntryAndAnnouncesBothTimes) {
    PlayerModel model;
    int saves = 0;
    std::vector<StageType> finished;
    auto a = model.OnSave.Subscribe([&] { ++saves; });
    auto b = model.OnFinishStage.Subscribe([&](const Player::StageModel& s) {
        // Runs inside the signal, so the finished flag must already be in the store when listeners
        // hear of it.
        EXPECT_NE(Stored().find(R"("IsFinished":true)"), std::string::npos);
        finished.push_back(s.StageType);
    });
    model.FinishStage(StageType::Hill);
    model.FinishStage(StageType::Hill);
    ASSERT_EQ(model.StageStatsModels().size(), 1u);
    EXPECT_TRUE(model.IsStageFinished(StageType::Hill));
    EXPECT_FALSE(model.IsStageFinished(StageType::Floors));
    // The second finish changes nothing in the list, yet it still saves and announces.
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(finished, (std::vector<StageType>{StageType::Hill, StageType::Hill}));
}

TEST_F(PlayerModelTest, DeliveriesCountKindsAndPayInTheStageEntryAndTheCurrentResults) {
    PlayerModel model;
    // Without this call there are no current results, and the deliveries would be counted in the
    // stored entry alone.
    model.StartStage(StageType::Potholes);
    // Counting starts after StartStage, so the total covers just the three deliveries, with two
    // saves each.
    int saves = 0;
    auto s = model.OnSave.Subscribe([&] { ++saves; });
    model.AddCargoFromStage({kBox, 10.5f}, StageType::Potholes);
    model.AddCargoFromStage({kBarrel, 20}, StageType::Potholes);
    model.AddCargoFromStage({kBox, 4}, StageType::Potholes);

    ASSERT_EQ(model.StageStatsModels().size(), 1u);
    // This reference into the model's list is used only up to FinishStage; after that the list is
    // indexed again.
    const auto& entry = model.StageStatsModels()[0];
    ASSERT_TRUE(model.CurrentStageStats().has_value());
    // A delivery is counted in two places, the stored entry and the current results, and both must
    // agree. The &* takes the address of the value inside the optional.
    for (const Player::StageStatsModel* stats : {&entry, &*model.CurrentStageStats()}) {
        // Kinds stand in the order of their first delivery. The second box raises the count at
        // index 0 instead of adding a kind, which gives {2, 1}, and the pay adds up to 10.5 + 20 +
        // 4 = 34.5.
        EXPECT_EQ(stats->CargoTypes, (std::vector<Cargo::CargoType>{kBox, kBarrel}));
        EXPECT_EQ(stats->CargoCnts, (std::vector<int>{2, 1}));
        EXPECT_FLOAT_EQ(stats->TotalMoney, 34.5f);
    }
    EXPECT_FALSE(entry.IsFinished);
    EXPECT_FLOAT_EQ(model.Money(), 34.5f);
    EXPECT_EQ(saves, 6);  // once through the money, once at the end

    model.FinishStage(StageType::Potholes);
    // Finishing marks the entry the deliveries made, and keeps its counts, rather than adding a
    // second one.
    ASSERT_EQ(model.StageStatsModels().size(), 1u);
    EXPECT_TRUE(model.StageStatsModels()[0].IsFinished);
    EXPECT_EQ(model.StageStatsModels()[0].CargoCnts, (std::vector<int>{2, 1}));

    // A new start forgets the current results, not the stored ones.
    model.StartStage(StageType::Potholes);
    EXPECT_TRUE(model.CurrentStageStats()->CargoTypes.empty());
}

TEST_F(PlayerModelTest, ADeliveryOutsideAStartedStageIsStillCountedAndPaid) {
    PlayerModel model;
    model.AddCargoFromStage({kBox, 3}, StageType::Hill);
    // The optional stays empty, which differs from a started stage without deliveries: that one
    // has results with empty lists.
    EXPECT_FALSE(model.CurrentStageStats().has_value());
    EXPECT_FLOAT_EQ(model.Money(), 3);
    EXPECT_EQ(model.StageStatsModels().at(0).CargoCnts, std::vector<int>{1});
}

TEST_F(PlayerModelTest, FailingAStageWritesNothing) {
    PlayerModel model;
    // Gives the store a record to compare with, so an unwanted write on failure would have
    // something to change.
    model.AddMoney(12);
    std::string before = Stored();
    int saves = 0, failed = 0;
    auto a = model.OnSave.Subscribe([&] { ++saves; });
    auto b = model.OnFailStage.Subscribe([&](const Player::StageModel& s) {
        EXPECT_EQ(s.StageType, StageType::Floors);
        ++failed;
    });
    model.FailStage(StageType::Floors);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(Stored(), before);
    EXPECT_FLOAT_EQ(model.Money(), 12);
}

TEST_F(PlayerModelTest, CheckpointsAreKeptInOrderAndCleared) {
    PlayerModel model;
    model.SaveCheckpoint({2, StageType::Floors, true});
    model.SaveCheckpoint({1, StageType::Hill, true});
    // The order is that of saving, not of Id: 2 comes before 1.
    EXPECT_NE(Stored().find(R"("_checkpointsData":[{"Id":2,"StageType":7,"IsActive":true},{"Id":1,"StageType":9,)"),
              std::string::npos);
    std::vector<int> ids;
    model.GoCheckpoints([&](const Player::CheckpointModel& c) {
        ids.push_back(c.Id);
        if (c.Id == 2) model.ClearCheckpoints();  // the walk survives a change of the list
    });
    // Id 1 is still visited although the list was emptied during the visit to Id 2, so the walk
    // must go over what the list held when it began.
    EXPECT_EQ(ids, (std::vector<int>{2, 1}));
    EXPECT_TRUE(model.CheckpointsData().empty());
    EXPECT_NE(Stored().find(R"("_checkpointsData":[])"), std::string::npos);
}

TEST_F(PlayerModelTest, TutorialStepsAreAppendedAndStored) {
    PlayerModel model;
    model.SetTutorialStepPassed(kStepA);
    model.SetTutorialStepPassed(kStepA);
    EXPECT_TRUE(model.IsTutorialStepPassed(kStepA));
    EXPECT_FALSE(model.IsTutorialStepPassed(kStepB));
    // Passing the same step twice stores it twice; the list does not drop duplicates.
    EXPECT_NE(Stored().find(R"("_tutorialSteps":[51,51])"), std::string::npos);

    std::string before = Stored();
    // Unlike SetTutorialStepPassed, this changes memory only, so the new list reaches the store
    // with the next save.
    model.SetTutorialSteps({kStepB});
    EXPECT_TRUE(model.IsTutorialStepPassed(kStepB));
    EXPECT_EQ(Stored(), before);  // replacing the list does not store it
}

TEST_F(PlayerModelTest, StartCountersAreStored) {
    PlayerModel model;
    model.AddOpening();
    model.AddOpening();
    model.FirstTimeRun();
    // Built from the stored text without a call to Save, so the counters can only have come from
    // writes made by AddOpening and FirstTimeRun. The latter turns the first-run flag off.
    PlayerModel reread(Stored());
    EXPECT_EQ(reread.OpeningCnt(), 2);
    EXPECT_FALSE(reread.IsFirstTimeRun());
}

TEST_F(PlayerModelTest, ADailyRewardIsTakenOnce) {
    PlayerModel model;
    EXPECT_TRUE(model.IsDailyRewardAvailable(0));
    // A new record has zero full days, which opens day 0 but not yet day 1.
    EXPECT_FALSE(model.IsDailyRewardAvailable(1));
    model.ApplyDailyReward(0, 5);
    EXPECT_FLOAT_EQ(model.Money(), 5);
    EXPECT_FALSE(model.IsDailyRewardAvailable(0));
    EXPECT_NE(Stored().find(R"("_dailyRewardsApplied":[0])"), std::string::npos);

    int events = 0;
    auto a = model.OnMoneyChange.Subscribe([&](float) { ++events; });
    auto b = model.OnSave.Subscribe([&] { ++events; });
    // Applying a day already taken is silent: no pay, no signal and no save. The subscriptions
    // above start after the first reward, so they see this call alone.
    model.ApplyDailyReward(0, 5);
    EXPECT_EQ(events, 0);
    EXPECT_FLOAT_EQ(model.Money(), 5);
}

TEST_F(PlayerModelTest, DaysInGameCountsFullDaysSinceTheFirstVisit) {
    // The count is taken at the moment it is given, whatever the wall clock says.
    const auto parsed = Player::DateTimeText::Parse("03/14/2024 09:26:53");
    ASSERT_TRUE(parsed.has_value());
    const PlayerModel::TimePoint kNow = *parsed;
    struct Case {
        std::chrono::seconds ago;
        int days;
    };
    // The ages lie on both sides of the day boundaries, as the count rounds down: 47h 59min is
    // still 1, and 241 hours is 10 days with an hour left over.
    for (auto c :
         {Case{0s, 0}, Case{23h + 59min, 0}, Case{24h + 5s, 1}, Case{47h + 59min, 1}, Case{24h * 10 + 1h, 10}}) {
        PlayerModel model(VisitedAgo(kNow, c.ago));
        EXPECT_EQ(model.DaysInGameAt(kNow), c.days) << c.ago.count();
        // Day n opens after n full days, so day 1 must open in the same case in which the count
        // reaches 1. Both calls get the same moment to keep them in step.
        EXPECT_EQ(model.IsDailyRewardAvailableAt(1, kNow), c.days >= 1) << c.ago.count();
    }
}

struct BadRecord {
    const char* name;
    std::string text;
    std::function<void(const PlayerModel&)> check;
};

// Damage is contained at the smallest level that works. Text that is not a JSON object gives a new
// record, a bad field falls back alone, and a bad list entry is dropped while its neighbours stay.
TEST_F(PlayerModelTest, BadRecordsGiveASoundRecordWithAWarning) {
    auto isNew = [](const PlayerModel& m) {
        EXPECT_EQ(m.Money(), 0);
        EXPECT_TRUE(m.IsFirstTimeRun());
        EXPECT_EQ(m.OpeningCnt(), 0);
        EXPECT_TRUE(m.StageStatsModels().empty());
        EXPECT_TRUE(m.CheckpointsData().empty());
        // Zero because a new record takes the present as its first visit.
        EXPECT_EQ(m.DaysInGame(), 0);
    };
    std::string million = R"({"_openingCnt":3,"_dailyRewardsApplied":[)";
    // Each round leaves a trailing comma, so the closing "1]}" completes valid JSON with 1,000,001
    // entries. The case is about size, not syntax.
    for (int i = 0; i < 1000000; ++i) million += "1,";
    million += "1]}";
    // Brackets that are opened 100,000 times and never closed; a reader that recursed for each one
    // could run out of stack instead of reporting an error.
    std::string deep(100000, '[');

    std::vector<BadRecord> cases = {
        {"empty", "", isNew},
        {"truncated", std::string(kExample).substr(0, 80), isNew},
        {"not JSON", "Player!", isNew},
        {"a list", "[1,2,3]", isNew},
        {"a string", R"("{}")", isNew},
        {"deep nesting", deep, isNew},
        {"money as text", R"({"_money":"100","_openingCnt":3})",
         [](const PlayerModel& m) {
             // The text "100" is not converted to a number; the money falls back to 0 while the
             // count beside it is kept.
             EXPECT_EQ(m.Money(), 0);
             EXPECT_EQ(m.OpeningCnt(), 3);
         }},
        {"negative money", R"({"_money":-5.0})", [](const PlayerModel& m) { EXPECT_EQ(m.Money(), 0); }},
        {"infinite money", R"({"_money":1e999})", [](const PlayerModel& m) { EXPECT_EQ(m.Money(), 0); }},
        {"object for a list", R"({"_checkpointsData":{"Id":1},"_money":2.0})",
         [](const PlayerModel& m) {
             EXPECT_TRUE(m.CheckpointsData().empty());
             EXPECT_EQ(m.Money(), 2);
         }},
        {"a million entries", million,
         [](const PlayerModel& m) {
             // The oversized list is dropped whole, not cut short, and the opening count is still
             // read.
             EXPECT_TRUE(m.DailyRewardsApplied().empty());
             EXPECT_EQ(m.OpeningCnt(), 3);
         }},
        {"damaged list entries", R"({"_tutorialSteps":[51,"x",null,52],"_checkpointsData":[5,{"Id":"a"},{"Id":3}]})",
         [](const PlayerModel& m) {
             EXPECT_EQ(m.TutorialSteps(), (std::vector{kStepA, kStepB}));
             // The bare 5 and the entry with a text Id are dropped. {"Id":3} stays, since missing
             // keys do not count as damage.
             ASSERT_EQ(m.CheckpointsData().size(), 1u);
             EXPECT_EQ(m.CheckpointsData()[0].Id, 3);
         }},
        {"negative day and count", R"({"_dailyRewardsApplied":[-1,2],"_openingCnt":-4})",
         [](const PlayerModel& m) {
             EXPECT_EQ(m.DailyRewardsApplied(), std::vector<int>{2});
             EXPECT_EQ(m.OpeningCnt(), 0);
         }},
        {"fractional count", R"({"_openingCnt":2.5})", [](const PlayerModel& m) { EXPECT_EQ(m.OpeningCnt(), 0); }},
        {"unreadable date", R"({"_firstTimeVisitStr":"14.03.2024 09:26","_sceduledEventsStartTimeStr":5})",
         [](const PlayerModel& m) {
             EXPECT_EQ(m.DaysInGame(), 0);
             // An unreadable date becomes the present. The hour of slack is there because the
             // exact moment of reading is not known to the test.
             EXPECT_LT(std::chrono::abs(m.SceduledEventsStartTime() - std::chrono::system_clock::now()), 1h);
         }},
        {"date beyond the clock", R"({"_firstTimeVisitStr":"01/01/9999 00:00:00"})",
         [](const PlayerModel& m) { EXPECT_EQ(m.DaysInGame(), 0); }},
        {"impossible date", R"({"_firstTimeVisitStr":"02/30/2020 10:00:00"})",
         [](const PlayerModel& m) { EXPECT_EQ(m.DaysInGame(), 0); }},
        {"stage result lists that do not match",
         R"({"_stageStatsModels":[{"StageType":5,"CargoTypes":[10,11],"CargoCnts":[2],"TotalMoney":-3.0,"IsFinished":true}]})",
         [](const PlayerModel& m) {
             ASSERT_EQ(m.StageStatsModels().size(), 1u);
             const auto& s = m.StageStatsModels()[0];
             // Two kinds with one count cannot be paired, so both lists are emptied to keep them
             // equally long. The negative total becomes 0, but the entry and its finished flag
             // survive.
             EXPECT_TRUE(s.CargoTypes.empty());
             EXPECT_TRUE(s.CargoCnts.empty());
             EXPECT_EQ(s.TotalMoney, 0);
             EXPECT_TRUE(s.IsFinished);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::StartCapture();
        _prefs->SetString("Player", c.text);
        _prefs->SetString("DadStorage", "design");
        auto model = PlayerModel::FromStore();
        c.check(*model);
        EXPECT_TRUE(HasWarning());
        // Reading repairs in memory only: nothing stored is touched until the record next changes.
        EXPECT_EQ(Stored(), c.text);
        // A second key shows that reading a damaged record leaves other entries of the store
        // alone.
        EXPECT_EQ(_prefs->GetString("DadStorage"), "design");
        // What is written back is a sound record again.
        model->Save();
        EXPECT_TRUE(PlayerModel::IsSoundRecord(Stored())) << Stored();
    }
}

TEST_F(PlayerModelTest, KeysAbsentKeepNewValuesAndUnknownKeysAreIgnored) {
    PlayerModel model(R"({"_money":5.0,"_future":{"x":1},"_openingCnt":7})");
    // Missing and unknown keys are normal, unlike values of the wrong type, so they bring no
    // warning.
    EXPECT_FALSE(HasWarning());
    EXPECT_EQ(model.Money(), 5);
    EXPECT_EQ(model.OpeningCnt(), 7);
    EXPECT_TRUE(model.IsFirstTimeRun());
    EXPECT_TRUE(model.TutorialSteps().empty());
    // An unknown key is not carried along, so the next save removes it from the store.
    EXPECT_EQ(model.ToRecordText().find("_future"), std::string::npos);
}

TEST_F(PlayerModelTest, AMissingEntryGivesANewRecord) {
    auto model = PlayerModel::FromStore();
    EXPECT_TRUE(model->IsFirstTimeRun());
    EXPECT_EQ(model->OpeningCnt(), 0);
    // Reading a missing entry must not create it; the key appears with the first save.
    EXPECT_FALSE(_prefs->HasKey("Player"));
}

TEST_F(PlayerModelTest, IsSoundRecordAcceptsOnlyWholeReadableRecords) {
    struct Case {
        std::string text;
        bool sound;
    };
    // Stricter than reading: a record that FromStore would repair, such as one with
    // "_money":"lots", is refused here. At least one known key is required, so {} fails while a
    // lone _money passes.
    for (const auto& c : std::vector<Case>{{kExample, true},
                                           {R"({"_money":1.0})", true},
                                           {R"({"_money":1.0,"_extra":true})", true},
                                           {"", false},
                                           {" ", false},
                                           {"{}", false},
                                           {R"({"other":1})", false},
                                           {"[]", false},
                                           {R"({"_money":"lots"})", false},
                                           {R"({"_tutorialSteps":[51,"x"]})", false},
                                           {std::string(kExample).substr(0, 100), false}}) {
        std::string reason;
        EXPECT_EQ(PlayerModel::IsSoundRecord(c.text, &reason), c.sound) << c.text;
        // The reason is filled exactly when the record is refused.
        EXPECT_EQ(reason.empty(), c.sound) << c.text;
    }
}

TEST_F(PlayerModelTest, ReloadReadsARecordReplacedInTheStore) {
    PlayerModel model;
    model.StartStage(StageType::Hill);
    engine::Signal<> replaced;
    model.ReloadOn(replaced);
    // Written past the model, which keeps its old values until the signal makes it read again.
    _prefs->SetString("Player", kExample);
    replaced();
    EXPECT_EQ(model.OpeningCnt(), 4);
    EXPECT_FLOAT_EQ(model.Money(), 152.5f);
    EXPECT_EQ(model.ToRecordText(), kExample);
    // The running stage is not part of the stored text, so a reload has to leave it in place.
    EXPECT_TRUE(model.CurrentStageStats().has_value());
}

TEST_F(PlayerModelTest, MoneyThatCannotBeStoredIsNotTaken) {
    PlayerModel model;
    model.AddMoney(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(model.Money(), 0);
    model.AddMoney(std::numeric_limits<float>::max());
    model.AddMoney(std::numeric_limits<float>::max());
    // The sum of two float maxima is infinity, which JSON has no number for, so the balance stays
    // at the maximum.
    EXPECT_EQ(model.Money(), std::numeric_limits<float>::max());
    EXPECT_TRUE(PlayerModel::IsSoundRecord(Stored()));
}

TEST_F(PlayerModelTest, AFailedWriteKeepsTheLastGoodRecordAndTheGameGoesOn) {
    support::TempDir folder("player");
    {
        auto disk = engine::Prefs::Open(folder);
        ASSERT_NE(disk, nullptr);
        engine::Prefs::SetCurrent(disk.get());
        PlayerModel model;
        model.AddMoney(10);
        std::string good = Stored();
        {
            SQLite::Database other((folder / engine::Prefs::kFileName).string(), SQLite::OPEN_READWRITE);
            // A second connection holds the database lock, so the model's write below fails for as
            // long as this transaction is open.
            other.exec("BEGIN EXCLUSIVE");
            float announced = 0;
            auto s = model.OnMoneyChange.Subscribe([&](float m) { announced = m; });
            model.AddMoney(5);
            // Memory and listeners move on to 15 although the write failed; the store still holds
            // 10.
            EXPECT_EQ(announced, 15);
            EXPECT_EQ(model.Money(), 15);
            other.exec("ROLLBACK");
        }
        EXPECT_TRUE(support::LogCapture::Has(engine::LogLevel::Error));
        EXPECT_EQ(Stored(), good);
        model.AddMoney(1);  // the next write goes through again
        // 10 + 5 + 1: the record is written whole, so the next good write also brings in the
        // change that was lost.
        EXPECT_EQ(PlayerModel(Stored()).Money(), 16);
        // Has to happen before the block ends, because disk is destroyed there and the current
        // store would point at a dead object.
        engine::Prefs::SetCurrent(_prefs.get());
    }
}

TEST(DateTimeTextTest, WritesAndReadsTheInvariantForm) {
    auto t = Player::DateTimeText::Parse("03/14/2024 09:26:53");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(Player::DateTimeText::Format(*t), "03/14/2024 09:26:53");
    // Reading accepts a month and an hour without the leading zero, while writing always pads
    // them.
    EXPECT_EQ(Player::DateTimeText::Parse("3/14/2024 9:26:53"), t);
    auto now = std::chrono::system_clock::now();
    auto back = Player::DateTimeText::Parse(Player::DateTimeText::Format(now));
    ASSERT_TRUE(back.has_value());
    // The text holds whole seconds, so the fraction is lost and the difference stays below one
    // second.
    EXPECT_LT(std::chrono::abs(*back - now), 1s);
    // Among these are a two-digit year, a month 14, 29 February in a year that is not a leap year,
    // hour 24, missing seconds, extra characters at either end and years outside the accepted
    // range.
    for (const char* bad : {"", "03/14/24 09:26:53", "14/03/2024 09:26:53", "02/29/2023 10:00:00",
                            "03/14/2024 24:00:00", "03/14/2024 09:26", "03/14/2024 09:26:53 PM", "01/01/9999 00:00:00",
                            "12/31/1969 23:59:59", " 03/14/2024 09:26:53", "2024-03-14T09:26:53"})
        EXPECT_FALSE(Player::DateTimeText::Parse(bad).has_value()) << bad;
}

}  // namespace
