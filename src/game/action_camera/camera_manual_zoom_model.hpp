// Garage zooming: the mouse wheel (rolling it up, away from the player, zooms in, as map programs do; over the
// UI the wheel is the UI's) and a two-finger pinch (spreading zooms in).
#pragma once
#include "engine/di/lifecycle.hpp"
#include "game/action_camera/i_camera_model.hpp"
#include "game/action_camera/pointer_over_ui.hpp"

namespace ActionCamera {

class CameraManualZoomModel : public engine::ITickable {
public:
    // Each wheel notch scales the view by this much.
    static constexpr float kWheelNotchZoom = 1.12f;

    explicit CameraManualZoomModel(ICameraModel& camera, PointerOverUi overUi = {})
        : _camera(camera), _overUi(std::move(overUi)) {}

    void Tick() override;
    // One frame of `dt` seconds, reading engine::Input::Current().
    void Update(float dt);

private:
    ICameraModel& _camera;
    PointerOverUi _overUi;
};

}  // namespace ActionCamera
