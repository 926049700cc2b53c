/*
 * Builds a Box2D distance joint that acts as a spring, or as a rigid link when the frequency is 0.
 * Make fixes the rest length, creates the joint and hands it to Apply, which sets limits,
 * stiffness and damping. SetSpring stores new values and runs the same Apply, so a live joint can
 * switch between spring and rigid.
 */
#include "engine/physics/spring_joint.hpp"

#include <cfloat>

#include "engine/core/log.hpp"
#include "engine/physics/box2d_bridge.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

namespace {

SpringJoint::Settings Checked(SpringJoint::Settings s) {
    if (!IsFinite(s.Frequency) || s.Frequency < 0) {
        Log::Warning("Spring frequency {} ignored; the link is rigid", s.Frequency);
        s.Frequency = 0;
    }
    if (!IsFinite(s.DampingRatio) || s.DampingRatio < 0) s.DampingRatio = 0;
    if (!IsFinite(s.Distance)) s.Distance = -1;
    return s;
}

// The cast holds because Make creates only distance joints.
b2DistanceJoint* Dist(b2Joint* j) { return static_cast<b2DistanceJoint*>(j); }

}  // namespace

SpringJoint::SpringJoint(Settings settings) : Joint(settings), _s(Checked(settings)) {}

b2Joint* SpringJoint::Make(const JointFrame& f) {
    // A given distance of 0 is kept; only a negative one is replaced by the measured anchor
    // distance.
    _distance = _s.Distance >= 0 ? _s.Distance : (f.WorldB - f.WorldA).Magnitude();
    b2DistanceJointDef def;
    def.bodyA = f.A;
    def.bodyB = f.B;
    def.localAnchorA = ToB2(f.LocalA);
    def.localAnchorB = ToB2(f.LocalB);
    def.length = _distance;
    def.collideConnected = false;
    b2Joint* j = World()->B2World()->CreateJoint(&def);
    Apply(j);
    return j;
}

void SpringJoint::SetSpring(float frequency, float dampingRatio) {
    if (!IsFinite(frequency) || !IsFinite(dampingRatio) || frequency < 0 || dampingRatio < 0) {
        Log::Warning("Spring ({}, {}) ignored", frequency, dampingRatio);
        return;
    }
    _s.Frequency = frequency;
    _s.DampingRatio = dampingRatio;
    Apply(B2Joint());
}

void SpringJoint::Apply(b2Joint* j) {
    if (!j) return;
    if (_s.Frequency <= 0) {
        // Box2D treats a zero stiffness between min and max as slack; a spring of frequency 0 is rigid instead.
        Dist(j)->SetMinLength(_distance);
        Dist(j)->SetMaxLength(_distance);
        Dist(j)->SetStiffness(0);
        Dist(j)->SetDamping(0);
        return;
    }
    float k = 0, d = 0;
    // Stiffness depends on both masses as they are at this call. Two bodies of mass 2 have an
    // effective mass of 1, so 1 Hz gives k = (2 * pi)^2, about 39.5.
    b2LinearStiffness(k, d, _s.Frequency, _s.DampingRatio, j->GetBodyA(), j->GetBodyB());
    // Opens the limits that the rigid case closes; otherwise the spring could not move after a
    // switch.
    Dist(j)->SetMinLength(0);
    Dist(j)->SetMaxLength(FLT_MAX);
    Dist(j)->SetStiffness(k);
    Dist(j)->SetDamping(d);
}

}  // namespace engine
