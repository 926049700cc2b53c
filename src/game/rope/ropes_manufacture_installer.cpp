/*
 * Registers the garage's rope services in the dependency container and attaches the rope interface
 * once those services can be resolved. Install hands over factories, and these look up their
 * collaborators when they run, not at binding time. The manufacture controller, the creator and
 * the catch hook work on one shared RopeCatchRegistry, while the manufacture controller and the
 * popup host share one RopeRepository. Work that needs finished objects sits in three small hosts,
 * whose Initialize adds the rope list, ties the statistics dialog to the creator and equips each
 * rope view.
 */
#include "game/rope/ropes_manufacture_installer.hpp"

#include <memory>

#include "engine/app/application.hpp"
#include "engine/app/paths.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/action_camera/camera_mouse_interaction_view.hpp"
#include "game/action_camera/i_camera_model.hpp"
#include "game/dad/dad_items_repository.hpp"
#include "game/dad/i_dad_item_interaction_gate.hpp"
#include "game/dad/i_design_saver.hpp"
#include "game/dad/i_error_sink.hpp"
#include "game/dad/ui/dad_item_settings_ui_observer.hpp"
#include "game/dad/ui/dad_item_stats_dlg.hpp"
#include "game/grid/grid_model.hpp"
#include "game/player/player_model.hpp"
#include "game/rope/rope_catch_registry.hpp"
#include "game/rope/rope_creator_controller.hpp"
#include "game/rope/rope_highlight_view.hpp"
#include "game/rope/rope_settings_ui.hpp"
#include "game/rope/rope_spring_stats_dlg.hpp"
#include "game/rope/rope_spring_stats_dlg_controller.hpp"
#include "game/rope/rope_view.hpp"
#include "game/rope/ropes_catalogue_loader.hpp"
#include "game/rope/ropes_installer.hpp"
#include "game/rope/ropes_list_ui.hpp"
#include "game/rope/ropes_manufacture_controller.hpp"
#include "game/storage/storage_kept_links_model.hpp"
#include "game/storage/storage_manufacture_clear_model.hpp"
#include "game/storage/storage_manufacture_load_model.hpp"
#include "game/ui/ui_static_repository.hpp"

