/*
 * Decides which services exist for the whole run and which belong to a single scene. Game::Start
 * calls Install on the project container, then RegisterScenes, and only then builds the container
 * and loads the first scene. Each registered callback fills the scene and container it is given,
 * starting with InstallCommon and going on to the installers of that scene. The order inside a
 * callback matters where one installer relies on what an earlier one set up.
 */
#include "game/app/project_installer.hpp"

#include "engine/app/application.hpp"
#include "engine/scene/entity.hpp"
#include "game/action_camera/camera_installer.hpp"
#include "game/app/scene_placeholder_view.hpp"
#include "game/app/scenes_installer.hpp"
#include "game/crane/crane_installer.hpp"
#include "game/crane/crane_parts_stats_source.hpp"
#include "game/creator/creator_manufacture_installer.hpp"
#include "game/dad/ui/dad_ui_installer.hpp"
#include "game/error/errors_installer.hpp"
#include "game/grid/grid_model.hpp"
#include "game/hook/hooks_installer.hpp"
#include "game/main_menu/quit_confirm_main_menu_dlg.hpp"
#include "game/manufacture/manufacture_errors_installer.hpp"
#include "game/manufacture/manufacture_scene_installer.hpp"
#include "game/play_games/play_games_global_installer.hpp"
#include "game/player/player_installer.hpp"
#include "game/rope/ropes_installer.hpp"
#include "game/rope/ropes_manufacture_installer.hpp"
#include "game/settings/settings_global_installer.hpp"
#include "game/settings/settings_installer.hpp"
#include "game/spring/springs_manufacture_installer.hpp"
#include "game/stage_flow/stage_flow_installer.hpp"
#include "game/storage/storage_construction_installer.hpp"
#include "game/storage/storage_installer.hpp"
#include "game/storage/storage_manufacture_installer.hpp"
#include "game/ui/ui_installer.hpp"

