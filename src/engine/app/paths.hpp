// Where the player's data and the game's assets live.
#pragma once
#include <filesystem>

namespace engine {

// The platform's per-user folder for this game (~/.local/share/winchworks/winchworks/ on Linux).
std::filesystem::path DefaultDataDir();
// assets/ of an installed game (../share/winchworks/assets beside the binary), next to the binary, or the source
// tree's; empty when none exists.
std::filesystem::path FindAssetsDir(const std::filesystem::path& executable);

}  // namespace engine
