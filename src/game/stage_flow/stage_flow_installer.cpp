/*
 * Wires up a playable stage in the scene's container. Install has the stage chosen and built
 * first, then binds the stage controller, the player record's side, an optional time limit, the
 * dialogs and the controller that shows them, and last adds the pause button and development keys.
 * Finishes and failures from platforms, the clock and the keys all meet in the one
 * StageController, whose own guards drop repeats. Optional services are looked up with TryResolve,
 * and their absence removes a feature rather than stopping the install.
 */
#include "game/stage_flow/stage_flow_installer.hpp"

#include <memory>

#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/action_camera/i_camera_model.hpp"
#include "game/app/game_frame_controller.hpp"
#include "game/app/scene_model.hpp"
#include "game/app/translation.hpp"
#include "game/cargo/cargo_type.hpp"
#include "game/platform/platforms_repository.hpp"
#include "game/player/player_construction_controller.hpp"
#include "game/player/player_construction_installer.hpp"
#include "game/player/player_model.hpp"
#include "game/stage/stage_builder.hpp"
#include "game/stage/stage_construction_installer.hpp"
#include "game/stage/stages_catalogue.hpp"
#include "game/stage_flow/construction_controller.hpp"
#include "game/stage_flow/fail_stage_dlg.hpp"
#include "game/stage_flow/finish_stage_dlg.hpp"
#include "game/stage_flow/pause_construction_dlg.hpp"
#include "game/stage_flow/stage_choice.hpp"
#include "game/stage_flow/stage_controller.hpp"
#include "game/stage_flow/stage_dev_keys.hpp"
#include "game/stage_flow/stage_fireworks.hpp"
#include "game/stage_flow/stage_in_game_data.hpp"
#include "game/stage_flow/stage_pause_btn.hpp"
#include "game/stage_flow/stage_time_limit_controller.hpp"
#include "game/ui/ui_static_repository.hpp"

