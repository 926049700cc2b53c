// The start-up spine with the real player record and cloud save: which scene the first start and the later
// ones open, and what the store and the cloud copy hold afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "../../support/log_capture.hpp"
#include "../../support/temp_dir.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/app/project_installer.hpp"
#include "game/play_games/local_folder_game_services.hpp"
#include "game/play_games/play_games_controller.hpp"
#include "game/play_games/play_games_global_installer.hpp"
#include "game/player/player_model.hpp"
#include "game/settings/settings_global_installer.hpp"
#include "game/storage/storage_save_load_model.hpp"

namespace {

namespace fs = std::filesystem;
using Player::PlayerModel;

// The damage cases below cut and replace pieces of this text, such as the amount, the date and the
// checkpoint's id, so those pieces must stay as they are spelled here. The opening count of 4 is
// what tells a restored record from a fresh one, which starts at 1.
constexpr const char* kCloudRecord =
    R"({"_money":152.5,"_checkpointsData":[{"Id":2,"StageType":7,"IsActive":true}],"_stageStatsModels":[{"StageType":5,"CargoTypes":[10,11],"CargoCnts":[2,1],"TotalMoney":42.5,"IsFinished":true}],"_tutorialSteps":[51,52],"_isFirstTimeRun":false,"_firstTimeVisitStr":"03/14/2024 09:26:53","_sceduledEventsStartTimeStr":"03/14/2024 09:26:53","_openingCnt":4,"_dailyRewardsApplied":[0]})";

// Reads in binary, so comparisons hold byte for byte. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The desktop folder, but answering one frame later, as a phone's service would.
class DelayedFolderServices : public PlayGames::LocalFolderGameServices {
public:
    using LocalFolderGameServices::LocalFolderGameServices;
    // Only signing in and reading are put off; the other calls keep the base class's timing. A
    // queued call sits until AnswerAll runs it.
    void Authenticate(std::function<void(PlayGames::ServiceStatus)> done) override {
        _later.push_back([this, done] { LocalFolderGameServices::Authenticate(done); });
    }
    void ReadBinaryData(const PlayGames::SavedGame& game,
                        std::function<void(PlayGames::ServiceStatus, std::optional<PlayGames::Bytes>)> done) override {
        // The saved game and the callback are captured by value, because the caller's references
        // may be gone by the time the answer is given.
        _later.push_back([this, game, done] { LocalFolderGameServices::ReadBinaryData(game, done); });
    }
    void AnswerAll() {
        while (!_later.empty()) {
            // Taken off the queue before it runs, because an answer may queue another call: a
            // finished sign-in can lead to a read. The loop goes on until such follow-ups are
            // answered too.
            auto next = std::move(_later.front());
            _later.pop_front();
            next();
        }
    }

private:
    std::deque<std::function<void()>> _later;
};

// Every Start in a test uses the same data folder, so calling it again acts as the next launch of
// an installed game. Removing the root folder acts as a new installation.
class FirstRunRestoreTest : public ::testing::Test {
protected:
    // Covers a test that left Start by an exception, before it could detach its store.
    void TearDown() override { engine::Prefs::SetCurrent(nullptr); }

    // What one launch left behind: the scene it chose and the raw stored values, read after the
    // game was torn down.
    struct Run {
        std::string firstScene;
        std::string player;
        std::string design;
        int isFirstRun = 0;
    };

