#include "engine/prefs/prefs.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <charconv>
#include <chrono>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/core/log.hpp"

namespace engine {
namespace {

// Another program holding the store makes a write wait this long before it fails. Short, since the game's frame
// waits with it; a lock held longer than this is a fault reported to the player, not something to sit out.
constexpr int kBusyTimeoutMs = 20;

constexpr const char* kCreateTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";

// Answers why the prefs table is not exactly the one kCreateTable makes, or nothing when it is. Anything else
// (a missing primary key, an extra column) would read and write, but wrongly: without the key every write
// appends a row and reads find the oldest.
std::optional<std::string> TableShapeProblem(SQLite::Database& db) {
    struct Column {
        std::string Name, Type;
        bool NotNull;
        int Pk;
    };
    std::vector<Column> columns;
    SQLite::Statement info(db, "PRAGMA table_info(prefs)");
    while (info.executeStep())
        columns.push_back({info.getColumn(1).getString(), info.getColumn(2).getString(),
                           info.getColumn(3).getInt() != 0, info.getColumn(5).getInt()});
    const bool ours = columns.size() == 2 && columns[0].Name == "key" && columns[0].Type == "TEXT" &&
                      columns[0].NotNull && columns[0].Pk == 1 && columns[1].Name == "value" &&
                      columns[1].Type.empty() && columns[1].NotNull && columns[1].Pk == 0;
    if (ours) return std::nullopt;
    std::string described;
    for (const Column& c : columns)
        described += fmt::format("{}{} {}{}{}", described.empty() ? "" : ", ", c.Name, c.Type.empty() ? "-" : c.Type,
                                 c.NotNull ? " not null" : "", c.Pk ? " key" : "");
    return "the prefs table has another shape (" + described + ")";
}

Prefs* g_current = nullptr;

// The store file could not be read as ours; worth moving aside rather than refusing to start.
struct Unreadable {
    std::string reason;
};

// Opens and prepares the store; throws SQLite::Exception for files it cannot use, and answers a reason
// when the file opened but is not a store (not SQLite, damaged, or a prefs table of another shape).
std::unique_ptr<SQLite::Database> OpenDatabase(const std::string& file, std::optional<Unreadable>& unreadable) {
    auto db = std::make_unique<SQLite::Database>(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyTimeoutMs);
    // Only reads until the file is known to be ours, so that a bad file is kept aside exactly as it was.
    try {
        // The first statement is the first to read the file, so a file that is not SQLite fails here.
        std::string check = db->execAndGet("PRAGMA quick_check").getString();
        if (check != "ok") {
            unreadable = Unreadable{"integrity check: " + check};
            return nullptr;
        }
    } catch (const SQLite::Exception& e) {
        int code = e.getErrorCode() & 0xff;
        if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) {
            unreadable = Unreadable{e.what()};
            return nullptr;
        }
        throw;
    }
    if (db->tableExists("prefs")) {
        if (auto problem = TableShapeProblem(*db)) {
            unreadable = Unreadable{*problem};
            return nullptr;
        }
    }
    db->execAndGet("PRAGMA journal_mode=WAL");
    // Every commit reaches the disk before the write returns.
    db->exec("PRAGMA synchronous=FULL");
    if (!db->tableExists("prefs")) db->exec(kCreateTable);
    return db;
}

std::filesystem::path PathWithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path p = file;
    p += suffix;
    return p;
}

// Renames the store (and its write-ahead log) to prefs.sqlite3.corrupt-<unix time>[-n]; answers the new name.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file) {
    auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    std::string base = ".corrupt-" + std::to_string(now.count());
    std::filesystem::path aside = PathWithSuffix(file, base);
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(aside, ec) && n < 1000; ++n)
        aside = PathWithSuffix(file, base + "-" + std::to_string(n));
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        Log::Error("Could not move the unreadable preference store {} aside: {}", file.string(), ec.message());
        return std::nullopt;
    }
    // The log belongs to the bad file; a fresh store must not pick it up. The shared-memory index is rebuilt.
    std::error_code ignored;
    if (std::filesystem::exists(PathWithSuffix(file, "-wal"), ignored))
        std::filesystem::rename(PathWithSuffix(file, "-wal"), PathWithSuffix(aside, "-wal"), ignored);
    std::filesystem::remove(PathWithSuffix(file, "-shm"), ignored);
    return aside;
}

