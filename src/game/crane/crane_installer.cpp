/*
 * Wires the crane into a scene and puts it together. Install registers the catalogues, the crane
 * model and a builder; when the scene starts, the builder loads the stored design, gathers
 * services from the container and hands them to BuildCrane. That makes the root object with its
 * factory, model, generator and controller, while the parts wait for Generate on the controller.
 * The menu's camera placement and the controls come last, since they work on the finished crane.
 * BuildCrane takes its services as arguments and never asks a container for them.
 */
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
#include "game/app/game_frame_controller.hpp"
#include "game/crane/crane_controller.hpp"
#include "game/crane/crane_model.hpp"
#include "game/crane/crane_part_factory.hpp"
#include "game/crane/crane_parts_catalogue.hpp"
#include "game/crane/dev_proving_ground.hpp"
#include "game/crane_control/crane_control_installer.hpp"
#include "game/crane_control/i_crane_position.hpp"
#include "game/crane_control/i_stage_clock.hpp"
#include "game/dad/dad_items_catalogue_loader.hpp"
#include "game/dad/dad_items_static_repository.hpp"
#include "game/error/global_errors_model.hpp"
#include "game/grid/grid_model.hpp"
#include "game/rope/ropes_catalogue_loader.hpp"
#include "game/rope/ropes_factory.hpp"
#include "game/rope/ropes_static_repository.hpp"
#include "game/spring/spring_view.hpp"
#include "game/stage_flow/stage_controller.hpp"
#include "game/stage_flow/stage_flow_installer.hpp"
#include "game/storage/i_storage_load_model.hpp"
#include "game/storage/storage_construction_load_model.hpp"

namespace Crane {

namespace {

// The running application's option wins; with no application, or with the option left empty, the
// engine's own search decides.
std::filesystem::path AssetsDir() {
    std::filesystem::path assets;
    if (auto* app = engine::Application::Current()) assets = app->Options().AssetsDir;
    if (assets.empty()) assets = engine::FindAssetsDir("");
    return assets;
}

// Wraps an object owned elsewhere in a shared_ptr whose deleter does nothing, for interfaces that
// want shared ownership. The real owner must outlive every copy of the result.
template <typename T>
std::shared_ptr<T> Borrow(T& t) {
    return std::shared_ptr<T>(&t, [](T*) {});
}

// Builds the scene's crane once the scene's services exist, and puts its controls in: the player's in a stage,
// the driver of its own in the main menu.
class CraneSceneBuilder : public engine::IInitializable, public CraneControl::ICranePosition {
public:
    CraneSceneBuilder(engine::Scene& scene, engine::Container& c, App::SceneType type)
        : _scene(scene), _c(c), _type(type) {}

    void Initialize() override {
        // A scene composed without the design store or the grid (some tests) has no crane to show.
        auto* grid = _c.TryResolve<Grid::GridModel>();
        // The load model is asked for only when there is a grid and a storage binding, so a scene
        // lacking either ends in the warning below.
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
        // Only a stage tells the player of a design it cannot build (and offers the garage); the main menu's
        // crane is decoration.
        args.Design = CraneGeneratorModel::LoadDesign(
            *load, _type == App::SceneType::Construction ? _c.TryResolve<Error::GlobalErrorsModel>() : nullptr);
        // The builder has returned by now if the grid is missing, which matters because BuildCrane
        // dereferences this pointer.
        args.Grid = grid;
        // Install makes sure these three repositories are bound, so a plain Resolve will do. What
        // is fetched with TryResolve below is optional and may be null.
        args.Garage = &_c.Resolve<Dad::DadItemsStaticRepository>();
        args.Stage = &_c.Resolve<CranePartsStaticRepository>();
        args.Ropes = &_c.Resolve<Rope::RopesStaticRepository>();
        args.Start = start;
        args.Follow = _c.TryResolve<ActionCamera::ICameraFollowModel>();
        args.Camera = _c.TryResolve<ActionCamera::ICameraModel>();
        args.App = engine::Application::Current();
        // The container keeps ownership of its single CraneModel. Sharing that instance lets the
        // controls installed later drive the very crane built here.
        args.Model = Borrow(_c.Resolve<CraneModel>());
        args.RopeFactory = _c.TryResolve<Rope::RopesFactory>();
        if (auto* springs = _c.TryResolve<Spring::SpringFactory>())
            args.Springs = [springs](const Storage::DadSpring& spring, engine::RigidBody& from, engine::Vec2 fromAnchor,
                                     engine::RigidBody& to, engine::Vec2 toAnchor) {
                springs->CreateStored(spring, from, fromAnchor, to, toAnchor);
            };
        CraneView& crane = BuildCrane(_scene, std::move(args));
        // Has to come before the root's position and the bounds are read below: assembly raises
        // the root and fills in the bounds.
        crane.Controller().Generate();
        // The main menu's camera does not follow: it looks at the crane where it stands.
        if (_type == App::SceneType::MainMenu)
            if (auto* camera = _c.TryResolve<ActionCamera::ICameraModel>()) {
                const engine::Vec3 at = crane.Controller().Root().GetTransform().Position();
                camera->SetPosition({at.x, at.y + 1, 0}, true);
                // With one-unit cells, a crane 20 cells tall gives 2 + 10 = 12, and the extra 1
                // makes 13, as long as the default zoom is not above 12.
                camera->SetZoom(CraneHelper::FollowZoom(crane.Generator().Bounds().Size.y, 1) + 1, true);
            }
        // Set before the controls go in: the menu's controls receive this builder as their
        // ICranePosition, and CraneX answers 0 while _crane is null.
        _crane = &crane;
        InstallControls(crane);
    }
    CraneView* Crane() const { return _crane; }

