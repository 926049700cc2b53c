/*
 * Implements the game services on a local folder, with one file per saved game. Authenticate must
 * succeed first: it checks the folder and sets the flag that the saved-game operations test before
 * touching files. Names are validated before they become paths. Writes go through a temporary file
 * and a rename, and every answer is given through the callback before the call returns.
 */
#include "game/play_games/local_folder_game_services.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/log.hpp"

namespace fs = std::filesystem;

namespace PlayGames {

namespace {

// Must be called right after the failing call, before another one can overwrite errno.
std::string Errno() { return std::strerror(errno); }

// Writes all of `data` to `fd`, retrying short writes and interruptions.
bool WriteAll(int fd, const Bytes& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            // An interrupted call wrote nothing, so the same offset is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // If 4 of 10 bytes were taken, the next call starts at offset 4 with the remaining 6.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

LocalFolderGameServices::LocalFolderGameServices(fs::path folder) : _folder(std::move(folder)) {}

// Accepts 1 to 100 printable ASCII characters without spaces or slashes. Refusing a leading dot
// rules out "." and ".." and keeps saved games apart from the temporary files, whose names start
// with one. Bytes above ASCII fail one of the two range checks whether char is signed or not.
bool LocalFolderGameServices::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 100 || name.front() == '.') return false;
    for (char c : name)
        if (c <= ' ' || c > '~' || c == '/' || c == '\\') return false;
    return true;
}

// Returns an empty string when the folder can be used, otherwise the reason. It creates the
// folder, with its parents, if it is absent.
std::string LocalFolderGameServices::CheckFolder() const {
    if (_folder.empty()) return "no cloud folder is set";
    std::error_code ec;
    fs::create_directories(_folder, ec);
    if (ec) return ec.message();
    if (!fs::is_directory(_folder, ec)) return "it is not a folder";
    // Execute permission on a folder is what allows files inside it to be opened.
    if (::access(_folder.c_str(), R_OK | W_OK | X_OK) != 0) return Errno();
    return {};
}

void LocalFolderGameServices::Authenticate(std::function<void(ServiceStatus)> done) {
    // Each call checks the folder afresh, so a later failure also turns off an earlier sign-in.
    std::string problem = CheckFolder();
    _authenticated = problem.empty();
    if (_authenticated) RemoveLeftTemporaries();
    if (!_authenticated)
        engine::Log::Warning("The cloud folder {} cannot be used ({}); the cloud copy is off for this run",
                             _folder.string(), problem);
    done(_authenticated ? ServiceStatus::Success : ServiceStatus::NotAuthenticated);
}

bool LocalFolderGameServices::IsTemporaryName(const std::string& fileName) {
    // ".<saved game>.tmp-<pid>-<counter>", as WriteAtomically names them.
    if (fileName.size() < 2 || fileName.front() != '.') return false;
    // For ".slot.tmp-12-3" the marker is found at 5 and the rest is "12-3". The search runs from
    // the end because a saved game's own name may contain ".tmp-".
    auto tmp = fileName.rfind(".tmp-");
    // A marker at index 1 would leave no saved game name between the dot and it.
    if (tmp == std::string::npos || tmp < 2) return false;
    std::string rest = fileName.substr(tmp + 5);
    auto dash = rest.find('-');
    // Both numbers need at least one digit. A second dash is caught by the loop below, as it is
    // not a digit.
    if (dash == std::string::npos || dash == 0 || dash + 1 == rest.size()) return false;
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (i != dash && (rest[i] < '0' || rest[i] > '9')) return false;
    return true;
}

void LocalFolderGameServices::RemoveLeftTemporaries() {
    std::error_code ec;
    // The error-code overloads keep a failing listing from throwing; an error ends the loop.
    for (fs::directory_iterator it(_folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!IsTemporaryName(name) || !it->is_regular_file(ec)) continue;
        std::error_code removed;
        // A file that has already vanished gives false without an error, and nothing is logged.
        if (fs::remove(it->path(), removed))
            engine::Log::Info("Removed {}, a temporary file left by an interrupted write", it->path().string());
        else if (removed)
            engine::Log::Warning("Could not remove the temporary file {}: {}", it->path().string(), removed.message());
    }
}

void LocalFolderGameServices::RequestServerSideAccess(bool, std::function<void(std::string)> done) {
    // There is no server behind a folder; the code is empty.
    done(std::string());
}

void LocalFolderGameServices::OpenWithAutomaticConflictResolution(const std::string& name, DataSource,
                                                                  ConflictResolution,
                                                                  std::function<void(ServiceStatus, SavedGame)> done) {
    // One folder holds one copy of each saved game, so there is never a conflict to resolve.
    if (!_authenticated) return done(ServiceStatus::NotAuthenticated, SavedGame{name});
    if (!IsValidName(name)) return done(ServiceStatus::BadInputError, SavedGame{name});
    std::error_code ec;
    // The folder was there at sign-in but may have been removed or unmounted since.
    if (!fs::is_directory(_folder, ec)) {
        engine::Log::Error("The cloud folder {} is gone", _folder.string());
        return done(ServiceStatus::InternalError, SavedGame{name});
    }
    fs::path file = _folder / name;
    // A missing file is not an error here: opening succeeds and ReadBinaryData then answers with
    // no data.
    auto status = fs::status(file, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        engine::Log::Error("The saved game {} is not a file", file.string());
        return done(ServiceStatus::InternalError, SavedGame{name});
    }
    done(ServiceStatus::Success, SavedGame{name});
}

void LocalFolderGameServices::ReadBinaryData(const SavedGame& game,
                                             std::function<void(ServiceStatus, std::optional<Bytes>)> done) {
    if (!_authenticated) return done(ServiceStatus::NotAuthenticated, std::nullopt);
    if (!IsValidName(game.Name)) return done(ServiceStatus::BadInputError, std::nullopt);
    fs::path file = _folder / game.Name;
    std::error_code ec;
    // Success without bytes means nothing has been saved yet, which CloudSaveSystem reports as
    // NoData.
    if (!fs::exists(file, ec)) return done(ServiceStatus::Success, std::nullopt);
    std::uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        engine::Log::Error("Could not read the saved game {}: {}", file.string(), ec.message());
        return done(ServiceStatus::InternalError, std::nullopt);
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxSavedGameBytes) {
        engine::Log::Error("The saved game {} has {} bytes, more than any saved game can; it is not read",
                           file.string(), size);
        return done(ServiceStatus::InternalError, std::nullopt);
    }
    std::ifstream in(file, std::ios::binary);
    Bytes data(static_cast<std::size_t>(size));
    // Reading fewer bytes than the measured size fails, so a file that shrank meanwhile is
    // reported, not returned cut short. An empty file passes and yields an empty buffer.
    if (!in || !in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) {
        engine::Log::Error("Could not read the saved game {}", file.string());
        return done(ServiceStatus::InternalError, std::nullopt);
    }
    done(ServiceStatus::Success, std::move(data));
}

