// On parts a rope starts at or runs over (lifting engines, rotating wheels): the body the rope hangs from and
// the offset from the part's cell to the cell the rope uses.
#pragma once
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {
class RigidBody;
}

namespace Rope {

class RopeCatchRigidbodyView : public engine::Component {
public:
    RopeCatchRigidbodyView(engine::RigidBody& ropeCatchRb, engine::Vec2Int connectionDisplace)
        : _ropeCatchRb(ropeCatchRb), _connectionDisplace(connectionDisplace) {}
    engine::RigidBody& RopeCatchRb() const { return _ropeCatchRb; }
    engine::Vec2Int ConnectionDisplace() const { return _connectionDisplace; }

private:
    engine::RigidBody& _ropeCatchRb;
    engine::Vec2Int _connectionDisplace;
};

}  // namespace Rope
