// One running game per data folder: a lock on a file in the folder, held for the run. The operating system
// drops the lock when the process ends in any way, so a game that was killed never blocks the next start.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class InstanceLock {
public:
    static constexpr const char* kFileName = "winchworks.lock";

    enum class Result { Acquired, HeldByAnother, Unavailable };

    // Takes the lock on `folder`/winchworks.lock, creating the folder and the file when missing. HeldByAnother
    // when another process holds it (`error` says which, when it wrote its id); Unavailable when the file
    // cannot be made or locked at all (a read-only folder), with `error` saying why. Only Acquired gives a lock.
    static Result Acquire(const std::filesystem::path& folder, std::unique_ptr<InstanceLock>& lock, std::string& error);

    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    explicit InstanceLock(int fd) : _fd(fd) {}
    int _fd;
};

}  // namespace engine
