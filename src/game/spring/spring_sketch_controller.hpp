// One garage spring: its record (the two parts and their corners, and the kind), what it was bought from, and
// its price. It dies with either of its parts.
#pragma once
#include <cmath>

#include "engine/core/math.hpp"
#include "game/core/a_death_controller.hpp"
#include "game/creator/creator_sketch_point_model.hpp"
#include "game/spring/spring_template.hpp"
#include "game/storage/dad_spring.hpp"

namespace Spring {

class SpringSketchView;

// The garage spring record: first part and corner, second part and corner, kind.
struct SpringSketchSettings {
    Creator::CreatorSketchPointModel From{nullptr};
    Creator::CreatorSketchPointModel To{nullptr};
    ::Spring::SpringType SpringType = ::Spring::SpringType::Undefined;
};

class SpringSketchController : public Core::ADeathController {
public:
    SpringSketchController(const SpringTemplate& origin, SpringSketchSettings settings, Storage::DadSpring stored)
        : _origin(origin), _settings(settings), _stored(std::move(stored)) {}

    // The straight distance between the corners in cells, times the cell size (1), times `initPrice`.
    static float GetPrice(engine::Vec2Int fromCell, engine::Vec2Int toCell, float initPrice) {
        const double dx = double(toCell.x) - fromCell.x, dy = double(toCell.y) - fromCell.y;
        return float(std::sqrt(dx * dx + dy * dy) * initPrice);
    }
    float GetPrice() const { return GetPrice(_settings.From.Corner, _settings.To.Corner, _origin.InitPrice); }

    const SpringSketchSettings& Settings() const { return _settings; }
    const SpringTemplate& Origin() const { return _origin; }
    // The spring as the design stores it, kept exactly as read or bought.
    const Storage::DadSpring& Stored() const { return _stored; }
    SpringSketchView* View() const { return _view; }
    void SetView(SpringSketchView* view) { _view = view; }

private:
    const SpringTemplate& _origin;
    SpringSketchSettings _settings;
    Storage::DadSpring _stored;
    SpringSketchView* _view = nullptr;
};

}  // namespace Spring
