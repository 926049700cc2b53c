/*
 * Turns pointer drags into camera moves through a speed kept between frames. Update sets that
 * speed while the button is held, and each of its paths ends in Pan, which moves the camera and
 * then reduces the speed. The glide is therefore the same code running without new input.
 */
#include "game/action_camera/camera_manual_move_model.hpp"

#include "engine/core/clock.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/scene/entity.hpp"
#include "game/config/config_model.hpp"

namespace ActionCamera {

using Cfg = Config::ConfigModel::Camera;

namespace {
// Below this squared speed (pixels per frame) the glide stops.
constexpr float kStopSqrSpeed = 0.01f;
}  // namespace

// Unscaled time keeps panning independent of the game's time scale.
void CameraManualMoveModel::Tick() { Update(engine::Time().UnscaledDeltaTime); }

bool CameraManualMoveModel::OnEmptySpace(engine::Vec2 screen) const {
    if (_overUi && _overUi(screen)) return false;
    const engine::PhysicsWorld* world = engine::PhysicsWorld::Find(_camera.Camera().Owner().GetScene());
    if (!world) return true;
    const engine::Vec3 p = _camera.ScreenToWorldPoint(engine::Vec3{screen.x, screen.y, 0});
    // One hit is enough to rule out empty space.
    return world->OverlapPoint(p.xy(), engine::kAllLayers, 1).empty();
}

void CameraManualMoveModel::Update(float unscaledDt) {
    const engine::Input& in = engine::Input::Current();
    const engine::Vec2 pointer = in.MousePosition();
    if (!_isMoving) {
        if (in.GetMouseButtonDown() && OnEmptySpace(pointer)) {
            _isMoving = true;
            _moveToPos = pointer;
        }
        Pan(unscaledDt);
        return;
    }
    if (!in.GetMouseButton()) {
        // Let go: the speed of the last held frame glides on.
        _isMoving = false;
        Pan(unscaledDt);
        return;
    }
    // Holding the pointer still gives a zero delta, which stops an earlier glide and leaves
    // nothing to glide on release.
    const engine::Vec2 delta = pointer - _moveToPos;
    // Window pixels grow downward, the world upward.
    _lastMoveSpeed = {delta.x, -delta.y};
    _moveToPos = pointer;
    Pan(unscaledDt);
}

void CameraManualMoveModel::Pan(float unscaledDt) {
    if (_lastMoveSpeed.x == 0 && _lastMoveSpeed.y == 0) return;
    const engine::Vec3 p = _camera.RealPosition();
    const engine::Vec2 step = _lastMoveSpeed * (Cfg::MoveSpeed * unscaledDt);
    // Not silent, so the grid limits can correct the position within this call; the next frame
    // starts from the corrected one.
    _camera.SetPosition({p.x - step.x, p.y - step.y, p.z});
    _lastMoveSpeed -= _lastMoveSpeed * Cfg::MoveDrag;
    // Proportional drag alone only approaches zero; this ends the glide at 0.1 pixels per frame.
    if (_lastMoveSpeed.SqrMagnitude() <= kStopSqrSpeed) _lastMoveSpeed = {};
}

}  // namespace ActionCamera