    // The position is that of the bounds object, not of the root. Without a crane or its bounds
    // view the answer is 0.
    float CraneX() const override {
        CraneBoundsView* bounds = _crane ? _crane->Controller().Bounds() : nullptr;
        return bounds ? bounds->Owner().GetTransform().Position().x : 0;
    }

private:
    // Scene types other than a stage and the main menu get no controls.
    void InstallControls(CraneView& crane) {
        CraneModel& model = crane.Model();
        if (_type == App::SceneType::Construction) {
            CraneControl::CraneControlStageInstaller::Options o;
            // A stage without a time limit binds no clock and shows none.
            o.Clock = _c.TryResolve<CraneControl::IStageClock>();
            if (_c.HasBinding<StageFlow::StageController>()) {
                // The toggle is made once, here, and kept by value inside the callback.
                o.TogglePause = [toggle = StageFlow::StageFlowInstaller::PauseToggle(_c)] {
                    toggle("PauseConstructionDlg");
                };
            } else {
                // A scene without a stage's play has no pause dialog: the pause only stops time.
                auto* frame = _c.TryResolve<App::GameFrameController>();
                o.TogglePause = [frame] {
                    if (frame) frame->SwitchPause();
                };
            }
            CraneControl::CraneControlStageInstaller::Install(_scene, _c, model, std::move(o));
        } else if (_type == App::SceneType::MainMenu) {
            // The bounds object is what the menu's controls are attached to, so without it there
            // is nothing to install.
            CraneBoundsView* bounds = crane.Controller().Bounds();
            if (!bounds) return;
            // The menu has no stage list yet: a tap on the crane only shows a prompt.
            CraneControl::CraneControlMainMenuInstaller::Install(_scene, _c, model, *this, bounds->Owner(), {});
        }
    }

    engine::Scene& _scene;
    engine::Container& _c;
    App::SceneType _type;
    // Kept as a member because the crane is given a plain pointer to it as its stage start.
    std::unique_ptr<DevProvingGround> _ground;
    // Not owned: the view is a component of the crane's root object. Null until Initialize has
    // assembled the crane.
    CraneView* _crane = nullptr;
};

}  // namespace

// Grid, Garage and Stage must not be null, as they are dereferenced here. A null Clock means the
// engine's time, and an empty Model gets a fresh one.
CraneView& BuildCrane(engine::Scene& scene, CraneBuildArgs args) {
    SetUpCraneLayers(engine::PhysicsWorld::Of(scene));
    engine::Entity& root = scene.CreateEntity("Crane");
    CraneView::Composition c;
    const engine::Clock& clock = args.Clock ? *args.Clock : engine::Time();
    c.Parts = std::make_shared<CranePartFactory>(*args.Garage, *args.Stage, clock);
    c.Model = args.Model ? args.Model : std::make_shared<CraneModel>();
    CraneGeneratorModel::Deps deps{*args.Grid,      *c.Parts,    *args.Garage, args.Ropes,
                                   *c.Model,        args.Follow, args.Camera,  std::move(args.Springs),
                                   args.RopeFactory};
    c.Generator = std::make_shared<CraneGeneratorModel>(std::move(args.Design), std::move(deps));
    c.Controller =
        std::make_shared<CraneController>(root, *c.Generator, *c.Model, args.Start, c.Parts->WheelClearance());
    // Taken before the composition is moved into the view, which leaves c.Controller empty. The
    // controller itself stays where it is, so the reference remains good.
    CraneController& controller = *c.Controller;
    auto& view = root.AddComponent<CraneView>(std::move(c), args.App);
    engine::Entity& boundsObject = root.CreateChild("CraneBounds");
    // The bounds view needs the controller to be built, so the controller can learn of it only
    // afterwards. Until this call the controller has no bounds view from here.
    controller.SetBounds(&boundsObject.AddComponent<CraneBoundsView>(controller));
    return view;
}

// Repositories bound beforehand are left alone, so a caller can supply its own catalogues. The
// model and the builder are bound without such a check.
void CraneInstaller::Install(engine::Scene& scene, engine::Container& c, App::SceneType type) {
    engine::PhysicsWorld::Of(scene);
    if (!c.HasBinding<Dad::DadItemsStaticRepository>())
        c.BindSingle<Dad::DadItemsStaticRepository>([](engine::Container&) {
            auto result = Dad::DadItemsCatalogueLoader::LoadFromAssets(AssetsDir());
            for (const std::string& e : result.Errors) engine::Log::Error("Part catalogue: {}", e);
            // A catalogue that fails to load becomes an empty repository, so resolving it still
            // works and the errors end up in the log.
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
            // Same rule as for parts: an empty rope repository instead of none.
            if (!result.Catalogue)
                return std::make_shared<Rope::RopesStaticRepository>(
                    std::vector<std::unique_ptr<Rope::RopeTemplate>>{});
            return std::shared_ptr<Rope::RopesStaticRepository>(std::move(result.Catalogue));
        });
    c.BindSingle<CraneModel, ICraneCommands>();
    // NonLazy, because nothing here resolves the builder, and it must exist for its Initialize to
    // run. The scene is captured by reference and so must outlive the binding.
    c.BindSingle<CraneSceneBuilder>([&scene, type](engine::Container& c) {
         return std::make_shared<CraneSceneBuilder>(scene, c, type);
     }).NonLazy();
}

}  // namespace Crane
