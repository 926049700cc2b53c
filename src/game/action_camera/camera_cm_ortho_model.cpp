/*
 * Stores an applied zoom in the rig, where Zoom() reads it, before the base model handles it.
 */
#include "game/action_camera/camera_cm_ortho_model.hpp"

namespace ActionCamera {

void CameraCmOrthoModel::ApplyZoom(float zoom) {
    _rig.SetLensOrthographicSize(zoom);
    CameraOrthoModel::ApplyZoom(zoom);
}

}  // namespace ActionCamera
