// Asks before the garage is emptied, saying how much money comes back: yes clears it (refunding every part),
// no keeps it.
#pragma once
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/ui/dlg_view.hpp"

namespace Storage {
class IStorageManufactureClearModel;
}

namespace DadUi {

class ClearManufactureConfirmDlg : public Ui::DlgView {
public:
    explicit ClearManufactureConfirmDlg(Storage::IStorageManufactureClearModel& clear);

    engine::UiButton& YesBtn() { return *_yesBtn; }
    engine::UiButton& NoBtn() { return *_noBtn; }

    engine::UiText& RefundText() { return *_refund; }

    void Yes();
    void No() { Hide(); }
    void OnStart() override;

private:
    Storage::IStorageManufactureClearModel& _clear;
    engine::UiButton* _yesBtn = nullptr;
    engine::UiButton* _noBtn = nullptr;
    engine::UiText* _refund = nullptr;
    engine::Subscription _onShow;

    void RefreshRefund();
};

}  // namespace DadUi
