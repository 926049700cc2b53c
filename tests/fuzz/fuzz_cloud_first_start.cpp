// The start-up reads of the cloud copy: whatever the cloud and the store hold, start-up completes once, the
// store ends with a player record that reads, and no cloud copy is lost: each one is still there, kept aside,
// or was a sound record that the run restored or had less progress than the local one. A restored record is
// the copy itself or its repaired form.
//
// Input: one byte of flags (first start, a local record, the store recreated, the service fails to move
// copies, no cloud player copy, no cloud design copy, a local design), then the cloud player copy, the cloud
// design copy, the local record and the local design, separated by 0xFE bytes.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json.hpp"
#include "engine/prefs/prefs.hpp"
#include "fuzz_support.hpp"
#include "game/play_games/cloud_save_system.hpp"
#include "game/play_games/play_games_controller.hpp"
#include "game/player/player_model.hpp"
#include "game/storage/dad_save_data_json.hpp"

namespace {

using PlayGames::Bytes;
using PlayGames::ServiceStatus;

// Saved games in memory, answering at once.
class MemoryServices : public PlayGames::IGameServices {
public:
    std::string ServiceName() const override { return "memory"; }
    void Activate() override {}
    void Authenticate(std::function<void(ServiceStatus)> done) override { done(ServiceStatus::Success); }
    void RequestServerSideAccess(bool, std::function<void(std::string)> done) override { done("code"); }
    bool IsAuthenticated() const override { return true; }
    void OpenWithAutomaticConflictResolution(const std::string& name, PlayGames::DataSource,
                                             PlayGames::ConflictResolution,
                                             std::function<void(ServiceStatus, PlayGames::SavedGame)> done) override {
        done(ServiceStatus::Success, PlayGames::SavedGame{name});
    }
    void ReadBinaryData(const PlayGames::SavedGame& game,
                        std::function<void(ServiceStatus, std::optional<Bytes>)> done) override {
        auto it = Games.find(game.Name);
        if (it == Games.end()) return done(ServiceStatus::Success, std::nullopt);
        done(ServiceStatus::Success, Bytes(it->second.begin(), it->second.end()));
    }
    void CommitUpdate(const PlayGames::SavedGame& game, const PlayGames::SavedGameMetadataUpdate&, Bytes data,
                      std::function<void(ServiceStatus)> done) override {
        Games[game.Name] = std::string(data.begin(), data.end());
        done(ServiceStatus::Success);
    }
    void ListSavedGames(std::function<void(ServiceStatus, std::vector<std::string>)> done) override {
        std::vector<std::string> names;
        for (const auto& [name, text] : Games) names.push_back(name);
        done(ServiceStatus::Success, names);
    }
    void KeepAside(const std::string& name, const std::string& asideName,
                   std::function<void(ServiceStatus)> done) override {
        if (CannotMove || Games.count(asideName) || !Games.count(name)) return done(ServiceStatus::InternalError);
        Games[asideName] = Games[name];
        Games.erase(name);
        done(ServiceStatus::Success);
    }
    void Delete(const std::string& name, std::function<void(ServiceStatus)> done) override {
        Games.erase(name);
        done(ServiceStatus::Success);
    }

    std::map<std::string, std::string> Games;
    bool CannotMove = false;
};

std::vector<std::string> Split(std::string_view text, std::size_t parts) {
    std::vector<std::string> out;
    while (out.size() + 1 < parts) {
        auto at = text.find('\xfe');
        if (at == std::string_view::npos) break;
        out.emplace_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    out.emplace_back(text);
    out.resize(parts);
    return out;
}

// A record's text without its dates: a repaired copy that lacked one gets the present moment, which moves on
// between two readings.
std::string WithoutDates(const std::string& record) {
    auto json = engine::ParseJson(record);
    if (!json || !json->is_object()) return record;
    json->erase("_firstTimeVisitStr");
    json->erase("_sceduledEventsStartTimeStr");
    return engine::Dump(*json);
}

bool Kept(const MemoryServices& services, const std::string& text) {
    for (const auto& [name, held] : services.Games)
        if (held == text) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t flags = data[0];
    auto parts = Split(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), 4);
    const std::string& cloudPlayer = parts[0];
    const std::string& cloudDesign = parts[1];
    const std::string& local = parts[2];
    const std::string& localDesign = parts[3];
    const bool firstStart = flags & 1;
    const bool hasLocal = flags & 2;

    auto prefs = engine::Prefs::OpenInMemory();
    engine::Prefs::SetCurrent(prefs.get());
    if (!firstStart) prefs->SetInt(PlayGames::PlayGamesController::FIRST_RUN_KEY, 1);
    if (hasLocal) prefs->SetString(Player::PlayerModel::SAVE_KEY, local);
    if (flags & 64) prefs->SetString(PlayGames::PlayGamesController::STORAGE_STORE_KEY, localDesign);
    MemoryServices services;
    services.CannotMove = flags & 8;
    if (!(flags & 16)) services.Games["zq_player"] = cloudPlayer;
    if (!(flags & 32)) services.Games["zq_strorage"] = cloudDesign;
    const auto before = services.Games;

    PlayGames::CloudSaveSystem cloud(services);
    PlayGames::PlayGamesController::Options options;
    options.StoreRecreated = flags & 4;
    PlayGames::PlayGamesController controller(services, cloud, options);
    int completed = 0;
    int restores = 0;
    auto s = controller.OnLoadComplete.Subscribe([&](bool) { ++completed; });
    auto r = controller.OnPlayerModelRestored.Subscribe([&] { ++restores; });
    controller.Initialize();
    Fuzz::Require(completed == 1, "start-up completes exactly once");
    Fuzz::Require(restores <= 1, "the record is restored at most once");

    const std::string stored = prefs->GetString(Player::PlayerModel::SAVE_KEY);
    if (restores == 1) {
        std::vector<std::string> repairs;
        auto repaired = Player::PlayerModel::RepairedRecordText(cloudPlayer, repairs);
        Fuzz::Require(stored == cloudPlayer || (repaired && WithoutDates(stored) == WithoutDates(*repaired)),
                      "a restored record is the copy or its repaired form");
    }

    // Start-up then writes the record, and every scene uploads it and the design.
    Player::PlayerModel model(stored);
    model.Save();
    controller.SavePlayerModel();
    controller.SaveStorage();

    for (const auto& [name, text] : before) {
        if (text.empty() || text == " " || Kept(services, text)) continue;
        std::string why;
        if (name == "zq_player") {
            Fuzz::Require(Player::PlayerModel::IsSoundRecord(text, &why), "only a sound player copy is overwritten",
                          why);
        } else {
            auto design = Storage::DadSaveDataJson::FromText(text, &why);
            Fuzz::Require(design && Storage::DadSaveDataJson::ToText(*design) == text,
                          "only a sound design copy is overwritten", why);
        }
    }
    std::vector<std::string> repairs;
    Fuzz::Require(!prefs->HasKey(Player::PlayerModel::SAVE_KEY) ||
                      Player::PlayerModel::RepairedRecordText(prefs->GetString(Player::PlayerModel::SAVE_KEY), repairs),
                  "the store ends with a record that reads");
    engine::Prefs::SetCurrent(nullptr);
    return 0;
}
