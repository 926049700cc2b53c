// The lifting engine that winds a rope in a stage, as far as the rope needs it: a rope that breaks lets its
// engine's cargo go.
#pragma once

namespace Rope {

class IRopeLiftModel {
public:
    virtual ~IRopeLiftModel() = default;
    virtual void DropCargo() = 0;
};

}  // namespace Rope
