/*
 * Turns wheel and pinch input into SetZoom requests, leaving range and limits to the camera model.
 */
#include "game/action_camera/camera_manual_zoom_model.hpp"

#include <cmath>

#include "engine/core/clock.hpp"
#include "engine/input/input.hpp"
#include "game/config/config_model.hpp"

namespace ActionCamera {

using Cfg = Config::ConfigModel::Camera;

void CameraManualZoomModel::Tick() { Update(engine::Time().DeltaTime); }

void CameraManualZoomModel::Update(float dt) {
    const engine::Input& in = engine::Input::Current();
    // Scaling makes opposite notches cancel: from a zoom of 5, one notch up gives about 4.46 and
    // one back returns to 5, unless a limit steps in.
    const float scroll = in.WheelDelta();
    // A notch is a step, not a rate: the frame's length does not change it.
    if (scroll != 0 && !(_overUi && _overUi(in.MousePosition())))
        _camera.SetZoom(_camera.Zoom() * std::pow(kWheelNotchZoom, -scroll));

    if (in.TouchCount() != 2) return;
    const engine::Touch& t0 = in.Touches()[0];
    const engine::Touch& t1 = in.Touches()[1];
    // Finger distance one frame ago; spreading from 100 to 120 pixels makes the change negative,
    // which zooms in.
    const float before = ((t0.Position - t0.DeltaPosition) - (t1.Position - t1.DeltaPosition)).Magnitude();
    const float now = (t0.Position - t1.Position).Magnitude();
    const float change = (before - now) * Cfg::ZoomSpeed * dt;
    if (change != 0) _camera.SetZoom(_camera.Zoom() + change);
}

}  // namespace ActionCamera
