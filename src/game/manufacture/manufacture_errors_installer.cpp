/*
 * Wires the build check into the garage's container. The checker is built from the part and rope
 * repositories, the exit check from the checker, and the dialog is registered as a UI origin that
 * loads the main menu on leaving.
 */
#include "game/manufacture/manufacture_errors_installer.hpp"

#include <memory>

#include "engine/di/container.hpp"
#include "engine/scene/entity.hpp"
#include "game/app/scene_model.hpp"
#include "game/dad/dad_items_repository.hpp"
#include "game/manufacture/errors_manufacture_dlg.hpp"
#include "game/manufacture/manufacture_errors_checker_model.hpp"
#include "game/rope/rope_repository.hpp"
#include "game/ui/ui_static_repository.hpp"

namespace Manufacture {

void ManufactureErrorsInstaller::Install(engine::Container& c) {
    // The repositories are resolved inside the factory, not during Install, but they must be bound
    // by the time the checker is first needed.
    c.BindSingle<ManufactureErrorsCheckerModel>([](engine::Container& c) {
        return std::make_shared<ManufactureErrorsCheckerModel>(c.Resolve<Dad::DadItemsRepository>(),
                                                               c.Resolve<Rope::RopeRepository>());
    });
    c.BindSingle<ManufactureExitCheck, DadUi::IManufactureExitCheck>([](engine::Container& c) {
        // The UI catalogue is optional: with a null pointer the check still runs and ShowErrors
        // does nothing.
        return std::make_shared<ManufactureExitCheck>(c.Resolve<ManufactureErrorsCheckerModel>(),
                                                      c.TryResolve<Ui::UiStaticRepository>());
    });
    if (Ui::UiStaticRepository* ui = c.TryResolve<Ui::UiStaticRepository>())
        ui->AddOrigin<ErrorsManufactureDlg>("ErrorsManufactureDlg",
                                            [](engine::Entity& root, engine::Container& c, const Ui::UiArgs&) {
                                                // Looked up when the dialog is built and captured as
                                                // a pointer; without a scene model, leaving does
                                                // nothing.
                                                App::SceneModel* scenes = c.TryResolve<App::SceneModel>();
                                                root.AddComponent<ErrorsManufactureDlg>([scenes] {
                                                    if (scenes) scenes->Load(App::SceneType::MainMenu);
                                                });
                                            });
}

}  // namespace Manufacture
