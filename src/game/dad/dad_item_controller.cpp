/*
 * Ties one part to the garage-wide observer and repository. Initialize announces and registers the
 * part, then relays its models' changes, and its death announces the end, unregisters it and stops
 * the relaying. The models are looked up at each use, so they must be in place before Initialize
 * runs.
 */
#include "game/dad/dad_item_controller.hpp"

#include <algorithm>

#include "game/dad/dad_item_observer.hpp"
#include "game/dad/dad_items_repository.hpp"
#include "game/grid/grid_item_model.hpp"

namespace Dad {

DadItemController::DadItemController(const DadItemInstaller::Settings& settings, const DadItemTemplate& origin,
                                     DadItemsRepository& repository, DadItemObserver& observer)
    : _settings(settings), _origin(origin), _repository(repository), _observer(observer) {
    _onDie = OnDie.Subscribe([this](Core::DeathReason) {
        _observer.Die(*this);
        _repository.Remove(*this);
        // From here on a change to the dead part's models no longer reaches the observer.
        _forwards.clear();
    });
}

void DadItemController::Initialize() {
    // Listeners of OnCreated run before the part is in the repository and before its changes are
    // relayed.
    _observer.Create(*this);
    _repository.Add(*this);
    _forwards.push_back(SizeModel().OnSizeChanged.Subscribe([this](engine::Vec2Int) { _observer.SizeChange(*this); }));
    _forwards.push_back(
        PosModel().OnCellChanged.Subscribe([this](engine::Vec2Int) { _observer.CellPosChange(*this); }));
    const auto& principles = ActionPrinciplesModel();
    if (principles.IsActionPrincipleApplied(ActionPrinciple::Rotate))
        _forwards.push_back(AngleModel().OnAngleChanged.Subscribe([this](int) { _observer.AngleChange(*this); }));
    if (principles.IsActionPrincipleApplied(ActionPrinciple::Mirror))
        _forwards.push_back(MirrorModel().OnMirrored.Subscribe([this](bool) { _observer.Mirror(*this); }));
}

float DadItemController::FullPrice() const {
    const DadItemScaleModel* scale = ScaleModel();
    if (!scale) return InitPrice();
    // A stored part below the catalogue's minimum must not refund less than nothing.
    const int extra = std::max(0, scale->WorkSize() - _origin.MinSize);
    // With InitPrice 100, ExtentPrice 10 and MinSize 2, a work size of 5 gives 100 + 10 * 3 = 130;
    // a work size of 1 gives 100.
    return InitPrice() + ExtentPrice() * float(extra);
}

Grid::GridItemModel& DadItemController::GridItem() const { return Need<Grid::GridItemModel>(); }

}  // namespace Dad
