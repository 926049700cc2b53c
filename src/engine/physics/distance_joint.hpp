// Holds two anchors at a fixed distance (a rigid link): the distance they have when the joint is made, or the
// one given.
#pragma once
#include "engine/physics/joint.hpp"

namespace engine {

struct DistanceJointSettings : JointSettings {
    float Distance = -1;  // below 0: the distance at creation
};

class DistanceJoint : public Joint {
public:
    using Settings = DistanceJointSettings;

    explicit DistanceJoint(Settings settings = {});
    float Distance() const { return _distance; }

protected:
    b2Joint* Make(const JointFrame& frame) override;

private:
    Settings _s;
    float _distance = 0;
};

}  // namespace engine
