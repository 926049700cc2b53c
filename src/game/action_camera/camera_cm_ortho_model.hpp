// The stage's camera model: the follow rig owns the lens, so the zoom is the rig's lens size and every zoom
// change goes to the rig as well as to the camera.
#pragma once
#include "game/action_camera/camera_follow_rig.hpp"
#include "game/action_camera/camera_ortho_model.hpp"

namespace ActionCamera {

class CameraCmOrthoModel : public CameraOrthoModel {
public:
    CameraCmOrthoModel(engine::Camera2D& camera, CameraFollowRig& rig) : CameraOrthoModel(camera), _rig(rig) {}

    float Zoom() const override { return _rig.LensOrthographicSize(); }

protected:
    // The lens takes the zoom that passed the clamp, so the rig, the camera and the announcement agree.
    void ApplyZoom(float zoom) override;

private:
    CameraFollowRig& _rig;
};

}  // namespace ActionCamera
