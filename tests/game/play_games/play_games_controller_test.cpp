#include "game/play_games/play_games_controller.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "../../support/in_memory_prefs.hpp"
#include "../../support/log_capture.hpp"
#include "../../support/temp_dir.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/storage/dad_save_data_json.hpp"
#include "game/storage/storage_save_load_model.hpp"

namespace {

using PlayGames::Bytes;
using PlayGames::ServiceStatus;

constexpr const char* kCloudRecord =
    R"({"_money":152.5,"_checkpointsData":[],"_stageStatsModels":[],"_tutorialSteps":[],"_isFirstTimeRun":false,"_firstTimeVisitStr":"03/14/2024 09:26:53","_sceduledEventsStartTimeStr":"03/14/2024 09:26:53","_openingCnt":4,"_dailyRewardsApplied":[]})";

// A game service that answers only when told to, like a real one over the network.
class FakeGameServices : public PlayGames::IGameServices {
public:
    std::string ServiceName() const override { return "Fake Games"; }
    void Activate() override { ++Activations; }
    void Authenticate(std::function<void(ServiceStatus)> done) override {
        Later([this, done] {
            SignedIn = SignInStatus == ServiceStatus::Success;
            done(SignInStatus);
        });
    }
    void RequestServerSideAccess(bool forceRefresh, std::function<void(std::string)> done) override {
        ForcedRefresh = forceRefresh;
        Later([done] { done("secret-code-123"); });
    }
    bool IsAuthenticated() const override { return SignedIn; }
    void OpenWithAutomaticConflictResolution(const std::string& name, PlayGames::DataSource,
                                             PlayGames::ConflictResolution,
                                             std::function<void(ServiceStatus, PlayGames::SavedGame)> done) override {
        Later([this, name, done] { done(OpenStatus, PlayGames::SavedGame{name}); });
    }
    void ReadBinaryData(const PlayGames::SavedGame& game,
                        std::function<void(ServiceStatus, std::optional<Bytes>)> done) override {
        Later([this, game, done] {
            auto it = Games.find(game.Name);
            if (it == Games.end()) return done(ReadStatus, std::nullopt);
            done(ReadStatus, Bytes(it->second.begin(), it->second.end()));
        });
    }
    void CommitUpdate(const PlayGames::SavedGame& game, const PlayGames::SavedGameMetadataUpdate&, Bytes data,
                      std::function<void(ServiceStatus)> done) override {
        Later([this, game, data, done] {
            if (WriteStatus == ServiceStatus::Success) Games[game.Name] = std::string(data.begin(), data.end());
            done(WriteStatus);
        });
    }

    // Answers every waiting call, oldest first (answers may queue more); or newest first.
    void AnswerAll() {
        while (!_pending.empty()) {
            auto next = std::move(_pending.front());
            _pending.pop_front();
            next();
        }
    }
    void AnswerOne() {
        auto next = std::move(_pending.front());
        _pending.pop_front();
        next();
    }
    void AnswerNewestFirst() {
        while (!_pending.empty()) {
            auto next = std::move(_pending.back());
            _pending.pop_back();
            next();
        }
    }
    std::size_t Waiting() const { return _pending.size(); }

    ServiceStatus SignInStatus = ServiceStatus::Success;
    ServiceStatus OpenStatus = ServiceStatus::Success;
    ServiceStatus ReadStatus = ServiceStatus::Success;
    ServiceStatus WriteStatus = ServiceStatus::Success;
    bool SignedIn = false;
    bool ForcedRefresh = false;
    int Activations = 0;
    std::map<std::string, std::string> Games;

private:
    void Later(std::function<void()> f) { _pending.push_back(std::move(f)); }
    std::deque<std::function<void()>> _pending;
};

class PlayGamesControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        _completions = _controller.OnLoadComplete.Subscribe([this](bool isFirstRun) {
            _completed.push_back(isFirstRun);
            _playerWhenCompleted = _prefs->GetString("Player");
        });
        _restores =
            _controller.OnPlayerModelRestored.Subscribe([this] { _restoredBeforeCompletion = _completed.empty(); });
    }
    support::InMemoryPrefs _prefs;
    support::LogCapture _log;
    FakeGameServices _services;
    PlayGames::CloudSaveSystem _cloud{_services};
    PlayGames::PlayGamesController _controller{_services, _cloud};
    std::vector<bool> _completed;
    std::string _playerWhenCompleted;
    std::optional<bool> _restoredBeforeCompletion;
    engine::Subscription _completions;
    engine::Subscription _restores;
};

