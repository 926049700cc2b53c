#include "game/rope/ropes_manufacture_installer.hpp"

#include <memory>

#include "engine/app/application.hpp"
#include "engine/app/paths.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/scene.hpp"
#include "game/dad/dad_items_repository.hpp"
#include "game/dad/i_design_saver.hpp"
#include "game/grid/grid_model.hpp"
#include "game/player/player_model.hpp"
#include "game/rope/rope_catch_registry.hpp"
#include "game/rope/ropes_catalogue_loader.hpp"
#include "game/rope/ropes_manufacture_controller.hpp"
#include "game/storage/storage_kept_links_model.hpp"
#include "game/storage/storage_manufacture_clear_model.hpp"
#include "game/storage/storage_manufacture_load_model.hpp"

namespace Rope {

namespace {
std::shared_ptr<RopesStaticRepository> LoadCatalogue() {
    std::filesystem::path assets;
    if (auto* app = engine::Application::Current()) assets = app->Options().AssetsDir;
    if (assets.empty()) assets = engine::FindAssetsDir("");
    auto result = RopesCatalogueLoader::LoadFromAssets(assets);
    for (const std::string& error : result.Errors) engine::Log::Error("Rope catalogue: {}", error);
    // Without a catalogue the garage still opens; stored ropes are then dropped with a warning each.
    if (!result.Catalogue) return std::make_shared<RopesStaticRepository>(std::vector<std::unique_ptr<RopeTemplate>>{});
    return std::shared_ptr<RopesStaticRepository>(std::move(result.Catalogue));
}
}  // namespace

void RopesManufactureInstaller::Install(engine::Scene& scene, engine::Container& c) {
    if (!c.HasBinding<RopesStaticRepository>())
        c.BindSingle<RopesStaticRepository>([](engine::Container&) { return LoadCatalogue(); });
    c.BindSingle<RopeRepository>();
    c.BindSingle<RopeCatchRegistry>();
    c.BindSingle<RopeCatchInstallerHook, Dad::IDadItemInstallerHook>(
        [](engine::Container& c) { return std::make_shared<RopeCatchInstallerHook>(c.Resolve<RopeCatchRegistry>()); });
    engine::Scene* s = &scene;
    c.BindSingle<RopesManufactureController>([s](engine::Container& c) {
         return std::make_shared<RopesManufactureController>(RopesManufactureController::Services{
             *s, c.Resolve<RopesStaticRepository>(), c.Resolve<Grid::GridModel>(), c.Resolve<Dad::DadItemsRepository>(),
             c.Resolve<Player::PlayerModel>(), c.Resolve<Storage::StorageKeptLinksModel>(),
             c.Resolve<Storage::StorageManufactureLoadModel>(), c.Resolve<Storage::StorageManufactureClearModel>(),
             c.Resolve<Dad::IDesignSaver>(), c.Resolve<RopeRepository>(), c.Resolve<RopeCatchRegistry>()});
     }).NonLazy();
}

}  // namespace Rope
