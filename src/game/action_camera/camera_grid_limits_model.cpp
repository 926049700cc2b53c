#include "game/action_camera/camera_grid_limits_model.hpp"

#include "engine/render/camera_2d.hpp"

namespace ActionCamera {

CameraGridLimitsModel::CameraGridLimitsModel(ICameraModel& camera, const Grid::GridModel& grid)
    : _camera(camera), _grid(grid) {
    _onFilter = _camera.OnZoomChangeFilter.Subscribe([this](float z) { return FilterZoom(z); });
    _onPosition = _camera.OnPositionChanged.Subscribe([this](engine::Vec3) { Correct(); });
    _onZoom = _camera.OnZoomChanged.Subscribe([this](float) { Correct(); });
}

void CameraGridLimitsModel::Dispose() {
    _onFilter.Reset();
    _onPosition.Reset();
    _onZoom.Reset();
}

float CameraGridLimitsModel::FilterZoom(float wanted) const {
    const engine::Vec3 half = _grid.TotalBounds().Size * 0.5f;
    const float aspect = _camera.Camera().Aspect();
    if (wanted >= half.y || wanted * aspect >= half.x) return _camera.Zoom();
    return wanted;
}

void CameraGridLimitsModel::Correct() {
    const Grid::GridBounds& bounds = _grid.TotalBounds();
    const engine::Vec3 half = bounds.Size * 0.5f;
    const engine::Vec3 c = bounds.Center;
    const float zoom = _camera.Zoom();
    if (zoom >= half.y) {
        _camera.SetPosition(c, true);
        return;
    }
    engine::Vec3 p = _camera.RealPosition();
    // A view already wider than the grid (the window was widened after the zoom was chosen) stays centred
    // instead of being clamped into an empty range.
    const float roomX = half.x - zoom * _camera.Camera().Aspect();
    const float roomY = half.y - zoom;
    p.x = roomX > 0 ? engine::Clamp(p.x, c.x - roomX, c.x + roomX) : c.x;
    p.y = engine::Clamp(p.y, c.y - roomY, c.y + roomY);
    _camera.SetPosition(p, true);
}

}  // namespace ActionCamera
