#include "temp_dir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace support {

namespace fs = std::filesystem;

TempDir::TempDir(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / ("winchworks-" + prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) _path = pattern;
    EXPECT_TRUE(Ok()) << "no temporary folder could be made for " << prefix;
}

TempDir::~TempDir() {
    if (_path.empty()) return;
    // A failed test keeps what it wrote, to be looked at.
    const char* keep = std::getenv("WINCHWORKS_KEEP_TEST_FILES");
    if ((keep && *keep && std::string(keep) != "0") || ::testing::Test::HasFailure()) {
        std::printf("kept test files in %s\n", _path.string().c_str());
        return;
    }
    // A test may have taken the rights away from a folder inside (to make writing fail): give them back first.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(_path, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(_path, ec);
}

void TempDir::Write(const std::string& name, const std::string& text) const {
    const fs::path file = _path / name;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream(file, std::ios::binary) << text;
}

std::string TempDir::Read(const std::string& name) const { return ReadFile(_path / name); }

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace support
