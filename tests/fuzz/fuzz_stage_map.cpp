// Stage maps: any bytes as a map file are read or refused with a reason that names the file, never thrown or
// crashed on; a map that reads is checked as a stage the same way twice.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/tiled/tiled_map.hpp"
#include "fuzz_support.hpp"
#include "game/stage/stage_map_reader.hpp"

namespace {
std::filesystem::path gFolder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                               : std::filesystem::temp_directory_path();
    std::string pattern = (base / "winchworks-fuzz-stage-XXXXXX").string();
    Fuzz::Require(mkdtemp(pattern.data()) != nullptr, "a scratch folder");
    gFolder = pattern;
    // The tileset a map may name, so inputs reach past the tileset into layers and objects.
    std::ofstream(gFolder / "ground.tsj")
        << R"({"type": "tileset", "name": "ground", "tilewidth": 64, "tileheight": 64, "tilecount": 2, "columns": 0,
              "tiles": [{"id": 0, "image": "a.svg"}, {"id": 1, "image": "b.svg", "objectgroup": {"type": "objectgroup",
              "objects": [{"id": 1, "x": 0, "y": 32, "width": 64, "height": 32}]}}]})";
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(gFolder, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path file = gFolder / "Stage.tmj";
    auto map = engine::tiled::ParseMap(text, file);
    if (!map.Value) {
        Fuzz::Require(map.Error.rfind(file.string(), 0) == 0, "a refused map names its file", map.Error);
        return 0;
    }
    auto first = Stage::ReadStageMap(*map.Value);
    auto second = Stage::ReadStageMap(*map.Value);
    Fuzz::Require(first.Layout.has_value() == second.Layout.has_value() && first.Error == second.Error,
                  "the same map gives the same verdict", first.Error);
    if (!first.Layout)
        Fuzz::Require(first.Error.rfind(file.string(), 0) == 0, "a refused stage names its file", first.Error);
    return 0;
}
