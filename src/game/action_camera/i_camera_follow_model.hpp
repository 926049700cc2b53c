// What crane assembly tells the stage camera: which transform to follow and with what offset.
#pragma once
#include "engine/core/math.hpp"

namespace engine {
class Transform;
}

namespace ActionCamera {

class ICameraFollowModel {
public:
    virtual ~ICameraFollowModel() = default;
    // nullptr while nothing is followed (or after the followed object was destroyed).
    virtual engine::Transform* FollowTo() const = 0;
    virtual engine::Vec3 Offset() const = 0;
    virtual void SetFollowTo(engine::Transform* target) = 0;
    virtual void SetOffset(engine::Vec3 offset) = 0;
};

}  // namespace ActionCamera
