// A spring between two anchors, or between an anchor and a fixed world point when there is no connected body.
// Its rest length is the distance at creation (or the one given).
#pragma once
#include "engine/physics/joint.hpp"

namespace engine {

struct SpringJointSettings : JointSettings {
    float Frequency = 1;  // Hz; 0 makes the link rigid
    float DampingRatio = 0;
    float Distance = -1;  // below 0: the distance at creation
};

class SpringJoint : public Joint {
public:
    using Settings = SpringJointSettings;

    explicit SpringJoint(Settings settings = {});

    float Distance() const { return _distance; }
    float Frequency() const { return _s.Frequency; }
    float DampingRatio() const { return _s.DampingRatio; }
    void SetSpring(float frequency, float dampingRatio);

protected:
    b2Joint* Make(const JointFrame& frame) override;

private:
    void Apply(b2Joint* joint);
    Settings _s;
    float _distance = 0;
};

}  // namespace engine
