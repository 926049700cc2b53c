// Composition of the garage's panels and dialogs: the parts panel, the pause button, the settings panel of every
// placed part, and the statistics, pause and clear-confirmation dialogs (templates of the scene's UI catalogue).
#pragma once
#include <functional>
#include <string>

namespace engine {
class Container;
class Scene;
}  // namespace engine

namespace DadUi {

struct DadUiInstaller {
    // Needs the scene's UiStaticRepository (UiInstaller) and what DadManufactureInstaller binds; run it after
    // both, before the composition is built. Binds DadItemSettingsUiObserver (unless bound),
    // DadItemSettingsUi::Factory, the part hook that gives each part its settings-panel controller, and the
    // templates DadItemStatsDlg, PauseManufactureDlg and ClearManufactureConfirmDlg; when the composition
    // initialises it puts CranePartDadItemsListUi and OptionsManufactureBtn into the scene. Optional: an
    // IDadItemStatsSource (speed and lift-force rows), an IManufactureExitCheck (the build check before the
    // menu), App::GameFrameController (pauses while the pause dialog is open), App::SceneModel (the menu) and
    // Storage::IStorageManufactureClearModel (the clear confirmation).
    static void Install(engine::Scene& scene, engine::Container& c);

    // Switches the pause dialog; what the back key does in the garage.
    static std::function<void(const std::string& dialogName)> PauseToggle(engine::Container& c);
};

}  // namespace DadUi
