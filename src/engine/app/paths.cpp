/*
 * Finds the folder for the player's data, with a relative fallback when SDL has none, and the
 * first assets folder that exists.
 */
#include "engine/app/paths.hpp"

#include <SDL.h>

#include <system_error>

namespace engine {

std::filesystem::path DefaultDataDir() {
    char* p = SDL_GetPrefPath("winchworks", "winchworks");
    if (!p) return std::filesystem::path("winchworks-data");
    std::filesystem::path out(p);
    SDL_free(p);
    return out;
}

std::filesystem::path FindAssetsDir(const std::filesystem::path& executable) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::weakly_canonical(executable, ec);
    // On Linux the kernel's link names the running binary, so it overrides the argument, which may
    // be a bare command name.
    if (std::filesystem::exists("/proc/self/exe")) exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::filesystem::path dir = exe.parent_path();
    const std::filesystem::path candidates[] = {
        dir / ".." / "share" / "winchworks" / "assets",
        dir / "assets",
        WINCHWORKS_INSTALLED_ASSETS,
        WINCHWORKS_SOURCE_ASSETS,
    };
    // Order matters: an installed layout beside the binary wins over the built-in paths.
    for (auto& c : candidates)
        if (std::filesystem::is_directory(c, ec)) return std::filesystem::weakly_canonical(c, ec);
    return {};
}

}  // namespace engine
