#include "engine/prefs/instance_lock.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using engine::InstanceLock;

namespace {

TEST(InstanceLock, OneHolderPerFolderAndTheLockGoesWithItsHolder) {
    std::string pattern = (fs::temp_directory_path() / "winchworks-lock-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = fs::path(pattern) / "data";  // made by the first holder
    std::unique_ptr<InstanceLock> first, second;
    std::string error;
    ASSERT_EQ(InstanceLock::Acquire(folder, first, error), InstanceLock::Result::Acquired) << error;
    ASSERT_NE(first, nullptr);

    EXPECT_EQ(InstanceLock::Acquire(folder, second, error), InstanceLock::Result::HeldByAnother);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(error.find("already running"), std::string::npos) << error;
    EXPECT_NE(error.find("process " + std::to_string(getpid())), std::string::npos) << error;

    first.reset();
    EXPECT_EQ(InstanceLock::Acquire(folder, second, error), InstanceLock::Result::Acquired) << error;
    second.reset();

    // A holder that dies without letting go, as a killed game does.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::unique_ptr<InstanceLock> held;
        std::string e;
        bool ok = InstanceLock::Acquire(folder, held, e) == InstanceLock::Result::Acquired;
        std::_Exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(InstanceLock::Acquire(folder, first, error), InstanceLock::Result::Acquired) << error;
    first.reset();

    // A file where the folder should be: no lock can be made, which is not the same as someone holding it.
    const fs::path blocked = fs::path(pattern) / "blocked";
    std::ofstream(blocked) << "x";
    EXPECT_EQ(InstanceLock::Acquire(blocked, first, error), InstanceLock::Result::Unavailable);
    EXPECT_FALSE(error.empty());
    fs::remove_all(pattern);
}

}  // namespace
