// The base of the statistics dialogs: a dialog of rows that grows or shrinks to fit them whenever it is filled.
#pragma once
#include "engine/ui/ui_widget.hpp"
#include "game/ui/dlg_view.hpp"

namespace DadUi {

class AStatsDlg : public Ui::DlgView {
public:
    static constexpr float kWidth = 340.f;  // reference pixels
    // From the screen's right edge: the parts panel's width and margins.
    static constexpr float kRightOffset = 300.f + 2 * 16.f;
    static constexpr float kTopOffset = 16.f;

    AStatsDlg();

    // Rebuilds the rows (FillInContent) and fits the dialog to them.
    void FillIn();

    // The rows, in order.
    engine::UiWidgetList& StatsSet() { return Panel(); }

    void OnStart() override;
    void OnGui() override;

protected:
    virtual void FillInContent() = 0;

private:
    // Sets the panel's height to its rows (inside a UI frame, where text can be measured).
    void FitContent();

    bool _contentFitted = false;
    engine::Subscription _onOwnShow;
};

}  // namespace DadUi
