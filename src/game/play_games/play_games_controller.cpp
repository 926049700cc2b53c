#include "game/play_games/play_games_controller.hpp"

#include "engine/core/log.hpp"
#include "engine/json/json.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/player/player_model.hpp"

namespace PlayGames {

const char* ToString(PlayGamesController::LoadStep step) {
    switch (step) {
        case PlayGamesController::LoadStep::Undefined:
            return "Undefined";
        case PlayGamesController::LoadStep::PlayerModel:
            return "PlayerModel";
        case PlayGamesController::LoadStep::Storage:
            return "Storage";
    }
    return "Unknown";
}

PlayGamesController::PlayGamesController(IGameServices& services, CloudSaveSystem& cloudSaveSystem)
    : _services(services), _cloudSaveSystem(cloudSaveSystem) {}

void PlayGamesController::Initialize() {
    auto& prefs = engine::Prefs::Current();
    if (prefs.GetInt(FIRST_RUN_KEY) == 0) {
        _isFirstRun = true;
        prefs.SetInt(FIRST_RUN_KEY, 1);
    }
    _services.Activate();
    // Only the first start waits for the cloud.
    if (!_isFirstRun) CompleteLoad();
    _services.Authenticate([this](ServiceStatus status) { Authenticate_OnComplete(status); });
}

void PlayGamesController::Authenticate_OnComplete(ServiceStatus status) {
    if (status != ServiceStatus::Success) {
        _error = fmt::format("Retrieving the authorization code from {} failed: {}", _services.ServiceName(),
                             ToString(status));
        CompleteLoad();
        return;
    }
    engine::Log::Info("Signed in to {}", _services.ServiceName());
    _authComplete = true;
    if (_isFirstRun) {
        _loadStep = LoadStep::PlayerModel;
        _cloudSaveSystem.LoadFromCloud(_playerModelKey, [this](std::optional<std::string> text) {
            if (text)
                TryToGetProgress(*text);
            else
                CompleteLoad();
        });
    }
    _services.RequestServerSideAccess(true, [this](std::string code) { _token = std::move(code); });
}

void PlayGamesController::TryToGetProgress(const std::string& text) {
    engine::Log::Info("TryToGetProgress: {0} : {1}", ToString(_loadStep), text);
    if (!text.empty() && text != " ") {
        auto& prefs = engine::Prefs::Current();
        std::string reason;
        switch (_loadStep) {
            case LoadStep::PlayerModel:
                if (!Player::PlayerModel::IsSoundRecord(text, &reason)) {
                    engine::Log::Warning(
                        "The cloud copy of the player record does not read as a record ({}); the "
                        "local record is kept",
                        reason);
                } else if (prefs.SetString(Player::PlayerModel::SAVE_KEY, text)) {
                    _isFirstRun = false;
                    _savedDataFound = true;
                    OnPlayerModelRestored();
                } else {
                    engine::Log::Error(
                        "The cloud copy of the player record could not be stored; the local record "
                        "is kept");
                }
                break;
            case LoadStep::Storage: {
                auto json = engine::ParseJson(text);
                if (!json || !json->is_object()) {
                    engine::Log::Warning(
                        "The cloud copy of the crane design is not a JSON object; the local design "
                        "is kept");
                } else if (prefs.SetString(STORAGE_STORE_KEY, text)) {
                    _savedDataFound = true;
                }
                break;
            }
            case LoadStep::Undefined:
                break;
        }
    }
    CompleteLoad();
}

void PlayGamesController::CompleteLoad() {
    if (_loadComplete) return;
    _loadComplete = true;
    OnLoadComplete(_isFirstRun);
}

void PlayGamesController::Upload(const char* storeKey, const char* saveName) {
    std::string text = engine::Prefs::Current().GetString(storeKey);
    // An empty upload would wipe the cloud copy while the local entry is merely missing.
    if (text.empty()) {
        engine::Log::Warning("Nothing is stored under \"{}\"; the cloud copy {} is left as it is", storeKey, saveName);
        return;
    }
    _cloudSaveSystem.SaveToCloud(saveName, std::move(text));
}

void PlayGamesController::SavePlayerModel() { Upload(Player::PlayerModel::SAVE_KEY, PLAYER_MODEL_SAVE_NAME); }

void PlayGamesController::SaveStorage() { Upload(STORAGE_STORE_KEY, STORAGE_SAVE_NAME); }

}  // namespace PlayGames
