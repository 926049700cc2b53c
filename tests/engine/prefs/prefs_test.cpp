/*
 * Drives the Prefs key/value store against real SQLite files in a temporary folder and checks what
 * ends up on disk, not just what the writing object remembers. A typical test writes through one
 * Prefs, then opens another or looks at the file through a separate SQLite connection. That
 * connection also plays a second program that holds a lock or is half-way through a change. Store
 * problems are expected as a false or null result and an error in the captured log, not as an
 * exception.
 */
#include "engine/prefs/prefs.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../../support/log_capture.hpp"
#include "../../support/temp_dir.hpp"
#include "engine/core/log.hpp"

namespace fs = std::filesystem;
using engine::Prefs;

namespace {

// Gives each test its own log capture and temporary root. The store's folder below that root is
// named here but not created, which leaves its creation to Prefs::Open or to the test.
class PrefsTest : public ::testing::Test {
protected:
    fs::path File() const { return _folder / Prefs::kFileName; }
    static std::string ReadAll(const fs::path& p) { return support::ReadFile(p); }
    static bool HasError() { return support::LogCapture::Has(engine::LogLevel::Error); }

    support::LogCapture _log;
    support::TempDir _root{"prefs"};
    fs::path _folder = _root / "data";
};

TEST_F(PrefsTest, KeepsEntriesAcrossARestartOfTheStore) {
    {
        auto prefs = Prefs::Open(_folder);  // the folder does not exist yet
        ASSERT_NE(prefs, nullptr);
        EXPECT_EQ(prefs->FilePath(), File());
        EXPECT_TRUE(prefs->SetString("Player", R"({"_money":100.0})"));
        EXPECT_TRUE(prefs->SetInt("IsFirstRun", 1));
        EXPECT_TRUE(prefs->SetString("Gone", "x"));
        EXPECT_TRUE(prefs->DeleteKey("Gone"));
        EXPECT_TRUE(prefs->DeleteKey("NeverThere"));
        EXPECT_TRUE(prefs->SetString("Player", R"({"_money":250.0})"));  // replaces
    }
    auto prefs = Prefs::Open(_folder);
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->GetString("Player"), R"({"_money":250.0})");
    EXPECT_EQ(prefs->GetInt("IsFirstRun"), 1);
    EXPECT_FALSE(prefs->HasKey("Gone"));
    EXPECT_TRUE(prefs->HasKey("Player"));
    EXPECT_EQ(prefs->GetString("Missing", "fallback"), "fallback");
    EXPECT_EQ(prefs->GetInt("Missing"), 0);
    EXPECT_EQ(prefs->GetInt("Missing", -3), -3);
    EXPECT_FALSE(HasError());
}

// _Exit skips destructors, so the child's store gets no chance to flush late. The exit code is 0
// when the store opened and both writes returned true; the parent then looks for both values in
// the file.
TEST_F(PrefsTest, AWriteIsOnDiskBeforeItReturnsEvenIfTheProcessDiesRightAfter) {
    // The child writes and ends without closing anything, as a crash would.
    EXPECT_EXIT(
        {
            auto prefs = Prefs::Open(_folder);
            bool ok = prefs && prefs->SetString("DadStorage", "design") && prefs->SetInt("_rateUsShowed", 1);
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    auto prefs = Prefs::Open(_folder);
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->GetString("DadStorage"), "design");
    EXPECT_EQ(prefs->GetInt("_rateUsShowed"), 1);
}

TEST_F(PrefsTest, StoresTheDeclaredTypesAndConvertsOnRead) {
    {
        auto prefs = Prefs::Open(_folder);
        ASSERT_NE(prefs, nullptr);
        EXPECT_TRUE(prefs->SetInt("int", -42));
        EXPECT_TRUE(prefs->SetString("digits", "17"));
    }
    {
        SQLite::Database db(File().string(), SQLite::OPEN_READWRITE);
        // typeof reports how SQLite stored the value: the string 17 must stay text and not become
        // a number because it looks like one.
        EXPECT_EQ(db.execAndGet("SELECT typeof(value) FROM prefs WHERE key='int'").getString(), "integer");
        EXPECT_EQ(db.execAndGet("SELECT typeof(value) FROM prefs WHERE key='digits'").getString(), "text");
        // Entries another version or a hand edit may have left behind.
        db.exec(
            "INSERT INTO prefs VALUES('spaced', ' 5'), ('suffixed', '5x'), ('empty', ''), ('real', 1.5),"
            " ('huge', 1099511627776), ('hugeText', '99999999999'), ('negText', '-8'), ('blob', x'00ff')");
    }
    auto prefs = Prefs::Open(_folder);
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->GetString("int"), "-42");
    EXPECT_EQ(prefs->GetInt("digits"), 17);
    EXPECT_EQ(prefs->GetString("real"), "1.5");
    // Each key is read with a fallback of 7, which none of these rows holds, so 7 means the value
    // was not accepted as an int. The text -8 converts, but 5x does not give 5. The huge value is
    // 2 to the power 40 and hugeText is 99999999999, both above the int maximum of 2147483647;
    // they fall back rather than wrap or clamp.
    const std::pair<const char*, int> ints[] = {{"int", -42},    {"negText", -8}, {"spaced", 7},
                                                {"suffixed", 7}, {"empty", 7},    {"real", 7},
                                                {"huge", 7},     {"hugeText", 7}, {"blob", 7}};
    for (auto& [key, expected] : ints) EXPECT_EQ(prefs->GetInt(key, 7), expected) << key;
    EXPECT_FALSE(HasError());  // a value of the other type is a warning, not a failure
}

