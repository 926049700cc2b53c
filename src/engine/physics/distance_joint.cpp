/*
 * Makes a Box2D distance joint whose minimum and maximum both equal its length, leaving no slack
 * or stretch.
 */
#include "engine/physics/distance_joint.hpp"

#include "engine/physics/box2d_bridge.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

DistanceJoint::DistanceJoint(Settings settings) : Joint(settings), _s(settings) {
    // A NaN or infinite distance becomes -1, which Make takes as a request to measure the gap
    // between the anchors.
    if (!IsFinite(_s.Distance)) _s.Distance = -1;
}

b2Joint* DistanceJoint::Make(const JointFrame& f) {
    _distance = _s.Distance >= 0 ? _s.Distance : (f.WorldB - f.WorldA).Magnitude();
    b2DistanceJointDef def;
    def.bodyA = f.A;
    def.bodyB = f.B;
    def.localAnchorA = ToB2(f.LocalA);
    def.localAnchorB = ToB2(f.LocalB);
    def.length = _distance;
    def.minLength = _distance;
    def.maxLength = _distance;
    def.stiffness = 0;
    def.damping = 0;
    def.collideConnected = false;
    return World()->B2World()->CreateJoint(&def);
}

}  // namespace engine