namespace App {

void ProjectInstaller::Install(engine::Container& project, engine::SceneManager& scenes,
                               const std::filesystem::path& cloudDir, const std::string& runLanguage,
                               bool storeRecreated) {
    project.BindInstance<engine::SceneManager>(scenes);
    project.BindSingle<Grid::GridModel>();
    Ui::UiGlobalInstaller::Install(project);
    Settings::SettingsGlobalInstaller::Install(project, runLanguage);
    // Carries the recreated-store flag to the cloud service, the only one here that is told about
    // it.
    PlayGames::PlayGamesController::Options cloud;
    cloud.StoreRecreated = storeRecreated;
    PlayGames::PlayGamesGlobalInstaller::Install(project, cloudDir, std::move(cloud));
    Storage::StorageInstaller::Install(project);
    // Game::Start creates the Application before calling this, so the --stage choice can be read
    // from it. With no current Application the name is empty, the same as when no stage was asked
    // for.
    auto* app = engine::Application::Current();
    StageFlow::StagesGlobalInstaller::Install(project, app ? app->Options().Stage : std::string());
}

namespace {

// Shared first step of the four scenes. The escape toggle is handed over as a factory and not as a
// finished toggle, because the installers it refers to run later in the scene's callback.
// Bootstrap matches none of the cases, so its factory stays empty.
void InstallCommon(engine::Scene& scene, engine::Container& c, SceneType type) {
    ScenesInstaller::Install(scene, c, type);
    Ui::UiInstaller::Install(scene, c);
    Player::PlayerInstaller::EscToggleFactory escToggle;
    if (type == SceneType::Manufacture)
        escToggle = [](engine::Container& c) { return DadUi::DadUiInstaller::PauseToggle(c); };
    if (type == SceneType::MainMenu)
        escToggle = [](engine::Container& c) { return MainMenu::MainMenuUiInstaller::QuitToggle(c); };
    if (type == SceneType::Construction)
        escToggle = [](engine::Container& c) { return StageFlow::StageFlowInstaller::PauseToggle(c); };
    Player::PlayerInstaller::Install(c, type, escToggle);
}

// Resolves SceneModel at once, while the scene is still being composed, so its binding must
// already be in place; the callers run InstallCommon first. The returned reference lets them chain
// ShowOverWorld.
ScenePlaceholderView& AddPlaceholder(engine::Scene& scene, engine::Container& c, const char* titleKey,
                                     std::vector<ScenePlaceholderView::Link> links) {
    return scene.CreateEntity("Placeholder")
        .AddComponent<ScenePlaceholderView>(c.Resolve<SceneModel>(), titleKey, std::move(links));
}

}  // namespace

// These names must equal what SceneName gives for each SceneType, since SceneModel::Load finds a
// scene by that name. Game::Start also falls back to the literal "Bootstrap" when no scene was
// chosen.
void RegisterScenes(engine::SceneManager& scenes) {
    scenes.Register("Bootstrap", [](engine::Scene& scene, engine::Container& c) {
        scene.BackgroundColor = {0.09f, 0.10f, 0.13f, 1};
        InstallCommon(scene, c, SceneType::Bootstrap);
        BootstrapInstaller::Install(c);
    });
    scenes.Register("MainMenu", [](engine::Scene& scene, engine::Container& c) {
        scene.BackgroundColor = {0.36f, 0.63f, 0.84f, 1};
        InstallCommon(scene, c, SceneType::MainMenu);
        GameFrameInstaller::Install(scene, c);
        Settings::SettingsInstaller::Install(c);
        Error::ErrorsInstaller::Install(c);
        ActionCamera::CameraInstaller::Install(scene, c);
        ActionCamera::CameraMainMenuInstaller::Install(c);
        // The menu shares this storage installer with Construction; Manufacture uses
        // StorageManufactureInstaller instead.
        Storage::StorageConstructionInstaller::Install(c);
        MainMenu::MainMenuUiInstaller::Install(c);
        Crane::CraneInstaller::Install(scene, c, SceneType::MainMenu);
        // The title and button texts are keys that the view translates when it draws.
        AddPlaceholder(scene, c, "Winchworks", {{"Play", SceneType::Construction}, {"Garage", SceneType::Manufacture}})
            .ShowOverWorld();
    });
    scenes.Register("Manufacture", [](engine::Scene& scene, engine::Container& c) {
        scene.BackgroundColor = {0.20f, 0.24f, 0.30f, 1};
        InstallCommon(scene, c, SceneType::Manufacture);
        GameFrameInstaller::Install(scene, c);
        Settings::SettingsInstaller::Install(c);
        Error::ErrorsInstaller::Install(c);
        Error::ErrorsManufactoryInstaller::Install(c);
        Ui::PointersInstaller::Install(scene, c);
        ActionCamera::CameraInstaller::Install(scene, c);
        ActionCamera::CameraManufactureInstaller::Install(c);
        Creator::CreatorManufactureInstaller::Install(c);  // before the parts, which ask its gate
        Manufacture::ManufactureSceneInstaller::Install(scene, c);
        Crane::CranePartsStatsSource::Install(c);  // the statistics dialog's speed and lift-force rows
        DadUi::DadUiInstaller::Install(scene, c);
        Rope::RopesManufactureInstaller::Install(scene, c);
        Spring::SpringsManufactureInstaller::Install(scene, c);
        Manufacture::ManufactureErrorsInstaller::Install(c);
        // Last: it rebuilds the stored design once the cells and the camera exist.
        Storage::StorageManufactureInstaller::Install(c, {.LoadAtStart = true});
    });
    scenes.Register("Construction", [](engine::Scene& scene, engine::Container& c) {
        scene.BackgroundColor = {0.45f, 0.70f, 0.88f, 1};
        InstallCommon(scene, c, SceneType::Construction);
        GameFrameInstaller::Install(scene, c);
        Settings::SettingsInstaller::Install(c);
        Error::ErrorsInstaller::Install(c);
        Error::ErrorsConstructionInstaller::Install(c);
        Ui::PointersInstaller::Install(scene, c);
        ActionCamera::CameraInstaller::Install(scene, c);
        ActionCamera::CameraConstructionInstaller::Install(scene, c);
        Storage::StorageConstructionInstaller::Install(c);
        Rope::RopesInstaller::Install(scene, c);
        Hook::HooksInstaller::Install(c);
        Spring::SpringsConstructionInstaller::Install(scene, c);
        // Before the crane: the stage's play moves the player start to a checkpoint before the crane is built there.
        const bool staged = StageFlow::StageFlowInstaller::Install(scene, c);
        Crane::CraneInstaller::Install(scene, c, SceneType::Construction);  // at the stage's player start
        // When no stage was installed, the placeholder supplies a title and the buttons that lead
        // out to the menu and the garage.
        if (!staged)
            AddPlaceholder(scene, c, "Stage", {{"Menu", SceneType::MainMenu}, {"Garage", SceneType::Manufacture}})
                .ShowOverWorld();
    });
}

}  // namespace App
