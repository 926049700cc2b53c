// Welds the connected body to the owner in the relative pose they have when the joint is made.
#pragma once
#include "engine/physics/joint.hpp"

namespace engine {

class FixedJoint : public Joint {
public:
    // The connected anchor always follows the owner's anchor (default: the owner's origin).
    explicit FixedJoint(JointSettings settings = {});

protected:
    b2Joint* Make(const JointFrame& frame) override;
};

}  // namespace engine
