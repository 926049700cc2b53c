// Garage panning: dragging empty space moves the view against the drag; let go and it glides on, losing
// MoveDrag of its speed every frame.
#pragma once
#include "engine/core/math.hpp"
#include "engine/di/lifecycle.hpp"
#include "game/action_camera/i_camera_model.hpp"
#include "game/action_camera/pointer_over_ui.hpp"

namespace ActionCamera {

class CameraManualMoveModel : public engine::ITickable {
public:
    explicit CameraManualMoveModel(ICameraModel& camera, PointerOverUi overUi = EngineUiProbe())
        : _camera(camera), _overUi(std::move(overUi)) {}

    void Tick() override;
    // One frame of `unscaledDt` seconds, reading engine::Input::Current().
    void Update(float unscaledDt);

    bool IsMoving() const { return _isMoving; }
    // Pixels per frame, y up.
    engine::Vec2 LastMoveSpeed() const { return _lastMoveSpeed; }

private:
    // Whether a press at `screen` may start a pan: not on UI and on no collider.
    bool OnEmptySpace(engine::Vec2 screen) const;
    void Pan(float unscaledDt);

    ICameraModel& _camera;
    PointerOverUi _overUi;
    bool _isMoving = false;
    engine::Vec2 _moveToPos;      // last pointer position, window pixels (y down)
    engine::Vec2 _lastMoveSpeed;  // pixels per frame, y up like the world
};

}  // namespace ActionCamera
