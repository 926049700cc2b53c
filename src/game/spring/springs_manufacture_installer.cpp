/*
 * Binds the garage's spring objects in the container, mostly as factories that look up their
 * collaborators when they first run. The catalogue comes first, as the spring factory, the
 * springs' controller, the creator and the statistics rows are all built on it. Three small host
 * objects then tie springs to the screen: on Initialize they add UI components and subscribe to
 * signals. Collaborators fetched with TryResolve are optional, and the code that uses them copes
 * with null; those fetched with Resolve have to be bound by the time the factory or host runs.
 */
#include "game/spring/springs_manufacture_installer.hpp"

#include <filesystem>
#include <memory>

#include "engine/app/application.hpp"
#include "engine/app/paths.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/action_camera/camera_mouse_interaction_view.hpp"
#include "game/action_camera/i_camera_model.hpp"
#include "game/creator/i_creator_controller.hpp"
#include "game/dad/dad_items_repository.hpp"
#include "game/dad/dad_model.hpp"
#include "game/dad/i_dad_item_interaction_gate.hpp"
#include "game/dad/i_design_saver.hpp"
#include "game/dad/i_error_sink.hpp"
#include "game/dad/ui/dad_item_settings_ui_observer.hpp"
#include "game/grid/grid_model.hpp"
#include "game/player/player_model.hpp"
#include "game/rope/rope_break_effects.hpp"
#include "game/rope/rope_settings_ui.hpp"
#include "game/rope/rope_spring_stats_dlg_controller.hpp"
#include "game/rope/ropes_static_repository.hpp"
#include "game/spring/spring_creator_controller.hpp"
#include "game/spring/spring_sketch_settings_ui.hpp"
#include "game/spring/spring_sketch_view.hpp"
#include "game/spring/spring_stats_rows.hpp"
#include "game/spring/spring_view.hpp"
#include "game/spring/springs_catalogue_loader.hpp"
#include "game/spring/springs_list_ui.hpp"
#include "game/spring/springs_manufacture_controller.hpp"
#include "game/storage/storage_kept_links_model.hpp"
#include "game/storage/storage_manufacture_clear_model.hpp"
#include "game/storage/storage_manufacture_load_model.hpp"
#include "game/ui/ui_static_repository.hpp"

