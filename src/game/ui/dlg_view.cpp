#include "game/ui/dlg_view.hpp"

#include "engine/scene/entity.hpp"
#include "game/config/config_model.hpp"

namespace Ui {

DlgView::DlgView() : DlgView(Options{}) {}

DlgView::DlgView(Options options) : _deactivateOnHide(options.DeactivateOnHide) {
    _dialog.AnimTime = Config::ConfigModel::Ui::DlgAnimTime;
    _dialog.Animate = options.Animate;
    _dialog.DeactivateOnHide = options.DeactivateOnHide;
    _dialog.CloseButton = options.HideBtn;
    _dialog.DimBackground = options.DimBackground;
    // The close button (and the dim tap) hide the dialog itself; re-raise so listeners of this view hear it.
    _onDialogShow = _dialog.OnShow.Subscribe([this](bool force) { OnShow(force); });
    _onDialogHide = _dialog.OnHide.Subscribe([this](bool force) {
        if (_deactivateOnHide && (force || !_dialog.Animate)) Owner().SetActive(false);
        OnHide(force);
    });
}

DlgView::~DlgView() {
    _onDialogShow.Reset();
    _onDialogHide.Reset();
}

void DlgView::OnStart() {
    // Dialogs start hidden unless something opened them before their first frame.
    if (!IsOpened()) Hide(true);
}

void DlgView::Show(bool force) {
    if (IsOpened() && !force) return;
    if (_deactivateOnHide) Owner().SetActive(true);
    _dialog.Show(force);
}

void DlgView::Hide(bool force) {
    if (!IsOpened() && !force) return;
    _dialog.Hide(force);
}

void DlgView::Switch() {
    if (IsOpened())
        Hide(false);
    else
        Show(false);
}

void DlgView::LateTick(float) {
    // The slide out has ended: the object goes inactive, as a hidden dialog's object is.
    if (_deactivateOnHide && !IsOpened() && !_dialog.IsActive()) Owner().SetActive(false);
}

void DlgView::OnGui() { _dialog.Draw(); }

}  // namespace Ui
