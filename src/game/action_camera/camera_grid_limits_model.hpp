// Keeps the garage view inside the design grid: refuses a zoom at which the view would be as tall or as wide
// as the grid, and after every announced move or zoom pulls the camera back so the view stays on the grid.
// The screen's edges covered by the UI (the parts panel, the pause button) are margins: the camera may go far
// enough that every cell reaches the clear part of the screen.
#pragma once
#include <functional>

#include "engine/core/signal.hpp"
#include "engine/di/lifecycle.hpp"
#include "game/action_camera/i_camera_model.hpp"
#include "game/grid/grid_model.hpp"

namespace ActionCamera {

class CameraGridLimitsModel : public engine::IDisposable {
public:
    // Window pixels at each edge that the UI covers.
    struct ScreenMargins {
        float Left = 0, Right = 0, Top = 0, Bottom = 0;
    };
    using MarginsSource = std::function<ScreenMargins()>;

    CameraGridLimitsModel(ICameraModel& camera, const Grid::GridModel& grid, MarginsSource margins = {});
    void Dispose() override;

    // The zoom to use when `wanted` is asked for: `wanted`, or the current zoom when `wanted` is too wide.
    float FilterZoom(float wanted) const;
    // Moves the camera (silently) back within the limits for its current zoom.
    void Correct();

private:
    ICameraModel& _camera;
    const Grid::GridModel& _grid;
    MarginsSource _margins;
    engine::Subscription _onFilter;
    engine::Subscription _onPosition;
    engine::Subscription _onZoom;
};

}  // namespace ActionCamera
