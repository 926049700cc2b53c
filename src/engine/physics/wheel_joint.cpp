/*
 * Builds a Box2D wheel joint from stored settings and keeps it in step with them. Each setter
 * stores its value first and then updates the joint if there is one, so changes made earlier are
 * picked up by Make. Angles and speeds are kept in degrees and converted to radians on the way
 * into Box2D.
 */
#include "engine/physics/wheel_joint.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/physics/box2d_bridge.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

namespace {

// Unusable settings are replaced silently: the angle falls back to 90, the others to 0, which
// means no spring, no motor speed or no torque.
WheelJoint::Settings Checked(WheelJoint::Settings s) {
    if (!IsFinite(s.SuspensionFrequency) || s.SuspensionFrequency < 0) s.SuspensionFrequency = 0;
    if (!IsFinite(s.SuspensionDampingRatio) || s.SuspensionDampingRatio < 0) s.SuspensionDampingRatio = 0;
    if (!IsFinite(s.SuspensionAngle)) s.SuspensionAngle = 90;
    if (!IsFinite(s.MotorSpeed)) s.MotorSpeed = 0;
    if (!IsFinite(s.MaxMotorTorque) || s.MaxMotorTorque < 0) s.MaxMotorTorque = 0;
    return s;
}

// The cast holds because Make creates only wheel joints.
b2WheelJoint* Wheel(b2Joint* j) { return static_cast<b2WheelJoint*>(j); }

}  // namespace

WheelJoint::WheelJoint(Settings settings) : Joint(settings), _s(Checked(settings)) {}

b2Joint* WheelJoint::Make(const JointFrame& f) {
    b2WheelJointDef def;
    def.bodyA = f.A;
    def.bodyB = f.B;
    def.localAnchorA = ToB2(f.LocalA);
    def.localAnchorB = ToB2(f.LocalB);
    // The axis is a unit vector in body A's frame, so it turns with that body: 90 degrees gives
    // about (0,1), 0 gives (1,0).
    float a = _s.SuspensionAngle * kDeg2Rad;
    def.localAxisA = {std::cos(a), std::sin(a)};
    def.collideConnected = false;
    def.enableMotor = _s.UseMotor;
    def.motorSpeed = _s.MotorSpeed * kDeg2Rad;
    def.maxMotorTorque = _s.MaxMotorTorque;
    // Frequency is turned into stiffness using both bodies' masses at this moment; 0 gives no
    // stiffness and no damping.
    b2LinearStiffness(def.stiffness, def.damping, _s.SuspensionFrequency, _s.SuspensionDampingRatio, f.A, f.B);
    return World()->B2World()->CreateJoint(&def);
}

void WheelJoint::SetUseMotor(bool on) {
    _s.UseMotor = on;
    if (B2Joint()) Wheel(B2Joint())->EnableMotor(on);
}

void WheelJoint::SetMotorSpeed(float degreesPerSecond) {
    if (!IsFinite(degreesPerSecond)) {
        Log::Warning("Wheel motor speed {} is not finite; ignored", degreesPerSecond);
        return;
    }
    _s.MotorSpeed = degreesPerSecond;
    if (B2Joint()) {
        Wheel(B2Joint())->SetMotorSpeed(degreesPerSecond * kDeg2Rad);
        // A sleeping wheel is not simulated, so it is woken for the motor to act on it.
        B2Joint()->GetBodyB()->SetAwake(true);
    }
}

// A bad torque is refused and the old one kept, unlike in Checked, where it becomes 0.
void WheelJoint::SetMaxMotorTorque(float torque) {
    if (!IsFinite(torque) || torque < 0) {
        Log::Warning("Wheel motor torque {} ignored", torque);
        return;
    }
    _s.MaxMotorTorque = torque;
    if (B2Joint()) Wheel(B2Joint())->SetMaxMotorTorque(torque);
}

// Both values are checked before either is stored, so a bad one cannot leave a half-changed pair.
void WheelJoint::SetSuspension(float frequency, float dampingRatio) {
    if (!IsFinite(frequency) || !IsFinite(dampingRatio) || frequency < 0 || dampingRatio < 0) {
        Log::Warning("Wheel suspension ({}, {}) ignored", frequency, dampingRatio);
        return;
    }
    _s.SuspensionFrequency = frequency;
    _s.SuspensionDampingRatio = dampingRatio;
    ApplySuspension();
}

// Repeats the conversion done in Make, with the masses the bodies have now.
void WheelJoint::ApplySuspension() {
    if (!B2Joint()) return;
    float k = 0, d = 0;
    b2LinearStiffness(k, d, _s.SuspensionFrequency, _s.SuspensionDampingRatio, B2Joint()->GetBodyA(),
                      B2Joint()->GetBodyB());
    Wheel(B2Joint())->SetStiffness(k);
    Wheel(B2Joint())->SetDamping(d);
}

float WheelJoint::JointSpeed() const { return B2Joint() ? Wheel(B2Joint())->GetJointAngularSpeed() * kRad2Deg : 0.f; }

}  // namespace engine
