// The points ropes and springs are sketched through: a grid cell, the placed part it lies on (if any), and for
// rope paths the side of the cell the rope passes. Plain values, made freely; the stored design keeps only their
// cells and part identifiers.
#pragma once
#include <string>

#include "engine/core/math.hpp"
#include "game/grid/contact_side_type.hpp"

namespace Dad {
class DadItemController;
}

namespace Creator {

class ACreatorPointModel {
public:
    explicit ACreatorPointModel(engine::Vec2Int corner) : Corner(corner) {}
    virtual ~ACreatorPointModel() = default;

    // The grid cell of the point.
    engine::Vec2Int Corner;

    // "{type} : {cell}", for log lines.
    virtual std::string ToString() const = 0;
};

// A garage sketch point, on a placed part or free on the grid.
class CreatorSketchPointModel : public ACreatorPointModel {
public:
    CreatorSketchPointModel(Dad::DadItemController* part, engine::Vec2Int cell)
        : ACreatorPointModel(cell), DadItem(part) {}
    explicit CreatorSketchPointModel(Dad::DadItemController* part) : CreatorSketchPointModel(part, {0, 0}) {}
    explicit CreatorSketchPointModel(engine::Vec2Int cell) : CreatorSketchPointModel(nullptr, cell) {}

    // Not owned; none for a free point.
    Dad::DadItemController* DadItem = nullptr;

    std::string ToString() const override;
};

// A garage sketch point with the side of its cell a rope passes.
class CreatorSketchSidePointsModel : public CreatorSketchPointModel {
public:
    explicit CreatorSketchSidePointsModel(engine::Vec2Int cell)
        : CreatorSketchSidePointsModel(nullptr, cell, Grid::ContactSideType::Left) {}
    CreatorSketchSidePointsModel(Dad::DadItemController* part, engine::Vec2Int cell, Grid::ContactSideType side)
        : CreatorSketchPointModel(part, cell), _side(side) {}
    CreatorSketchSidePointsModel(engine::Vec2Int cell, Grid::ContactSideType side)
        : CreatorSketchSidePointsModel(nullptr, cell, side) {}
    // From a point on a part: the part's own left side in its present pose (turned and mirrored with it). A free
    // point keeps Left.
    explicit CreatorSketchSidePointsModel(const CreatorSketchPointModel& point);
    CreatorSketchSidePointsModel(const CreatorSketchPointModel& point, Grid::ContactSideType side)
        : CreatorSketchSidePointsModel(point.DadItem, point.Corner, side) {}

    Grid::ContactSideType ContactSideType() const { return _side; }
    void SetContactSideType(Grid::ContactSideType side) { _side = side; }

private:
    Grid::ContactSideType _side;
};

}  // namespace Creator