TEST_F(PrefsTest, KeepsUnicodeAndAnyByteExactly) {
    auto prefs = Prefs::OpenInMemory();
    const std::string key = "玩家_ключ_🚀";
    // The string(1, '\0') part puts a zero byte inside the value, so it has to be written and read
    // by length; treated as a C string it would lose the tail.
    const std::string value = std::string("起重机 \"Winch\" ü ✓ 🏗️\n\t") + std::string(1, '\0') + "tail";
    EXPECT_TRUE(prefs->SetString(key, value));
    EXPECT_EQ(prefs->GetString(key), value);
    EXPECT_TRUE(prefs->HasKey(key));
    EXPECT_FALSE(prefs->HasKey("玩家"));
    EXPECT_TRUE(prefs->SetString("", "empty key"));
    EXPECT_EQ(prefs->GetString(""), "empty key");
}

// Each case writes a different bad file, and the loop expects one outcome for all: the file goes
// aside with its bytes intact, an empty store takes its place, and that store tells where the old
// file went.
TEST_F(PrefsTest, AnUnreadableFileIsKeptAsideAndAFreshStoreStarts) {
    const std::pair<const char*, std::function<void(const fs::path&)>> cases[] = {
        {"not SQLite",
         [](const fs::path& f) { std::ofstream(f, std::ios::binary) << "{\"Player\":\"this is not a database\"}"; }},
        {"damaged pages",
         [](const fs::path& f) {
             {
                 SQLite::Database db(f.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
                 db.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
                 // 200 rows of 100 bytes come to at least 20000 bytes, so the overwrite below,
                 // which ends at byte 4112 + 8192 = 12304, stays inside the file.
                 for (int i = 0; i < 200; ++i)
                     db.exec("INSERT INTO prefs VALUES('k" + std::to_string(i) + "', '" + std::string(100, 'v') + "')");
             }
             // Opening for both in and out keeps the existing content; out alone would empty the
             // file.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             // With SQLite's default page size of 4096 the first page, header included, stays
             // intact, so looking at the header is not enough to notice this damage.
             io.seekp(4096 + 16);  // past the header, into the table's pages
             io << std::string(4096 * 2, '\x5a');
         }},
        {"another table shape",
         [](const fs::path& f) {
             SQLite::Database db(f.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
             db.exec("CREATE TABLE prefs(name TEXT, data BLOB)");
         }},
        // Reads and writes would work, but every write would add a row and reads would find the oldest.
        {"no primary key",
         [](const fs::path& f) {
             SQLite::Database db(f.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
             db.exec("CREATE TABLE prefs(key TEXT NOT NULL, value NOT NULL)");
             db.exec("INSERT INTO prefs VALUES('Player', 'old'), ('Player', 'newer')");
         }},
        {"an extra column",
         [](const fs::path& f) {
             SQLite::Database db(f.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
             db.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL, stamp INTEGER)");
         }},
        // What a full disk or a crashed copy leaves; SQLite alone would take it for a new, empty store.
        {"empty file", [](const fs::path& f) { std::ofstream(f, std::ios::binary).flush(); }},
    };
    for (auto& [name, makeBadFile] : cases) {
        SCOPED_TRACE(name);
        // Clears what the previous case left, since the count of files kept aside further down
        // must come out as one per case.
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        makeBadFile(File());
        std::string badBytes = ReadAll(File());
        engine::Log::StartCapture();

        auto prefs = Prefs::Open(_folder);
        ASSERT_NE(prefs, nullptr);
        EXPECT_TRUE(HasError());
        EXPECT_TRUE(engine::Log::HasLineContaining("corrupt-"));
        EXPECT_TRUE(prefs->WasRecreated());
        EXPECT_TRUE(ReadAll(prefs->KeptAsidePath()) == badBytes);
        EXPECT_FALSE(prefs->HasKey("Player"));
        EXPECT_TRUE(prefs->SetString("Player", "fresh"));
        EXPECT_EQ(prefs->GetString("Player"), "fresh");

        int kept = 0;
        for (auto& entry : fs::directory_iterator(_folder)) {
            std::string fileName = entry.path().filename().string();
            // rfind with position 0 is a starts-with test. SQLite's write-ahead log carries the
            // database's name plus -wal, so without the second condition it could be counted as
            // another kept file.
            if (fileName.rfind("prefs.sqlite3.corrupt-", 0) == 0 && fileName.find("-wal") == std::string::npos) {
                ++kept;
                EXPECT_TRUE(ReadAll(entry.path()) == badBytes) << "the bad file was changed";
            }
        }
        EXPECT_EQ(kept, 1);
    }
}

// WasRecreated must stay false for a first run, a reopened good store and an in-memory store, so
// that a caller can take true to mean that earlier data was set aside.
TEST_F(PrefsTest, OnlyAStoreKeptAsideCountsAsRecreated) {
    {
        auto first = Prefs::Open(_folder);  // a first run: no file yet
        ASSERT_NE(first, nullptr);
        EXPECT_FALSE(first->WasRecreated());
        ASSERT_TRUE(first->SetString("Player", "kept"));
    }
    auto again = Prefs::Open(_folder);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->WasRecreated());
    EXPECT_TRUE(again->KeptAsidePath().empty());
    EXPECT_FALSE(Prefs::OpenInMemory()->WasRecreated());
}

TEST_F(PrefsTest, ATransactionStoresItsWritesTogetherOrNotAtAll) {
    auto prefs = Prefs::Open(_folder);
    ASSERT_NE(prefs, nullptr);
    ASSERT_TRUE(prefs->SetString("Player", "old money"));
    ASSERT_TRUE(prefs->SetString("DadStorage", "old design"));
    std::vector<std::string> failures;
    auto onFailed = prefs->OnWriteFailed.Subscribe([&](const std::string& why) { failures.push_back(why); });
    // What another program opening the file would find.
    const auto onDisk = [&] {
        SQLite::Database other(File().string(), SQLite::OPEN_READONLY);
        // Descending key order puts Player before DadStorage, so the money comes first and the
        // design second, as in "old money + old design".
        return other.execAndGet("SELECT group_concat(value, ' + ') FROM (SELECT value FROM prefs ORDER BY key DESC)")
            .getString();
    };
    std::vector<std::string> after;

    // Nested groups commit once, at the outermost end; the actions waiting for it run after it.
    {
        Prefs::Transaction outer(*prefs);
        EXPECT_TRUE(prefs->SetString("Player", "new money"));
        // The callback reads the file through its own connection, so the text it leaves proves
        // that both writes were committed before it ran.
        prefs->AfterCommit([&] { after.push_back("upload at " + onDisk()); });
        {
            Prefs::Transaction inner(*prefs);
            EXPECT_TRUE(prefs->SetString("DadStorage", "new design"));
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_EQ(onDisk(), "old money + old design");
        EXPECT_EQ(prefs->GetString("DadStorage"), "new design");  // the group reads its own writes
        EXPECT_TRUE(after.empty());
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(onDisk(), "new money + new design");
    EXPECT_EQ(after, std::vector<std::string>{"upload at new money + new design"});
    EXPECT_TRUE(failures.empty());

    // A refused write spoils the whole group: the later writes are refused too and nothing waiting runs.
    const std::pair<const char*, std::function<void(Prefs&)>> spoilers[] = {
        {"a refused first write", [](Prefs&) {}},
        {"an inner group left without Commit", [](Prefs& p) { Prefs::Transaction forgotten(p); }},
    };
    for (auto& [name, spoil] : spoilers) {
        SCOPED_TRACE(name);
        after.clear();
        failures.clear();
        int writes = 0;
        const bool refuseFirst = std::string(name) == "a refused first write";
        // A hook that returns true makes the write fail. In the first case it refuses write number
        // one; in the second refuseFirst is false and it lets the writes through.
        prefs->SetWriteFault([&](const std::string&) { return refuseFirst && ++writes == 1; });
        Prefs::Transaction group(*prefs);
        prefs->AfterCommit([&] { after.push_back("upload"); });
        EXPECT_EQ(prefs->SetString("Player", "lost money"), !refuseFirst);
        // In the first case the group is already spoiled by the refused write. In the second the
        // write went in, and the inner group made here ends uncommitted, which spoils the outer
        // one.
        spoil(*prefs);
        // The hook would allow this write in both cases, so the refusal comes from the spoiled
        // group.
        EXPECT_FALSE(prefs->SetString("DadStorage", "lost design"));
        EXPECT_FALSE(group.Commit());
        EXPECT_TRUE(after.empty());
        EXPECT_EQ(onDisk(), "new money + new design");
        EXPECT_EQ(prefs->GetString("Player"), "new money");
        // One report covers the group: in the first case the second write and the Commit fail too
        // but add none. An inner group left uncommitted reports nothing.
        EXPECT_EQ(failures.size(), refuseFirst ? 1u : 0u);
        // The hook refers to writes and refuseFirst, which end with this pass of the loop, so it
        // has to be removed before they do.
        prefs->SetWriteFault({});
    }

    // An exception through a group (the process dying mid-action, as far as the file is concerned).
    struct Killed {};
    prefs->SetWriteFault([](const std::string& key) -> bool {
        if (key == "DadStorage") throw Killed{};
        return false;
    });
    // Killed unwinds through group, whose destructor runs without a Commit and has to drop the
    // Player write that was already accepted.
    EXPECT_THROW(
        {
            Prefs::Transaction group(*prefs);
            prefs->SetString("Player", "lost money");
            prefs->SetString("DadStorage", "lost design");
            group.Commit();
        },
        Killed);
    prefs->SetWriteFault({});
    EXPECT_FALSE(prefs->InTransaction());
    EXPECT_EQ(onDisk(), "new money + new design");
    EXPECT_TRUE(prefs->SetString("Player", "later"));  // and the store goes on
    EXPECT_EQ(onDisk(), "later + new design");
}

TEST_F(PrefsTest, ARunThatCannotSaveStartsFromACopyOfWhatTheStoreHolds) {
    {
        auto prefs = Prefs::Open(_folder);
        ASSERT_NE(prefs, nullptr);
        ASSERT_TRUE(prefs->SetString("Player", "progress"));
        ASSERT_TRUE(prefs->SetInt("IsFirstRun", 1));
    }
    SQLite::Database other(File().string(), SQLite::OPEN_READWRITE);
    // This transaction stays open while the copy is made, so the copy has to work beside another
    // program's lock and take the last committed values, not the pending one.
    other.exec("BEGIN EXCLUSIVE");
    other.exec("UPDATE prefs SET value = 'half-written' WHERE key = 'Player'");  // another program, mid-change
    auto copy = Prefs::OpenInMemoryCopyOf(_folder);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->FilePath().empty());
    EXPECT_EQ(copy->GetString("Player"), "progress");
    EXPECT_EQ(copy->GetInt("IsFirstRun"), 1);
    EXPECT_TRUE(copy->SetString("Player", "this run only"));
    other.exec("ROLLBACK");
    // Opened after the ROLLBACK has freed the lock. Finding "progress" shows that the copy's own
    // write did not reach the file.
    EXPECT_EQ(Prefs::Open(_folder)->GetString("Player"), "progress");
    // Nothing to copy: an empty store that still works.
    auto empty = Prefs::OpenInMemoryCopyOf(_root / "nowhere");
    EXPECT_FALSE(empty->HasKey("Player"));
    EXPECT_TRUE(empty->SetString("Player", "x"));
}

TEST_F(PrefsTest, AWriteToALockedStoreFailsAndKeepsThePreviousValue) {
    auto prefs = Prefs::Open(_folder);
    ASSERT_NE(prefs, nullptr);
    ASSERT_TRUE(prefs->SetString("Settings", "old"));
    {
        // A second program holding the write lock (e.g. another copy of the game).
        SQLite::Database other(File().string(), SQLite::OPEN_READWRITE);
        // In SQLite's WAL mode this keeps other writers out but lets readers in, as the read
        // further down expects; with a rollback journal readers would be shut out too.
        other.exec("BEGIN EXCLUSIVE");
        EXPECT_FALSE(prefs->SetString("Settings", "new"));
        EXPECT_FALSE(prefs->SetInt("IsFirstRun", 1));
        EXPECT_FALSE(prefs->DeleteKey("Settings"));
        {
            Prefs::Transaction group(*prefs);  // refused at its start
            EXPECT_FALSE(prefs->SetString("Settings", "new"));
            EXPECT_FALSE(group.Commit());
        }
        EXPECT_TRUE(HasError());
        EXPECT_EQ(prefs->GetString("Settings"), "old");  // reads go on
        other.exec("ROLLBACK");
    }
    EXPECT_TRUE(prefs->SetString("Settings", "new"));
    EXPECT_EQ(prefs->GetString("Settings"), "new");
}

TEST_F(PrefsTest, AWriteAfterTheStoreFileWasRemovedFailsInsteadOfVanishing) {
    // Deleting the data folder (or swapping the file) under a running game: the open file would still
    // accept writes on Linux, and lose them at exit.
    const std::pair<const char*, std::function<void(const fs::path&, const fs::path&)>> cases[] = {
        {"folder deleted", [](const fs::path& folder, const fs::path&) { fs::remove_all(folder); }},
        {"file replaced by a directory",
         [](const fs::path&, const fs::path& file) {
             // The path still exists afterwards, so a check for mere existence would not notice
             // that the store's file is gone.
             fs::remove(file);
             fs::create_directory(file);
         }},
    };
    for (auto& [name, breakStore] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(_folder);
        auto prefs = Prefs::Open(_folder);
        ASSERT_NE(prefs, nullptr);
        ASSERT_TRUE(prefs->SetString("Player", "before"));
        breakStore(_folder, File());
        engine::Log::StartCapture();
        EXPECT_FALSE(prefs->SetString("Player", "after"));
        EXPECT_FALSE(prefs->SetInt("IsFirstRun", 1));
        EXPECT_FALSE(prefs->DeleteKey("Player"));
        EXPECT_TRUE(HasError());
        EXPECT_EQ(prefs->GetString("Missing", "default"), "default");  // reads do not crash either
    }
}

TEST_F(PrefsTest, AFolderOrFileThatCannotBeUsedIsReportedNotThrown) {
    // A directory where the store's file should be: it must not be moved aside or crash.
    fs::create_directories(File());
    // Unlike a damaged file, a directory at this path leads to null and not to a fresh store, and
    // it stays where it is.
    EXPECT_EQ(Prefs::Open(_folder), nullptr);
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_TRUE(HasError());

    // A file where the data folder should be.
    fs::path blocked = _root / "blocked";
    std::ofstream(blocked) << "x";
    EXPECT_EQ(Prefs::Open(blocked), nullptr);
}

TEST_F(PrefsTest, CurrentIsTheStoreSetLastOrAnInMemoryOne) {
    Prefs::SetCurrent(nullptr);
    // With no store set, Current supplies an in-memory one, and has to hand out the same one on
    // the next call or the value would be lost.
    EXPECT_TRUE(Prefs::Current().SetString("early", "works"));
    EXPECT_EQ(Prefs::Current().GetString("early"), "works");

    auto mine = Prefs::OpenInMemory();
    Prefs::SetCurrent(mine.get());
    EXPECT_EQ(&Prefs::Current(), mine.get());
    EXPECT_FALSE(Prefs::Current().HasKey("early"));
    // Done before mine is destroyed at the end of the test, or Current would be left with a
    // pointer to a dead object.
    Prefs::SetCurrent(nullptr);
    EXPECT_NE(&Prefs::Current(), mine.get());
}

}  // namespace
