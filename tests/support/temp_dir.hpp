// A fresh folder of a test's own under the system's temporary folder, gone with everything in it when the
// test ends, so that two runs side by side never share a file. A failed test keeps its folder, and
// WINCHWORKS_KEEP_TEST_FILES=1 keeps every one (their paths are printed), to look at what a test wrote,
// screenshots above all.
#pragma once
#include <filesystem>
#include <string>

namespace support {

class TempDir {
public:
    // `prefix` names the folder, to tell the tests' folders apart when they are kept.
    explicit TempDir(const std::string& prefix = "test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Empty when no folder could be made (the test should fail on Ok()).
    const std::filesystem::path& Path() const { return _path; }
    bool Ok() const { return !_path.empty(); }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }
    operator const std::filesystem::path&() const { return _path; }

    // Writes `text` to a file in the folder, making the folders on the way.
    void Write(const std::string& name, const std::string& text) const;
    // The whole file, or an empty text when it cannot be read.
    std::string Read(const std::string& name) const;

private:
    std::filesystem::path _path;
};

// The whole file at `path`, or an empty text when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace support
