/*
 * Builds the models of one part around its controller, adds stretching and rotating only where the
 * record allows them, and hands the controller the full list. Construction wires the models;
 * Initialize must follow before the angle model holds the record's value.
 */
#include "game/dad/dad_item_composition.hpp"

#include <vector>

namespace Dad {

// The controller is declared first because the ruleset takes a reference to it; it is also
// destroyed last.
DadItemComposition::DadItemComposition(const DadItemInstaller::Settings& settings, const DadItemTemplate& origin,
                                       const Grid::GridModel& grid, const Grid::GridCellRepository& cells,
                                       DadItemsRepository& repository, DadItemObserver& observer,
                                       engine::Transform* transform)
    : _controller(std::make_unique<DadItemController>(settings, origin, repository, observer)),
      _pos(grid, transform),
      _size(settings.DadItem),
      _angle(settings.DadItem),
      _mirror(settings.DadItem),
      _type(settings.DadItem),
      _principles(settings.DadItem),
      _rules(settings.DadItem),
      _ruleset(RulesetModel::Create(settings.DadItem.Rules, cells, grid, *_controller)),
      _id(settings.DadItem),
      _gridItem(_pos, _size, cells, grid) {
    const DadItem& item = settings.DadItem;
    // Stretching needs both the flag and an axis: with WorkAxis::None no scale model is made even
    // if Scale is set.
    if (_principles.IsActionPrincipleApplied(ActionPrinciple::Scale)) {
        if (item.WorkAxis == WorkAxis::X) _scale = std::make_unique<DadItemScaleXModel>(_size, _pos, *_ruleset);
        if (item.WorkAxis == WorkAxis::Y) _scale = std::make_unique<DadItemScaleYModel>(_size, _pos, *_ruleset);
    }
    if (_principles.IsActionPrincipleApplied(ActionPrinciple::Rotate))
        _rotate = std::make_unique<DadItemRotateModel>(_angle);

    // These are plain pointers into this object, which is one reason it cannot be copied. The
    // optional models are added only when made, so the list holds no null for them.
    _models = {&_pos, &_size, &_angle, &_mirror, &_type, &_principles, &_rules, _ruleset.get(), &_highlight, &_id, &_gridItem};
    if (_scale) _models.push_back(_scale.get());
    if (_rotate) _models.push_back(_rotate.get());
    _controller->Construct(_models, {}, {_controller.get()});
}

void DadItemComposition::SetViews(std::vector<Core::IView*> views) {
    // Construct gets the same models again along with the views, as the constructor passed an
    // empty view list.
    _controller->Construct(_models, std::move(views), {_controller.get()});
}

void DadItemComposition::Initialize() {
    // Until these calls the angle model reads 0, even for a part recorded at 90 degrees.
    _controller->Initialize();
    _angle.Initialize();
    _mirror.Initialize();
}

}  // namespace Dad
