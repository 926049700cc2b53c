// The cloud copy of the player's progress: decides whether this is the first start after installation,
// restores the player record from the cloud on that start, and uploads the record and the crane design
// after each write. Start-up waits for OnLoadComplete, which is raised exactly once per run: at once on
// every start but the first, and on the first when the cloud has answered (also when sign-in failed or
// there was no copy).
#pragma once
#include <string>

#include "engine/core/signal.hpp"
#include "engine/di/lifecycle.hpp"
#include "game/play_games/cloud_save_system.hpp"
#include "game/play_games/i_game_services.hpp"

namespace PlayGames {

class PlayGamesController : public engine::IInitializable {
public:
    enum class LoadStep { Undefined = 0, PlayerModel = 1, Storage = 2 };

    // Integer store entry, 1 once the game has started at least once.
    static constexpr const char* FIRST_RUN_KEY = "IsFirstRun";
    static constexpr const char* PLAYER_MODEL_SAVE_NAME = "zq_player";
    static constexpr const char* STORAGE_SAVE_NAME = "zq_strorage";
    // The store entry of the crane design.
    static constexpr const char* STORAGE_STORE_KEY = "DadStorage";

    PlayGamesController(IGameServices& services, CloudSaveSystem& cloudSaveSystem);

    // Once per run, after the first scene's composition is built (so start-up is already listening).
    void Initialize() override;

    bool IsFirstRun() const { return _isFirstRun; }
    bool SaveDataFound() const { return _savedDataFound; }
    bool IsLoadComplete() const { return _loadComplete; }
    bool IsAuthComplete() const { return _authComplete; }
    // The server access code received after sign-in (never logged).
    const std::string& Token() const { return _token; }
    // Why the last sign-in failed.
    const std::string& Error() const { return _error; }
    LoadStep CurrentLoadStep() const { return _loadStep; }

    // Upload the texts stored under "Player" and "DadStorage".
    void SavePlayerModel();
    void SaveStorage();

    // Takes a text read from the cloud for the running read step. A player record replaces the stored
    // one only when it reads as a sound record; then this is no longer a first run. Completes the load.
    void TryToGetProgress(const std::string& text);

    // Argument: whether this is the first run.
    engine::Signal<bool> OnLoadComplete;
    // Raised when a cloud copy has replaced the stored player record, before the load completes, so that a
    // player model already read from the store can read it again.
    engine::Signal<> OnPlayerModelRestored;

private:
    void Authenticate_OnComplete(ServiceStatus status);
    void CompleteLoad();
    void Upload(const char* storeKey, const char* saveName);

    IGameServices& _services;
    CloudSaveSystem& _cloudSaveSystem;
    bool _loadComplete = false;
    std::string _token;
    std::string _error;
    bool _authComplete = false;
    std::string _playerModelKey = PLAYER_MODEL_SAVE_NAME;
    std::string _storageKey = STORAGE_SAVE_NAME;
    LoadStep _loadStep = LoadStep::Undefined;
    bool _isFirstRun = false;
    bool _savedDataFound = false;
};

const char* ToString(PlayGamesController::LoadStep step);

}  // namespace PlayGames