namespace Spring {

namespace {

// The running application's assets folder is preferred, and the search is made only when that path
// is empty. The result is a valid pointer in either case, so the binding does not have to handle a
// failed load.
std::shared_ptr<SpringsStaticRepository> LoadCatalogue() {
    std::filesystem::path assets;
    if (auto* app = engine::Application::Current()) assets = app->Options().AssetsDir;
    if (assets.empty()) assets = engine::FindAssetsDir("");
    auto result = SpringsCatalogueLoader::LoadFromAssets(assets);
    for (const std::string& error : result.Errors) engine::Log::Error("Spring catalogue: {}", error);
    // Errors alone do not discard the catalogue: it is replaced by an empty one only when the
    // loader returned none, so a partly faulty load can still supply kinds.
    if (!result.Catalogue)
        return std::make_shared<SpringsStaticRepository>(std::vector<std::unique_ptr<SpringTemplate>>{});
    return std::shared_ptr<SpringsStaticRepository>(std::move(result.Catalogue));
}

// Puts the spring list on the garage's screen once the creator can be made.
class SpringsListUiHost : public engine::IInitializable {
public:
    // Both references are borrowed, so the scene and the container have to outlive the host.
    SpringsListUiHost(engine::Scene& scene, engine::Container& c) : _scene(scene), _c(c) {}
    void Initialize() override {
        Ui::UiStaticRepository* ui = _c.TryResolve<Ui::UiStaticRepository>();
        // Without a UI repository, or with one that has no main canvas, the list gets an entity of
        // its own in the scene instead of a child of the canvas.
        engine::Entity* canvas = ui ? ui->MainCanvas() : nullptr;
        engine::Entity& e = canvas ? canvas->CreateChild("SpringsListUi") : _scene.CreateEntity("SpringsListUi");
        e.AddComponent<SpringsListUi>(_c.Resolve<SpringsStaticRepository>(), _c.Resolve<SpringCreatorController>());
    }

private:
    engine::Scene& _scene;
    engine::Container& _c;
};

// Gives every garage spring its popup, the stored ones and the bought ones, and closes them all when a part's or
// a rope's popup opens.
class SpringSettingsUiHost : public engine::IInitializable, public engine::IDisposable {
public:
    explicit SpringSettingsUiHost(engine::Container& c) : _c(c) {}
    // The collaborators are filled in before the subscription and the loop over stored springs,
    // because Attach passes them to each popup. A missing gate, camera or tapper leaves its field
    // at its default.
    void Initialize() override {
        auto& springs = _c.Resolve<SpringsManufactureController>();
        _collaborators.Springs = &springs;
        _collaborators.Observer = &_c.Resolve<SpringSettingsUiObserver>();
        _collaborators.Gate = _c.TryResolve<Dad::IDadItemInteractionGate>();
        if (auto* camera = _c.TryResolve<ActionCamera::ICameraModel>())
            _collaborators.WorldToScreen = [camera](engine::Vec2 w) {
                return camera->Camera().WorldToScreenPoint({w.x, w.y, 0});
            };
        if (auto* tapper = _c.TryResolve<ActionCamera::CameraMouseInteractionView>())
            _collaborators.OnVoidTap = &tapper->OnVoidMouseUp;
        // Showing any creator closes the popups.
        for (Creator::ICreatorController* creator : _c.ResolveAll<Creator::ICreatorController>())
            _collaborators.OthersShown.push_back(&creator->OnShow);
        // Springs may be built before or after this point, so the host both listens for new ones
        // and walks those already in the repository. A spring reached both ways is harmless, since
        // Attach skips one that has its popup.
        _subs.push_back(springs.OnSpringAdded.Subscribe([this](SpringSketchController& s) { Attach(s); }));
        for (const auto& s : _c.Resolve<SpringSketchRepository>().All()) Attach(*s);
        if (auto* parts = _c.TryResolve<DadUi::DadItemSettingsUiObserver>())
            _subs.push_back(parts->OnShow.Subscribe([this](Dad::DadItemController&) { HideAll(); }));
        if (auto* ropes = _c.TryResolve<Rope::RopeSettingsUiObserver>())
            _subs.push_back(ropes->OnShow.Subscribe([this](Rope::RopeController&) { HideAll(); }));
    }
    // The handlers capture this host, so they are dropped here, before it can go away.
    void Dispose() override { _subs.clear(); }

private:
    // A spring without a view has no entity to carry a popup and is skipped. The component check
    // keeps it to one popup per spring.
    void Attach(SpringSketchController& spring) {
        SpringSketchView* view = spring.View();
        if (!view || view->Owner().GetComponent<SpringSketchSettingsUi>()) return;
        view->Owner().AddComponent<SpringSketchSettingsUi>(spring, _collaborators);
    }
    // The repository is read again on each call, so springs bought since Initialize are covered
    // and removed ones are not touched through stale pointers.
    void HideAll() {
        for (const auto& s : _c.Resolve<SpringSketchRepository>().All())
            if (SpringSketchView* view = s->View())
                if (auto* ui = view->Owner().GetComponent<SpringSketchSettingsUi>()) ui->Hide();
    }
    engine::Container& _c;
    SpringSketchSettingsUi::Collaborators _collaborators;
    std::vector<engine::Subscription> _subs;
};

// The statistics dialog follows the spring creator too: it describes the kind the spring buttons pick, and goes
// when the sketch starts.
class SpringStatsDlgHost : public engine::IInitializable, public engine::IDisposable {
public:
    explicit SpringStatsDlgHost(engine::Container& c) : _c(c) {}
    // Without a statistics dialog the host does nothing and does not cause the creator to be made
    // either.
    void Initialize() override {
        auto* stats = _c.TryResolve<Rope::RopeSpringStatsDlgController>();
        if (!stats) return;
        auto& creator = _c.Resolve<SpringCreatorController>();
        // The dialog gets a function rather than a value, so it reads the creator's current kind
        // whenever it asks. The function holds the creator by reference, so the creator has to
        // live as long as the dialog may call it.
        stats->Track(
            creator, Rope::FillFor::Spring, [&creator] { return int(creator.SpringType()); }, creator.OnStartDrag);
        // The subscription is kept in a member because Dispose has to end it; the kind travels as
        // an int together with the Spring marker.
        _onSet = creator.OnSetSpring.Subscribe(
            [stats](::Spring::SpringType type) { stats->KindSet(Rope::FillFor::Spring, int(type)); });
    }
    void Dispose() override { _onSet.Reset(); }

private:
    engine::Container& _c;
    engine::Subscription _onSet;
};

}  // namespace

// Both other installers call this, so the check lets them share a container: the first catalogue
// binding stays and the assets are not loaded twice.
void SpringsGlobalInstaller::Install(engine::Container& c) {
    if (!c.HasBinding<SpringsStaticRepository>())
        c.BindSingle<SpringsStaticRepository>([](engine::Container&) { return LoadCatalogue(); });
}

void SpringsConstructionInstaller::Install(engine::Scene& scene, engine::Container& c) {
    SpringsGlobalInstaller::Install(c);
    // A second call on the same container leaves the existing factory, and the scene it was bound
    // with, in place.
    if (c.HasBinding<SpringFactory>()) return;
    // The factory function runs after Install has returned, so it captures the scene's address by
    // value. The scene must still exist at the first resolve.
    engine::Scene* s = &scene;
    c.BindSingle<SpringFactory>([s](engine::Container& c) {
        SpringBreakServices breaking;
        breaking.SceneType = App::SceneType::Construction;
        // Sparks stays unset when no break effects are bound. Otherwise the 3D position is cut
        // down to x and y for the effects.
        if (auto* effects = c.TryResolve<Rope::IRopeBreakEffects>())
            breaking.Sparks = [effects](engine::Vec3 at, engine::Vec2 force) { effects->Sparks(at.xy(), force); };
        return std::make_shared<SpringFactory>(*s, c.Resolve<SpringsStaticRepository>(),
                                               c.TryResolve<Rope::RopesStaticRepository>(), std::move(breaking));
    });
}

void SpringsManufactureInstaller::Install(engine::Scene& scene, engine::Container& c) {
    SpringsGlobalInstaller::Install(c);
    c.BindSingle<SpringSketchRepository>();
    c.BindSingle<SpringInteractionPointsRepository>();
    engine::Scene* s = &scene;
    // NonLazy has the controller created without waiting for someone to resolve it. The drag model
    // is the one optional service here, passed as null when it is not bound.
    c.BindSingle<SpringsManufactureController>([s](engine::Container& c) {
         return std::make_shared<SpringsManufactureController>(SpringsManufactureController::Services{
             *s, c.Resolve<SpringsStaticRepository>(), c.Resolve<Grid::GridModel>(),
             c.Resolve<Dad::DadItemsRepository>(), c.Resolve<Player::PlayerModel>(),
             c.Resolve<Storage::StorageKeptLinksModel>(), c.Resolve<Storage::StorageManufactureLoadModel>(),
             c.Resolve<Storage::StorageManufactureClearModel>(), c.Resolve<Dad::IDesignSaver>(),
             c.Resolve<SpringSketchRepository>(), c.TryResolve<Dad::DadModel>()});
     }).NonLazy();
    // Bound under the interface as well, so that ResolveAll over the creators, as in
    // SpringSettingsUiHost, finds the spring creator among them.
    c.BindSingle<SpringCreatorController, Creator::ICreatorController>([s](engine::Container& c) {
        auto* tapper = c.TryResolve<ActionCamera::CameraMouseInteractionView>();
        SpringCreatorController::Services services{*s,
                                                   c.Resolve<Grid::GridModel>(),
                                                   c.Resolve<Dad::DadItemsRepository>(),
                                                   c.Resolve<SpringsStaticRepository>(),
                                                   c.Resolve<SpringsManufactureController>(),
                                                   c.Resolve<SpringInteractionPointsRepository>(),
                                                   c.Resolve<Player::PlayerModel>(),
                                                   c.Resolve<Dad::IErrorSink>(),
                                                   tapper ? &tapper->OnVoidMouseUp : nullptr};
        // The creators are looked up when the function is called, not while this one is being
        // constructed: it is in that set itself, so resolving the set here would ask for an object
        // that is not finished.
        engine::Container* container = &c;
        return std::make_shared<SpringCreatorController>(
            [container] { return container->ResolveAll<Creator::ICreatorController>(); }, std::move(services));
    });
    c.BindSingle<SpringSettingsUiObserver>();
    // No code here resolves the host by its type, so NonLazy is what brings it to life; the same
    // goes for the list host and the statistics host below.
    c.BindSingle<SpringSettingsUiHost>([](engine::Container& c) {
         return std::make_shared<SpringSettingsUiHost>(c);
     }).NonLazy();
    c.BindSingle<SpringsListUiHost>([s](engine::Container& c) {
         return std::make_shared<SpringsListUiHost>(*s, c);
     }).NonLazy();
    // The spring rows of the rope and spring statistics dialog.
    c.BindSingle<SpringStatsRows, Rope::IRopeSpringStatsRows>(
        [](engine::Container& c) { return std::make_shared<SpringStatsRows>(c.Resolve<SpringsStaticRepository>()); });
    c.BindSingle<SpringStatsDlgHost>([](engine::Container& c) {
         return std::make_shared<SpringStatsDlgHost>(c);
     }).NonLazy();
}

}  // namespace Spring
