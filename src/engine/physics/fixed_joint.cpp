/*
 * Makes a Box2D weld from the frame that Joint::Create works out, keeping the bodies' current
 * relative angle as the reference.
 */
#include "engine/physics/fixed_joint.hpp"

#include "engine/physics/box2d_bridge.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

namespace {
// Forced on so both anchors start at one world point and the weld has no gap to close.
JointSettings Auto(JointSettings s) {
    s.AutoConfigureConnectedAnchor = true;
    return s;
}
}  // namespace

FixedJoint::FixedJoint(JointSettings settings) : Joint(Auto(settings)) {}

b2Joint* FixedJoint::Make(const JointFrame& f) {
    b2WeldJointDef def;
    def.bodyA = f.A;
    def.bodyB = f.B;
    def.localAnchorA = ToB2(f.LocalA);
    def.localAnchorB = ToB2(f.LocalB);
    def.referenceAngle = f.ReferenceAngle;
    def.stiffness = 0;  // rigid
    def.damping = 0;
    def.collideConnected = false;
    return World()->B2World()->CreateJoint(&def);
}

}  // namespace engine
