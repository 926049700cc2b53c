#include "game/action_camera/camera_dynamic_follow_zoom_model.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/transform.hpp"
#include "game/config/config_model.hpp"

namespace ActionCamera {

using Cfg = Config::ConfigModel::Camera;

void CameraDynamicFollowZoomModel::Tick() { Update(engine::Time().DeltaTime); }

void CameraDynamicFollowZoomModel::Update(float dt) {
    // Looked up every frame rather than kept: the followed part may be destroyed or the target replaced, and a
    // kept pointer would then dangle.
    engine::Transform* target = _follow.FollowTo();
    _followRb = target ? target->Owner().GetComponent<engine::RigidBody>() : nullptr;
    if (!_followRb) return;

    const float speed = std::fabs(_followRb->Velocity().x);
    if (!std::isfinite(speed)) return;
    const float zoom = _camera.Zoom();
    if (speed >= kFastSpeed) {
        if (zoom < Cfg::MaxZoom) _camera.SetZoom(zoom + speed * Cfg::FollowZoomReact * dt);
        _waitDampPassed = 0;
        return;
    }
    const float def = _camera.DefZoom();
    if (zoom <= def) return;
    if (_waitDampPassed >= Cfg::FollowZoomDampDelay)
        _camera.SetZoom(std::max(def, zoom - Cfg::FollowZoomDamping * dt));
    else
        _waitDampPassed += dt;
}

}  // namespace ActionCamera
