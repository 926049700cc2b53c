// The scene's camera as the game sees it: position, zoom (half the visible height in world units), a default
// zoom, screen-to-world conversion, and events when position or zoom change. Each scene drives it differently:
// manual pan and zoom in the garage, a follow rig in a stage, fixed in the main menu.
#pragma once
#include "engine/core/math.hpp"
#include "engine/core/signal.hpp"
#include "game/action_camera/zoom_change_filter.hpp"
#include "game/dad/i_screen_to_world_model.hpp"

namespace engine {
class Camera2D;
}

namespace ActionCamera {

class ICameraModel : public Dad::IScreenToWorldModel {
public:
    ~ICameraModel() override = default;

    virtual engine::Camera2D& Camera() const = 0;
    // `screen` in window pixels (y down); the result lies on the plane z = 0.
    engine::Vec3 ScreenToWorldPoint(engine::Vec3 screen) const override = 0;

    // Moves the camera to (pos.x, pos.y, DefZ); unless silent, OnPositionChanged hears that position.
    virtual void SetPosition(engine::Vec3 pos, bool silent = false) = 0;
    // The camera's world position, depth included.
    virtual engine::Vec3 RealPosition() const = 0;
    // The camera's world position on the plane z = 0.
    virtual engine::Vec3 WordlPosition() const = 0;

    // Clamps to MinZoom..MaxZoom, passes the filters, applies; unless silent, OnZoomChanged hears the result.
    virtual void SetZoom(float zoom, bool silent = false) = 0;
    virtual float Zoom() const = 0;
    // The zoom the scene returns to: the one set with SetDefZoom, or the configured default.
    virtual float DefZoom() const = 0;
    virtual void SetDefZoom(float zoom) = 0;

    engine::Signal<engine::Vec3> OnPositionChanged;
    engine::Signal<float> OnZoomChanged;
    ZoomChangeFilter OnZoomChangeFilter;
};

}  // namespace ActionCamera
