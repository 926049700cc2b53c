#include "game/player/player_controller.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../support/in_memory_prefs.hpp"
#include "../../support/log_capture.hpp"
#include "../../support/temp_dir.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/play_games/cloud_save_system.hpp"
#include "game/play_games/local_folder_game_services.hpp"
#include "game/play_games/play_games_controller.hpp"
#include "game/player/player_construction_controller.hpp"
#include "game/player/player_esc_controller.hpp"

namespace {

namespace fs = std::filesystem;
using Player::PlayerController;
using Player::PlayerModel;

class PlayerControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        _services = std::make_unique<PlayGames::LocalFolderGameServices>(_cloudDir);
        _cloud = std::make_unique<PlayGames::CloudSaveSystem>(*_services);
        _playGames = std::make_unique<PlayGames::PlayGamesController>(*_services, *_cloud);
        _prefs->SetInt("IsFirstRun", 1);
        _playGames->Initialize();  // signs in to the folder
    }
    std::string CloudCopy() const { return _cloudDir.Read("zq_player"); }
    PlayerController::Settings Wired() {
        PlayerController::Settings s;
        s.PlayGames = _playGames.get();
        s.PlayMoneyDing = [this] { ++_dings; };
        s.OnPurchaseComplete = &_purchases;
        s.CinematicMode = false;
        return s;
    }

    support::InMemoryPrefs _prefs;
    support::LogCapture _log;
    support::TempDir _cloudDir{"cloud"};
    std::unique_ptr<PlayGames::LocalFolderGameServices> _services;
    std::unique_ptr<PlayGames::CloudSaveSystem> _cloud;
    std::unique_ptr<PlayGames::PlayGamesController> _playGames;
    engine::Signal<const std::string&> _purchases;
    int _dings = 0;
};

TEST_F(PlayerControllerTest, EverySceneStartAndEveryWriteRefreshesTheCloudCopy) {
    PlayerModel model;
    PlayerController controller(model, Wired());
    EXPECT_FALSE(fs::exists(_cloudDir / "zq_player"));
    controller.Initialize();
    EXPECT_EQ(_prefs->GetString("Player"), model.ToRecordText());
    EXPECT_EQ(CloudCopy(), model.ToRecordText());

    model.FinishStage(Stage::StageType::Hill);
    EXPECT_EQ(CloudCopy(), _prefs->GetString("Player"));
    EXPECT_NE(CloudCopy().find(R"("IsFinished":true)"), std::string::npos);
}

TEST_F(PlayerControllerTest, TheMoneySoundPlaysForGainsAndSpendingAlike) {
    PlayerModel model;
    PlayerController controller(model, Wired());
    model.AddMoney(10);
    model.SubMoney(3);
    model.FailStage(Stage::StageType::Hill);
    EXPECT_EQ(_dings, 2);
}

TEST_F(PlayerControllerTest, PurchasesCreditOnlyTheMoneyProducts) {
    struct Case {
        const char* product;
        float added;
    };
    for (auto c : {Case{"100_dollars", 100}, Case{"1000_dollars", 1000}, Case{"10000_dollars", 10000},
                   Case{"1000_dollar", 0}, Case{"", 0}, Case{"remove_ads", 0}}) {
        PlayerModel model;
        model.AddMoney(0.5f);
        PlayerController controller(model, Wired());
        _purchases(c.product);
        EXPECT_FLOAT_EQ(model.Money(), 0.5f + c.added) << c.product;
        controller.Dispose();
        _purchases(c.product);  // no longer listening
        EXPECT_FLOAT_EQ(model.Money(), 0.5f + c.added) << c.product;
    }
}

TEST_F(PlayerControllerTest, FilmsStartWithEnoughMoney) {
    struct Case {
        bool cinematic;
        float before;
        float after;
    };
    for (auto c : {Case{true, 29.5f, 6000}, Case{true, 30, 30}, Case{true, -4, 6000}, Case{false, 29.5f, 29.5f}}) {
        PlayerModel model;
        model.AddMoney(c.before);
        auto settings = Wired();
        settings.CinematicMode = c.cinematic;
        PlayerController controller(model, std::move(settings));
        EXPECT_EQ(model.Money(), c.after) << c.cinematic << " " << c.before;
    }
}

