#include "game/play_games/cloud_save_system.hpp"

#include "engine/core/log.hpp"

namespace PlayGames {

void CloudSaveSystem::SaveToCloud(const std::string& name, std::string text) {
    if (!_services.IsAuthenticated()) {
        engine::Log::Info("Not authenticated!");
        return;
    }
    _services.OpenWithAutomaticConflictResolution(
        name, DataSource::ReadCacheOrNetwork, ConflictResolution::UseLongestPlaytime,
        [this, text = std::move(text)](ServiceStatus status, SavedGame game) mutable {
            if (status != ServiceStatus::Success) {
                engine::Log::Warning("Error opening game: {}", ToString(status));
                return;
            }
            Bytes bytes(text.begin(), text.end());
            _services.CommitUpdate(game, SavedGameMetadataUpdate{}, std::move(bytes), [](ServiceStatus written) {
                if (written != ServiceStatus::Success) engine::Log::Warning("Error saving game: {}", ToString(written));
            });
        });
}

void CloudSaveSystem::LoadFromCloud(const std::string& name, std::function<void(std::optional<std::string>)> done) {
    _services.OpenWithAutomaticConflictResolution(
        name, DataSource::ReadCacheOrNetwork, ConflictResolution::UseLongestPlaytime,
        [this, done = std::move(done)](ServiceStatus status, SavedGame game) mutable {
            if (status != ServiceStatus::Success) {
                engine::Log::Warning("Error opening game: {}", ToString(status));
                return done(std::nullopt);
            }
            _services.ReadBinaryData(game,
                                     [this, done = std::move(done)](ServiceStatus read, std::optional<Bytes> data) {
                                         if (read != ServiceStatus::Success) {
                                             engine::Log::Warning("Error reading game: {}", ToString(read));
                                             return done(std::nullopt);
                                         }
                                         if (!data || data->empty()) {
                                             engine::Log::Info("No data saved to the cloud yet...");
                                             return done(std::nullopt);
                                         }
                                         std::string text(data->begin(), data->end());
                                         _saveString = text;
                                         engine::Log::Info("saveString 1: {}", text);
                                         done(std::move(text));
                                     });
        });
}

}  // namespace PlayGames
