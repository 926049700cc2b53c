// The garage's build check before the player leaves for the menu: a base, a lifting engine and at least one
// rope. The check never blocks leaving; it only lists what is missing in the errors dialog.
#pragma once
#include <string>
#include <vector>

#include "game/core/a_errors_model.hpp"
#include "game/dad/ui/i_manufacture_exit_check.hpp"

namespace Dad {
class DadItemsRepository;
}
namespace Rope {
class RopeRepository;
}
namespace Ui {
class UiStaticRepository;
}

namespace Manufacture {

class ManufactureErrorsCheckerModel : public Core::AErrorsModel {
public:
    // The key of the missing ropes begins with a Cyrillic capital TE, as the string tables have it.
    static constexpr const char* kNoBasisError = "NoBasisError";
    static constexpr const char* kNoLiftingEngineError = "NoLiftingEngineError";
    static constexpr const char* kNoRopesError = "\xD0\xA2oRopesError";

    ManufactureErrorsCheckerModel(const Dad::DadItemsRepository& items, const Rope::RopeRepository& ropes)
        : _items(items), _ropes(ropes) {}

    // True when the design passes; otherwise the texts of the failures, in order, are in Errors().
    bool CheckStageCrane();

private:
    const Dad::DadItemsRepository& _items;
    const Rope::RopeRepository& _ropes;
};

// The pause dialog's exit check: the build check, and the errors dialog from the UI catalogue.
class ManufactureExitCheck : public DadUi::IManufactureExitCheck {
public:
    ManufactureExitCheck(ManufactureErrorsCheckerModel& checker, Ui::UiStaticRepository* ui)
        : _checker(checker), _ui(ui) {}
    std::vector<std::string> CheckStageCrane() override;
    void ShowErrors(const std::vector<std::string>& errors) override;

private:
    ManufactureErrorsCheckerModel& _checker;
    Ui::UiStaticRepository* _ui;
};

}  // namespace Manufacture
