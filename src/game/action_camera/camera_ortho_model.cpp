/*
 * Implements position and zoom directly on the camera, which holds the current values; only the
 * scene's default zoom is stored here. Setters check the input, write to the camera and then raise
 * the signal, so listeners already read the new state.
 */
#include "game/action_camera/camera_ortho_model.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/scene/transform.hpp"
#include "game/config/config_model.hpp"

namespace ActionCamera {

using Cfg = Config::ConfigModel::Camera;

engine::Vec3 CameraOrthoModel::ScreenToWorldPoint(engine::Vec3 screen) const {
    engine::Vec3 w = _camera.ScreenToWorldPoint(screen.xy());
    w.z = 0;
    return w;
}

void CameraOrthoModel::SetPosition(engine::Vec3 pos, bool silent) {
    if (!std::isfinite(pos.x) || !std::isfinite(pos.y)) {
        engine::Log::Warning("Camera position {} refused; it must be finite", pos.ToString());
        return;
    }
    const engine::Vec3 p{pos.x, pos.y, Cfg::DefZ};
    _camera.GetTransform().SetPosition(p);
    // A listener that moves the camera from this signal must do so silently, as the grid limits
    // do, or it would call itself again.
    if (!silent) OnPositionChanged(p);
}

engine::Vec3 CameraOrthoModel::RealPosition() const { return _camera.GetTransform().Position(); }

engine::Vec3 CameraOrthoModel::WordlPosition() const {
    engine::Vec3 p = RealPosition();
    return {p.x, p.y, 0};
}

void CameraOrthoModel::SetZoom(float zoom, bool silent) {
    // Infinity is refused too, not clamped to the nearest limit.
    if (!std::isfinite(zoom)) {
        engine::Log::Warning("Camera zoom {} refused; it must be finite", zoom);
        return;
    }
    float z = engine::Clamp(zoom, Cfg::MinZoom, Cfg::MaxZoom);
    // Filters see the clamped request, and their answer is not clamped again.
    if (!OnZoomChangeFilter.Empty()) z = OnZoomChangeFilter.Apply(z);
    if (!std::isfinite(z) || z <= 0) {
        engine::Log::Warning("Camera zoom filter answered {}; the zoom stays {}", z, Zoom());
        // The current zoom is applied and announced like any other result.
        z = Zoom();
    }
    ApplyZoom(z);
    if (!silent) OnZoomChanged(z);
}

void CameraOrthoModel::ApplyZoom(float zoom) { _camera.SetOrthographicSize(zoom); }

float CameraOrthoModel::Zoom() const { return _camera.OrthographicSize(); }

// Zero marks an unset default, so SetDefZoom(0) brings the configured one back.
float CameraOrthoModel::DefZoom() const { return _defZoom != 0 ? _defZoom : Cfg::DefZoom; }

void CameraOrthoModel::SetDefZoom(float zoom) {
    if (!std::isfinite(zoom) || zoom < 0) {
        engine::Log::Warning("Default camera zoom {} refused", zoom);
        return;
    }
    _defZoom = zoom;
}

}  // namespace ActionCamera
