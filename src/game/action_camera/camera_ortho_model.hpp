// The plain camera model over one orthographic camera: the main menu uses it as it is, the garage adds its
// manual pan, zoom and limits on top, and the stage's follow variant derives from it.
#pragma once
#include "game/action_camera/i_camera_model.hpp"

namespace ActionCamera {

class CameraOrthoModel : public ICameraModel {
public:
    explicit CameraOrthoModel(engine::Camera2D& camera) : _camera(camera) {}

    engine::Camera2D& Camera() const override { return _camera; }
    engine::Vec3 ScreenToWorldPoint(engine::Vec3 screen) const override;

    // A position that is not finite is refused (logged) and nothing changes.
    void SetPosition(engine::Vec3 pos, bool silent = false) override;
    engine::Vec3 RealPosition() const override;
    engine::Vec3 WordlPosition() const override;

    // A zoom that is not finite is refused (logged) and nothing changes; a refusal by a filter keeps the zoom and
    // is still announced.
    void SetZoom(float zoom, bool silent = false) override;
    float Zoom() const override;
    float DefZoom() const override;
    // 0 forgets the scene's default; negative or non-finite values are refused (logged).
    void SetDefZoom(float zoom) override;

protected:
    // Puts a zoom that passed the clamp and the filters on the camera.
    virtual void ApplyZoom(float zoom);

private:
    engine::Camera2D& _camera;
    float _defZoom = 0;  // 0: not set
};

}  // namespace ActionCamera