std::optional<int> ParseWholeInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace

Prefs::Prefs(std::unique_ptr<SQLite::Database> db, std::filesystem::path file)
    : _db(std::move(db)), _file(std::move(file)) {}

Prefs::~Prefs() = default;

std::unique_ptr<Prefs> Prefs::Open(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        Log::Error("Could not create the data folder {}: {}", folder.string(),
                   ec ? ec.message() : std::string("a file is in the way"));
        return nullptr;
    }
    std::filesystem::path file = folder / kFileName;
    try {
        std::optional<Unreadable> unreadable;
        std::unique_ptr<SQLite::Database> db;
        // SQLite takes an empty file for an empty store, so it would pass for a first run; but an empty file
        // where the store was is a store whose contents were lost (a full disk, a crashed copy tool).
        if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == 0 && !ec)
            unreadable = Unreadable{"the file is empty"};
        else
            db = OpenDatabase(file.string(), unreadable);
        if (!db) {
            auto aside = MoveAside(file);
            if (!aside) return nullptr;
            Log::Error("The preference store {} was unreadable ({}); kept it as {} and started a fresh store",
                       file.string(), unreadable->reason, aside->string());
            unreadable.reset();
            db = OpenDatabase(file.string(), unreadable);
            if (!db) {
                Log::Error("Could not start a fresh preference store {}: {}", file.string(), unreadable->reason);
                return nullptr;
            }
            auto prefs = std::unique_ptr<Prefs>(new Prefs(std::move(db), file));
            prefs->_keptAside = *aside;
            return prefs;
        }
        return std::unique_ptr<Prefs>(new Prefs(std::move(db), file));
    } catch (const std::exception& e) {
        Log::Error("Could not open the preference store {}: {}", file.string(), e.what());
        return nullptr;
    }
}

