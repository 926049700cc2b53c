// A rectangle of `size` centred on `offset`, in object space.
#pragma once
#include "engine/physics/collider.hpp"

namespace engine {

class BoxCollider : public Collider {
public:
    explicit BoxCollider(Vec2 size = {1, 1}, Vec2 offset = {});

    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size);
    Vec2 Offset() const { return _offset; }
    void SetOffset(Vec2 offset);

protected:
    void BuildShapes(const Affine2& objectToBody, ShapeSink& out) const override;

private:
    Vec2 _size;
    Vec2 _offset;
};

}  // namespace engine