TEST_F(PlayerControllerTest, WithoutACloudOrSoundTheRecordIsStillWritten) {
    PlayerModel model;
    PlayerController controller(model, PlayerController::Settings{});
    controller.Initialize();
    model.AddMoney(3);
    EXPECT_EQ(PlayerModel(_prefs->GetString("Player")).Money(), 3);
}

class FakeStage : public Player::IPlayedStage {
public:
    Stage::StageType PlayedStageType() const override { return Stage::StageType::Industrial; }
    float MoneyPrize() const override { return Prize; }
    float Prize = 0;
};

TEST(PlayerConstructionControllerTest, AFinishIsStoredAndAnnouncedBeforeThePrizeIsPaid) {
    auto prefs = engine::Prefs::OpenInMemory();
    engine::Prefs::SetCurrent(prefs.get());
    for (float prize : {0.f, 50.f}) {
        PlayerModel model;
        model.AddMoney(5);
        FakeStage stage;
        stage.Prize = prize;
        Player::PlayerConstructionController controller(model, stage);
        controller.Initialize();
        ASSERT_TRUE(model.CurrentStageStats().has_value());
        EXPECT_EQ(model.CurrentStageStats()->StageType, Stage::StageType::Industrial);

        float moneyWhenFinished = -1;
        int moneyChanges = 0;
        auto a = model.OnFinishStage.Subscribe([&](const Player::StageModel&) { moneyWhenFinished = model.Money(); });
        auto b = model.OnMoneyChange.Subscribe([&](float) { ++moneyChanges; });
        controller.FinishCurrentStage();
        EXPECT_EQ(moneyWhenFinished, 5);
        EXPECT_EQ(model.Money(), 5 + prize);
        EXPECT_EQ(moneyChanges, prize > 0 ? 1 : 0);
        EXPECT_TRUE(PlayerModel(prefs->GetString("Player")).IsStageFinished(Stage::StageType::Industrial));

        bool failed = false;
        auto c = model.OnFailStage.Subscribe(
            [&](const Player::StageModel& s) { failed = s.StageType == stage.PlayedStageType(); });
        controller.FailCurrentStage();
        EXPECT_TRUE(failed);
    }
    engine::Prefs::SetCurrent(nullptr);
}

TEST(PlayerEscControllerTest, TheBackKeyTogglesTheScenesDialog) {
    struct Case {
        App::SceneType scene;
        const char* dialog;
    };
    for (auto c : {Case{App::SceneType::Manufacture, "PauseManufactureDlg"},
                   Case{App::SceneType::Construction, "PauseConstructionDlg"},
                   Case{App::SceneType::MainMenu, "QuitConfirmMainMenuDlg"}, Case{App::SceneType::Bootstrap, nullptr},
                   Case{App::SceneType::Undefined, nullptr}}) {
        std::vector<std::string> shown;  // the toggled dialog's visible state, as a stack of names
        Player::PlayerEscController esc(c.scene, [&](const std::string& name) {
            if (!shown.empty() && shown.back() == name)
                shown.pop_back();
            else
                shown.push_back(name);
        });
        auto& input = engine::Input::Current();
        auto frame = [&](bool press, bool release) {
            input.BeginFrame();
            if (press) input.KeyDown(engine::Key::Escape);
            if (release) input.KeyUp(engine::Key::Escape);
            esc.Tick();
        };
        frame(true, false);  // held down: nothing yet
        EXPECT_TRUE(shown.empty());
        frame(false, true);
        EXPECT_EQ(shown, c.dialog ? std::vector<std::string>{c.dialog} : std::vector<std::string>{});
        frame(false, false);
        frame(true, false);
        frame(false, true);
        EXPECT_TRUE(shown.empty());
        input.BeginFrame();
    }
}

}  // namespace
