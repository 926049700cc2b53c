// A wheel on a sprung axis: the connected body (the wheel) turns freely about the anchor and slides along the
// suspension axis against a spring; an optional motor turns it.
#pragma once
#include "engine/physics/joint.hpp"

namespace engine {

struct WheelJointSettings : JointSettings {
    float SuspensionFrequency = 2;  // Hz; 0 = no spring
    float SuspensionDampingRatio = 0.7f;
    float SuspensionAngle = 90;  // degrees, the axis in the owner's frame (90 = the owner's up)
    bool UseMotor = false;
    float MotorSpeed = 0;  // degrees/s, of the wheel relative to the owner
    float MaxMotorTorque = 10000;
};

class WheelJoint : public Joint {
public:
    using Settings = WheelJointSettings;

    explicit WheelJoint(Settings settings = {});

    bool UseMotor() const { return _s.UseMotor; }
    void SetUseMotor(bool on);
    float MotorSpeed() const { return _s.MotorSpeed; }
    void SetMotorSpeed(float degreesPerSecond);
    float MaxMotorTorque() const { return _s.MaxMotorTorque; }
    void SetMaxMotorTorque(float torque);
    float SuspensionFrequency() const { return _s.SuspensionFrequency; }
    float SuspensionDampingRatio() const { return _s.SuspensionDampingRatio; }
    void SetSuspension(float frequency, float dampingRatio);
    float JointSpeed() const;  // degrees/s

protected:
    b2Joint* Make(const JointFrame& frame) override;

private:
    void ApplySuspension();
    Settings _s;
};

}  // namespace engine
