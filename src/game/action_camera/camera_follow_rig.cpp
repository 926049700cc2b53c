/*
 * Moves the camera's object toward a tracked point in each late tick and pushes the stored lens
 * size to the camera beside it. Setters only record checked values; the late tick applies them, so
 * changes show on the next one. The target is a borrowed pointer, kept valid by listening for
 * destroyed entities between OnAwake and OnDestroy.
 */
#include "game/action_camera/camera_follow_rig.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/transform.hpp"

namespace ActionCamera {

namespace {
bool Finite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Exponential approach: frame-rate independent, never overshoots.
float Approach(float from, float to, float damping, float dt) {
    // Zero damping would divide by zero below, so it means arriving at once.
    if (damping <= 0) return to;
    // With damping 0.3 and dt 0.1 this covers 1 - exp(-1/3), about 28 % of the gap.
    return from + (to - from) * (1.f - std::exp(-dt / damping));
}
}  // namespace

CameraFollowRig::CameraFollowRig(Settings settings) {
    // Going through the setters means a refused value leaves the default from Settings in place.
    SetDamping(settings.Damping);
    SetLensOrthographicSize(settings.LensOrthographicSize);
}

void CameraFollowRig::SetTarget(engine::Transform* target) {
    // Setting the same target again keeps a pending jump, and clearing the target cancels it.
    if (target != _target) _snap = target != nullptr;
    _target = target;
}

void CameraFollowRig::SetTrackedObjectOffset(engine::Vec3 offset) {
    if (!Finite(offset)) {
        engine::Log::Warning("Camera follow offset {} refused; it must be finite", offset.ToString());
        return;
    }
    _offset = offset;
}

void CameraFollowRig::SetDamping(engine::Vec2 damping) {
    if (!std::isfinite(damping.x) || !std::isfinite(damping.y) || damping.x < 0 || damping.y < 0) {
        engine::Log::Warning("Camera follow damping {} refused", damping.ToString());
        return;
    }
    _settings.Damping = damping;
}

void CameraFollowRig::SetLensOrthographicSize(float size) {
    if (!std::isfinite(size) || size <= 0) {
        engine::Log::Warning("Camera lens size {} refused; it must be a positive number", size);
        return;
    }
    _settings.LensOrthographicSize = size;
}

engine::Vec3 CameraFollowRig::TrackedPoint() const {
    if (_target) return _target->Position() + _offset;
    return GetTransform().Position();
}

void CameraFollowRig::OnAwake() {
    _onDestroying = Owner().GetScene().OnEntityDestroying.Subscribe([this](engine::Entity& e) {
        // Drops the pointer while the entity is still being destroyed, before a late tick could
        // read a dead transform.
        if (_target && &_target->Owner() == &e) _target = nullptr;
    });
}

// The handler captures this rig, so the subscription must not outlive it.
void CameraFollowRig::OnDestroy() { _onDestroying.Reset(); }

engine::Camera2D* CameraFollowRig::DrivenCamera() const { return Owner().GetComponent<engine::Camera2D>(); }

void CameraFollowRig::LateTick(float dt) {
    engine::Camera2D* camera = DrivenCamera();
    if (!camera) return;
    // Runs before the target check, so zoom works with nothing to follow. A size set directly on
    // the camera is overwritten here.
    if (camera->OrthographicSize() != _settings.LensOrthographicSize)
        camera->SetOrthographicSize(_settings.LensOrthographicSize);
    if (!_target) return;
    engine::Transform& t = GetTransform();
    const engine::Vec3 from = t.Position();
    const engine::Vec3 to = TrackedPoint();
    // A pending jump survives this return and happens at the first finite point.
    if (!Finite(to)) return;
    if (_snap) {
        // Depth stays the camera's own; the z of the target and offset never moves it.
        t.SetPosition({to.x, to.y, from.z});
        _snap = false;
        return;
    }
    t.SetPosition(
        {Approach(from.x, to.x, _settings.Damping.x, dt), Approach(from.y, to.y, _settings.Damping.y, dt), from.z});
}

}  // namespace ActionCamera
