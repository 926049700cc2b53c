#include "engine/prefs/prefs.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <charconv>
#include <chrono>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/core/log.hpp"

namespace engine {
namespace {

// Another program holding the store (a second copy of the game) makes a write wait this long before it fails.
constexpr int kBusyTimeoutMs = 250;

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
        try {
            SQLite::Statement shape(*db, "SELECT key, value FROM prefs LIMIT 0");
        } catch (const SQLite::Exception& e) {
            unreadable = Unreadable{std::string("the prefs table has another shape: ") + e.what()};
            return nullptr;
        }
    }
    db->execAndGet("PRAGMA journal_mode=WAL");
    // Every commit reaches the disk before the write returns.
    db->exec("PRAGMA synchronous=FULL");
    db->exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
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
        auto db = OpenDatabase(file.string(), unreadable);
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
        db->exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
        return std::unique_ptr<Prefs>(new Prefs(std::move(db), {}));
    } catch (const std::exception& e) {
        Log::Error("Could not open an in-memory preference store: {}", e.what());
        // Still a usable object: reads answer their defaults and writes fail.
        return std::unique_ptr<Prefs>(new Prefs(nullptr, {}));
    }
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

bool Prefs::CanWrite(const char* action, const std::string& key) const {
    if (!_db) {
        Log::Error("Could not {} preference {}: the store is not open", action, key);
        return false;
    }
    // On Linux an open file keeps working after it is deleted or replaced: every write would look fine
    // and be lost at exit. SQLite can tell whether its file is still the one at the path.
    int moved = 0;
    if (!_file.empty() && sqlite3_file_control(_db->getHandle(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
        moved) {
        Log::Error("Could not {} preference {}: the store file {} was removed or replaced", action, key,
                   _file.string());
        return false;
    }
    return true;
}

// Each statement below runs in SQLite's autocommit mode: it is its own transaction, committed (and, with
// synchronous=FULL, on disk) when exec returns, or rolled back as a whole when it fails.
bool Prefs::SetString(const std::string& key, const std::string& value) {
    if (!CanWrite("write", key)) return false;
    try {
        SQLite::Statement write(*_db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)");
        write.bind(1, key);
        write.bind(2, value);
        write.exec();
        return true;
    } catch (const std::exception& e) {
        Log::Error("Could not write preference {}: {}", key, e.what());
        return false;
    }
}

bool Prefs::SetInt(const std::string& key, int value) {
    if (!CanWrite("write", key)) return false;
    try {
        SQLite::Statement write(*_db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)");
        write.bind(1, key);
        write.bind(2, value);
        write.exec();
        return true;
    } catch (const std::exception& e) {
        Log::Error("Could not write preference {}: {}", key, e.what());
        return false;
    }
}

bool Prefs::DeleteKey(const std::string& key) {
    if (!CanWrite("delete", key)) return false;
    try {
        SQLite::Statement erase(*_db, "DELETE FROM prefs WHERE key = ?");
        erase.bind(1, key);
        erase.exec();
        return true;
    } catch (const std::exception& e) {
        Log::Error("Could not delete preference {}: {}", key, e.what());
        return false;
    }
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
