// The models and the controller of one garage part, built from its record and template, without any engine
// object. The garage's part objects carry one each; tests and tools use it alone.
#pragma once
#include <memory>

#include "game/dad/dad_item_controller.hpp"
#include "game/grid/grid_item_model.hpp"
#include "game/ui/highlight_model.hpp"

namespace engine {
class Transform;
}

namespace Dad {

class DadItemComposition {
public:
    // `transform` is the part object's root (none without an object). The record is kept by the controller.
    DadItemComposition(const DadItemInstaller::Settings& settings, const DadItemTemplate& origin,
                       const Grid::GridModel& grid, const Grid::GridCellRepository& cells,
                       DadItemsRepository& repository, DadItemObserver& observer,
                       engine::Transform* transform = nullptr);
    DadItemComposition(const DadItemComposition&) = delete;
    DadItemComposition& operator=(const DadItemComposition&) = delete;

    // The controller first, so it forwards what the angle and mirror models then announce.
    void Initialize();

    DadItemController& Controller() { return *_controller; }
    Ui::HighlightModel& Highlight() { return _highlight; }
    // Hands the part object's views to the controller, which then finds them like its models.
    void SetViews(std::vector<Core::IView*> views);

private:
    std::unique_ptr<DadItemController> _controller;
    DadItemPosModel _pos;
    DadItemSizeModel _size;
    DadItemAngleModel _angle;
    DadItemMirrorModel _mirror;
    DadItemTypeModel _type;
    DadItemActionPrinciplesModel _principles;
    DadItemRulesModel _rules;
    std::unique_ptr<RulesetModel> _ruleset;
    DadItemIdModel _id;
    Grid::GridItemModel _gridItem;
    std::unique_ptr<DadItemScaleModel> _scale;
    std::unique_ptr<DadItemRotateModel> _rotate;
    Ui::HighlightModel _highlight;
    std::vector<Core::IModel*> _models;
};

}  // namespace Dad
