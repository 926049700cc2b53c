/*
 * Moves texts to and from the game services through chains of callbacks: open the saved game
 * first, then commit or read its bytes. Failures are logged, and readers also get them as a
 * result. Callbacks may run before the call returns or later, so each one owns the text or
 * continuation it needs. The object itself must outlive pending operations, since the callbacks
 * capture this.
 */
#include "game/play_games/cloud_save_system.hpp"

#include <fmt/format.h>

#include "engine/core/log.hpp"

namespace PlayGames {

void CloudSaveSystem::SaveToCloud(const std::string& name, std::string text) {
    if (!_services.IsAuthenticated()) {
        engine::Log::Info("Not authenticated!");
        return;
    }
    // Opening has to succeed before anything is committed; a failed open ends the upload with a
    // warning and the caller is not told.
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
    // Folds NoData and Unreadable into one empty result; callers that must tell them apart use
    // ReadCopy.
    ReadCopy(name, [done = std::move(done)](CloudCopy copy) {
        if (copy.What == CloudCopy::Kind::Text)
            done(std::move(copy.Text));
        else
            done(std::nullopt);
    });
}

// There is no sign-in check here: a service that refuses reports its status, which reaches done as
// Unreadable.
void CloudSaveSystem::ReadCopy(const std::string& name, std::function<void(CloudCopy)> done) {
    _services.OpenWithAutomaticConflictResolution(
        name, DataSource::ReadCacheOrNetwork, ConflictResolution::UseLongestPlaytime,
        [this, done = std::move(done)](ServiceStatus status, SavedGame game) mutable {
            if (status != ServiceStatus::Success) {
                engine::Log::Warning("Error opening game: {}", ToString(status));
                CloudCopy copy;
                copy.What = CloudCopy::Kind::Unreadable;
                copy.Status = status;
                return done(std::move(copy));
            }
            _services.ReadBinaryData(game,
                                     [this, done = std::move(done)](ServiceStatus read, std::optional<Bytes> data) {
                                         CloudCopy copy;
                                         if (read != ServiceStatus::Success) {
                                             engine::Log::Warning("Error reading game: {}", ToString(read));
                                             copy.What = CloudCopy::Kind::Unreadable;
                                             copy.Status = read;
                                             return done(std::move(copy));
                                         }
                                         // Missing and zero-length data both leave the copy at its
                                         // default kind, NoData, with status Success.
                                         if (!data || data->empty()) {
                                             engine::Log::Info("No data saved to the cloud yet...");
                                             return done(std::move(copy));
                                         }
                                         copy.What = CloudCopy::Kind::Text;
                                         copy.Text.assign(data->begin(), data->end());
                                         // Stored before done runs, so the callback can already
                                         // use SaveString. Failed or empty reads leave the earlier
                                         // text in place.
                                         _saveString = copy.Text;
                                         engine::Log::Info("saveString 1: {}", LogPreview(copy.Text));
                                         done(std::move(copy));
                                     });
        });
}

std::string LogPreview(std::string_view text) {
    constexpr std::size_t kShown = 48;
    std::string shown;
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        // Without the unsigned cast, bytes from 0x80 up could be negative and would not format as
        // two hex digits.
        auto c = static_cast<unsigned char>(text[i]);
        // The backslash is escaped too, so an escape in the log cannot be confused with literal
        // text. A letter a and a newline give "2 bytes, a\x0a".
        if (c >= 0x20 && c < 0x7f && c != '\\')
            shown.push_back(static_cast<char>(c));
        else
            shown += fmt::format("\\x{:02x}", c);
    }
    // The size counts all bytes, not just those shown; the dots appear from 49 bytes on.
    return fmt::format("{} bytes, {}{}", text.size(), shown, text.size() > kShown ? "..." : "");
}

}  // namespace PlayGames
