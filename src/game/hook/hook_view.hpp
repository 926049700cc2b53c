// The hook a rope ends in, dressed: the point below its body where slings start, the trigger that catches
// cargo and the stub of rope drawn above it in the rope's own look.
#pragma once
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "game/hook/hook_settings.hpp"

namespace engine {
class BoxCollider;
class RigidBody;
}  // namespace engine
namespace Rope {
class RopeHookView;
}

namespace Hook {

class HookView : public engine::Component {
public:
    // The hook's catching area, a little wider than its body so cargo below it is caught as it is touched.
    static constexpr float kTriggerWidth = 0.5f;
    static constexpr float kTriggerHeight = 0.45f;
    // Where the slings start, below the hook's centre.
    static constexpr float kHookEndBelow = 0.15f;

    // `icon`: the rope kind's sprite (empty: no stub drawn).
    HookView(Rope::RopeHookView& hook, HookSettings settings, std::string icon);

    const HookSettings& Settings() const { return _settings; }
    engine::RigidBody& Body() const;
    // The local point of the hook's body where slings start.
    engine::Vec2 HookEnd() const { return _hookEnd; }
    engine::BoxCollider* Trigger() const { return _trigger; }

protected:
    void OnAwake() override;

private:
    Rope::RopeHookView& _hook;
    HookSettings _settings;
    std::string _icon;
    engine::Vec2 _hookEnd;
    engine::BoxCollider* _trigger = nullptr;
};

}  // namespace Hook
