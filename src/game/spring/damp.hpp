// Designer-placed springs that are not part of a design: a single live spring between two objects, and damper
// units that hang several live springs of one kind between pairs of objects. They never break.
#pragma once
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "game/core/a_controller.hpp"
#include "game/spring/spring_type.hpp"

namespace engine {
class Entity;
}

namespace Spring {

class SpringFactory;
class SpringView;

struct SpringLiveInstaller {
    struct Settings {
        engine::Entity* FromLive = nullptr;
        engine::Entity* ToLive = nullptr;
        engine::Vec2 Anchor;
        // (0, 0): `ToLive`'s own origin.
        engine::Vec2 ConnectedAnchor;
    };
    // A live spring of `type` with its kind's damping and frequency; null when the kind has no template or
    // either object is missing.
    // A damper unit passes its own `dampingRatio` and `frequency` (negative: the kind's).
    static SpringView* Install(SpringFactory& factory, ::Spring::SpringType type, const Settings& settings,
                               engine::Entity* parent = nullptr, float dampingRatio = -1, float frequency = -1);
};

// The damper unit itself; it has no behaviour of its own beyond holding its springs.
class DampController : public Core::AController {};

class DampView : public engine::Component {
public:
    const std::vector<SpringView*>& Springs() const { return _springs; }
    DampController& Controller() { return _controller; }

private:
    friend struct DampInstaller;
    DampController _controller;
    std::vector<SpringView*> _springs;
};

struct DampInstaller {
    struct Settings {
        struct SpringContact {
            engine::Entity* FromLive = nullptr;
            engine::Entity* ToLive = nullptr;
            engine::Vec2 Anchor;
            engine::Vec2 ConnectedAnchor;
        };
        ::Spring::SpringType SpringType = ::Spring::SpringType::Undefined;
        std::vector<SpringContact> SpringContacts;
        // Negative: the kind's.
        float DampingRatio = -1;
        float Frequency = -1;
    };
    // Adds the unit's view to `unit` and its springs, in contact order, under it.
    static DampView& Install(engine::Entity& unit, SpringFactory& factory, const Settings& settings);
};

}  // namespace Spring
