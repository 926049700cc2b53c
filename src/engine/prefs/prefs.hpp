// The preference store: strings and integers by key in one SQLite file, written through at once so that a
// crash loses nothing that was set. Writes that belong together (the money and the design of one garage action)
// are grouped in a Transaction and reach the file together or not at all. Used from the main thread.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.hpp"

namespace SQLite {
class Database;
}

namespace engine {

class Prefs {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // The store in `folder`/prefs.sqlite3; the folder is created when missing. A file that is not a
    // readable store (empty, not SQLite, damaged, or a prefs table that is not exactly ours) is renamed aside
    // to prefs.sqlite3.corrupt-<unix time> for inspection and a fresh store is started, with an error in the
    // log; WasRecreated then answers true. Answers nullptr, with an error in the log, when the folder or file
    // cannot be used at all (no permission, locked by another program, a directory in the file's place); the
    // caller may then fall back to OpenInMemoryCopyOf so that the game still runs.
    static std::unique_ptr<Prefs> Open(const std::filesystem::path& folder);
    // A store that lives as long as the object (tests, or when the data folder is unusable).
    static std::unique_ptr<Prefs> OpenInMemory();
    // An in-memory store holding whatever entries can still be read from `folder`/prefs.sqlite3 (read-only,
    // without touching the file), so a run that cannot save at least starts from the player's progress.
    static std::unique_ptr<Prefs> OpenInMemoryCopyOf(const std::filesystem::path& folder);

    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // Reads never throw; a failed read logs an error and answers the default.
    // An integer entry reads as its decimal text.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    // A text entry reads as an integer only when the whole text is one (no spaces, no fraction) that fits.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    bool HasKey(const std::string& key) const;

    // Outside a Transaction each write is committed before it returns. Writes never throw; a failure (disk
    // full, store locked, the file or its folder deleted or replaced while open) logs an error, raises
    // OnWriteFailed and answers false. Inside a Transaction a write answers whether it was accepted; after one
    // failure every later write of the transaction is refused, since the whole group is rolled back.
    bool SetString(const std::string& key, const std::string& value);
    bool SetInt(const std::string& key, int value);
    // Deleting a key that is not there succeeds.
    bool DeleteKey(const std::string& key);

    // Writes grouped into one commit. Transactions nest: only the outermost one talks to the file, at its
    // Commit. A transaction that ends without Commit (an early return, an exception passing through) rolls
    // the whole group back, and so does any failed write inside it, so the store keeps either all of the
    // group's records or none of them.
    class Transaction {
    public:
        explicit Transaction(Prefs& prefs);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Outermost: commits and answers whether every write of the group is stored (then the AfterCommit
        // actions run). Inner: answers whether nothing has failed so far. A second call answers the first's.
        bool Commit();

    private:
        Prefs& _prefs;
        bool _outermost;
        bool _ended = false;
        bool _result = false;
    };

    // Runs `action` once what was written so far is on disk: at once outside a transaction, right after the
    // outermost commit inside one, and never when the group is rolled back. Uploads of stored records go
    // here, so a copy never runs ahead of the store.
    void AfterCommit(std::function<void()> action);
    bool InTransaction() const { return _depth > 0; }

    // Raised with the log's reason whenever a write, or a group of them, could not be stored.
    engine::Signal<const std::string&> OnWriteFailed;

    // True when this run found the store's file unreadable, kept it aside and started a fresh store: every
    // record the player had is gone from it, and copies kept elsewhere are worth restoring.
    bool WasRecreated() const { return !_keptAside.empty(); }
    // Where the unreadable file was kept; empty unless WasRecreated.
    const std::filesystem::path& KeptAsidePath() const { return _keptAside; }

    // Tests: called with the key before every write; answering true makes that write fail as a full disk
    // would. The hook may also throw, standing for the process dying at that write: the exception leaves
    // the write uncaught. An empty function removes it.
    using WriteFault = std::function<bool(const std::string& key)>;
    void SetWriteFault(WriteFault fault) { _fault = std::move(fault); }

    // The store's file; empty for an in-memory store.
    const std::filesystem::path& FilePath() const { return _file; }

    // The store the game uses. Until SetCurrent is called this is a process-wide in-memory store, so
    // early callers work but nothing they write outlives the process (a warning says so once).
    static Prefs& Current();
    // Not owned; nullptr goes back to the in-memory store.
    static void SetCurrent(Prefs* prefs);

private:
    Prefs(std::unique_ptr<SQLite::Database> db, std::filesystem::path file);
    // Logs why a write cannot happen and answers false: no database, its file is no longer at _file, an
    // injected fault, or an earlier failure in the current transaction.
    bool CanWrite(const char* action, const std::string& key);
    // Logs, raises OnWriteFailed, and spoils the current transaction; answers false.
    bool WriteFailed(const std::string& reason);
    // Runs one statement of a write; false when SQLite refused it.
    bool RunWrite(const char* action, const std::string& key, const std::function<void()>& write);
    void Begin();
    bool CommitOutermost();
    void RollBackOutermost();

    std::unique_ptr<SQLite::Database> _db;
    std::filesystem::path _file;
    std::filesystem::path _keptAside;
    WriteFault _fault;
    int _depth = 0;
    bool _groupFailed = false;
    std::vector<std::function<void()>> _afterCommit;
};

}  // namespace engine
