// The stored crane design: any stored or cloud text is read, checked against the shipped catalogue and grid,
// supplemented from the catalogue and written; that text reads back, passes the check untouched and is
// written again byte for byte.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_support.hpp"
#include "game/dad/dad_items_catalogue_loader.hpp"
#include "game/grid/grid_model.hpp"
#include "game/storage/dad_save_data_checker.hpp"
#include "game/storage/dad_save_data_json.hpp"

namespace {

const Dad::DadItemsStaticRepository* gCatalogue = nullptr;
Grid::GridModel* gGrid = nullptr;

std::string CheckAndWrite(Storage::DadSaveData& data, int& dropped) {
    dropped = Storage::DadSaveDataChecker::Check(data, *gCatalogue, *gGrid);
    for (Dad::DadItem& item : data.Items) {
        const Dad::DadItemTemplate* origin = gCatalogue->Get(item.CranePartType);
        Fuzz::Require(origin != nullptr, "every part left by the check has a template");
        Dad::DadItem::Supplement(item, *origin);
    }
    return Storage::DadSaveDataJson::ToText(data);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    static auto result = Dad::DadItemsCatalogueLoader::LoadFromAssets(WINCHWORKS_SOURCE_ASSETS);
    Fuzz::Require(result.Catalogue != nullptr, "the shipped catalogue loads");
    gCatalogue = result.Catalogue.get();
    static Grid::GridModel grid;
    gGrid = &grid;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    auto design = Storage::DadSaveDataJson::FromText(text, &why);
    if (!design) return 0;

    // What read is written in the form that reads back to itself.
    const std::string plain = Storage::DadSaveDataJson::ToText(*design);
    auto plainAgain = Storage::DadSaveDataJson::FromText(plain, &why);
    Fuzz::Require(plainAgain.has_value(), "a written design reads back", why);
    Fuzz::Require(Storage::DadSaveDataJson::ToText(*plainAgain) == plain, "a written design reads back identical",
                  plain.substr(0, 300));

    int dropped = 0;
    const std::string written = CheckAndWrite(*design, dropped);
    auto back = Storage::DadSaveDataJson::FromText(written, &why);
    Fuzz::Require(back.has_value(), "a checked design reads back", why);
    int droppedAgain = 0;
    const std::string rewritten = CheckAndWrite(*back, droppedAgain);
    Fuzz::Require(droppedAgain == 0, "a checked design passes the check untouched", written.substr(0, 300));
    Fuzz::Require(rewritten == written, "a checked design is written again byte for byte",
                  written.substr(0, 300) + "\n" + rewritten.substr(0, 300));
    return 0;
}
