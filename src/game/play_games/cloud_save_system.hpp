// Reads and writes saved games of the game services as UTF-8 texts.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "game/play_games/i_game_services.hpp"

namespace PlayGames {

class CloudSaveSystem {
public:
    explicit CloudSaveSystem(IGameServices& services) : _services(services) {}

    // Uploads `text` as the saved game `name`. Each upload keeps its own name and text, so uploads that
    // overlap never mix. When not signed in, logs "Not authenticated!" and does nothing.
    void SaveToCloud(const std::string& name, std::string text);
    // Reads the saved game `name`. `done` receives its text (possibly empty), or nothing when it could not be
    // opened or read, or holds no data yet.
    void LoadFromCloud(const std::string& name, std::function<void(std::optional<std::string>)> done);

    // The last non-empty text read.
    const std::string& SaveString() const { return _saveString; }
    IGameServices& Services() { return _services; }

private:
    IGameServices& _services;
    std::string _saveString;
};

}  // namespace PlayGames