namespace StageFlow {

namespace {

// Gives the dialogs callbacks that are all set even when a service is missing; such a callback
// simply does nothing. The service pointers are captured, so the services must outlive the
// dialogs.
StageScenes ScenesOf(engine::Container& c) {
    StageScenes s;
    App::SceneModel* scenes = c.TryResolve<App::SceneModel>();
    StageInGameData* data = c.TryResolve<StageInGameData>();
    s.Load = [scenes](App::SceneType t) {
        if (scenes) scenes->Load(t);
    };
    s.Reload = [scenes] {
        if (scenes) scenes->Reload();
    };
    s.ChooseStage = [data](Stage::StageType t) {
        if (data) data->SetConstructionStage(t);
    };
    return s;
}

// Builds the translation key from the type's name and falls back to that bare name when no such
// key exists.
std::string CargoLabel(Cargo::CargoType type) {
    const std::string key = "Cargo" + Cargo::ToString(type);
    return App::Translation::Exists(key) ? App::Translation::__(key) : Cargo::ToString(type);
}

// Registers a factory for each dialog under its name. Each factory looks up its services in the
// container it is handed, not in one captured here.
void AddDialogs(Ui::UiStaticRepository& ui) {
    ui.AddOrigin<FinishStageDlg>("FinishStageDlg", [](engine::Entity& root, engine::Container& c, const Ui::UiArgs&) {
        FinishStageDlg::Settings s;
        s.Scenes = ScenesOf(c);
        auto* catalogue = c.TryResolve<Stage::StagesCatalogue>();
        auto* player = c.TryResolve<Player::PlayerModel>();
        // Without a catalogue or a player record there is no next stage to offer. Otherwise the
        // catalogue decides, asking the record which stages are finished.
        s.NextStage = [catalogue, player](Stage::StageType t) -> std::optional<Stage::StageType> {
            if (!catalogue || !player) return std::nullopt;
            return catalogue->Next(t, [player](Stage::StageType s) { return player->IsStageFinished(s); });
        };
        // Null when there is no record or it has no current stats, so the caller must test the
        // pointer.
        s.CurrentStageStats = [player]() -> const Player::StageStatsModel* {
            return player && player->CurrentStageStats() ? &*player->CurrentStageStats() : nullptr;
        };
        s.CargoLabel = CargoLabel;
        // No scheduled events yet: every stage has its next stage and playing on.
        s.IsSceduledEvent = [](Stage::StageType) { return false; };
        root.AddComponent<FinishStageDlg>(std::move(s));
    });
    ui.AddOrigin<FailStageDlg>("FailStageDlg", [](engine::Entity& root, engine::Container& c, const Ui::UiArgs&) {
        root.AddComponent<FailStageDlg>(ScenesOf(c));
    });
    ui.AddOrigin<PauseConstructionDlg>(
        "PauseConstructionDlg", [](engine::Entity& root, engine::Container& c, const Ui::UiArgs&) {
            root.AddComponent<PauseConstructionDlg>(ScenesOf(c), c.TryResolve<App::GameFrameController>());
        });
}

}  // namespace

// An empty name leaves nothing chosen, and StageChoice then picks the stage from the player's
// progress.
void StagesGlobalInstaller::Install(engine::Container& project, std::string commandLineStage) {
    project.BindInstance<StageInGameData>(std::make_shared<StageInGameData>(std::move(commandLineStage)));
}

bool StageFlowInstaller::Install(engine::Scene& scene, engine::Container& c, std::filesystem::path folder) {
    StageInGameData* data = c.TryResolve<StageInGameData>();
    Player::PlayerModel* player = c.TryResolve<Player::PlayerModel>();
    // Handed to the construction installer, which supplies the catalogue. Without stage data
    // nothing counts as chosen, and without a player record every stage counts as unfinished.
    auto choose = [data, player](const Stage::StagesCatalogue& catalogue) {
        const StageInGameData none;
        auto isFinished = [player](Stage::StageType t) { return player && player->IsStageFinished(t); };
        return StageChoice::StageToPlay(catalogue, data ? *data : none, isFinished);
    };
    // Comes before all bindings: a stage that could not be built returns here, and the code below
    // needs its layout.
    if (!Stage::StageConstructionInstaller::Install(scene, c, {}, std::move(folder), choose)) return false;
    // Still answers true, because the stage itself is built; the controllers, dialogs, pause
    // button and keys below are not added.
    if (!player) {
        engine::Log::Error("StageFlowInstaller: the stage scene has no player record; the stage cannot be finished");
        return true;
    }
    // The choice is stored by name, not type, because SetConstructionStage turns an Undefined type
    // into no choice at all, and a development stage would be lost on reload.
    const Stage::StageLayout& layout = c.Resolve<Stage::StageLayout>();
    // A reload (the restart and replay buttons) plays this stage again, whatever chose it.
    if (data) data->SetConstructionStageName(layout.Info.Name);

    c.BindSingle<StageController, Player::IPlayedStage>([](engine::Container& c) {
         StageController::Actions actions;
         // Both actions resolve the player's controller when they are called, so it need not exist
         // when StageController is made. They hold the container by reference and must not outlive
         // it.
         actions.FinishCurrentStage = [&c] { c.Resolve<Player::PlayerConstructionController>().FinishCurrentStage(); };
         actions.FailCurrentStage = [&c] { c.Resolve<Player::PlayerConstructionController>().FailCurrentStage(); };
         return std::make_shared<StageController>(c.Resolve<Stage::StageLayout>(), c.Resolve<Stage::StagePlayerStart>(),
                                                  c.Resolve<Player::PlayerModel>(), std::move(actions));
     }).NonLazy();
    Player::PlayerConstructionInstaller::Install(c);
    // This reference is captured by the platform, time limit and key callbacks below, so the
    // controller must outlive them.
    StageController& stage = c.Resolve<StageController>();
    // A platform that finishes the stage by its fill; both live as long as the scene.
    if (auto* platforms = c.TryResolve<Platform::PlatformsRepository>())
        platforms->OnFinishStage.SubscribeForever([&stage](Platform::PlatformController&) { stage.Finish(); });

    // Stays null on a stage without a limit, and ConstructionController is then given no clock.
    StageTimeLimitController* timeLimit = nullptr;
    if (layout.Info.HasTimeLimit()) {
        // The clock knows nothing of the stage; it reports through this callback. It may call Fail
        // tick after tick once time is up, and StageController acts on the first call only.
        c.BindSingle<StageTimeLimitController, CraneControl::IStageClock>([&stage](engine::Container& c) {
            return std::make_shared<StageTimeLimitController>(c.Resolve<Stage::StageLayout>().Info.TimeLimit,
                                                              [&stage] { stage.Fail(); });
        });
        timeLimit = &c.Resolve<StageTimeLimitController>();
    }

    Ui::UiStaticRepository* ui = c.TryResolve<Ui::UiStaticRepository>();
    if (ui)
        AddDialogs(*ui);
    else
        engine::Log::Error("StageFlowInstaller: the stage has no UiStaticRepository; its dialogs are left out");

    // Captures the clock and the UI repository found above. With no repository the three dialog
    // callbacks stay empty, while the fireworks callback is set either way.
    c.BindSingle<ConstructionController>([ui, timeLimit, &scene](engine::Container& c) {
         ConstructionController::Views views;
         if (ui) {
             // Each dialog is fetched from the repository when the callback runs, not while the
             // controller is being built.
             views.FinishDlg = [ui] { return ui->Get<FinishStageDlg>(true); };
             views.FailDlg = [ui] { return ui->Get<FailStageDlg>(true); };
             views.PauseDlg = [ui] { return ui->Get<PauseConstructionDlg>(true); };
         }
         auto* camera = c.TryResolve<ActionCamera::ICameraModel>();
         // The camera is looked up once, but its view is read at each call, so the bursts follow
         // the current position and zoom.
         views.Fireworks = [&scene, camera] {
             engine::Vec3 at{};
             // Used with no camera, around the world origin. With one, a view from (2, 1) to (12,
             // 7) gives the centre (7, 4) and the half size (5, 3).
             engine::Vec2 half{8.9f, 5.f};
             if (camera) {
                 const engine::WorldRect view = camera->Camera().VisibleWorldRect();
                 at = {(view.Min.x + view.Max.x) * 0.5f, (view.Min.y + view.Max.y) * 0.5f, 0};
                 half = view.Size() * 0.5f;
             }
             StageFireworks::Create(scene, at, half);
         };
         return std::make_shared<ConstructionController>(c.Resolve<Player::PlayerModel>(), std::move(views), timeLimit,
                                                         c.TryResolve<Error::GlobalErrorsModel>());
     }).NonLazy();

    // The button and any other user of PauseToggle switch the same dialog, so one can close what
    // the other opened.
    auto toggle = PauseToggle(c);
    scene.CreateEntity("StagePauseBtn").AddComponent<StagePauseBtn>([toggle] { toggle("PauseConstructionDlg"); });
    // The keys take the same Finish and Fail paths as normal play, so the record and the dialogs
    // react as they would there.
    if (stage.IsDevelopmentStage())
        scene.CreateEntity("StageDevKeys")
            .AddComponent<StageDevKeys>([&stage] { stage.Finish(); }, [&stage] { stage.Fail(); });
    return true;
}

// The returned function ignores its argument and always switches the pause dialog. The repository
// is looked up now and the dialog at each call; if either is missing, the call does nothing.
std::function<void(const std::string&)> StageFlowInstaller::PauseToggle(engine::Container& c) {
    Ui::UiStaticRepository* ui = c.TryResolve<Ui::UiStaticRepository>();
    return [ui](const std::string&) {
        if (PauseConstructionDlg* dlg = ui ? ui->Get<PauseConstructionDlg>(true) : nullptr) dlg->Switch();
    };
}

}  // namespace StageFlow
