// An outline in object space; concave outlines become several convex shapes of at most 8 points.
#pragma once
#include <vector>

#include "engine/physics/collider.hpp"

namespace engine {

class PolygonCollider : public Collider {
public:
    explicit PolygonCollider(std::vector<Vec2> points = {}, Vec2 offset = {});

    // The outline as given (object space), kept for searches over its points.
    const std::vector<Vec2>& Points() const { return _points; }
    void SetPoints(std::vector<Vec2> points);
    Vec2 Offset() const { return _offset; }
    void SetOffset(Vec2 offset);
    // The outline's points in the world.
    std::vector<Vec2> WorldPoints() const;
    // The convex pieces the outline was split into, in object space.
    const std::vector<std::vector<Vec2>>& Pieces() const { return _pieces; }

protected:
    void BuildShapes(const Affine2& objectToBody, ShapeSink& out) const override;

private:
    std::vector<Vec2> _points;
    Vec2 _offset;
    std::vector<std::vector<Vec2>> _pieces;
};

}  // namespace engine