std::unique_ptr<Prefs> Prefs::OpenInMemory() {
    try {
        auto db = std::make_unique<SQLite::Database>(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db->exec(kCreateTable);
        return std::unique_ptr<Prefs>(new Prefs(std::move(db), {}));
    } catch (const std::exception& e) {
        Log::Error("Could not open an in-memory preference store: {}", e.what());
        // Still a usable object: reads answer their defaults and writes fail.
        return std::unique_ptr<Prefs>(new Prefs(nullptr, {}));
    }
}

std::unique_ptr<Prefs> Prefs::OpenInMemoryCopyOf(const std::filesystem::path& folder) {
    auto prefs = OpenInMemory();
    const std::filesystem::path file = folder / kFileName;
    std::error_code ec;
    if (!prefs->_db || !std::filesystem::is_regular_file(file, ec)) return prefs;
    // First as a reader among others; then, when that is refused (a lock held, a folder where the reader's
    // index cannot be made), from the file alone, ignoring locks and what only its log holds.
    for (const char* mode : {"mode=ro", "immutable=1"}) {
        try {
            SQLite::Database source("file:" + file.string() + "?" + mode, SQLite::OPEN_READONLY | SQLite::OPEN_URI,
                                    kBusyTimeoutMs);
            if (auto problem = TableShapeProblem(source)) throw std::runtime_error(*problem);
            SQLite::Statement rows(source, "SELECT key, value FROM prefs");
            SQLite::Statement insert(*prefs->_db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)");
            int copied = 0;
            while (rows.executeStep()) {
                insert.reset();
                insert.bind(1, rows.getColumn(0).getString());
                if (rows.getColumn(1).getType() == SQLITE_INTEGER)
                    insert.bind(2, rows.getColumn(1).getInt64());
                else
                    insert.bind(2, rows.getColumn(1).getString());
                insert.exec();
                ++copied;
            }
            Log::Warning("Read {} entries of the preference store {} ({}); nothing will be written to it this run",
                         copied, file.string(), mode);
            return prefs;
        } catch (const std::exception& e) {
            prefs->_db->exec("DELETE FROM prefs");
            Log::Warning("Could not read the preference store {} ({}): {}", file.string(), mode, e.what());
        }
    }
    return prefs;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
    if (!_db) return defaultValue;
    try {
        SQLite::Statement query(*_db, "SELECT value FROM prefs WHERE key = ?");
        query.bind(1, key);
        if (!query.executeStep()) return defaultValue;
        // Integers come back as their decimal text; text keeps any byte, embedded zeros included.
        return query.getColumn(0).getString();
    } catch (const std::exception& e) {
        Log::Error("Could not read preference {}: {}", key, e.what());
        return defaultValue;
    }
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
    if (!_db) return defaultValue;
    try {
        SQLite::Statement query(*_db, "SELECT value FROM prefs WHERE key = ?");
        query.bind(1, key);
        if (!query.executeStep()) return defaultValue;
        SQLite::Column column = query.getColumn(0);
        if (column.getType() == SQLITE_INTEGER) {
            std::int64_t v = column.getInt64();
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return int(v);
        } else if (column.getType() == SQLITE_TEXT) {
            if (auto v = ParseWholeInt(column.getString())) return *v;
        }
        Log::Warning("Preference {} is not an integer; using {}", key, defaultValue);
        return defaultValue;
    } catch (const std::exception& e) {
        Log::Error("Could not read preference {}: {}", key, e.what());
        return defaultValue;
    }
}

bool Prefs::HasKey(const std::string& key) const {
    if (!_db) return false;
    try {
        SQLite::Statement query(*_db, "SELECT 1 FROM prefs WHERE key = ?");
        query.bind(1, key);
        return query.executeStep();
    } catch (const std::exception& e) {
        Log::Error("Could not read preference {}: {}", key, e.what());
        return false;
    }
}

bool Prefs::CanWrite(const char* action, const std::string& key) {
    if (_depth > 0 && _groupFailed) {
        Log::Error("Could not {} preference {}: an earlier write of the same change failed", action, key);
        return false;
    }
    if (!_db) return WriteFailed(fmt::format("Could not {} preference {}: the store is not open", action, key));
    // SQLite ends a group itself on some failures (a full disk); a write now would be stored on its own.
    if (_depth > 0 && sqlite3_get_autocommit(_db->getHandle()))
        return WriteFailed(fmt::format("Could not {} preference {}: the change it belongs to was ended", action, key));
    // Outside the try of the write: a throwing hook stands for the process dying here.
    if (_fault && _fault(key))
        return WriteFailed(fmt::format("Could not {} preference {}: the store refused the write", action, key));
    // On Linux an open file keeps working after it is deleted or replaced: every write would look fine
    // and be lost at exit. SQLite can tell whether its file is still the one at the path.
    int moved = 0;
    if (!_file.empty() && sqlite3_file_control(_db->getHandle(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
        moved)
        return WriteFailed(fmt::format("Could not {} preference {}: the store file {} was removed or replaced", action,
                                       key, _file.string()));
    return true;
}

bool Prefs::WriteFailed(const std::string& reason) {
    Log::Error("{}", reason);
    if (_depth > 0) _groupFailed = true;
    OnWriteFailed(reason);
    return false;
}

// Outside a transaction each statement runs in SQLite's autocommit mode: it is its own transaction, committed
// (and, with synchronous=FULL, on disk) when exec returns, or rolled back as a whole when it fails.
bool Prefs::RunWrite(const char* action, const std::string& key, const std::function<void()>& write) {
    if (!CanWrite(action, key)) return false;
    try {
        write();
        return true;
    } catch (const std::exception& e) {
        return WriteFailed(fmt::format("Could not {} preference {}: {}", action, key, e.what()));
    }
}

bool Prefs::SetString(const std::string& key, const std::string& value) {
    return RunWrite("write", key, [&] {
        SQLite::Statement write(*_db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)");
        write.bind(1, key);
        write.bind(2, value);
        write.exec();
    });
}

bool Prefs::SetInt(const std::string& key, int value) {
    return RunWrite("write", key, [&] {
        SQLite::Statement write(*_db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)");
        write.bind(1, key);
        write.bind(2, value);
        write.exec();
    });
}

bool Prefs::DeleteKey(const std::string& key) {
    return RunWrite("delete", key, [&] {
        SQLite::Statement erase(*_db, "DELETE FROM prefs WHERE key = ?");
        erase.bind(1, key);
        erase.exec();
    });
}

void Prefs::AfterCommit(std::function<void()> action) {
    if (_depth > 0)
        _afterCommit.push_back(std::move(action));
    else
        action();
}

void Prefs::Begin() {
    _groupFailed = false;
    _afterCommit.clear();
    if (!_db) return;  // every write will say why
    try {
        // Takes the write lock now, so a store held by another program fails here, before anything is changed.
        _db->exec("BEGIN IMMEDIATE");
    } catch (const std::exception& e) {
        WriteFailed(fmt::format("Could not start storing a change: {}", e.what()));
        _groupFailed = true;
    }
}

bool Prefs::CommitOutermost() {
    std::vector<std::function<void()>> after = std::move(_afterCommit);
    _afterCommit.clear();
    if (_groupFailed || !_db) {
        RollBackOutermost();
        Log::Error("A change was not stored: the store keeps its records from before it");
        return false;
    }
    try {
        // A failure SQLite answered with a rollback of its own (a full disk, an I/O error) leaves no group here.
        if (sqlite3_get_autocommit(_db->getHandle()))
            return WriteFailed("Could not store a change: the store ended it");
        _db->exec("COMMIT");
    } catch (const std::exception& e) {
        RollBackOutermost();
        return WriteFailed(fmt::format("Could not store a change: {}", e.what()));
    }
    for (auto& action : after) action();
    return true;
}

void Prefs::RollBackOutermost() {
    _afterCommit.clear();
    if (!_db || sqlite3_get_autocommit(_db->getHandle())) return;
    try {
        _db->exec("ROLLBACK");
    } catch (const std::exception& e) {
        Log::Error("Could not roll back an unfinished change of the preference store: {}", e.what());
    }
}

Prefs::Transaction::Transaction(Prefs& prefs) : _prefs(prefs), _outermost(prefs._depth == 0) {
    if (_outermost) _prefs.Begin();
    ++_prefs._depth;
}

Prefs::Transaction::~Transaction() {
    if (_ended) return;
    --_prefs._depth;
    if (_outermost) {
        _prefs.RollBackOutermost();
        _prefs._groupFailed = false;
        Log::Error("A change ended before it was stored; the store keeps its records from before it");
    } else {
        _prefs._groupFailed = true;
    }
}

bool Prefs::Transaction::Commit() {
    if (_ended) return _result;
    _ended = true;
    --_prefs._depth;
    if (_outermost) {
        _result = _prefs.CommitOutermost();
        _prefs._groupFailed = false;
    } else {
        _result = !_prefs._groupFailed;
    }
    return _result;
}

Prefs& Prefs::Current() {
    if (g_current) return *g_current;
    static std::unique_ptr<Prefs> fallback = [] {
        Log::Warning("No preference store is open yet; using one in memory");
        return OpenInMemory();
    }();
    return *fallback;
}

void Prefs::SetCurrent(Prefs* prefs) { g_current = prefs; }

}  // namespace engine
