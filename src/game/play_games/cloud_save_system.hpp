// Reads and writes saved games of the game services as UTF-8 texts.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/play_games/i_game_services.hpp"

namespace PlayGames {

// How a cloud text appears in the log: its size and its first few dozen characters, with bytes that are not
// printable ASCII escaped. A damaged copy can be megabytes of anything; the log gets a line, not the copy.
std::string LogPreview(std::string_view text);

// What reading one saved game found.
struct CloudCopy {
    enum class Kind { NoData, Text, Unreadable };
    Kind What = Kind::NoData;
    // The text, for Text.
    std::string Text;
    // Why it could not be opened or read, for Unreadable.
    ServiceStatus Status = ServiceStatus::Success;
};

class CloudSaveSystem {
public:
    explicit CloudSaveSystem(IGameServices& services) : _services(services) {}

    // Uploads `text` as the saved game `name`. Each upload keeps its own name and text, so uploads that
    // overlap never mix. When not signed in, logs "Not authenticated!" and does nothing.
    void SaveToCloud(const std::string& name, std::string text);
    // Reads the saved game `name`. `done` receives its text (possibly empty), or nothing when it could not be
    // opened or read, or holds no data yet.
    void LoadFromCloud(const std::string& name, std::function<void(std::optional<std::string>)> done);
    // The same read, telling a copy that is not there (or empty) from one that could not be opened or read.
    void ReadCopy(const std::string& name, std::function<void(CloudCopy)> done);

    // The last non-empty text read.
    const std::string& SaveString() const { return _saveString; }
    IGameServices& Services() { return _services; }

private:
    IGameServices& _services;
    std::string _saveString;
};

}  // namespace PlayGames
