/*
 * Keeps the hinge's settings in degrees and converts to radians only where values pass to Box2D,
 * and back when reading. Checked cleans the settings once at construction, and the setters apply
 * the same rules later. Each setter stores its value first and then updates the live joint if
 * there is one, so a change made before the joint exists is picked up by Make.
 */
#include "engine/physics/hinge_joint.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/physics/box2d_bridge.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

namespace {

HingeJoint::Settings Checked(HingeJoint::Settings s) {
    // Box2D asserts lower <= upper; content may give them the other way round.
    if (!IsFinite(s.LowerAngle) || !IsFinite(s.UpperAngle)) {
        Log::Warning("Hinge limits ({}, {}) are not finite; limits off", s.LowerAngle, s.UpperAngle);
        s.UseLimits = false;
        s.LowerAngle = s.UpperAngle = 0;
    }
    // Comes after the finite check, since a comparison with NaN is false and would leave the pair
    // unsorted.
    if (s.LowerAngle > s.UpperAngle) std::swap(s.LowerAngle, s.UpperAngle);
    if (!IsFinite(s.MotorSpeed)) s.MotorSpeed = 0;
    // With a maximum torque of 0 the motor can't push, even when it is enabled.
    if (!IsFinite(s.MaxMotorTorque) || s.MaxMotorTorque < 0) s.MaxMotorTorque = 0;
    return s;
}

}  // namespace

HingeJoint::HingeJoint(Settings settings) : Joint(settings), _s(Checked(settings)) {}

b2Joint* HingeJoint::Make(const JointFrame& f) {
    b2RevoluteJointDef def;
    def.bodyA = f.A;
    def.bodyB = f.B;
    def.localAnchorA = ToB2(f.LocalA);
    def.localAnchorB = ToB2(f.LocalB);
    def.referenceAngle = f.ReferenceAngle;
    def.collideConnected = false;
    def.enableLimit = _s.UseLimits;
    // Limits are measured from the reference angle above, so 0 is the pose at creation.
    def.lowerAngle = _s.LowerAngle * kDeg2Rad;
    def.upperAngle = _s.UpperAngle * kDeg2Rad;
    def.enableMotor = _s.UseMotor;
    def.motorSpeed = _s.MotorSpeed * kDeg2Rad;
    def.maxMotorTorque = _s.MaxMotorTorque;
    return World()->B2World()->CreateJoint(&def);
}

namespace {
// The cast holds because Make creates nothing but revolute joints.
b2RevoluteJoint* Rev(b2Joint* j) { return static_cast<b2RevoluteJoint*>(j); }
}  // namespace

// Reads 0 when there is no joint, which looks the same as a hinge at rest; IsAlive tells them
// apart.
float HingeJoint::JointAngle() const { return B2Joint() ? Rev(B2Joint())->GetJointAngle() * kRad2Deg : 0.f; }
float HingeJoint::JointSpeed() const { return B2Joint() ? Rev(B2Joint())->GetJointSpeed() * kRad2Deg : 0.f; }

void HingeJoint::SetUseMotor(bool on) {
    _s.UseMotor = on;
    if (B2Joint()) Rev(B2Joint())->EnableMotor(on);
}

void HingeJoint::SetMotorSpeed(float degreesPerSecond) {
    // Unlike at construction, a bad value here keeps the previous setting instead of becoming 0.
    if (!IsFinite(degreesPerSecond)) {
        Log::Warning("Hinge motor speed {} is not finite; ignored", degreesPerSecond);
        return;
    }
    _s.MotorSpeed = degreesPerSecond;
    if (B2Joint()) Rev(B2Joint())->SetMotorSpeed(degreesPerSecond * kDeg2Rad);
}

void HingeJoint::SetMaxMotorTorque(float torque) {
    if (!IsFinite(torque) || torque < 0) {
        Log::Warning("Hinge motor torque {} ignored", torque);
        return;
    }
    _s.MaxMotorTorque = torque;
    if (B2Joint()) Rev(B2Joint())->SetMaxMotorTorque(torque);
}

void HingeJoint::SetUseLimits(bool on) {
    _s.UseLimits = on;
    if (B2Joint()) Rev(B2Joint())->EnableLimit(on);
}

void HingeJoint::SetLimits(float lowerDegrees, float upperDegrees) {
    if (!IsFinite(lowerDegrees) || !IsFinite(upperDegrees)) {
        Log::Warning("Hinge limits ({}, {}) are not finite; ignored", lowerDegrees, upperDegrees);
        return;
    }
    // SetLimits(90, -30) is stored as -30 and 90, and reaches Box2D as about -0.52 and 1.57
    // radians.
    if (lowerDegrees > upperDegrees) std::swap(lowerDegrees, upperDegrees);
    _s.LowerAngle = lowerDegrees;
    _s.UpperAngle = upperDegrees;
    if (B2Joint()) Rev(B2Joint())->SetLimits(lowerDegrees * kDeg2Rad, upperDegrees * kDeg2Rad);
}

}  // namespace engine
