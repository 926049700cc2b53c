// The real game on data folders that fight back: a store that cannot be opened, one another program holds
// locked, one left empty or damaged, and a second copy of the game started on the same folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "../support/temp_dir.hpp"
#include "game/storage/storage_save_load_model.hpp"
#include "run_game.hpp"

namespace {

namespace fs = std::filesystem;
using scenarios::Contains;
using scenarios::RunGame;
using support::TempDir;

// The two texts keep two failures apart: a store that never opened, and one that opened but
// refused a write. Tests count both, so the wrong message showing up fails them too.
constexpr const char* kNotSaved = "Message to the player: Your progress cannot be saved this time";
constexpr const char* kWriteFailed = "Message to the player: Your progress could not be saved";

std::string Garage(const fs::path& dir, int frames) {
    return "--headless --size 640x360 --scene Manufacture --frames " + std::to_string(frames) + " --data-dir " +
           dir.string();
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // The search resumes one character after the last hit, so overlapping hits would count as
    // well. Neither message can overlap itself, so here each showing counts once.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Reads the file through SQLite itself rather than the game's code, so the checks see what really
// reached the disk. Opening read-only never creates a missing store: SQLiteCpp throws and the test
// fails. An absent key gives an empty text, the same as an empty value.
std::string Stored(const fs::path& dir, const std::string& key) {
    SQLite::Database db((dir / "prefs.sqlite3").string(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT value FROM prefs WHERE key = ?");
    q.bind(1, key);
    return q.executeStep() ? q.getColumn(0).getString() : std::string();
}

std::string StoredPlayer(const fs::path& dir) { return Stored(dir, "Player"); }

TEST(StoreFaults, AStoreThatCannotBeOpenedStillPlaysAndSaysOnceThatNothingIsSaved) {
    const std::pair<const char*, std::function<void(const fs::path&)>> cases[] = {
        {"a folder in the store file's place", [](const fs::path& d) { fs::create_directories(d / "prefs.sqlite3"); }},
        // Root may write anywhere, so the folder is only read-only for other users.
        {"a read-only folder",
         [](const fs::path& d) {
             fs::create_directories(d);
             // Read and execute let the owner list and enter the folder but not create a file in
             // it, so no store can be made there.
             if (geteuid() != 0) fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
         }},
    };
    for (auto& [name, breakFolder] : cases) {
        SCOPED_TRACE(name);
        // Root bypasses permission bits, so the store would open and the expected message would
        // not come.
        if (std::string(name) == "a read-only folder" && geteuid() == 0) continue;
        TempDir tmp("store-unopenable");
        const fs::path dir = tmp / "data";
        breakFolder(dir);
        auto r = RunGame(Garage(dir, 40));
        EXPECT_EQ(r.ExitCode, 0) << r.Output;
        EXPECT_TRUE(Contains(r.Output, "Scene Manufacture loaded")) << r.Output;
        // Once in the whole run of 40 frames, not once per attempted save; the write-failure
        // message must not come on top of it.
        EXPECT_EQ(Count(r.Output, kNotSaved), 1u) << r.Output;
        EXPECT_EQ(Count(r.Output, kWriteFailed), 0u) << r.Output;
        fs::permissions(dir, fs::perms::owner_all);
    }
    // From the start scene, which has no message panel: the message waits for the first scene that has one.
    TempDir tmp("store-unopenable-start");
    const fs::path dir = tmp / "data";
    fs::create_directories(dir / "prefs.sqlite3");
    auto r = RunGame("--headless --size 320x240 --frames 60 --data-dir " + dir.string());
    EXPECT_EQ(r.ExitCode, 0) << r.Output;
    const auto shown = r.Output.find(kNotSaved);
    // Stops here when the message is missing: npos is the largest value, so the order check below
    // would otherwise pass without any message.
    ASSERT_NE(shown, std::string::npos) << r.Output;
    EXPECT_EQ(Count(r.Output, kNotSaved), 1u) << r.Output;
    EXPECT_LT(r.Output.find("Scene Bootstrap loaded"), shown) << r.Output;
}

TEST(StoreFaults, AStoreLockedByAnotherProgramFailsItsWritesQuicklyAndSaysSoOnce) {
    TempDir tmp("store-locked");
    const fs::path& dir = tmp;
    auto first = RunGame(Garage(dir, 5));
    ASSERT_EQ(first.ExitCode, 0) << first.Output;
    // The record from an undisturbed run is the yardstick for the end of the test; were it empty,
    // the final comparison would prove nothing.
    const std::string before = StoredPlayer(dir);
    ASSERT_FALSE(before.empty());
    {
        SQLite::Database other((dir / "prefs.sqlite3").string(), SQLite::OPEN_READWRITE);
        // EXCLUSIVE takes the lock at once instead of at the first write, so no other connection
        // can write during the whole run that follows.
        other.exec("BEGIN EXCLUSIVE");
        auto r = RunGame(Garage(dir, 40));
        EXPECT_EQ(r.ExitCode, 0) << r.Output;
        EXPECT_TRUE(Contains(r.Output, "database is locked")) << r.Output;
        EXPECT_EQ(Count(r.Output, kWriteFailed), 1u) << r.Output;
        EXPECT_EQ(Count(r.Output, kNotSaved), 0u) << r.Output;
        // Nothing was changed in this transaction; ending it and closing the connection lets the
        // read below get at the store.
        other.exec("ROLLBACK");
    }
    EXPECT_EQ(StoredPlayer(dir), before);  // the last good record stays readable
}

TEST(StoreFaults, AnEmptyOrDamagedStoreIsKeptAsideAndTheGameStartsAfresh) {
    // The second case begins like a real SQLite file, but the sixteenth byte of the header, which
    // should be zero, is 0x7f. The file is 15 + 200 = 215 bytes long.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not a store", std::string("SQLite format 3") + std::string(200, '\x7f')},
    };
    for (auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        TempDir tmp("store-damaged");
        const fs::path& dir = tmp;
        // The stream is a temporary, closed at the end of this statement, so the bytes are on file
        // before the game starts. Writing the empty text still creates a file of zero length.
        std::ofstream(dir / "prefs.sqlite3", std::ios::binary) << bytes;
        auto r = RunGame(Garage(dir, 20));
        EXPECT_EQ(r.ExitCode, 0) << r.Output;
        EXPECT_TRUE(Contains(r.Output, "was unreadable")) << r.Output;
        int kept = 0;
        for (auto& entry : fs::directory_iterator(dir)) {
            const std::string file = entry.path().filename().string();
            // rfind with position 0 matches only at the start of the name, which makes it a prefix
            // test. A write-ahead log set aside next to the store is not counted as a second copy.
            if (file.rfind("prefs.sqlite3.corrupt-", 0) != 0 || Contains(file, "-wal")) continue;
            ++kept;
            std::ifstream in(entry.path(), std::ios::binary);
            // The copy must hold the original bytes unchanged, so that whatever was in the damaged
            // file can still be looked at.
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
        }
        EXPECT_EQ(kept, 1);
        EXPECT_FALSE(StoredPlayer(dir).empty());  // the fresh store is in use
    }
}

TEST(StoreFaults, ADamagedStoreGetsTheCloudDesignAndRecordBackInsteadOfTheDefaults) {
    TempDir tmp("store-damaged-cloud");
    const fs::path& dir = tmp;
    std::ofstream(dir / "prefs.sqlite3", std::ios::binary) << std::string(300, '\x5a');
    // The player's own design: the default one with a wheel turned a whole turn less, so that it reads the
    // same but its text differs from the design a fresh store starts with.
    std::string design = Storage::StorageSaveLoadModel::DefaultDesignText();
    // The edit below relies on the default design holding this exact text; if its format or angles
    // change, the test stops here instead of editing at npos.
    const auto turned = design.find("\"Angle\":720");
    ASSERT_NE(turned, std::string::npos);
    // 11 is the length of the text searched for, quotes and colon included. Only the first match
    // is changed, and 720 - 360 is one full turn.
    design.replace(turned, 11, "\"Angle\":360");
    const std::string player =
        R"({"_money":123.0,"_checkpointsData":[],"_stageStatsModels":[],"_tutorialSteps":[],"_isFirstTimeRun":false,)"
        R"("_firstTimeVisitStr":"12/20/2026 10:00:00","_sceduledEventsStartTimeStr":"12/20/2026 10:00:00",)"
        R"("_openingCnt":4,"_dailyRewardsApplied":[]})";
    fs::create_directories(dir / "cloud");
    std::ofstream(dir / "cloud" / "zq_strorage", std::ios::binary) << design;
    std::ofstream(dir / "cloud" / "zq_player", std::ios::binary) << player;

    auto r = RunGame(Garage(dir, 40));
    ASSERT_EQ(r.ExitCode, 0) << r.Output;
    // Compares the whole text, so a fresh default design, with 720 where this one has 360, would
    // fail although the wheel looks the same.
    EXPECT_EQ(Stored(dir, "DadStorage"), design) << r.Output;
    EXPECT_TRUE(Contains(StoredPlayer(dir), R"("_money":123.0)")) << StoredPlayer(dir);
    std::ifstream cloud(dir / "cloud" / "zq_strorage", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(cloud), {}), design);  // not overwritten
}

TEST(StoreFaults, ASecondCopyOnTheSameDataFolderIsRefusedAndTheFirstPlaysOn) {
    TempDir tmp("store-second");
    const fs::path& dir = tmp;
    // Long enough for the second copy to start and be refused while the first one still runs.
    auto firstRun = std::async(std::launch::async, [&] {
        return RunGame("--headless --size 320x240 --scene MainMenu --frames 1500 --data-dir " + dir.string());
    });
    const fs::path lock = dir / "winchworks.lock";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Waits for content and not just for the file, since a lock file can exist for a moment before
    // anything is written to it. The deadline keeps a first copy that never starts from hanging
    // the test.
    while (!(fs::exists(lock) && fs::file_size(lock) > 0) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // If this fails, the future's destructor still waits for the first copy to end, and the
    // folder, declared earlier, is removed only after that.
    ASSERT_TRUE(fs::exists(lock));

    auto second = RunGame(Garage(dir, 5));
    EXPECT_EQ(second.ExitCode, 1) << second.Output;
    EXPECT_TRUE(Contains(second.Output, "the game is already running on the data folder")) << second.Output;
    EXPECT_FALSE(Contains(second.Output, "Scene Bootstrap loaded"));

    // Blocks until the first copy has exited; only then are its log, its stored record and the
    // release of the lock worth checking.
    auto first = firstRun.get();
    EXPECT_EQ(first.ExitCode, 0) << first.Output;
    EXPECT_FALSE(Contains(first.Output, "[error]")) << first.Output;
    EXPECT_FALSE(StoredPlayer(dir).empty());
    // The lock went with the first copy.
    auto third = RunGame(Garage(dir, 5));
    EXPECT_EQ(third.ExitCode, 0) << third.Output;
}

}  // namespace
