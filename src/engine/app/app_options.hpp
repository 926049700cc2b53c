// The command-line choices the application runs with.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

struct AppOptions {
    bool Headless = false;
    // Headless only: rasterise just the frames a screenshot is written of. Everything else of a frame still
    // runs (ImGui's layout and hit-testing, the UI's posted handlers, the camera's output size), so the game
    // plays exactly as when every frame is drawn. The command line turns it on for --headless unless
    // --draw-every-frame; in-process tests that read the surface after a frame leave it off.
    bool DrawOnlyShotFrames = false;
    int64_t Frames = -1;     // quit after this many frames; -1 runs until the player quits
    std::string Screenshot;  // PNG of the last frame
    int Width = 1280;
    int Height = 720;
    double FrameRate = 60;          // a window waits for the next frame when ahead; 0 never waits. Headless never waits
    std::filesystem::path DataDir;  // empty: the platform's preference folder
    std::filesystem::path CloudDir;  // empty: "cloud" beside the store
    std::string Lang;
    bool Mute = false;
    uint64_t Seed = 0;
    bool SeedSet = false;
    std::string Scene;
    std::string Stage;
    std::filesystem::path InputScript;
    std::filesystem::path AssetsDir;  // empty: found next to the binary or in the source tree
};

}  // namespace engine
