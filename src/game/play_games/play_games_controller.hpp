// The cloud copy of the player's progress: decides whether this is the first start after installation,
// restores the player record and the crane design from the cloud when the local ones are missing or unreadable,
// and uploads the record and the design after each write. Start-up waits for OnLoadComplete, which is raised
// exactly once per run: at once on an ordinary start, and on the first one (or one whose record was unreadable)
// when the cloud has answered (also when sign-in failed or there was no copy).
//
// Nothing is uploaded over a cloud copy before it has been read in this run. A copy that cannot be used as it
// is (unreadable, refused, or read only with repairs) is first kept beside itself under a name that tells why
// and when ("zq_player.refused-20261224T193000Z"), a few per saved game, the oldest dropped; when that cannot
// be done, nothing is uploaded over it for the rest of the run. A copy with more progress than the local record
// (more finished stages, or as many and more openings) is restored instead of being overwritten.
#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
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
    // Kept-aside copies of one saved game, and of the local record, beyond which the oldest are dropped.
    static constexpr std::size_t kMaxKeptAside = 3;

    struct Options {
        // The preference store was recreated at this start (its file was damaged or empty): the design in the
        // cloud is then the player's only one and is restored too, although designs are otherwise only written.
        bool StoreRecreated = false;
        // Where an unreadable local player record or design is kept; empty: beside the store's file (an
        // in-memory store keeps nothing).
        std::filesystem::path LocalAsideFolder;
        // The clock of kept-aside names.
        std::function<std::chrono::system_clock::time_point()> Now;
    };

    PlayGamesController(IGameServices& services, CloudSaveSystem& cloudSaveSystem);
    PlayGamesController(IGameServices& services, CloudSaveSystem& cloudSaveSystem, Options options);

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

    // Upload the texts stored under "Player" and "DadStorage"; held until the cloud copy was read this run.
    void SavePlayerModel();
    void SaveStorage();

    // Takes a text read from the cloud for the running read step and goes on with the start-up reads.
    // A player record that reads (repaired where it can be, each repair logged) replaces the stored one when
    // this start restores; then this is no longer a first run.
    void TryToGetProgress(const std::string& text);

    // Argument: whether this is the first run.
    engine::Signal<bool> OnLoadComplete;
    // Raised when a cloud copy has replaced the stored player record, so that a player model already read
    // from the store can read it again.
    engine::Signal<> OnPlayerModelRestored;

    // "<save name>.<why>-<UTC time as 20261224T193000Z>".
    static std::string AsideName(const std::string& saveName, const char* why,
                                 std::chrono::system_clock::time_point when);

private:
    enum class CopyState { Unchecked, Checking, Clear, Held };
    struct Copy {
        const char* SaveName;
        const char* StoreKey;
        CopyState State = CopyState::Unchecked;
        bool UploadWaiting = false;
        bool HeldLogged = false;
    };

    void Authenticate_OnComplete(ServiceStatus status);
    void CheckCopy(Copy& copy, std::function<void()> then);
    void Checked(Copy& copy, bool clear);
    void TakePlayerText(const std::string& text);
    void TakeDesignText(const std::string& text);
    void Restore(const char* storeKey, const std::string& text);
    void KeepCloudCopyAside(Copy& copy, const char* why);
    // Keeps an unreadable store entry as the file "<key>.unreadable-<UTC time>" beside the store.
    void KeepLocalAside(const char* storeKey, const char* what, const std::string& text, const std::string& why);
    void AfterChecks();
    void CompleteLoad();
    void Upload(Copy& copy);
    std::chrono::system_clock::time_point Now() const;

    IGameServices& _services;
    CloudSaveSystem& _cloudSaveSystem;
    Options _options;
    bool _loadComplete = false;
    std::string _token;
    std::string _error;
    bool _authComplete = false;
    std::string _playerModelKey = PLAYER_MODEL_SAVE_NAME;
    std::string _storageKey = STORAGE_SAVE_NAME;
    LoadStep _loadStep = LoadStep::Undefined;
    bool _isFirstRun = false;
    bool _savedDataFound = false;
    // This start takes the cloud's player record / design when they read.
    bool _restorePlayer = false;
    bool _restoreDesign = false;
    Copy _playerCopy{PLAYER_MODEL_SAVE_NAME, "Player"};
    Copy _designCopy{STORAGE_SAVE_NAME, STORAGE_STORE_KEY};
    // The copy whose text the running read step takes, and what comes after it.
    Copy* _reading = nullptr;
    std::function<void()> _afterRead;
};

const char* ToString(PlayGamesController::LoadStep step);

}  // namespace PlayGames
