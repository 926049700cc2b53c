/*
 * Checks the garage's design for missing essentials and carries the result to the errors dialog.
 * The checker collects translated texts in its inherited error list; the exit check wraps it,
 * giving callers an empty list for a pass.
 */
#include "game/manufacture/manufacture_errors_checker_model.hpp"

#include "game/app/translation.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/dad/dad_items_repository.hpp"
#include "game/manufacture/errors_manufacture_dlg.hpp"
#include "game/rope/rope_repository.hpp"
#include "game/ui/ui_static_repository.hpp"

namespace Manufacture {

bool ManufactureErrorsCheckerModel::CheckStageCrane() {
    ClearErrors();
    bool base = false, engine = false;
    _items.Go([&](const Dad::DadItemController& part) {
        // Dead parts may still be in the repository but must not count as a base or an engine.
        if (part.IsDead()) return;
        if (part.Category() == Dad::CranePartCategory::Base) base = true;
        if (part.Category() == Dad::CranePartCategory::LiftingEngine) engine = true;
    });
    if (!base) AddError(App::Translation::__(kNoBasisError));
    if (!engine) AddError(App::Translation::__(kNoLiftingEngineError));
    if (_ropes.Cnt() == 0) AddError(App::Translation::__(kNoRopesError));
    return !HasError();
}

// Errors() is read only after a failed check, and its texts are returned as a separate list.
std::vector<std::string> ManufactureExitCheck::CheckStageCrane() {
    if (_checker.CheckStageCrane()) return {};
    return *_checker.Errors();
}

void ManufactureExitCheck::ShowErrors(const std::vector<std::string>& errors) {
    if (ErrorsManufactureDlg* dlg = _ui ? _ui->Get<ErrorsManufactureDlg>(true) : nullptr) dlg->ShowErrors(errors);
}

}  // namespace Manufacture