TEST_F(PlayGamesControllerTest, ALaterStartCompletesInsideInitializeBeforeSignInAnswers) {
    _prefs->SetInt("IsFirstRun", 1);
    _services.Games["zq_player"] = kCloudRecord;
    const std::string local = R"({"_money":3.0,"_openingCnt":9})";
    _prefs->SetString("Player", local);
    _controller.Initialize();
    EXPECT_EQ(_completed, std::vector<bool>{false});
    EXPECT_EQ(_services.Activations, 1);
    EXPECT_FALSE(_controller.IsAuthComplete());
    _services.AnswerAll();
    EXPECT_TRUE(_controller.IsAuthComplete());
    EXPECT_EQ(_completed.size(), 1u);               // at most once
    EXPECT_EQ(_prefs->GetString("Player"), local);  // the local record has more openings than the copy
    EXPECT_FALSE(_controller.SaveDataFound());
    EXPECT_EQ(_controller.Token(), "secret-code-123");
    EXPECT_TRUE(_services.ForcedRefresh);
    EXPECT_FALSE(engine::Log::HasLineContaining("secret-code-123"));
}

TEST_F(PlayGamesControllerTest, AFirstStartRestoresTheCloudRecordBeforeCompleting) {
    _services.Games["zq_player"] = kCloudRecord;
    _controller.Initialize();
    EXPECT_EQ(_prefs->GetInt("IsFirstRun"), 1);
    EXPECT_TRUE(_controller.IsFirstRun());
    EXPECT_TRUE(_completed.empty());  // waits for the cloud
    _services.AnswerAll();
    EXPECT_EQ(_completed, std::vector<bool>{false});
    EXPECT_EQ(_playerWhenCompleted, kCloudRecord);
    EXPECT_EQ(_restoredBeforeCompletion, true);
    EXPECT_TRUE(_controller.SaveDataFound());
    EXPECT_FALSE(_controller.IsFirstRun());
    // The log gets the copy's size and its start, not the whole text.
    EXPECT_TRUE(engine::Log::HasLine("saveString 1: " + PlayGames::LogPreview(kCloudRecord)));
    EXPECT_TRUE(engine::Log::HasLine("TryToGetProgress: PlayerModel : " + PlayGames::LogPreview(kCloudRecord)));
    EXPECT_FALSE(engine::Log::HasLineContaining(kCloudRecord));
}

