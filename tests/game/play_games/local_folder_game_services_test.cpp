/*
 * Exercises saved games kept as plain files in a folder, through the same callback interface a
 * cloud service would offer. Signing in comes first: it prepares the folder, and until it succeeds
 * calls are turned down with a status. A write or a read then opens the game by name and goes on
 * with the handle it was given. The tests look at both the reported status and the files on disk,
 * because a failed call must leave the earlier copy as it was.
 */
#include "game/play_games/local_folder_game_services.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../../support/log_capture.hpp"
#include "../../support/temp_dir.hpp"
#include "engine/core/log.hpp"
#include "game/play_games/cloud_save_system.hpp"

namespace {

namespace fs = std::filesystem;
using PlayGames::LocalFolderGameServices;
using PlayGames::ServiceStatus;

// The static helpers turn the callback calls into plain return values. Each test gets its own
// temporary folder.
class LocalFolderGameServicesTest : public ::testing::Test {
protected:
    static ServiceStatus SignIn(LocalFolderGameServices& s) {
        // Canceled stands for "no answer", so a callback that never runs cannot pass for a
        // success. The lambda refers to this local, which works only because the service answers
        // before the call returns.
        ServiceStatus got = ServiceStatus::Canceled;
        s.Authenticate([&](ServiceStatus st) { got = st; });
        return got;
    }
    // Opens first and commits only if that succeeded, so the result is the status of whichever
    // step failed, or of the commit.
    static ServiceStatus Write(LocalFolderGameServices& s, const std::string& name, const std::string& text) {
        ServiceStatus got = ServiceStatus::Canceled;
        s.OpenWithAutomaticConflictResolution(name, PlayGames::DataSource::ReadCacheOrNetwork,
                                              PlayGames::ConflictResolution::UseLongestPlaytime,
                                              [&](ServiceStatus open, PlayGames::SavedGame game) {
                                                  if (open != ServiceStatus::Success) {
                                                      got = open;
                                                      return;
                                                  }
                                                  s.CommitUpdate(game, {}, PlayGames::Bytes(text.begin(), text.end()),
                                                                 [&](ServiceStatus st) { got = st; });
                                              });
        return got;
    }
    // The status and the text are separate answers: Success without a text means that nothing has
    // been saved under the name yet.
    static std::pair<ServiceStatus, std::optional<std::string>> Read(LocalFolderGameServices& s,
                                                                     const std::string& name) {
        std::pair<ServiceStatus, std::optional<std::string>> got{ServiceStatus::Canceled, std::nullopt};
        s.OpenWithAutomaticConflictResolution(
            name, PlayGames::DataSource::ReadCacheOrNetwork, PlayGames::ConflictResolution::UseLongestPlaytime,
            [&](ServiceStatus open, PlayGames::SavedGame game) {
                if (open != ServiceStatus::Success) {
                    got.first = open;
                    return;
                }
                s.ReadBinaryData(game, [&](ServiceStatus st, std::optional<PlayGames::Bytes> data) {
                    got.first = st;
                    // Set only when data came, so an empty saved game stays distinct from none at
                    // all.
                    if (data) got.second = std::string(data->begin(), data->end());
                });
            });
        return got;
    }
    static std::string FileText(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Counts every entry, hidden ones included, so a temporary file left behind by a write shows
    // up.
    std::size_t FilesIn(const fs::path& folder) const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
        return n;
    }
    support::LogCapture _log;
    support::TempDir _root{"cloud"};
};

TEST_F(LocalFolderGameServicesTest, ASavedGameIsTheFileOfItsNameHoldingItsText) {
    LocalFolderGameServices services(_root / "cloud");  // made on sign-in
    EXPECT_FALSE(services.IsAuthenticated());
    ASSERT_EQ(SignIn(services), ServiceStatus::Success);
    EXPECT_TRUE(services.IsAuthenticated());

    auto [status, nothing] = Read(services, "zq_player");
    EXPECT_EQ(status, ServiceStatus::Success);
    EXPECT_FALSE(nothing.has_value());

    // Has characters outside ASCII, so a conversion of the text on its way to the disk would be
    // noticed.
    const std::string text = "{\"_money\":1.0,\"name\":\"起重机 ✓\"}";
    ASSERT_EQ(Write(services, "zq_player", text), ServiceStatus::Success);
    EXPECT_EQ(FileText(_root / "cloud" / "zq_player"), text);
    // Shorter than the first text, so any remains of the old content would be left at the end of
    // the file.
    ASSERT_EQ(Write(services, "zq_player", "second"), ServiceStatus::Success);
    EXPECT_EQ(FileText(_root / "cloud" / "zq_player"), "second");
    EXPECT_EQ(Read(services, "zq_player").second, "second");
    EXPECT_EQ(FilesIn(_root / "cloud"), 1u);  // no temporary file left behind
}

TEST_F(LocalFolderGameServicesTest, AFolderThatCannotBeUsedMeansNotSignedIn) {
    fs::create_directories(_root);
    std::ofstream(_root / "file") << "x";
    // No path, a path taken by a file, and a path below a file: none of them can become a folder.
    for (const fs::path& folder : {fs::path(), _root / "file", _root / "file" / "below"}) {
        LocalFolderGameServices services(folder);
        EXPECT_EQ(SignIn(services), ServiceStatus::NotAuthenticated) << folder;
        EXPECT_FALSE(services.IsAuthenticated());
        EXPECT_EQ(Write(services, "zq_player", "x"), ServiceStatus::NotAuthenticated);
        EXPECT_EQ(Read(services, "zq_player").first, ServiceStatus::NotAuthenticated);
    }
    // The file that stood in the way must not be replaced or emptied by the failed attempts.
    EXPECT_EQ(FileText(_root / "file"), "x");
}

TEST_F(LocalFolderGameServicesTest, NamesThatAreNotPlainFileNamesAreRefused) {
    LocalFolderGameServices services(_root / "cloud");
    ASSERT_EQ(SignIn(services), ServiceStatus::Success);
    // Rejects the empty name, steps to the parent, both kinds of slash, a leading dot, spaces and
    // control characters. Saved games thus stay directly in the folder and cannot be mistaken for
    // temporary files.
    for (const char* name : {"", "../zq_player", "a/b", "a\\b", ".hidden", "..", "with space", "line\nbreak"}) {
        EXPECT_EQ(Write(services, name, "x"), ServiceStatus::BadInputError) << name;
        EXPECT_EQ(Read(services, name).first, ServiceStatus::BadInputError) << name;
    }
    // This is where "../zq_player" would have landed.
    EXPECT_FALSE(fs::exists(_root / "zq_player"));
    EXPECT_EQ(FilesIn(_root / "cloud"), 0u);
}

TEST_F(LocalFolderGameServicesTest, FailuresLeaveThePreviousCopyAndAreReported) {
    fs::path cloud = _root / "cloud";
    LocalFolderGameServices services(cloud);
    ASSERT_EQ(SignIn(services), ServiceStatus::Success);
    ASSERT_EQ(Write(services, "zq_player", "good"), ServiceStatus::Success);

    // A folder where the saved game should be.
    fs::create_directories(cloud / "zq_strorage");
    EXPECT_EQ(Write(services, "zq_strorage", "x"), ServiceStatus::InternalError);
    EXPECT_EQ(Read(services, "zq_strorage").first, ServiceStatus::InternalError);

    // A copy far larger than any record is not read into memory.
    {
        std::ofstream big(cloud / "huge", std::ios::binary);
        // Seeking past the limit and writing a single byte gives a file of kMaxSavedGameBytes + 2
        // bytes without producing its content.
        big.seekp(static_cast<std::streamoff>(LocalFolderGameServices::kMaxSavedGameBytes) + 1);
        big.put('x');
    }
    EXPECT_EQ(Read(services, "huge").first, ServiceStatus::InternalError);

    if (::geteuid() != 0) {  // permissions do not stop root
        // Without the write right no new file can be made in the folder, though the old one could
        // still be opened for writing. The write has to fail at its temporary file, before it
        // touches the good copy.
        fs::permissions(cloud, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(Write(services, "zq_player", "new"), ServiceStatus::InternalError);
        // The right is given back so that the folder can be removed later on.
        fs::permissions(cloud, fs::perms::owner_all);
        EXPECT_EQ(FileText(cloud / "zq_player"), "good");
    }

    bool errorLogged = false;
    for (const auto& line : engine::Log::Captured()) errorLogged |= line.Level == engine::LogLevel::Error;
    EXPECT_TRUE(errorLogged);

    // The folder removed while the game runs.
    fs::remove_all(cloud);
    // Only signing in makes the folder; a write reports the loss and does not bring the folder
    // back.
    EXPECT_EQ(Write(services, "zq_player", "new"), ServiceStatus::InternalError);
    EXPECT_FALSE(fs::exists(cloud / "zq_player"));
}

TEST_F(LocalFolderGameServicesTest, TheCloudSaveSystemUploadsAndReadsTexts) {
    LocalFolderGameServices services(_root / "cloud");
    PlayGames::CloudSaveSystem cloud(services);
    // SaveToCloud returns no status, so the log line and the absent file are the only signs of the
    // refusal.
    cloud.SaveToCloud("zq_player", "before sign-in");
    EXPECT_TRUE(engine::Log::HasLine("Not authenticated!"));
    EXPECT_FALSE(fs::exists(_root / "cloud" / "zq_player"));

    ASSERT_EQ(SignIn(services), ServiceStatus::Success);
    cloud.SaveToCloud("zq_player", "text one");
    std::optional<std::string> read;
    cloud.LoadFromCloud("zq_player", [&](std::optional<std::string> t) { read = std::move(t); });
    EXPECT_EQ(read, "text one");
    EXPECT_EQ(cloud.SaveString(), "text one");
}

// Setting aside must move a copy without reading or changing it, because the copies in question
// may be unreadable.
TEST_F(LocalFolderGameServicesTest, CopiesAreMovedAsideWholeListedAndDeleted) {
    LocalFolderGameServices s(_root / "cloud");
    ASSERT_EQ(SignIn(s), ServiceStatus::Success);
    ASSERT_EQ(Write(s, "zq_player", "old copy"), ServiceStatus::Success);
    fs::create_directories(_root / "cloud" / "zq_strorage");
    std::ofstream(_root / "cloud" / "zq_strorage" / "inside") << "x";
    std::ofstream(_root / "cloud" / ".zq_player.tmp-1-1") << "half";

    // Runs a call that takes a status callback and returns what it was given, or Canceled if no
    // answer came.
    auto status = [](auto call) {
        ServiceStatus got = ServiceStatus::Canceled;
        call([&](ServiceStatus st) { got = st; });
        return got;
    };
    EXPECT_EQ(status([&](auto done) { s.KeepAside("zq_player", "zq_player.refused-1", done); }),
              ServiceStatus::Success);
    EXPECT_EQ(FileText(_root / "cloud" / "zq_player.refused-1"), "old copy");
    EXPECT_FALSE(fs::exists(_root / "cloud" / "zq_player"));
    // A folder in a copy's place moves as it is; a taken name is never overwritten.
    EXPECT_EQ(status([&](auto done) { s.KeepAside("zq_strorage", "zq_strorage.refused-1", done); }),
              ServiceStatus::Success);
    EXPECT_EQ(FileText(_root / "cloud" / "zq_strorage.refused-1" / "inside"), "x");
    // The name was freed by the move above, so a new copy can be written there while the old one
    // stays under its other name.
    ASSERT_EQ(Write(s, "zq_player", "new copy"), ServiceStatus::Success);
    EXPECT_EQ(status([&](auto done) { s.KeepAside("zq_player", "zq_player.refused-1", done); }),
              ServiceStatus::InternalError);
    EXPECT_EQ(FileText(_root / "cloud" / "zq_player.refused-1"), "old copy");
    // The target name has to meet the same rules as the source, or a copy could be moved out of
    // the folder.
    EXPECT_EQ(status([&](auto done) { s.KeepAside("zq_player", "../elsewhere", done); }), ServiceStatus::BadInputError);

    std::vector<std::string> names;
    s.ListSavedGames([&](ServiceStatus st, std::vector<std::string> n) {
        EXPECT_EQ(st, ServiceStatus::Success);
        names = std::move(n);
    });
    // Temporary files are no saved games.
    EXPECT_EQ(names, (std::vector<std::string>{"zq_player", "zq_player.refused-1", "zq_strorage.refused-1"}));
    EXPECT_EQ(status([&](auto done) { s.Delete("zq_strorage.refused-1", done); }), ServiceStatus::Success);
    // Deleting what is already gone counts as a success, so a cleanup can be repeated.
    EXPECT_EQ(status([&](auto done) { s.Delete("zq_strorage.refused-1", done); }), ServiceStatus::Success);
    EXPECT_FALSE(fs::exists(_root / "cloud" / "zq_strorage.refused-1"));
}

TEST(LocalFolderTemporaryNames, AreOnlyThoseOfAtomicWrites) {
    // A dot, the saved game's name, ".tmp-" and two numbers joined by a dash.
    for (const char* yes : {".zq_player.tmp-123-4", ".a.tmp-1-1"})
        EXPECT_TRUE(LocalFolderGameServices::IsTemporaryName(yes)) << yes;
    // The near misses lack one part each: ".zq_player.tmp-12" the second number, "a.tmp-1-1" the
    // leading dot, ".tmp-1-1" the name in between. Accepting one of them would let the cleanup
    // delete a file that is not its own.
    for (const char* no :
         {"zq_player", ".notes", ".zq_player.tmp-", ".zq_player.tmp-12", ".x.tmp-1-a", "a.tmp-1-1", ".tmp-1-1"})
        EXPECT_FALSE(LocalFolderGameServices::IsTemporaryName(no)) << no;
}

}  // namespace
