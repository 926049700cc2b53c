// The game services of a desktop build: each saved game is the file of its name in one folder, holding its
// data as written. Signed in when that folder can be used (made if missing, and writable); otherwise every
// saved-game operation answers NotAuthenticated. Writes are atomic: a temporary file in the same folder,
// synced, then renamed over the old copy, so a crash leaves either the old or the new copy, never a part.
// Temporary files a crash left behind are removed when signing in. Answers synchronously.
#pragma once
#include <filesystem>

#include "game/play_games/i_game_services.hpp"

namespace PlayGames {

class LocalFolderGameServices : public IGameServices {
public:
    // A saved game larger than this is not read: no record of the game comes near it.
    static constexpr std::uintmax_t kMaxSavedGameBytes = 16u * 1024u * 1024u;

    // An empty path means no folder: never signed in.
    explicit LocalFolderGameServices(std::filesystem::path folder);

    std::string ServiceName() const override { return "the cloud folder"; }
    void Activate() override {}
    void Authenticate(std::function<void(ServiceStatus)> done) override;
    void RequestServerSideAccess(bool forceRefresh, std::function<void(std::string code)> done) override;
    bool IsAuthenticated() const override { return _authenticated; }
    void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source, ConflictResolution resolution,
                                             std::function<void(ServiceStatus, SavedGame)> done) override;
    void ReadBinaryData(const SavedGame& game, std::function<void(ServiceStatus, std::optional<Bytes>)> done) override;
    void CommitUpdate(const SavedGame& game, const SavedGameMetadataUpdate& update, Bytes data,
                      std::function<void(ServiceStatus)> done) override;
    void ListSavedGames(std::function<void(ServiceStatus, std::vector<std::string>)> done) override;
    // A rename within the folder: a folder or an oversized file in a saved game's place is moved as it is.
    void KeepAside(const std::string& name, const std::string& asideName,
                   std::function<void(ServiceStatus)> done) override;
    void Delete(const std::string& name, std::function<void(ServiceStatus)> done) override;

    const std::filesystem::path& Folder() const { return _folder; }
    // A saved-game name that is safe as a file name in the folder: not empty, no path separators, not
    // starting with a dot (temporary files do), printable ASCII, at most 100 characters.
    static bool IsValidName(const std::string& name);
    // A temporary file of an atomic write: ".<name>.tmp-<process>-<number>".
    static bool IsTemporaryName(const std::string& fileName);

private:
    // Empty when the folder can be used, else the reason.
    std::string CheckFolder() const;
    // Removes the temporary files of writes that a crash interrupted.
    void RemoveLeftTemporaries();
    bool WriteAtomically(const std::filesystem::path& target, const Bytes& data, std::string& error);

    std::filesystem::path _folder;
    bool _authenticated = false;
    unsigned _tempCounter = 0;
};

}  // namespace PlayGames