bool LocalFolderGameServices::WriteAtomically(const fs::path& target, const Bytes& data, std::string& error) {
    // The temporary file sits beside its target because rename cannot cross file systems. For
    // "slot" and process 42 the name looks like ".slot.tmp-42-1"; the pattern must stay in step
    // with IsTemporaryName.
    fs::path temp = target.parent_path() / fmt::format(".{}.tmp-{}-{}", target.filename().string(),
                                                       static_cast<long>(::getpid()), ++_tempCounter);
    // O_EXCL makes the open fail if the name exists, so another write's file is not overwritten.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Errno();
        return false;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on incomplete contents.
    bool written = WriteAll(fd, data) && ::fsync(fd) == 0;
    if (!written) error = Errno();
    // The descriptor is closed in either case, but a close error is recorded only if there is no
    // earlier one to preserve.
    if (::close(fd) != 0 && written) {
        written = false;
        error = Errno();
    }
    // Rename replaces the target in one step, so a reader finds either the whole old copy or the
    // whole new one.
    if (written && ::rename(temp.c_str(), target.c_str()) != 0) {
        written = false;
        error = Errno();
    }
    // Failures up to here leave the target untouched; only the temporary file is removed.
    if (!written) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder's entry.
    int dir = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new copy is already in place, so failing to open the folder does not turn the write into
    // an error.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void LocalFolderGameServices::CommitUpdate(const SavedGame& game, const SavedGameMetadataUpdate&, Bytes data,
                                           std::function<void(ServiceStatus)> done) {
    if (!_authenticated) return done(ServiceStatus::NotAuthenticated);
    if (!IsValidName(game.Name)) return done(ServiceStatus::BadInputError);
    fs::path file = _folder / game.Name;
    std::string error;
    // The error text comes back through the last argument, and the result follows only after the
    // file has been replaced.
    if (!WriteAtomically(file, data, error)) {
        engine::Log::Error("Could not write the saved game {}: {}; the previous copy stays", file.string(), error);
        return done(ServiceStatus::InternalError);
    }
    done(ServiceStatus::Success);
}

