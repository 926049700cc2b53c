#include "game/action_camera/camera_grid_limits_model.hpp"

#include <algorithm>

#include "engine/render/camera_2d.hpp"

namespace ActionCamera {

CameraGridLimitsModel::CameraGridLimitsModel(ICameraModel& camera, const Grid::GridModel& grid, MarginsSource margins)
    : _camera(camera), _grid(grid), _margins(std::move(margins)) {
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
    engine::Vec3 p = _camera.RealPosition();
    // The margins in world units: the view is 2 × zoom tall.
    ScreenMargins m = _margins ? _margins() : ScreenMargins{};
    const float viewH = std::max(1.f, float(_camera.Camera().OutputSize().y) * _camera.Camera().Viewport().Height);
    const float unit = 2.f * zoom / viewH;
    m = {m.Left * unit, m.Right * unit, m.Top * unit, m.Bottom * unit};
    // The clear part of the view spans p.x - halfW + Left .. p.x + halfW - Right; it may go as far as the grid's
    // edges. A clear part already wider than the grid (the window was widened after the zoom was chosen)
    // keeps the grid centred in it instead of being clamped into an empty range.
    const float halfW = zoom * _camera.Camera().Aspect();
    const float minX = bounds.Center.x - half.x + halfW - m.Left;
    const float maxX = bounds.Center.x + half.x - halfW + m.Right;
    p.x = minX <= maxX ? engine::Clamp(p.x, minX, maxX) : c.x + (m.Right - m.Left) * 0.5f;
    const float minY = c.y - half.y + zoom - m.Bottom;
    const float maxY = c.y + half.y - zoom + m.Top;
    p.y = minY <= maxY ? engine::Clamp(p.y, minY, maxY) : c.y + (m.Top - m.Bottom) * 0.5f;
    _camera.SetPosition(p, true);
}

}  // namespace ActionCamera
