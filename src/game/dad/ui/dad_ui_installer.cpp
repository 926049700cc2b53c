/*
 * Wires the garage's interface in two stages. Install registers the bindings and, when there is a
 * UI repository, the templates of three dialogs; DadUiPanels later creates the resident panels in
 * its Initialize. Panels and dialogs reach one another through callbacks that ask the repository
 * when they are called, so none has to exist when another is set up. Dispose ends the money
 * panel's subscriptions.
 */
#include "game/dad/ui/dad_ui_installer.hpp"

#include <memory>

#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/game_frame_controller.hpp"
#include "game/app/scene_model.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/dad/dad_item_observer.hpp"
#include "game/dad/dad_items_static_repository.hpp"
#include "game/dad/dad_model.hpp"
#include "game/dad/ui/clear_manufacture_confirm_dlg.hpp"
#include "game/dad/ui/crane_part_dad_items_list_ui.hpp"
#include "game/dad/ui/dad_item_settings_ui_controller.hpp"
#include "game/dad/ui/dad_item_settings_ui_observer.hpp"
#include "game/dad/ui/dad_item_stats_dlg.hpp"
#include "game/dad/ui/i_manufacture_exit_check.hpp"
#include "game/dad/ui/options_manufacture_btn.hpp"
#include "game/dad/ui/pause_manufacture_dlg.hpp"
#include "game/error/global_errors_model.hpp"
#include "game/grid/grid_model.hpp"
#include "game/player/player_model.hpp"
#include "game/storage/i_storage_manufacture_clear_model.hpp"
#include "game/ui/money_panel_ui.hpp"
#include "game/ui/ui_static_repository.hpp"

namespace DadUi {

namespace {

// Puts the scene-resident panels into the garage once everything they use can be made.
class DadUiPanels : public engine::IInitializable, public engine::IDisposable {
public:
    DadUiPanels(engine::Scene& scene, engine::Container& c) : _scene(scene), _c(c) {}

    void Initialize() override {
        Ui::UiStaticRepository* ui = _c.TryResolve<Ui::UiStaticRepository>();
        engine::Entity* canvas = ui ? ui->MainCanvas() : nullptr;
        // Panels go under the main canvas when there is one; with no UI repository or no canvas
        // they become entities of the scene itself.
        auto child = [&](const char* name) -> engine::Entity& {
            return canvas ? canvas->CreateChild(name) : _scene.CreateEntity(name);
        };
        // Found once made, so the entries never make the dialog while the interface is being drawn.
        auto stats = std::make_shared<DadItemStatsDlg*>(nullptr);
        // The cached pointer sits behind a shared_ptr because a std::function is copied about, and
        // every copy must see the same dialog. With create false the lookup only reports what is
        // cached, null before the first successful creation; a null result is not remembered as
        // final, so the next call with create true tries again.
        CranePartDadItemUi::StatsDlgLookup lookup = [ui, stats](bool create) -> DadItemStatsDlg* {
            if (!*stats && create && ui) *stats = ui->Get<DadItemStatsDlg>(true);
            return *stats;
        };
        child("CranePartDadItemsListUi")
            .AddComponent<CranePartDadItemsListUi>(_c.Resolve<Dad::DadItemsStaticRepository>(),
                                                   _c.Resolve<Dad::DadModel>(), lookup);
        // The dialog is asked for when the button is used, not while the panels are being put in
        // place.
        child("OptionsManufactureBtn").AddComponent<OptionsManufactureBtn>([ui]() -> PauseManufactureDlg* {
            return ui ? ui->Get<PauseManufactureDlg>(true) : nullptr;
        });
        AddMoneyPanel(child("MoneyPanelUi"));
    }

