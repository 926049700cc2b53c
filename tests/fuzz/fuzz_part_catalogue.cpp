// The part catalogue: any file in the catalogue folder is read or reported, never thrown or crashed on; a
// catalogue with errors is never handed out, and the same file gives the same report.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_support.hpp"
#include "game/dad/dad_items_catalogue_loader.hpp"

namespace {
std::filesystem::path gFolder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    // A file written per input: in memory where the machine has a memory file system, which is many times faster.
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                               : std::filesystem::temp_directory_path();
    std::string pattern = (base / "winchworks-fuzz-parts-XXXXXX").string();
    Fuzz::Require(mkdtemp(pattern.data()) != nullptr, "a scratch folder");
    gFolder = pattern;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(gFolder, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(gFolder / "parts.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto first = Dad::DadItemsCatalogueLoader::Load(gFolder, {});
    Fuzz::Require(first.Catalogue == nullptr || first.Errors.empty(), "a catalogue with errors is not handed out");
    Fuzz::Require(first.Catalogue != nullptr || !first.Errors.empty(), "a refused catalogue says why");
    auto second = Dad::DadItemsCatalogueLoader::Load(gFolder, {});
    Fuzz::Require(second.Errors == first.Errors, "the same file gives the same report");
    Fuzz::Require((second.Catalogue == nullptr) == (first.Catalogue == nullptr), "the same file gives the same result");
    return 0;
}
