// A circle of `radius` centred on `offset`, in object space; under uneven scale the larger axis sets the radius.
#pragma once
#include "engine/physics/collider.hpp"

namespace engine {

class CircleCollider : public Collider {
public:
    explicit CircleCollider(float radius = 0.5f, Vec2 offset = {});

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    Vec2 Offset() const { return _offset; }
    void SetOffset(Vec2 offset);
    // The radius in world units, after the object's scale.
    float WorldRadius() const;

protected:
    void BuildShapes(const Affine2& objectToBody, ShapeSink& out) const override;

private:
    float _radius;
    Vec2 _offset;
};

}  // namespace engine
