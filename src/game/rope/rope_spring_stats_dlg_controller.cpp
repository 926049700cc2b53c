/*
 * Keeps at most one statistics dialog on screen by reacting to signals. Initialize links the two
 * dialogs so that a show signal from one hides the other, and Track ties the dialog to one
 * creator's show, sketch and hide signals. The subscriptions live in _subs until Dispose, while
 * the dialog itself is looked up again at each event.
 */
#include "game/rope/rope_spring_stats_dlg_controller.hpp"

#include "game/creator/i_creator_controller.hpp"

namespace Rope {

void RopeSpringStatsDlgController::Initialize() {
    RopeSpringStatsDlg* dlg = Dlg();
    DadUi::AStatsDlg* parts = _partStats ? _partStats() : nullptr;
    if (!dlg || !parts) return;
    _subs.push_back(dlg->OnShow.Subscribe([parts](bool) { parts->Hide(); }));
    _subs.push_back(parts->OnShow.Subscribe([this](bool) { Hide(); }));
}

void RopeSpringStatsDlgController::Track(Creator::ICreatorController& creator, FillFor kind,
                                         std::function<int()> currentType,
                                         engine::Signal<const Creator::CreatorSketchPointModel&>& hideOn) {
    _subs.push_back(creator.OnShow.Subscribe([this] {
        if (RopeSpringStatsDlg* dlg = Dlg()) dlg->Show();
    }));
    _subs.push_back(hideOn.Subscribe([this](const Creator::CreatorSketchPointModel&) { Hide(); }));
    // currentType is asked when the creator hides, so a dialog already refilled for another kind
    // stays open.
    _subs.push_back(creator.OnHide.Subscribe([this, kind, currentType = std::move(currentType)] {
        RopeSpringStatsDlg* dlg = Dlg();
        if (dlg && dlg->IsDescribing(kind, currentType())) dlg->Hide();
    }));
}

void RopeSpringStatsDlgController::KindSet(FillFor kind, int type) {
    if (RopeSpringStatsDlg* dlg = Dlg()) dlg->Fill(kind, type);
}

void RopeSpringStatsDlgController::Hide() {
    if (RopeSpringStatsDlg* dlg = Dlg()) dlg->Hide();
}

}  // namespace Rope
