#include "engine/prefs/instance_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

InstanceLock::Result InstanceLock::Acquire(const std::filesystem::path& folder, std::unique_ptr<InstanceLock>& lock,
                                           std::string& error) {
    lock.reset();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / kFileName;
    // Close-on-exec: a program the game starts must not keep the lock after the game is gone.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot make the lock file " + file.string() + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        if (why == EWOULDBLOCK) {
            char buffer[32] = {};
            ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
            std::string pid = n > 0 ? std::string(buffer, std::size_t(n)) : std::string();
            while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
            error = "the game is already running on the data folder " + folder.string() +
                    (pid.empty() ? std::string() : " (process " + pid + ")") + "; close it first";
            ::close(fd);
            return Result::HeldByAnother;
        }
        error = "cannot lock " + file.string() + ": " + std::strerror(why);
        ::close(fd);
        return Result::Unavailable;
    }
    // The holder's id, for the message a second copy shows; the lock is what counts, not this text.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // Only the message of a second copy loses the id.
    }
    lock.reset(new InstanceLock(fd));
    return Result::Acquired;
}

InstanceLock::~InstanceLock() { ::close(_fd); }

}  // namespace engine
