// Keeps the garage view inside the design grid: refuses a zoom at which the view would be as tall or as wide
// as the grid, and after every announced move or zoom pulls the camera back so the view stays on the grid.
#pragma once
#include "engine/core/signal.hpp"
#include "engine/di/lifecycle.hpp"
#include "game/action_camera/i_camera_model.hpp"
#include "game/grid/grid_model.hpp"

namespace ActionCamera {

class CameraGridLimitsModel : public engine::IDisposable {
public:
    CameraGridLimitsModel(ICameraModel& camera, const Grid::GridModel& grid);
    void Dispose() override;

    // The zoom to use when `wanted` is asked for: `wanted`, or the current zoom when `wanted` is too wide.
    float FilterZoom(float wanted) const;
    // Moves the camera (silently) back within the limits for its current zoom.
    void Correct();

private:
    ICameraModel& _camera;
    const Grid::GridModel& _grid;
    engine::Subscription _onFilter;
    engine::Subscription _onPosition;
    engine::Subscription _onZoom;
};

}  // namespace ActionCamera
