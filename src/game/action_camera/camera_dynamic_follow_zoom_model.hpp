// The stage camera widens while the followed body drives fast and, after a short wait at low speed, eases back
// to the default zoom.
#pragma once
#include "engine/di/lifecycle.hpp"
#include "game/action_camera/i_camera_follow_model.hpp"
#include "game/action_camera/i_camera_model.hpp"

namespace engine {
class RigidBody;
}

namespace ActionCamera {

class CameraDynamicFollowZoomModel : public engine::ITickable {
public:
    // Horizontal speed (units per second) from which the view widens.
    static constexpr float kFastSpeed = 0.75f;

    CameraDynamicFollowZoomModel(ICameraModel& camera, ICameraFollowModel& follow) : _camera(camera), _follow(follow) {}

    void Tick() override;
    // One frame of `dt` seconds of game time.
    void Update(float dt);

    // The body whose speed drives the zoom: the rigid body on the followed object, nullptr while there is none.
    engine::RigidBody* FollowedBody() const { return _followRb; }

private:
    ICameraModel& _camera;
    ICameraFollowModel& _follow;
    float _waitDampPassed = 0;
    engine::RigidBody* _followRb = nullptr;
};

}  // namespace ActionCamera
