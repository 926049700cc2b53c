// The start-up spine with the real player record and cloud save: which scene the first start and the later
// ones open, and what the store and the cloud copy hold afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../support/log_capture.hpp"
#include "../../support/temp_dir.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/app/project_installer.hpp"
#include "game/play_games/local_folder_game_services.hpp"
#include "game/play_games/play_games_global_installer.hpp"
#include "game/player/player_model.hpp"
#include "game/settings/settings_global_installer.hpp"

namespace {

namespace fs = std::filesystem;
using Player::PlayerModel;

constexpr const char* kCloudRecord =
    R"({"_money":152.5,"_checkpointsData":[{"Id":2,"StageType":7,"IsActive":true}],"_stageStatsModels":[{"StageType":5,"CargoTypes":[10,11],"CargoCnts":[2,1],"TotalMoney":42.5,"IsFinished":true}],"_tutorialSteps":[51,52],"_isFirstTimeRun":false,"_firstTimeVisitStr":"03/14/2024 09:26:53","_sceduledEventsStartTimeStr":"03/14/2024 09:26:53","_openingCnt":4,"_dailyRewardsApplied":[0]})";

// The desktop folder, but answering one frame later, as a phone's service would.
class DelayedFolderServices : public PlayGames::LocalFolderGameServices {
public:
    using LocalFolderGameServices::LocalFolderGameServices;
    void Authenticate(std::function<void(PlayGames::ServiceStatus)> done) override {
        _later.push_back([this, done] { LocalFolderGameServices::Authenticate(done); });
    }
    void ReadBinaryData(const PlayGames::SavedGame& game,
                        std::function<void(PlayGames::ServiceStatus, std::optional<PlayGames::Bytes>)> done) override {
        _later.push_back([this, game, done] { LocalFolderGameServices::ReadBinaryData(game, done); });
    }
    void AnswerAll() {
        while (!_later.empty()) {
            auto next = std::move(_later.front());
            _later.pop_front();
            next();
        }
    }

private:
    std::deque<std::function<void()>> _later;
};

class FirstRunRestoreTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Prefs::SetCurrent(nullptr); }

    struct Run {
        std::string firstScene;
        std::string player;
        int isFirstRun = 0;
    };

    // One start of the game: Bootstrap until it has chosen and loaded the next scene. With `delayed`, the
    // cloud answers after Bootstrap has initialised.
    Run Start(const fs::path& cloudDir, bool delayed = false) {
        auto prefs = engine::Prefs::Open(_data);
        EXPECT_NE(prefs, nullptr);
        engine::Prefs::SetCurrent(prefs.get());
        Run run;
        {
            engine::Container project(nullptr, "Project");
            engine::SceneManager scenes(project);
            std::shared_ptr<DelayedFolderServices> services;
            if (delayed) {
                services = std::make_shared<DelayedFolderServices>(cloudDir);
                project.BindInstance<engine::SceneManager>(scenes);
                Settings::SettingsGlobalInstaller::Install(project);
                PlayGames::PlayGamesGlobalInstaller::Install(project, services);
            } else {
                App::ProjectInstaller::Install(project, scenes, cloudDir);
            }
            App::RegisterScenes(scenes);
            project.Build();
            scenes.LoadNow("Bootstrap");
            if (services) services->AnswerAll();
            for (int frame = 0; frame < 100 && scenes.Loading(); ++frame) scenes.Update();
            run.firstScene = scenes.ActiveName();
            scenes.Unload();
            project.Dispose();
        }
        run.player = prefs->GetString("Player");
        run.isFirstRun = prefs->GetInt("IsFirstRun");
        engine::Prefs::SetCurrent(nullptr);
        return run;
    }
    std::string CloudCopy() const {
        std::ifstream in(_cloud / "zq_player", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    support::LogCapture _log;
    support::TempDir _root{"start"};
    fs::path _data = _root / "data", _cloud = _root / "cloud";
};

TEST_F(FirstRunRestoreTest, AFirstStartOpensTheFirstStageAndLaterStartsTheMenu) {
    for (const fs::path& cloud : {fs::path(), fs::path("cloud")}) {
        SCOPED_TRACE(cloud.string());
        fs::remove_all(_root);
        fs::path cloudDir = cloud.empty() ? cloud : _cloud;

        Run first = Start(cloudDir);
        EXPECT_EQ(first.firstScene, "Construction");
        EXPECT_EQ(first.isFirstRun, 1);
        PlayerModel record(first.player);
        EXPECT_EQ(record.OpeningCnt(), 1);
        EXPECT_FALSE(record.IsFirstTimeRun());
        EXPECT_TRUE(PlayerModel::IsSoundRecord(first.player));
        EXPECT_EQ(first.player, record.ToRecordText());  // exactly the stored form

        Run second = Start(cloudDir);
        EXPECT_EQ(second.firstScene, "MainMenu");
        EXPECT_EQ(PlayerModel(second.player).OpeningCnt(), 2);

        if (!cloudDir.empty()) {
            EXPECT_EQ(CloudCopy(), second.player);  // the menu's writes reach the cloud
        } else {
            EXPECT_FALSE(fs::exists(_cloud));
        }
    }
}

TEST_F(FirstRunRestoreTest, AFirstStartWithACloudCopyRestoresItAndOpensTheMenu) {
    for (bool delayed : {false, true}) {
        SCOPED_TRACE(delayed ? "cloud answers later" : "cloud answers at once");
        fs::remove_all(_root);
        fs::create_directories(_cloud);
        std::ofstream(_cloud / "zq_player") << kCloudRecord;

        Run run = Start(_cloud, delayed);
        EXPECT_EQ(run.firstScene, "MainMenu");
        EXPECT_EQ(run.isFirstRun, 1);
        PlayerModel record(run.player);
        EXPECT_FLOAT_EQ(record.Money(), 152.5f);
        EXPECT_TRUE(record.IsStageFinished(Stage::StageType::EasyLoading));
        EXPECT_EQ(record.CheckpointsData().size(), 1u);
        EXPECT_FALSE(record.IsFirstTimeRun());
        // The start-up scene's own write, made before or after the copy arrived, does not undo it.
        EXPECT_GE(record.OpeningCnt(), 4);
        // The menu writes the record at its start, which refreshes the copy.
        EXPECT_EQ(CloudCopy(), run.player);

        Run next = Start(_cloud, delayed);
        EXPECT_EQ(next.firstScene, "MainMenu");
        EXPECT_FLOAT_EQ(PlayerModel(next.player).Money(), 152.5f);
        EXPECT_EQ(PlayerModel(next.player).OpeningCnt(), record.OpeningCnt() + 1);
    }
}

TEST_F(FirstRunRestoreTest, ACloudCopyThatIsNotARecordReplacesNothing) {
    fs::create_directories(_cloud);
    std::ofstream(_cloud / "zq_player") << R"({"_money":"a lot","_openingCnt":99})";
    Run run = Start(_cloud);
    EXPECT_EQ(run.firstScene, "Construction");
    PlayerModel record(run.player);
    EXPECT_EQ(record.Money(), 0);
    EXPECT_EQ(record.OpeningCnt(), 1);
}

}  // namespace
