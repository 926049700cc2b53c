#include "game/crane/crane_installer.hpp"

#include "engine/app/application.hpp"
#include "engine/app/paths.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/action_camera/i_camera_follow_model.hpp"
#include "game/action_camera/i_camera_model.hpp"
#include "game/crane/crane_controller.hpp"
#include "game/crane/crane_model.hpp"
#include "game/crane/crane_part_factory.hpp"
#include "game/crane/crane_parts_catalogue.hpp"
#include "game/crane/dev_proving_ground.hpp"
#include "game/dad/dad_items_catalogue_loader.hpp"
#include "game/dad/dad_items_static_repository.hpp"
#include "game/error/global_errors_model.hpp"
#include "game/grid/grid_model.hpp"
#include "game/rope/ropes_catalogue_loader.hpp"
#include "game/rope/ropes_static_repository.hpp"
#include "game/storage/i_storage_load_model.hpp"
#include "game/storage/storage_construction_load_model.hpp"

namespace Crane {

namespace {

std::filesystem::path AssetsDir() {
    std::filesystem::path assets;
    if (auto* app = engine::Application::Current()) assets = app->Options().AssetsDir;
    if (assets.empty()) assets = engine::FindAssetsDir("");
    return assets;
}

template <typename T>
std::shared_ptr<T> Borrow(T& t) {
    return std::shared_ptr<T>(&t, [](T*) {});
}

// Builds the scene's crane once the scene's services exist.
class CraneSceneBuilder : public engine::IInitializable {
public:
    CraneSceneBuilder(engine::Scene& scene, engine::Container& c, App::SceneType type)
        : _scene(scene), _c(c), _type(type) {}

    void Initialize() override {
        // A scene composed without the design store or the grid (some tests) has no crane to show.
        auto* grid = _c.TryResolve<Grid::GridModel>();
        auto* load = grid && _c.HasBinding<Storage::IStorageLoadModel>()
                         ? _c.TryResolve<Storage::StorageConstructionLoadModel>()
                         : nullptr;
        if (!load || !grid) {
            engine::Log::Warning("The scene has no design store or grid; no crane is built");
            return;
        }
        const Stage::IStageStart* start = _c.TryResolve<Stage::IStageStart>();
        if (!start) {
            // Until a stage lays out its own ground, the crane stands on the development proving ground.
            _ground = std::make_unique<DevProvingGround>();
            _ground->Build(_scene);
            start = _ground.get();
        }
        SetUpCraneLayers(engine::PhysicsWorld::Of(_scene));
        CraneBuildArgs args;
        args.Design = CraneGeneratorModel::LoadDesign(*load, _c.TryResolve<Error::GlobalErrorsModel>());
        args.Grid = grid;
        args.Garage = &_c.Resolve<Dad::DadItemsStaticRepository>();
        args.Stage = &_c.Resolve<CranePartsStaticRepository>();
        args.Ropes = &_c.Resolve<Rope::RopesStaticRepository>();
        args.Start = start;
        args.Follow = _c.TryResolve<ActionCamera::ICameraFollowModel>();
        args.Camera = _c.TryResolve<ActionCamera::ICameraModel>();
        args.App = engine::Application::Current();
        args.Model = Borrow(_c.Resolve<CraneModel>());
        CraneView& crane = BuildCrane(_scene, std::move(args));
        crane.Controller().Generate();
        // The main menu's camera does not follow: it looks at the crane where it stands.
        if (_type == App::SceneType::MainMenu)
            if (auto* camera = _c.TryResolve<ActionCamera::ICameraModel>()) {
                const engine::Vec3 at = crane.Controller().Root().GetTransform().Position();
                camera->SetPosition({at.x, at.y + 1, 0}, true);
                camera->SetZoom(CraneHelper::FollowZoom(crane.Generator().Bounds().Size.y, 1) + 1, true);
            }
        _crane = &crane;
    }
    CraneView* Crane() const { return _crane; }

private:
    engine::Scene& _scene;
    engine::Container& _c;
    App::SceneType _type;
    std::unique_ptr<DevProvingGround> _ground;
    CraneView* _crane = nullptr;
};

}  // namespace

CraneView& BuildCrane(engine::Scene& scene, CraneBuildArgs args) {
    SetUpCraneLayers(engine::PhysicsWorld::Of(scene));
    engine::Entity& root = scene.CreateEntity("Crane");
    CraneView::Composition c;
    const engine::Clock& clock = args.Clock ? *args.Clock : engine::Time();
    c.Parts = std::make_shared<CranePartFactory>(*args.Garage, *args.Stage, clock);
    c.Model = args.Model ? args.Model : std::make_shared<CraneModel>();
    CraneGeneratorModel::Deps deps{*args.Grid, *c.Parts,    *args.Garage, args.Ropes,
                                   *c.Model,   args.Follow, args.Camera,  std::move(args.Springs)};
    c.Generator = std::make_shared<CraneGeneratorModel>(std::move(args.Design), std::move(deps));
    c.Controller =
        std::make_shared<CraneController>(root, *c.Generator, *c.Model, args.Start, c.Parts->WheelClearance());
    CraneController& controller = *c.Controller;
    auto& view = root.AddComponent<CraneView>(std::move(c), args.App);
    engine::Entity& boundsObject = root.CreateChild("CraneBounds");
    controller.SetBounds(&boundsObject.AddComponent<CraneBoundsView>(controller));
    return view;
}

void CraneInstaller::Install(engine::Scene& scene, engine::Container& c, App::SceneType type) {
    engine::PhysicsWorld::Of(scene);
    if (!c.HasBinding<Dad::DadItemsStaticRepository>())
        c.BindSingle<Dad::DadItemsStaticRepository>([](engine::Container&) {
            auto result = Dad::DadItemsCatalogueLoader::LoadFromAssets(AssetsDir());
            for (const std::string& e : result.Errors) engine::Log::Error("Part catalogue: {}", e);
            if (!result.Catalogue)
                return std::make_shared<Dad::DadItemsStaticRepository>(
                    std::vector<std::unique_ptr<Dad::DadItemTemplate>>{});
            return std::shared_ptr<Dad::DadItemsStaticRepository>(std::move(result.Catalogue));
        });
    if (!c.HasBinding<CranePartsStaticRepository>())
        c.BindSingle<CranePartsStaticRepository>(
            [](engine::Container&) { return CranePartsCatalogueLoader::LoadOrEmpty(); });
    if (!c.HasBinding<Rope::RopesStaticRepository>())
        c.BindSingle<Rope::RopesStaticRepository>([](engine::Container&) {
            auto result = Rope::RopesCatalogueLoader::LoadFromAssets(AssetsDir());
            for (const std::string& e : result.Errors) engine::Log::Error("Rope catalogue: {}", e);
            if (!result.Catalogue)
                return std::make_shared<Rope::RopesStaticRepository>(
                    std::vector<std::unique_ptr<Rope::RopeTemplate>>{});
            return std::shared_ptr<Rope::RopesStaticRepository>(std::move(result.Catalogue));
        });
    c.BindSingle<CraneModel, ICraneCommands>();
    c.BindSingle<CraneSceneBuilder>([&scene, type](engine::Container& c) {
         return std::make_shared<CraneSceneBuilder>(scene, c, type);
     }).NonLazy();
}

}  // namespace Crane
