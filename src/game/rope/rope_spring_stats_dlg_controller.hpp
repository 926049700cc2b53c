// When the rope and spring statistics dialog shows: with a creator, describing the creator's current kind; it
// goes on the sketch's first point, and with the creator when it still describes that creator's kind. It and the
// part statistics dialog never show together.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/di/lifecycle.hpp"
#include "game/rope/rope_spring_stats_dlg.hpp"

namespace Creator {
class ICreatorController;
class CreatorSketchPointModel;
}  // namespace Creator

namespace Rope {

class RopeSpringStatsDlgController : public engine::IInitializable, public engine::IDisposable {
public:
    // Either may give null (a garage without its dialogs): the rules then do nothing.
    using DlgLookup = std::function<RopeSpringStatsDlg*()>;
    using PartStatsLookup = std::function<DadUi::AStatsDlg*()>;
    RopeSpringStatsDlgController(DlgLookup dlg, PartStatsLookup partStats)
        : _dlg(std::move(dlg)), _partStats(std::move(partStats)) {}

    void Initialize() override;
    void Dispose() override { _subs.clear(); }

    // Makes the dialog follow `creator`, whose sketches are of `kind`: it shows with the creator, hides on
    // `hideOn` (the rope's first point, the spring's sketch start), and hides with the creator while it
    // describes `currentType()`. The creator's kind-set event calls KindSet.
    void Track(Creator::ICreatorController& creator, FillFor kind, std::function<int()> currentType,
               engine::Signal<const Creator::CreatorSketchPointModel&>& hideOn);
    // A creator's kind was set: the dialog describes it.
    void KindSet(FillFor kind, int type);

    RopeSpringStatsDlg* Dlg() const { return _dlg ? _dlg() : nullptr; }

private:
    void Hide();

    DlgLookup _dlg;
    PartStatsLookup _partStats;
    std::vector<engine::Subscription> _subs;
};

}  // namespace Rope