    // Either subscription may never have been made, when the player model or the source of its
    // events is absent.
    void Dispose() override {
        _onPriced.Reset();
        _onError.Reset();
    }

private:
    // Right of the pause button: the money, with every buy, refund and stretch flying from its part.
    void AddMoneyPanel(engine::Entity& e) {
        auto* player = _c.TryResolve<Player::PlayerModel>();
        // Without a player model there is no money to show; the entity has already been created
        // and stays without a panel.
        if (!player) return;
        // Margin, button and margin again: 16 * 2 + 64 = 96 reference pixels from the left.
        const float x = OptionsManufactureBtn::kMargin * 2 + OptionsManufactureBtn::kSize;
        auto* panel = &e.AddComponent<Ui::MoneyPanelUi>(*player, engine::Vec2{x, OptionsManufactureBtn::kMargin});
        engine::Scene* scene = &_scene;
        // The handlers below keep a plain pointer to the panel, and this token tells them whether
        // it still exists. They must test it before touching the panel, since the events can
        // outlast it.
        std::weak_ptr<bool> alive = panel->AliveToken();
        const Grid::GridModel* grid = _c.TryResolve<Grid::GridModel>();
        // The grid is needed as well as the observer, because it turns a part's cell and size into
        // the world position the amount starts from.
        if (auto* observer = _c.TryResolve<Dad::DadItemObserver>(); observer && grid)
            _onPriced =
                observer->OnPriced.Subscribe([panel, alive, scene, grid](Dad::DadItemController& part, float delta) {
                    // Looked up for each event, so the position follows the camera that is main at
                    // that moment; without a camera the amount is not shown.
                    engine::Camera2D* camera = engine::Camera2D::Main(*scene);
                    if (alive.expired() || !camera) return;
                    const engine::Vec3 at =
                        grid->GetWorldBoxCenterPos(part.PosModel().CellPos(), part.SizeModel().Size());
                    panel->ShowDelta(delta, camera->WorldToScreenPoint(at));
                });
        if (auto* errors = _c.TryResolve<Error::GlobalErrorsModel>())
            _onError = errors->OnSetError.Subscribe([panel, alive](Error::ErrorType kind, const std::string&) {
                // Other kinds of error leave the panel still.
                if (!alive.expired() && kind == Error::ErrorType::NotEnoughMoney) panel->Pulse();
            });
    }

public:
private:
    engine::Scene& _scene;
    engine::Container& _c;
    engine::Subscription _onPriced, _onError;
};

}  // namespace

void DadUiInstaller::Install(engine::Scene& scene, engine::Container& c) {
    if (!c.HasBinding<DadItemSettingsUiObserver>()) c.BindSingle<DadItemSettingsUiObserver>();
    // The scene is captured by reference here and for DadUiPanels below, so it must still exist
    // when the container makes these objects.
    c.BindSingle<DadItemSettingsUi::Factory>(
        [&scene](engine::Container& c) { return std::make_shared<DadItemSettingsUi::Factory>(scene, c); });
    c.BindSingle<DadItemSettingsUiHook, Dad::IDadItemInstallerHook>(
        [](engine::Container& c) { return std::make_shared<DadItemSettingsUiHook>(c); });
    // Nothing else in this installer asks for DadUiPanels, so it is marked NonLazy to be made
    // without a request; otherwise its Initialize would have no object to run on.
    c.BindSingle<DadUiPanels>([&scene](engine::Container& c) {
         return std::make_shared<DadUiPanels>(scene, c);
     }).NonLazy();

    Ui::UiStaticRepository* ui = c.TryResolve<Ui::UiStaticRepository>();
    // Checked after the bindings above, so a garage without the repository loses its dialogs but
    // keeps its part hook and panels.
    if (!ui) {
        engine::Log::Error("DadUiInstaller: the garage has no UiStaticRepository; its dialogs are left out");
        return;
    }
    ui->AddOrigin<DadItemStatsDlg, AStatsDlg>(
        "DadItemStatsDlg", [](engine::Entity& root, engine::Container& c, const Ui::UiArgs&) {
            // The catalogue is required, while the source of speeds and lift forces may be null.
            root.AddComponent<DadItemStatsDlg>(c.Resolve<Dad::DadItemsStaticRepository>(),
                                               c.TryResolve<IDadItemStatsSource>());
        });
    ui->AddOrigin<ClearManufactureConfirmDlg>(
        "ClearManufactureConfirmDlg", [](engine::Entity& root, engine::Container& c, const Ui::UiArgs&) {
            auto* clear = c.TryResolve<Storage::IStorageManufactureClearModel>();
            // With nothing to do the clearing, the root is left without its dialog component and
            // the error is logged.
            if (!clear) {
                engine::Log::Error("ClearManufactureConfirmDlg: nothing can clear the garage");
                return;
            }
            root.AddComponent<ClearManufactureConfirmDlg>(*clear);
        });
    ui->AddOrigin<PauseManufactureDlg>(
        "PauseManufactureDlg", [ui](engine::Entity& root, engine::Container& c, const Ui::UiArgs&) {
            App::SceneModel* scenes = c.TryResolve<App::SceneModel>();
            // The dialog always receives a callable function, so the test for a missing scene
            // model has to be inside it; choosing the menu then loads nothing.
            PauseManufactureDlg::LoadScene load = [scenes](App::SceneType type) {
                if (scenes) scenes->Load(type);
            };
            // The confirmation is passed as a lookup, so building the pause dialog does not fetch
            // it too.
            root.AddComponent<PauseManufactureDlg>(
                std::move(load), c.TryResolve<IManufactureExitCheck>(),
                [ui] { return ui->Get<ClearManufactureConfirmDlg>(true); }, c.TryResolve<App::GameFrameController>());
        });
}

// The repository is resolved once, now, so call this after it has been bound; if it is absent the
// returned function does nothing. The dialog is looked up again at each call, and the name passed
// in is ignored.
std::function<void(const std::string&)> DadUiInstaller::PauseToggle(engine::Container& c) {
    Ui::UiStaticRepository* ui = c.TryResolve<Ui::UiStaticRepository>();
    return [ui](const std::string&) {
        if (PauseManufactureDlg* dlg = ui ? ui->Get<PauseManufactureDlg>(true) : nullptr) dlg->Switch();
    };
}

}  // namespace DadUi
