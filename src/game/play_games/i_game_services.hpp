// The game-services platform: sign-in and saved games. A phone build implements it with the platform's
// service; the desktop build keeps saved games as files in a folder. Every operation answers through its
// callback, on the main thread, possibly before the call returns.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace PlayGames {

enum class ServiceStatus {
    Success,
    Canceled,
    InternalError,
    NotAuthenticated,
    BadInputError,
    TimeoutError,
};

// The status as the log prints it ("Success", "InternalError", ...).
const char* ToString(ServiceStatus status);

// Where an opened saved game is read from.
enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
// Which copy wins when the service holds diverging copies of one saved game.
enum class ConflictResolution { UseLongestPlaytime, UseMostRecentlySaved };

// An opened saved game.
struct SavedGame {
    std::string Name;
};

// Changes to a saved game's description, written with its data; the game changes none.
struct SavedGameMetadataUpdate {};

using Bytes = std::vector<std::uint8_t>;

class IGameServices {
public:
    virtual ~IGameServices() = default;

    // The service's name, for texts that tell the player or the developer which service failed.
    virtual std::string ServiceName() const = 0;

    virtual void Activate() = 0;
    virtual void Authenticate(std::function<void(ServiceStatus)> done) = 0;
    // A code the game's server could exchange for access; `forceRefresh` asks for a fresh one.
    virtual void RequestServerSideAccess(bool forceRefresh, std::function<void(std::string code)> done) = 0;
    virtual bool IsAuthenticated() const = 0;

    virtual void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                                     ConflictResolution resolution,
                                                     std::function<void(ServiceStatus, SavedGame)> done) = 0;
    // The saved game's data; nothing when it holds none yet.
    virtual void ReadBinaryData(const SavedGame& game,
                                std::function<void(ServiceStatus, std::optional<Bytes>)> done) = 0;
    virtual void CommitUpdate(const SavedGame& game, const SavedGameMetadataUpdate& update, Bytes data,
                              std::function<void(ServiceStatus)> done) = 0;

    // The names of every saved game the player has. A service that cannot list answers InternalError.
    virtual void ListSavedGames(std::function<void(ServiceStatus, std::vector<std::string>)> done) {
        done(ServiceStatus::InternalError, {});
    }
    // Moves the saved game `name`, whatever it holds and however damaged, to the new name `asideName`, which
    // must not be taken yet; afterwards `name` holds nothing. A service that cannot answers InternalError,
    // and then nothing may be written over `name`.
    virtual void KeepAside(const std::string& name, const std::string& asideName,
                           std::function<void(ServiceStatus)> done) {
        (void)name;
        (void)asideName;
        done(ServiceStatus::InternalError);
    }
    // Deletes the saved game `name`; deleting one that is not there succeeds.
    virtual void Delete(const std::string& name, std::function<void(ServiceStatus)> done) {
        (void)name;
        done(ServiceStatus::InternalError);
    }
};

}  // namespace PlayGames
