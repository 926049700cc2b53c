// The follow model on the stage's follow rig: the rig's target and its tracked-object offset.
#pragma once
#include "game/action_camera/camera_follow_rig.hpp"
#include "game/action_camera/i_camera_follow_model.hpp"

namespace ActionCamera {

class CameraCmFollowModel : public ICameraFollowModel {
public:
    explicit CameraCmFollowModel(CameraFollowRig& rig) : _rig(rig) {}

    engine::Transform* FollowTo() const override { return _rig.Target(); }
    engine::Vec3 Offset() const override { return _rig.TrackedObjectOffset(); }
    void SetFollowTo(engine::Transform* target) override { _rig.SetTarget(target); }
    void SetOffset(engine::Vec3 offset) override { _rig.SetTrackedObjectOffset(offset); }

private:
    CameraFollowRig& _rig;
};

}  // namespace ActionCamera
