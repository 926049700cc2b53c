// A garage without a window, wired to the real design store: grid, cells, parts, drag, editing and money, the
// real part catalogue, and the store in an in-memory preference file.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../../support/garage_core.hpp"
#include "../../support/in_memory_prefs.hpp"
#include "../../support/log_capture.hpp"
#include "game/dad/dad_item_composition_factory.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/dad/dad_item_edit_model.hpp"
#include "game/dad/dad_item_observer.hpp"
#include "game/dad/dad_items_catalogue_loader.hpp"
#include "game/dad/dad_items_repository.hpp"
#include "game/dad/dad_model.hpp"
#include "game/error/global_errors_model.hpp"
#include "game/grid/grid_cell_repository.hpp"
#include "game/grid/grid_generator_model.hpp"
#include "game/grid/grid_manufactore_model.hpp"
#include "game/grid/grid_model.hpp"
#include "game/player/player_model.hpp"
#include "game/storage/dad_save_data_json.hpp"
#include "game/storage/storage_kept_links_model.hpp"
#include "game/storage/storage_manufactore_save_model.hpp"
#include "game/storage/storage_manufacture_clear_model.hpp"
#include "game/storage/storage_manufacture_load_model.hpp"
#include "game/storage/storage_save_load_model.hpp"

namespace StorageTest {

using Dad::CranePartType;
using engine::Vec2Int;

// The part catalogue the game ships.
inline const Dad::DadItemsStaticRepository& Catalogue() {
    static const std::unique_ptr<Dad::DadItemsStaticRepository> catalogue = [] {
        auto result = Dad::DadItemsCatalogueLoader::LoadFromAssets(WINCHWORKS_SOURCE_ASSETS);
        EXPECT_TRUE(result.Errors.empty()) << result.Errors.front();
        return std::move(result.Catalogue);
    }();
    return *catalogue;
}

// The store the game uses, in memory, for the fixture's lifetime; the log is captured meanwhile.
class StoreScope {
public:
    std::string Stored() const { return Prefs->GetString(Storage::StorageSaveLoadModel::SAVE_KEY); }
    void Store(const std::string& text) { Prefs->SetString(Storage::StorageSaveLoadModel::SAVE_KEY, text); }
    bool HasStored() const { return Prefs->HasKey(Storage::StorageSaveLoadModel::SAVE_KEY); }

    // The captured warnings, in order.
    static std::vector<std::string> Warnings() { return support::LogCapture::Warnings(); }

    support::InMemoryPrefs Prefs;
    support::LogCapture Log;
};

// The drag and edit models report to the scene's message channel through this.
class ErrorsSink : public Dad::IErrorSink {
public:
    explicit ErrorsSink(Error::GlobalErrorsModel& errors) : _errors(errors) {}
    void Set(Dad::ErrorType kind, const std::string& text) override {
        _errors.Set(static_cast<Error::ErrorType>(kind), text);
    }

private:
    Error::GlobalErrorsModel& _errors;
};

// The store comes before the player's record, which writes itself there.
struct StoreHolder {
    StoreScope Scope;
};

class Garage : public StoreHolder, public support::GarageCore {
public:
    Garage()
        : GarageCore(Catalogue()),
          Sink(Errors),
          Clear(Items, Links),
          Save(Items, Store, Sink, Links, Clear, GridModel),
          Load(Store, Factory, Catalogue(), Clear, Observer, GridModel, Links, nullptr),
          Drag(Factory, Camera, GridModel, Catalogue(), Observer, PlayerRecord, Sink, Save),
          Edit(PlayerRecord, Sink, Save) {
        _onError = Errors.OnSetError.Subscribe(
            [this](Error::ErrorType, const std::string& text) { Messages.push_back(text); });
        SetMoney(10000);
    }

    // Takes a new part from the parts list and lets go of it with its lower-left cell at `cell`.
    Dad::DadItemController* DropNew(CranePartType type, Vec2Int cell) {
        const Vec2Int size = Catalogue().Get(type)->Size;
        Dad::DadItemController* part = Drag.BeginDrag(type, Pointer({1, 28}, size));
        if (!part) return nullptr;
        Drag.Drag(Pointer(cell, size));
        Drag.EndDrag({});
        return part;
    }
    // Drags a placed part so that its lower-left cell ends at `cell`.
    void Move(Dad::DadItemController& part, Vec2Int cell) {
        const Vec2Int size = part.SizeModel().Size();
        Drag.BeginDrag(part, Pointer(part.PosModel().CellPos(), size));
        Drag.Drag(Pointer(cell, size));
        Drag.EndDrag({});
    }

    // The live part with that stored Id.
    Dad::DadItemController* Part(const char* id) const { return Items.GetByGuid(Core::SGuid(id)); }

    // The stored design, read back.
    Storage::DadSaveData StoredDesign() const {
        auto data = Storage::DadSaveDataJson::FromText(Scope.Stored());
        EXPECT_TRUE(data.has_value());
        return data ? *data : Storage::DadSaveData{};
    }

    Storage::StorageSaveLoadModel Store;
    Error::GlobalErrorsModel Errors;
    ErrorsSink Sink;
    Storage::StorageKeptLinksModel Links;
    Storage::StorageManufactureClearModel Clear;
    Storage::StorageManufactoreSaveModel Save;
    Storage::StorageManufactureLoadModel Load;
    Dad::DadModel Drag;
    Dad::DadItemEditModel Edit;
    std::vector<std::string> Messages;

private:
    engine::Subscription _onError;
};

// Ids of the default design's parts, by the letters the design's table uses.
namespace Ids {
inline constexpr const char* A = "a0a75892-3e79-4078-a5f4-38f24bff7ee2";  // base
inline constexpr const char* B = "59d43880-e2b3-4180-bc6f-3b020dd257ec";  // tower
inline constexpr const char* C = "ab53e088-a1c1-4dde-ac0f-2569ccdcb831";  // boom
inline constexpr const char* D = "45ec4f53-b18f-498b-bfec-d1cb681c78ea";  // wheel at the boom's left end
inline constexpr const char* E = "5bb27d9e-3fe5-4a43-ba44-8741edc1bb7f";  // wheel at the boom's right end
inline constexpr const char* F = "cf02901a-dbf5-4ba9-903c-8c0f154c73a4";  // light lifting engine
inline constexpr const char* G = "61dcd7bc-987d-4c92-9eb0-6d7de9f5e3eb";  // wheel on the tower's top
}  // namespace Ids

}  // namespace StorageTest
