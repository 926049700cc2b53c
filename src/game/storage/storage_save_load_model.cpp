/*
 * Keeps the crane design as text in the preference store and falls back to a built-in design when
 * no readable text is there. Save writes the text and leaves the upload and OnSave to the store's
 * commit; Clear deletes the key and defers its upload the same way. Load only reads, so the
 * fallback is handed out without being stored.
 */
#include "game/storage/storage_save_load_model.hpp"

#include <string_view>

#include "engine/core/log.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/play_games/play_games_controller.hpp"
#include "game/storage/dad_save_data_json.hpp"

namespace Storage {

// The key is spelled in two classes. The build stops if they differ, since the cloud side could
// then look under a key that Save never writes.
static_assert(std::string_view(StorageSaveLoadModel::SAVE_KEY) == PlayGames::PlayGamesController::STORAGE_STORE_KEY);

namespace {

using Dad::CranePartType;
using engine::Vec2Int;

Dad::DadItem Item(CranePartType type, Vec2Int cellPos, Vec2Int size, int angle, const char* id) {
    Dad::DadItem item;
    item.CranePartType = type;
    item.CellPos = cellPos;
    item.Size = size;
    item.Angle = angle;
    item.Id = Core::SGuid(id);
    return item;
}

// The starter crane: a wheeled base, a tower carrying a boom on springs, three wheels and a light engine whose
// rope runs over the wheels to a hook beyond the boom's right end.
DadSaveData MakeDefaultDesign() {
    // Fixed ids let the springs and the rope below name their parts, and make every default design
    // come out the same.
    constexpr const char* A = "a0a75892-3e79-4078-a5f4-38f24bff7ee2";
    constexpr const char* B = "59d43880-e2b3-4180-bc6f-3b020dd257ec";
    constexpr const char* C = "ab53e088-a1c1-4dde-ac0f-2569ccdcb831";
    constexpr const char* D = "45ec4f53-b18f-498b-bfec-d1cb681c78ea";
    constexpr const char* E = "5bb27d9e-3fe5-4a43-ba44-8741edc1bb7f";
    constexpr const char* F = "cf02901a-dbf5-4ba9-903c-8c0f154c73a4";
    constexpr const char* G = "61dcd7bc-987d-4c92-9eb0-6d7de9f5e3eb";
    DadSaveData data;
    data.Items = {
        Item(CranePartType::BaseWheelsStarter, {17, 12}, {5, 1}, 0, A),
        Item(CranePartType::Tower, {19, 13}, {1, 6}, 0, B),
        Item(CranePartType::Boom, {17, 17}, {6, 1}, 0, C),
        Item(CranePartType::RotatingWheel, {16, 17}, {1, 1}, 720, D),
        Item(CranePartType::RotatingWheel, {23, 17}, {1, 1}, 180, E),
        Item(CranePartType::LightLiftingEngine, {17, 14}, {2, 1}, 0, F),
        Item(CranePartType::RotatingWheel, {19, 19}, {1, 1}, 270, G),
    };
    // Spring ends are given as cell corners: the boom at (17, 17) sized 6x1 reaches to (23, 18),
    // which is where the second spring starts. Each point pairs with the id in the same place.
    const auto spring = [](int type, Vec2Int from, Vec2Int to, const char* fromId, const char* toId) {
        return DadSpring{type, {from, to}, {Core::SGuid(fromId), Core::SGuid(toId)}};
    };
    data.Springs = {
        spring(10, {17, 18}, {19, 19}, C, B),
        spring(10, {23, 18}, {20, 19}, C, B),
        spring(11, {17, 13}, {19, 16}, A, B),
        spring(11, {22, 13}, {20, 16}, A, B),
    };
    using S = Grid::ContactSideType;
    DadRope rope;
    rope.RopeType = 16;
    // The three rope lists run in parallel, seven entries each: cell, side and part. Wheels D and
    // G take two entries each, one where the rope arrives and one where it leaves; the last point,
    // (25, 14), lies on none of the parts above.
    rope.CellPoints = {{17, 14}, {16, 17}, {16, 17}, {19, 19}, {19, 19}, {23, 17}, {25, 14}};
    rope.ContactSideTypes = {S::Left, S::Left, S::Top, S::Top, S::Right, S::Right, S::Left};
    rope.PointItems = {F, D, D, G, G, E, ""};
    rope.AttachToId = Core::SGuid(F);
    data.Ropes = {rope};
    return data;
}

}  // namespace

DadSaveData StorageSaveLoadModel::DefaultDesign() { return MakeDefaultDesign(); }

const std::string& StorageSaveLoadModel::DefaultDesignText() {
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const std::string text = DadSaveDataJson::ToText(MakeDefaultDesign());
    return text;
}

bool StorageSaveLoadModel::Save(const DadSaveData& data) {
    auto& prefs = engine::Prefs::Current();
    if (!prefs.SetString(SAVE_KEY, DadSaveDataJson::ToText(data))) {
        engine::Log::Error("The crane design could not be stored; the previous design stays stored");
        return false;
    }
    // Inside a garage action this waits for the action's commit, so the cloud never gets a design the store
    // then rolls back.
    prefs.AfterCommit([this] {
        // Both calls use this object, so it must still exist when the commit comes.
        Upload();
        OnSave();
    });
    return true;
}

// Every path fills `data` and returns true, so the result does not tell a caller whether the
// default design was used.
bool StorageSaveLoadModel::Load(DadSaveData& data) {
    auto& prefs = engine::Prefs::Current();
    if (prefs.HasKey(SAVE_KEY)) {
        const std::string text = prefs.GetString(SAVE_KEY);
        std::string why;
        // Empty text counts as no design and falls through without the warning that unreadable
        // text gets.
        if (!text.empty()) {
            if (auto stored = DadSaveDataJson::FromText(text, &why)) {
                data = std::move(*stored);
                return true;
            }
            engine::Log::Warning("The stored crane design does not read ({}); the default design is used", why);
        }
    }
    data = MakeDefaultDesign();
    return true;
}

void StorageSaveLoadModel::Clear() {
    auto& prefs = engine::Prefs::Current();
    prefs.DeleteKey(SAVE_KEY);
    // Unlike Save, a clearing raises no OnSave.
    prefs.AfterCommit([this] { Upload(); });
}

void StorageSaveLoadModel::Upload() {
    if (_playGames) _playGames->SaveStorage();
}

}  // namespace Storage
