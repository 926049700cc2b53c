// The crane as the hook needs it: slung cargo becomes part of the crane, and leaves it when dropped.
#pragma once

namespace engine {
class Entity;
}

namespace Hook {

class ICargoCrane {
public:
    virtual ~ICargoCrane() = default;
    // `add`: the cargo's root joins the crane (keeping its world pose); otherwise it leaves it again.
    virtual void AddChild(engine::Entity& child, bool add) = 0;
};

}  // namespace Hook
