// The preference store: strings and integers by key in one SQLite file, written through at once so that a
// crash loses nothing that was set. Used from the main thread.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace SQLite {
class Database;
}

namespace engine {

class Prefs {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // The store in `folder`/prefs.sqlite3; the folder is created when missing. A file that is not a
    // readable store (not SQLite, damaged, or a table of another shape) is renamed aside to
    // prefs.sqlite3.corrupt-<unix time> for inspection and a fresh store is started, with an error in the
    // log. Answers nullptr, with an error in the log, when the folder or file cannot be used at all
    // (no permission, locked by another program, a directory in the file's place); the caller may then
    // fall back to OpenInMemory so that the game still runs.
    static std::unique_ptr<Prefs> Open(const std::filesystem::path& folder);
    // A store that lives as long as the object (tests, or when the data folder is unusable).
    static std::unique_ptr<Prefs> OpenInMemory();

    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // Reads never throw; a failed read logs an error and answers the default.
    // An integer entry reads as its decimal text.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    // A text entry reads as an integer only when the whole text is one (no spaces, no fraction) that fits.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    bool HasKey(const std::string& key) const;

    // Each write is committed before it returns. Writes never throw; a failure (disk full, store locked,
    // the file or its folder deleted or replaced while open) logs an error and answers false.
    bool SetString(const std::string& key, const std::string& value);
    bool SetInt(const std::string& key, int value);
    // Deleting a key that is not there succeeds.
    bool DeleteKey(const std::string& key);

    // The store's file; empty for an in-memory store.
    const std::filesystem::path& FilePath() const { return _file; }

    // The store the game uses. Until SetCurrent is called this is a process-wide in-memory store, so
    // early callers work but nothing they write outlives the process (a warning says so once).
    static Prefs& Current();
    // Not owned; nullptr goes back to the in-memory store.
    static void SetCurrent(Prefs* prefs);

private:
    Prefs(std::unique_ptr<SQLite::Database> db, std::filesystem::path file);
    // Logs why a write cannot happen and answers false: no database, or its file is no longer at _file.
    bool CanWrite(const char* action, const std::string& key) const;

    std::unique_ptr<SQLite::Database> _db;
    std::filesystem::path _file;
};

}  // namespace engine
