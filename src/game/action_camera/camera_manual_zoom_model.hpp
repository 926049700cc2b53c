// Garage zooming: the mouse wheel (scrolling up zooms out) and a two-finger pinch (spreading zooms in).
#pragma once
#include "engine/di/lifecycle.hpp"
#include "game/action_camera/i_camera_model.hpp"

namespace ActionCamera {

class CameraManualZoomModel : public engine::ITickable {
public:
    explicit CameraManualZoomModel(ICameraModel& camera) : _camera(camera) {}

    void Tick() override;
    // One frame of `dt` seconds, reading engine::Input::Current().
    void Update(float dt);

private:
    ICameraModel& _camera;
};

}  // namespace ActionCamera