void LocalFolderGameServices::ListSavedGames(std::function<void(ServiceStatus, std::vector<std::string>)> done) {
    if (!_authenticated) return done(ServiceStatus::NotAuthenticated, {});
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(_folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // The name check also hides temporary files, since they begin with a dot.
        if (IsValidName(name)) names.push_back(std::move(name));
    }
    // Tested after the loop because a listing error ends it early; the partial list is then
    // discarded.
    if (ec) {
        engine::Log::Error("Could not list the cloud folder {}: {}", _folder.string(), ec.message());
        return done(ServiceStatus::InternalError, {});
    }
    // Directory iteration has no defined order, so sorting makes the answer repeatable.
    std::sort(names.begin(), names.end());
    done(ServiceStatus::Success, std::move(names));
}

void LocalFolderGameServices::KeepAside(const std::string& name, const std::string& asideName,
                                        std::function<void(ServiceStatus)> done) {
    if (!_authenticated) return done(ServiceStatus::NotAuthenticated);
    // Both names become paths, so both are checked; moving a copy onto itself is refused as bad
    // input.
    if (!IsValidName(name) || !IsValidName(asideName) || name == asideName) return done(ServiceStatus::BadInputError);
    fs::path from = _folder / name;
    fs::path to = _folder / asideName;
    // Never over another kept copy: the rename fails instead when the new name is taken.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        // Also reached when the source does not exist; in either case nothing has been moved.
        engine::Log::Error("Could not move the saved game {} to {}: {}", from.string(), to.string(), Errno());
        return done(ServiceStatus::InternalError);
    }
    // A rename changes only the folder's entries, so it is the folder that is synced, not the
    // file.
    int dir = ::open(_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    done(ServiceStatus::Success);
}

void LocalFolderGameServices::Delete(const std::string& name, std::function<void(ServiceStatus)> done) {
    if (!_authenticated) return done(ServiceStatus::NotAuthenticated);
    // Matters especially before remove_all: an empty name would point at the cloud folder itself
    // and ".." at its parent.
    if (!IsValidName(name)) return done(ServiceStatus::BadInputError);
    std::error_code ec;
    // Removing something absent sets no error, so it counts as success. A directory under this
    // name goes with all its contents.
    fs::remove_all(_folder / name, ec);
    if (ec) {
        engine::Log::Error("Could not delete the saved game {}: {}", (_folder / name).string(), ec.message());
        return done(ServiceStatus::InternalError);
    }
    done(ServiceStatus::Success);
}

}  // namespace PlayGames