    // One start of the game: Bootstrap until it has chosen and loaded the next scene. With `delayed`, the
    // cloud answers after Bootstrap has initialised.
    Run Start(const fs::path& cloudDir, bool delayed = false) {
        auto prefs = engine::Prefs::Open(_data);
        EXPECT_NE(prefs, nullptr);
        // Set before anything is installed, since the game's parts reach the store through the
        // current Prefs.
        engine::Prefs::SetCurrent(prefs.get());
        Run run;
        {
            // The container and the scene manager live in an inner scope, so whatever is written
            // during their teardown is in the store before the results are read.
            engine::Container project(nullptr, "Project");
            engine::SceneManager scenes(project);
            std::shared_ptr<DelayedFolderServices> services;
            if (delayed) {
                // ProjectInstaller takes a folder and not a services object, so this branch binds
                // the scene manager, the settings and the cloud save by hand.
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
            // Bootstrap is loaded by now, so these answers reach a scene that has already been
            // initialised.
            if (services) services->AnswerAll();
            // Lets the scene change that Bootstrap asked for run to its end. The limit turns a
            // load that never finishes into a wrong scene name instead of a hang.
            for (int frame = 0; frame < 100 && scenes.Loading(); ++frame) scenes.Update();
            run.firstScene = scenes.ActiveName();
            // The scene goes before the container whose bindings it uses.
            scenes.Unload();
            project.Dispose();
        }
        run.player = prefs->GetString("Player");
        run.design = prefs->GetString("DadStorage");
        run.isFirstRun = prefs->GetInt("IsFirstRun");
        // `prefs` is destroyed on return, and the current pointer must not be left pointing at it.
        engine::Prefs::SetCurrent(nullptr);
        return run;
    }
    std::string CloudCopy() const { return ReadFile(_cloud / "zq_player"); }

    support::LogCapture _log;
    support::TempDir _root{"start"};
    // Both paths are built from `_root`, so they have to be declared after it.
    fs::path _data = _root / "data", _cloud = _root / "cloud";
};

TEST_F(FirstRunRestoreTest, AFirstStartOpensTheFirstStageAndLaterStartsTheMenu) {
    // The empty path means no cloud at all. The other value only marks the pass with a cloud and
    // is replaced by the fixture's own folder below.
    for (const fs::path& cloud : {fs::path(), fs::path("cloud")}) {
        SCOPED_TRACE(cloud.string());
        // Clears the local store as well as the cloud, so that the second pass begins with a real
        // first start.
        fs::remove_all(_root);
        fs::path cloudDir = cloud.empty() ? cloud : _cloud;

        Run first = Start(cloudDir);
        EXPECT_EQ(first.firstScene, "Construction");
        EXPECT_EQ(first.isFirstRun, 1);
        PlayerModel record(first.player);
        EXPECT_EQ(record.OpeningCnt(), 1);
        EXPECT_FALSE(record.IsFirstTimeRun());
        EXPECT_TRUE(PlayerModel::IsSoundRecord(first.player));
        // Parsing the stored text and writing it out again must give the same text, so nothing is
        // lost or reordered on the way.
        EXPECT_EQ(first.player, record.ToRecordText());  // exactly the stored form

        Run second = Start(cloudDir);
        EXPECT_EQ(second.firstScene, "MainMenu");
        EXPECT_EQ(PlayerModel(second.player).OpeningCnt(), 2);

        if (!cloudDir.empty()) {
            EXPECT_EQ(CloudCopy(), second.player);  // the menu's writes reach the cloud
        } else {
            // Without a cloud path the game must not create a folder of its own accord.
            EXPECT_FALSE(fs::exists(_cloud));
        }
    }
}

TEST_F(FirstRunRestoreTest, AFirstStartWithACloudCopyRestoresItAndOpensTheMenu) {
    for (bool delayed : {false, true}) {
        SCOPED_TRACE(delayed ? "cloud answers later" : "cloud answers at once");
        fs::remove_all(_root);
        fs::create_directories(_cloud);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the game starts.
        std::ofstream(_cloud / "zq_player") << kCloudRecord;
        // A reinstalled game has no design of its own either: the player's comes back with the money spent on it.
        const std::string& design = Storage::StorageSaveLoadModel::DefaultDesignText();
        std::ofstream(_cloud / "zq_strorage") << design;

        Run run = Start(_cloud, delayed);
        EXPECT_EQ(run.firstScene, "MainMenu");
        // The flag tells that this installation had no earlier start, and it is set even though
        // the restored record says otherwise.
        EXPECT_EQ(run.isFirstRun, 1);
        EXPECT_EQ(run.design, design);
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
        // An ordinary later start counts one opening on top of the restored record, which shows
        // that the copy is not restored a second time.
        EXPECT_EQ(PlayerModel(next.player).OpeningCnt(), record.OpeningCnt() + 1);
    }
}

// Every kept-aside copy in the cloud folder: name -> content (a kept folder reads as "<folder>" and its files).
std::map<std::string, std::string> KeptAside(const fs::path& cloud, const std::string& base) {
    std::map<std::string, std::string> kept;
    for (const auto& entry : fs::directory_iterator(cloud)) {
        std::string name = entry.path().filename().string();
        // A test for names that begin with the base and a dot. The copy itself has no such dot,
        // and temporary files begin with one, so neither is listed.
        if (name.rfind(base + ".", 0) != 0) continue;
        if (entry.is_directory()) {
            std::string listing = "<folder>";
            for (const auto& inner : fs::directory_iterator(entry.path()))
                listing += " " + inner.path().filename().string() + "=" + ReadFile(inner.path());
            kept[name] = listing;
        } else {
            kept[name] = ReadFile(entry.path());
        }
    }
    return kept;
}

TEST_F(FirstRunRestoreTest, DamagedCloudCopiesAreRepairedOrKeptAsideByteForByte) {
    // Changes the first occurrence only, so of the two equal dates just _firstTimeVisitStr is
    // damaged. A text that lacks `from` fails here rather than passing on as an undamaged copy.
    auto replace = [](std::string text, const std::string& from, const std::string& to) {
        auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    const std::string record = kCloudRecord;
    struct Case {
        const char* name;
        std::string cloud;  // "<folder>": a folder with one file stands in place of the copy
        bool restored;
        const char* keptAs;  // the kept-aside name's reason, or nothing kept
        std::vector<std::string> logged;
    };
    // A copy with one bad field is restored without that field and its original kept as
    // "repaired". Text that is no record is kept as "refused", and something that cannot be read
    // at all as "unreadable". An empty file counts as no copy, so nothing is kept.
    std::vector<Case> cases = {
        {"negative money",
         replace(record, "152.5", "-152.5"),
         true,
         "repaired",
         {"The cloud copy of the player record: _money is not an amount of money"}},
        {"a date in another format",
         replace(record, "\"03/14/2024 09:26:53\"", "\"2024-03-14T09:26:53Z\""),
         true,
         "repaired",
         {"The cloud copy of the player record: _firstTimeVisitStr is not a date"}},
        {"a checkpoint with a bad id",
         replace(record, "\"Id\":2", "\"Id\":\"two\""),
         true,
         "repaired",
         {"The cloud copy of the player record: _checkpointsData: 1 unreadable entries dropped"}},
        {"garbage",
         std::string("\x01\xff\x7f{{ garbage \"_money\":", 22),
         false,
         "refused",
         {"The cloud copy of the player record is refused (not JSON"}},
        {"no record keys", R"({"money":152.5})", false, "refused", {"none of the record's keys"}},
        {"empty", "", false, nullptr, {"No data saved to the cloud yet..."}},
        {"50 MB",
         std::string(50u * 1024u * 1024u, '{'),
         false,
         "unreadable",
         {"bytes, more than any saved game can", "could not be read (InternalError)"}},
        {"a folder in place of the file",
         "<folder>",
         false,
         "unreadable",
         {"is not a file", "could not be read (InternalError)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(_root);
        fs::create_directories(_cloud);
        engine::Log::StartCapture();
        if (c.cloud == "<folder>") {
            fs::create_directories(_cloud / "zq_player");
            std::ofstream(_cloud / "zq_player" / "inside") << "kept";
        } else {
            // Binary, because the content is later compared byte for byte with the copy that was
            // kept.
            std::ofstream(_cloud / "zq_player", std::ios::binary) << c.cloud;
        }

        Run run = Start(_cloud);
        PlayerModel stored(run.player);
        EXPECT_EQ(run.firstScene, c.restored ? "MainMenu" : "Construction");
        EXPECT_EQ(stored.IsStageFinished(Stage::StageType::EasyLoading), c.restored);
        // A restored record counts this start on top of its 4 openings; otherwise a fresh record
        // counts its first.
        EXPECT_EQ(stored.OpeningCnt(), c.restored ? 5 : 1);
        if (c.restored) {
            // Only the faulty amount falls back to 0, while the rest of that record, such as the
            // finished stage, survives.
            EXPECT_FLOAT_EQ(stored.Money(), std::string(c.name) == "negative money" ? 0.f : 152.5f);
        }

        auto kept = KeptAside(_cloud, "zq_player");
        if (c.keptAs) {
            ASSERT_EQ(kept.size(), 1u);
            const auto& [name, content] = *kept.begin();
            EXPECT_EQ(name.rfind(std::string("zq_player.") + c.keptAs + "-", 0), 0u) << name;
            // The name is the base and a dot, the reason, a dash and 16 more characters: for
            // "refused" that is 10 + 7 + 1 + 16 = 34.
            EXPECT_EQ(name.size(), std::string("zq_player.").size() + std::strlen(c.keptAs) + 1 + 16) << name;
            EXPECT_EQ(content, c.cloud == "<folder>" ? "<folder> inside=kept" : c.cloud);  // byte for byte
            EXPECT_TRUE(engine::Log::HasLineContaining("The cloud copy zq_player is kept as " + name));
        } else {
            EXPECT_TRUE(kept.empty());
        }
        // The run's own record reached the cloud after the copy was dealt with.
        EXPECT_EQ(CloudCopy(), run.player);
        for (const auto& part : c.logged) EXPECT_TRUE(engine::Log::HasLineContaining(part)) << part;
        // Matters most for the 50 MB copy, which would swell the log if its text were quoted.
        std::size_t longest = 0;
        for (const auto& line : engine::Log::Captured()) longest = std::max(longest, line.Text.size());
        EXPECT_LT(longest, 1000u);  // no copy is logged whole
    }
}

TEST_F(FirstRunRestoreTest, AnUnreadableLocalRecordIsKeptAsideAndTheCloudCopyRestored) {
    fs::create_directories(_cloud);
    Start(_cloud);  // installed and played once; the copy is then replaced by a richer one
    std::ofstream(_cloud / "zq_player") << kCloudRecord;
    // Cut off in the middle of an object, as an interrupted write might leave it.
    const std::string damaged = "{\"_money\":15";
    {
        // Opened in a block of its own, so this store is closed before Start opens the same
        // folder.
        auto prefs = engine::Prefs::Open(_data);
        prefs->SetString("Player", damaged);
    }

    Run run = Start(_cloud);
    EXPECT_EQ(run.firstScene, "MainMenu");
    PlayerModel record(run.player);
    EXPECT_FLOAT_EQ(record.Money(), 152.5f);
    EXPECT_TRUE(record.IsStageFinished(Stage::StageType::EasyLoading));
    // Nothing fresh went over the copy: it holds the restored progress.
    EXPECT_EQ(CloudCopy(), run.player);
    // The cloud copy was sound, so it has no reason to be set aside; only the local text was
    // damaged.
    EXPECT_TRUE(KeptAside(_cloud, "zq_player").empty());
    // The damaged local text is kept beside the store as it was.
    std::vector<fs::path> kept;
    // The damaged text goes to a file in the data folder, since its key in the store now holds the
    // restored record.
    for (const auto& entry : fs::directory_iterator(_data))
        if (entry.path().filename().string().rfind("Player.unreadable-", 0) == 0) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadFile(kept[0]), damaged);
    EXPECT_TRUE(engine::Log::HasLineContaining("The stored player record does not read"));
}

TEST_F(FirstRunRestoreTest, AFirstStartWithoutTheCloudDoesNotLaterOverwriteARicherCopy) {
    // Leaves a readable local record with a single opening and no cloud copy. The next start then
    // has two sound records to choose from, and the one with more progress must win.
    Run first = Start(fs::path());
    EXPECT_EQ(first.firstScene, "Construction");
    fs::create_directories(_cloud);
    std::ofstream(_cloud / "zq_player") << kCloudRecord;

    Run next = Start(_cloud);
    PlayerModel record(next.player);
    EXPECT_FLOAT_EQ(record.Money(), 152.5f);
    EXPECT_TRUE(record.IsStageFinished(Stage::StageType::EasyLoading));
    EXPECT_EQ(CloudCopy(), next.player);
    EXPECT_TRUE(engine::Log::HasLineContaining("has more progress"));
}

TEST_F(FirstRunRestoreTest, OnlyTheNewestFewRefusedCopiesAreKept) {
    fs::create_directories(_cloud);
    for (int i = 0; i < 5; ++i) {
        // None of these texts is JSON, so each start refuses the copy, sets it aside and uploads
        // its own record, which the next round overwrites.
        std::ofstream(_cloud / "zq_player") << "refused copy " << i;
        Start(_cloud);
    }
    auto kept = KeptAside(_cloud, "zq_player");
    ASSERT_EQ(kept.size(), PlayGames::PlayGamesController::kMaxKeptAside);
    std::set<std::string> contents;
    for (const auto& [name, content] : kept) contents.insert(content);
    // Of the copies numbered 0 to 4 the last three stay, so the limit drops the oldest first.
    EXPECT_EQ(contents, (std::set<std::string>{"refused copy 2", "refused copy 3", "refused copy 4"}));
}

TEST_F(FirstRunRestoreTest, TemporaryFilesOfAnInterruptedUploadAreRemovedAtTheNextStart) {
    fs::create_directories(_cloud);
    std::ofstream(_cloud / ".zq_player.tmp-4242-1") << "half a reco";
    // A hidden file that lacks the form of an upload's temporary name belongs to someone else and
    // must survive the cleanup.
    std::ofstream(_cloud / ".notes") << "mine";
    Start(_cloud);
    EXPECT_FALSE(fs::exists(_cloud / ".zq_player.tmp-4242-1"));
    EXPECT_TRUE(fs::exists(_cloud / ".notes"));
}

}  // namespace
