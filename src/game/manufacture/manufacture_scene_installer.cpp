/*
 * Composes the garage scene. Install creates the backdrop and the physics world, fills in the part
 * catalogue and camera if the container lacks them, binds the error and save adapters, then runs
 * the grid, part and contact installers. The camera's start view is set later, when the container
 * initialises ManufactureCameraStart.
 */
#include "game/manufacture/manufacture_scene_installer.hpp"

#include "engine/app/application.hpp"
#include "engine/app/paths.hpp"
#include "engine/core/log.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/entity.hpp"
#include "game/action_camera/camera_installer.hpp"
#include "game/action_camera/i_camera_model.hpp"
#include "game/contact/contact_installers.hpp"
#include "game/dad/dad_items_catalogue_loader.hpp"
#include "game/dad/dad_items_static_repository.hpp"
#include "game/dad/dad_manufacture_installer.hpp"
#include "game/grid/grid_installer.hpp"
#include "game/grid/grid_model.hpp"
#include "game/manufacture/garage_backdrop_view.hpp"
#include "game/manufacture/manufacture_design_saver.hpp"
#include "game/manufacture/manufacture_error_sink.hpp"

namespace Manufacture {

namespace {

// Puts the garage camera on its start view once the scene's composition is up.
class ManufactureCameraStart : public engine::IInitializable {
public:
    explicit ManufactureCameraStart(ActionCamera::ICameraModel& camera) : _camera(camera) {}
    void Initialize() override {
        // The view is centred on (1, 2), five units above the floor's top edge at -3.
        _camera.SetZoom(ManufactureSceneInstaller::kStartZoom);
        _camera.SetPosition(ManufactureSceneInstaller::kStartViewCenter);
    }

private:
    ActionCamera::ICameraModel& _camera;
};

// Never returns null. The running application's assets directory is used first, and a search is
// made only when that is empty. Load errors are logged but do not reject a catalogue that was
// still produced.
std::shared_ptr<Dad::DadItemsStaticRepository> LoadCatalogue() {
    std::filesystem::path assets;
    if (auto* app = engine::Application::Current()) assets = app->Options().AssetsDir;
    if (assets.empty()) assets = engine::FindAssetsDir("");
    auto result = Dad::DadItemsCatalogueLoader::LoadFromAssets(assets);
    for (const std::string& error : result.Errors) engine::Log::Error("Part catalogue: {}", error);
    if (!result.Catalogue) {
        // The garage opens without parts rather than not at all.
        return std::make_shared<Dad::DadItemsStaticRepository>(std::vector<std::unique_ptr<Dad::DadItemTemplate>>{});
    }
    return std::shared_ptr<Dad::DadItemsStaticRepository>(std::move(result.Catalogue));
}

}  // namespace

void ManufactureSceneInstaller::Install(engine::Scene& scene, engine::Container& c) {
    scene.CreateEntity("GarageBackdrop").AddComponent<GarageBackdropView>();
    // The parts' tap areas live in the scene's physics world.
    engine::PhysicsWorld::Of(scene);

    // An existing binding wins, so a catalogue the project already holds is not loaded again.
    if (!c.HasBinding<Dad::DadItemsStaticRepository>())
        c.BindSingle<Dad::DadItemsStaticRepository>([](engine::Container&) { return LoadCatalogue(); });
    // Both camera installers depend on this one test: whoever binds an ICameraModel beforehand
    // must also supply the rest of the camera setup.
    if (!c.HasBinding<ActionCamera::ICameraModel>()) {
        ActionCamera::CameraInstaller::Install(scene, c);
        ActionCamera::CameraManufactureInstaller::Install(c);
    }
    // Nothing resolves this class, which is private to the file, so without NonLazy it would not
    // be created and the start view would not be set.
    c.BindSingle<ManufactureCameraStart>([](engine::Container& c) {
         return std::make_shared<ManufactureCameraStart>(c.Resolve<ActionCamera::ICameraModel>());
     }).NonLazy();
    // The sink gets the container rather than the message model, which lets it look the model up
    // at each message.
    c.BindSingle<ManufactureErrorSink, Dad::IErrorSink>(
        [](engine::Container& c) { return std::make_shared<ManufactureErrorSink>(c); });
    // Bound under IDesignSaver, the adapter turns up in its own ResolveAll search; this is why
    // SaveFromStage skips itself.
    c.BindSingle<ManufactureDesignSaver, Dad::IDesignSaver>(
        [](engine::Container& c) { return std::make_shared<ManufactureDesignSaver>(c); });

    Grid::GridInstaller::Install(scene, c);
    Dad::DadManufactureInstaller::Install(scene, c);
    Grid::GridManufactureInstaller::Install(c);
    Contact::ContactsManufactureInstaller::Install(scene, c);
}

}  // namespace Manufacture