namespace Rope {

namespace {
// Puts the rope list on the garage's screen once the creator can be made.
class RopesListUiHost : public engine::IInitializable {
public:
    // Keeps references only, so the scene and the container must outlive the host.
    RopesListUiHost(engine::Scene& scene, engine::Container& c) : _scene(scene), _c(c) {}
    void Initialize() override {
        Ui::UiStaticRepository* ui = _c.TryResolve<Ui::UiStaticRepository>();
        // Either a missing repository or a missing main canvas ends in null here; the list then
        // gets an entity directly in the scene instead of a child of the canvas.
        engine::Entity* canvas = ui ? ui->MainCanvas() : nullptr;
        engine::Entity& e = canvas ? canvas->CreateChild("RopesListUi") : _scene.CreateEntity("RopesListUi");
        e.AddComponent<RopesListUi>(_c.Resolve<RopesStaticRepository>(), _c.Resolve<RopeCreatorController>());
    }

private:
    engine::Scene& _scene;
    engine::Container& _c;
};

// The statistics dialog follows the rope creator: it describes the kind the rope buttons pick.
class RopeStatsDlgHost : public engine::IInitializable, public engine::IDisposable {
public:
    explicit RopeStatsDlgHost(engine::Container& c) : _c(c) {}
    void Initialize() override {
        auto& stats = _c.Resolve<RopeSpringStatsDlgController>();
        auto& creator = _c.Resolve<RopeCreatorController>();
        // The controller receives the current kind as a function, so it can ask for the creator's
        // choice at the moment it needs it. The function refers to the creator itself, which
        // therefore has to live as long as the tracking.
        stats.Track(
            creator, FillFor::Rope, [&creator] { return int(creator.RopeType()); }, creator.OnDrag);
        // Kinds travel as plain ints, so FillFor::Rope must go with each one to tell which enum
        // the number belongs to.
        _onSetRope =
            creator.OnSetRope.Subscribe([&stats](::Rope::RopeType type) { stats.KindSet(FillFor::Rope, int(type)); });
    }
    void Dispose() override { _onSetRope.Reset(); }

private:
    engine::Container& _c;
    engine::Subscription _onSetRope;
};

// Gives every garage rope its settings popup and tap areas, the stored ones and the bought ones.
class RopeSettingsUiHost : public engine::IInitializable, public engine::IDisposable {
public:
    explicit RopeSettingsUiHost(engine::Container& c) : _c(c) {}
    // Fills the collaborators first, because Attach passes them to each popup it creates. The
    // gate, camera and tapper are optional: when one is absent its field keeps an empty value and
    // the popups are still made.
    void Initialize() override {
        auto& ropes = _c.Resolve<RopesManufactureController>();
        _collaborators.Ropes = &ropes;
        _collaborators.Observer = &_c.Resolve<RopeSettingsUiObserver>();
        _collaborators.Gate = _c.TryResolve<Dad::IDadItemInteractionGate>();
        if (auto* camera = _c.TryResolve<ActionCamera::ICameraModel>())
            _collaborators.WorldToScreen = [camera](engine::Vec2 w) {
                return camera->Camera().WorldToScreenPoint({w.x, w.y, 0});
            };
        if (auto* tapper = _c.TryResolve<ActionCamera::CameraMouseInteractionView>())
            _collaborators.OnVoidTap = &tapper->OnVoidMouseUp;
        // Subscribing comes before the walk over the repository, so ropes added later are covered
        // as well as those already there. A rope met by both routes is harmless, since Attach
        // skips a view that already has its popup.
        _subs.push_back(ropes.OnRopeAdded.Subscribe([this](RopeController& rope) { Attach(rope); }));
        for (const auto& rope : _c.Resolve<RopeRepository>().All()) Attach(*rope);
        // A part's popup opening closes every rope's.
        if (auto* parts = _c.TryResolve<DadUi::DadItemSettingsUiObserver>())
            _subs.push_back(parts->OnShow.Subscribe([this](Dad::DadItemController&) {
                // The repository is read afresh at each opening, so ropes bought since the start
                // are closed too; ropes without a view or popup are passed over.
                for (const auto& rope : _c.Resolve<RopeRepository>().All())
                    if (RopeView* view = rope->View())
                        if (auto* ui = view->Owner().GetComponent<RopeSettingsUi>()) ui->Hide();
            }));
    }
    // The handlers capture this host, so they have to be dropped before it goes.
    void Dispose() override { _subs.clear(); }

private:
    void Attach(RopeController& rope) {
        RopeView* view = rope.View();
        // RopeSettingsUi doubles as the mark that a view is done: a second call for the same rope
        // adds neither component again. A rope without a view gets nothing.
        if (!view || view->Owner().GetComponent<RopeSettingsUi>()) return;
        view->Owner().AddComponent<RopeHighlightView>(*view);
        view->Owner().AddComponent<RopeSettingsUi>(rope, _collaborators);
    }
    engine::Container& _c;
    RopeSettingsUi::Collaborators _collaborators;
    std::vector<engine::Subscription> _subs;
};

}  // namespace

void RopesManufactureInstaller::Install(engine::Scene& scene, engine::Container& c) {
    RopesInstaller::BindCatalogue(c);
    // Another installer may have bound the repository already; binding only when it is absent
    // keeps a single set of live ropes.
    if (!c.HasBinding<RopeRepository>()) c.BindSingle<RopeRepository>();
    c.BindSingle<RopeCatchRegistry>();
    // Bound under the hook interface too, so code that asks for part installer hooks finds it
    // without knowing about ropes.
    c.BindSingle<RopeCatchInstallerHook, Dad::IDadItemInstallerHook>(
        [](engine::Container& c) { return std::make_shared<RopeCatchInstallerHook>(c.Resolve<RopeCatchRegistry>()); });
    // The factories run after Install has returned, so they capture a pointer to the scene, which
    // must still exist then.
    engine::Scene* s = &scene;
    // The services are listed by position, so their order has to follow the members of Services.
    // NonLazy creates the controller at start even if nobody asks for it.
    c.BindSingle<RopesManufactureController>([s](engine::Container& c) {
         return std::make_shared<RopesManufactureController>(RopesManufactureController::Services{
             *s, c.Resolve<RopesStaticRepository>(), c.Resolve<Grid::GridModel>(), c.Resolve<Dad::DadItemsRepository>(),
             c.Resolve<Player::PlayerModel>(), c.Resolve<Storage::StorageKeptLinksModel>(),
             c.Resolve<Storage::StorageManufactureLoadModel>(), c.Resolve<Storage::StorageManufactureClearModel>(),
             c.Resolve<Dad::IDesignSaver>(), c.Resolve<RopeRepository>(), c.Resolve<RopeCatchRegistry>()});
     }).NonLazy();
    // The second type lists this creator among all ICreatorController bindings, which is where the
    // creators source below finds it.
    c.BindSingle<RopeCreatorController, Creator::ICreatorController>([s](engine::Container& c) {
        auto* camera = c.TryResolve<ActionCamera::ICameraModel>();
        auto* tapper = c.TryResolve<ActionCamera::CameraMouseInteractionView>();
        const Grid::GridModel* grid = &c.Resolve<Grid::GridModel>();
        RopeCreatorController::Services services{*s,
                                                 *grid,
                                                 c.Resolve<Dad::DadItemsRepository>(),
                                                 c.Resolve<RopesManufactureController>(),
                                                 c.Resolve<RopeCatchRegistry>(),
                                                 c.Resolve<Player::PlayerModel>(),
                                                 c.Resolve<Dad::IErrorSink>(),
                                                 {},
                                                 tapper ? &tapper->OnVoidMouseUp : nullptr};
        // Turns the mouse position into a grid cell, from screen to world to cell. It reads the
        // mouse at each call, so the result follows the pointer; it is set only when a camera is
        // bound.
        if (camera)
            services.PointerCell = [camera, grid] {
                const engine::Vec2 screen = engine::Input::Current().MousePosition();
                return grid->GetCell(camera->ScreenToWorldPoint({screen.x, screen.y, 0}));
            };
        engine::Container* container = &c;
        // The list of creators is fetched through a function because this creator belongs to it:
        // resolving them all here would ask for an object still being built.
        return std::make_shared<RopeCreatorController>(
            [container] { return container->ResolveAll<Creator::ICreatorController>(); }, std::move(services));
    });
    c.BindSingle<RopeSettingsUiObserver>();
    // The hosts do their work in Initialize and nothing here resolves them, so NonLazy is what
    // brings them to life.
    c.BindSingle<RopeSettingsUiHost>([](engine::Container& c) {
         return std::make_shared<RopeSettingsUiHost>(c);
     }).NonLazy();
    c.BindSingle<RopesListUiHost>([s](engine::Container& c) {
         return std::make_shared<RopesListUiHost>(*s, c);
     }).NonLazy();

    // The statistics dialog: its rows come from every row source bound (the ropes' here, the springs' with them).
    c.BindSingle<RopeStatsRows, IRopeSpringStatsRows>(
        [](engine::Container& c) { return std::make_shared<RopeStatsRows>(c.Resolve<RopesStaticRepository>()); });
    // This lookup happens during Install itself, not on first use. When it finds no repository,
    // the dialog is not registered and both getters below return null.
    Ui::UiStaticRepository* ui = c.TryResolve<Ui::UiStaticRepository>();
    if (ui)
        ui->AddOrigin<RopeSpringStatsDlg>("RopeSpringStatsDlg",
                                          [](engine::Entity& root, engine::Container& c, const Ui::UiArgs&) {
                                              std::vector<const IRopeSpringStatsRows*> sources;
                                              // Sources are gathered when the dialog is built, so
                                              // row sources bound after this installer still
                                              // contribute. The dialog gets bare pointers, and the
                                              // container keeps the rows.
                                              for (auto* source : c.ResolveAll<IRopeSpringStatsRows>())
                                                  sources.push_back(source);
                                              root.AddComponent<RopeSpringStatsDlg>(std::move(sources));
                                          });
    // Both dialogs are made (hidden) when the garage starts, never while the interface is being drawn.
    c.BindSingle<RopeSpringStatsDlgController>([ui](engine::Container&) {
         return std::make_shared<RopeSpringStatsDlgController>(
             [ui]() -> RopeSpringStatsDlg* { return ui ? ui->Get<RopeSpringStatsDlg>(true) : nullptr; },
             [ui]() -> DadUi::AStatsDlg* { return ui ? ui->Get<DadUi::DadItemStatsDlg>(true) : nullptr; });
     }).NonLazy();
    c.BindSingle<RopeStatsDlgHost>([](engine::Container& c) {
         return std::make_shared<RopeStatsDlgHost>(c);
     }).NonLazy();
}

}  // namespace Rope
