// A pin between two bodies (or a body and the world) with optional angle limits and a motor.
#pragma once
#include "engine/physics/joint.hpp"

namespace engine {

struct HingeJointSettings : JointSettings {
    bool UseLimits = false;
    float LowerAngle = 0;  // degrees, relative to the pose at creation; swapped when given the wrong way round
    float UpperAngle = 0;
    bool UseMotor = false;
    float MotorSpeed = 0;  // degrees/s
    float MaxMotorTorque = 10000;
};

class HingeJoint : public Joint {
public:
    using Settings = HingeJointSettings;

    explicit HingeJoint(Settings settings = {});

    float JointAngle() const;  // degrees
    float JointSpeed() const;  // degrees/s
    bool UseMotor() const { return _s.UseMotor; }
    void SetUseMotor(bool on);
    float MotorSpeed() const { return _s.MotorSpeed; }
    void SetMotorSpeed(float degreesPerSecond);
    float MaxMotorTorque() const { return _s.MaxMotorTorque; }
    void SetMaxMotorTorque(float torque);
    bool UseLimits() const { return _s.UseLimits; }
    void SetUseLimits(bool on);
    float LowerAngle() const { return _s.LowerAngle; }
    float UpperAngle() const { return _s.UpperAngle; }
    void SetLimits(float lowerDegrees, float upperDegrees);

protected:
    b2Joint* Make(const JointFrame& frame) override;

private:
    Settings _s;
};

}  // namespace engine
