// How a garage spring is drawn: a coil from the first corner to the second with a loop at each end, and a tap
// area along it that opens its popup. It highlights while its popup is shown.
#pragma once
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "game/spring/spring_template.hpp"

namespace engine {
class BoxCollider;
class Entity;
class LineRenderer;
}  // namespace engine
namespace Grid {
class GridModel;
}

namespace Spring {

class SpringLoopView;
class SpringSketchController;

class SpringSketchView : public engine::Component {
public:
    static constexpr const char* kInteractionAreaName = "SpringSketchInteractionAreaView";

    SpringSketchView(SpringSketchController& spring, const Grid::GridModel& grid) : _spring(spring), _grid(grid) {}

    engine::LineRenderer* Lr() const { return _line; }
    SpringLoopView* Loop(int i) const { return i == 0 ? _loop0 : _loop1; }
    engine::Entity* InteractionArea() const { return _area; }
    engine::Vec2 From() const { return _from; }
    engine::Vec2 To() const { return _to; }
    engine::Vec2 Middle() const { return (_from + _to) * 0.5f; }

    void SetHighlighted(bool highlighted);
    bool IsHighlighted() const { return _highlighted; }

protected:
    void OnAwake() override;

private:
    void Tint(engine::Color tint);

    SpringSketchController& _spring;
    const Grid::GridModel& _grid;
    engine::LineRenderer* _line = nullptr;
    SpringLoopView* _loop0 = nullptr;
    SpringLoopView* _loop1 = nullptr;
    engine::Entity* _area = nullptr;
    engine::Vec2 _from, _to;
    bool _highlighted = false;
};

}  // namespace Spring