TEST_F(PlayGamesControllerTest, AFirstStartWithoutAUsableCopyCompletesAsAFirstRunAndKeepsTheLocalRecord) {
    struct Case {
        const char* name;
        ServiceStatus signIn, open, read;
        std::optional<std::string> cloud;
        const char* logged;
    };
    std::vector<Case> cases = {
        {"sign-in refused", ServiceStatus::Canceled, ServiceStatus::Success, ServiceStatus::Success, kCloudRecord,
         nullptr},
        {"no copy", ServiceStatus::Success, ServiceStatus::Success, ServiceStatus::Success, std::nullopt,
         "No data saved to the cloud yet..."},
        {"empty copy", ServiceStatus::Success, ServiceStatus::Success, ServiceStatus::Success, "",
         "No data saved to the cloud yet..."},
        {"blank copy", ServiceStatus::Success, ServiceStatus::Success, ServiceStatus::Success, " ", nullptr},
        {"open fails", ServiceStatus::Success, ServiceStatus::InternalError, ServiceStatus::Success, kCloudRecord,
         "Error opening game: InternalError"},
        {"read fails", ServiceStatus::Success, ServiceStatus::Success, ServiceStatus::TimeoutError, kCloudRecord,
         "Error reading game: TimeoutError"},
        {"not JSON", ServiceStatus::Success, ServiceStatus::Success, ServiceStatus::Success, "garbage", nullptr},
        {"truncated", ServiceStatus::Success, ServiceStatus::Success, ServiceStatus::Success,
         std::string(kCloudRecord).substr(0, 60), nullptr},
        {"a list", ServiceStatus::Success, ServiceStatus::Success, ServiceStatus::Success, "[1,2]", nullptr},
        {"no record keys", ServiceStatus::Success, ServiceStatus::Success, ServiceStatus::Success, R"({"a":1})",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto prefs = engine::Prefs::OpenInMemory();
        engine::Prefs::SetCurrent(prefs.get());
        engine::Log::StartCapture();
        prefs->SetString("Player", "local");
        FakeGameServices services;
        services.SignInStatus = c.signIn;
        services.OpenStatus = c.open;
        services.ReadStatus = c.read;
        if (c.cloud) services.Games["zq_player"] = *c.cloud;
        PlayGames::CloudSaveSystem cloud(services);
        PlayGames::PlayGamesController controller(services, cloud);
        std::vector<bool> completed;
        auto s = controller.OnLoadComplete.Subscribe([&](bool first) { completed.push_back(first); });
        controller.Initialize();
        services.AnswerAll();
        EXPECT_EQ(completed, std::vector<bool>{true});
        EXPECT_TRUE(controller.IsFirstRun());
        EXPECT_FALSE(controller.SaveDataFound());
        EXPECT_EQ(prefs->GetString("Player"), "local");
        if (c.logged) {
            EXPECT_TRUE(engine::Log::HasLine(c.logged, engine::LogLevel::Info) ||
                        engine::Log::HasLine(c.logged, engine::LogLevel::Warning));
        }
        if (c.signIn != ServiceStatus::Success) {
            EXPECT_NE(controller.Error().find("Fake Games"), std::string::npos);
            EXPECT_NE(controller.Error().find("Canceled"), std::string::npos);
        } else {
            EXPECT_TRUE(controller.Error().empty());
        }
    }
    engine::Prefs::SetCurrent(_prefs.get());
}

TEST_F(PlayGamesControllerTest, OverlappingUploadsEachWriteTheirOwnText) {
    _prefs->SetInt("IsFirstRun", 1);
    _controller.Initialize();
    _services.AnswerAll();
    _prefs->SetString("Player", kCloudRecord);
    _prefs->SetString("DadStorage", R"({"Items":[]})");
    _controller.SavePlayerModel();
    _controller.SaveStorage();
    _services.AnswerNewestFirst();
    EXPECT_EQ(_services.Games["zq_player"], kCloudRecord);
    EXPECT_EQ(_services.Games["zq_strorage"], R"({"Items":[]})");
}

TEST_F(PlayGamesControllerTest, UploadsNeedASignInAndReportFailures) {
    _prefs->SetInt("IsFirstRun", 1);
    _prefs->SetString("Player", kCloudRecord);
    _controller.Initialize();
    _controller.SavePlayerModel();  // sign-in has not answered yet
    EXPECT_TRUE(engine::Log::HasLine("Not authenticated!"));
    EXPECT_EQ(_services.Waiting(), 1u);  // only the sign-in

    _services.AnswerAll();
    _services.WriteStatus = ServiceStatus::InternalError;
    _controller.SavePlayerModel();
    _services.AnswerAll();
    EXPECT_TRUE(engine::Log::HasLine("Error saving game: InternalError", engine::LogLevel::Warning));
    EXPECT_EQ(_services.Games.count("zq_player"), 0u);

    _services.WriteStatus = ServiceStatus::Success;
    _services.OpenStatus = ServiceStatus::TimeoutError;
    _controller.SavePlayerModel();
    _services.AnswerAll();
    EXPECT_TRUE(engine::Log::HasLine("Error opening game: TimeoutError", engine::LogLevel::Warning));
    EXPECT_EQ(_services.Games.count("zq_player"), 0u);
}

TEST_F(PlayGamesControllerTest, AMissingLocalEntryNeverWipesTheCloudCopy) {
    _prefs->SetInt("IsFirstRun", 1);
    _services.Games["zq_player"] = kCloudRecord;
    _controller.Initialize();
    _services.AnswerAll();
    _controller.SavePlayerModel();
    _services.AnswerAll();
    EXPECT_EQ(_services.Games["zq_player"], kCloudRecord);
}

TEST_F(PlayGamesControllerTest, ALaterStartRestoresACloudCopyWithMoreProgressInsteadOfOverwritingIt) {
    // The first start had no cloud: its fresh record must not replace the copy of an earlier install.
    constexpr const char* kFinished =
        R"({"_money":80.0,"_stageStatsModels":[{"StageType":5,"CargoTypes":[],"CargoCnts":[],"TotalMoney":0.0,"IsFinished":true}],"_openingCnt":2})";
    struct Case {
        const char* name;
        std::string local, cloud;
        bool restored;
    };
    std::vector<Case> cases = {
        {"more finished stages", R"({"_money":0.0,"_openingCnt":30})", kFinished, true},
        {"as many stages, more openings", R"({"_money":0.0,"_openingCnt":1})", kCloudRecord, true},
        {"less progress", R"({"_money":0.0,"_openingCnt":5})", kCloudRecord, false},
        {"the same record", kCloudRecord, kCloudRecord, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto prefs = engine::Prefs::OpenInMemory();
        engine::Prefs::SetCurrent(prefs.get());
        engine::Log::StartCapture();
        prefs->SetInt("IsFirstRun", 1);
        prefs->SetString("Player", c.local);
        FakeGameServices services;
        services.Games["zq_player"] = c.cloud;
        PlayGames::CloudSaveSystem cloud(services);
        PlayGames::PlayGamesController controller(services, cloud);
        int restores = 0;
        auto s = controller.OnPlayerModelRestored.Subscribe([&] { ++restores; });
        controller.Initialize();
        services.AnswerOne();          // signed in; the copy is being read
        controller.SavePlayerModel();  // held until it was read
        services.AnswerAll();
        EXPECT_EQ(prefs->GetString("Player"), c.restored ? c.cloud : c.local);
        EXPECT_EQ(restores, c.restored ? 1 : 0);
        EXPECT_EQ(engine::Log::HasLineContaining("has more progress"), c.restored);
        EXPECT_FALSE(controller.IsFirstRun());
        // The held upload went out after the read, with what the store holds then.
        EXPECT_EQ(services.Games["zq_player"], prefs->GetString("Player"));
    }
    engine::Prefs::SetCurrent(_prefs.get());
}

TEST_F(PlayGamesControllerTest, ARecreatedStoreRestoresTheCloudDesign) {
    const std::string design = R"({"Items":[],"Springs":[],"Ropes":[]})";
    for (bool recreated : {false, true}) {
        SCOPED_TRACE(recreated ? "store recreated" : "ordinary start");
        auto prefs = engine::Prefs::OpenInMemory();
        engine::Prefs::SetCurrent(prefs.get());
        prefs->SetInt("IsFirstRun", 1);
        prefs->SetString("Player", kCloudRecord);
        FakeGameServices services;
        services.Games["zq_strorage"] = design;
        PlayGames::CloudSaveSystem cloud(services);
        PlayGames::PlayGamesController::Options options;
        options.StoreRecreated = recreated;
        PlayGames::PlayGamesController controller(services, cloud, options);
        std::vector<bool> completed;
        auto s = controller.OnLoadComplete.Subscribe([&](bool first) { completed.push_back(first); });
        controller.Initialize();
        EXPECT_EQ(completed.empty(), recreated);  // a recreated store waits for the cloud
        services.AnswerAll();
        EXPECT_EQ(completed, std::vector<bool>{false});
        EXPECT_EQ(prefs->HasKey("DadStorage"), recreated);
        if (recreated) {
            auto restored = Storage::DadSaveDataJson::FromText(prefs->GetString("DadStorage"));
            ASSERT_TRUE(restored);
            EXPECT_EQ(Storage::DadSaveDataJson::ToText(*restored), prefs->GetString("DadStorage"));
        }
    }
    engine::Prefs::SetCurrent(_prefs.get());
}

TEST_F(PlayGamesControllerTest, ACopyThatCannotBeKeptAsideIsNeverOverwritten) {
    // This service can neither list nor move saved games.
    _prefs->SetInt("IsFirstRun", 1);
    _prefs->SetString("Player", kCloudRecord);
    _services.Games["zq_player"] = "\x01 not a record";
    _controller.Initialize();
    _services.AnswerAll();
    _controller.SavePlayerModel();
    _controller.SavePlayerModel();
    _services.AnswerAll();
    EXPECT_EQ(_services.Games["zq_player"], "\x01 not a record");
    EXPECT_TRUE(engine::Log::HasLineContaining("could not be kept aside"));
    int said = 0;
    for (const auto& line : engine::Log::Captured())
        if (line.Text.find("is not overwritten in this run") != std::string::npos) ++said;
    EXPECT_EQ(said, 1);
}

TEST(CloudLogPreview, GivesTheSizeAndAnEscapedStart) {
    EXPECT_EQ(PlayGames::LogPreview("ab\n\xff"), "4 bytes, ab\\x0a\\xff");
    std::string big(15u * 1024u * 1024u, 'z');
    std::string preview = PlayGames::LogPreview(big);
    EXPECT_EQ(preview, "15728640 bytes, " + std::string(48, 'z') + "...");
}

TEST_F(PlayGamesControllerTest, AnUnreadableLocalEntryIsKeptInAFileAndRestoredFromTheCloud) {
    const std::string design = Storage::DadSaveDataJson::ToText(Storage::StorageSaveLoadModel::DefaultDesign());
    struct Case {
        const char* key;
        std::string cloud;
        const char* saveName;
    };
    for (const Case& c : {Case{"Player", kCloudRecord, "zq_player"}, Case{"DadStorage", design, "zq_strorage"}}) {
        SCOPED_TRACE(c.key);
        support::TempDir folder("aside");
        ASSERT_TRUE(folder.Ok());
        auto prefs = engine::Prefs::OpenInMemory();
        engine::Prefs::SetCurrent(prefs.get());
        prefs->SetInt("IsFirstRun", 1);
        prefs->SetString("Player", kCloudRecord);
        const std::string damaged = std::string("[\"cut off\x00", 10);
        prefs->SetString(c.key, damaged);
        FakeGameServices services;
        services.Games[c.saveName] = c.cloud;
        PlayGames::CloudSaveSystem cloud(services);
        PlayGames::PlayGamesController::Options options;
        options.LocalAsideFolder = folder.Path();
        PlayGames::PlayGamesController controller(services, cloud, options);
        std::vector<bool> completed;
        auto s = controller.OnLoadComplete.Subscribe([&](bool first) { completed.push_back(first); });
        controller.Initialize();
        EXPECT_TRUE(completed.empty());  // waits for the cloud copy
        services.AnswerAll();
        EXPECT_EQ(completed, std::vector<bool>{false});
        EXPECT_EQ(prefs->GetString(c.key), c.cloud);
        std::vector<std::filesystem::path> kept;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) kept.push_back(entry.path());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].filename().string().rfind(std::string(c.key) + ".unreadable-", 0), 0u);
        EXPECT_EQ(support::ReadFile(kept[0]), damaged);
    }
    engine::Prefs::SetCurrent(_prefs.get());
}

}  // namespace
