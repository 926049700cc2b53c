// The crane design in the preference store under "DadStorage", with its cloud copy. One for the whole run.
#pragma once
#include <string>

#include "engine/core/signal.hpp"
#include "game/storage/dad_save_data.hpp"
#include "game/storage/i_storage_clear_model.hpp"
#include "game/storage/i_storage_load_model.hpp"
#include "game/storage/i_storage_save_model.hpp"

namespace PlayGames {
class PlayGamesController;
}

namespace Storage {

class StorageSaveLoadModel : public IStorageSaveModel, public IStorageLoadModel, public IStorageClearModel {
public:
    static constexpr const char* SAVE_KEY = "DadStorage";

    // `playGames` uploads the design after each change; none when the run has no cloud copy.
    explicit StorageSaveLoadModel(PlayGames::PlayGamesController* playGames = nullptr) : _playGames(playGames) {}

    // Writes the text form, uploads it and raises OnSave. A failed write keeps the previous design stored and
    // answers false without uploading or raising anything. Inside a store transaction the upload and OnSave
    // wait for its commit, and true means the write joined the group.
    bool Save(const DadSaveData& data) override;
    // The stored design when its text reads as one; otherwise (absent, empty, unreadable) the default design.
    // The store is never written here: a design that did not read stays stored for a later version to read.
    bool Load(DadSaveData& data) override;
    // Deletes the stored design and asks for the upload; the cloud keeps its copy while the store is empty.
    void Clear() override;

    // The design a new player starts with: seven parts, four springs and one rope.
    static DadSaveData DefaultDesign();
    // Its text form, the constant that stands in for an absent or unreadable stored design.
    static const std::string& DefaultDesignText();

    engine::Signal<> OnSave;

private:
    void Upload();

    PlayGames::PlayGamesController* _playGames;
};

}  // namespace Storage
