// Base of everything attached to a scene object: start, ticks, enable and destroy callbacks.
#pragma once

namespace engine {

class Entity;
class Transform;
struct RenderContext;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Entity& Owner() const { return *_owner; }
    Transform& GetTransform() const;
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool e);
    bool IsActiveAndEnabled() const;
    bool Started() const { return _started; }
    bool Destroyed() const { return _destroyed; }

    // Right after the component is added.
    virtual void OnAwake() {}
    // The first frame the component is active and enabled, before its first Tick.
    virtual void OnStart() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Tick(float /*dt*/) {}
    virtual void LateTick(float /*dt*/) {}
    virtual void FixedTick(float /*dt*/) {}
    // Called once when the object (or the component) goes away; unsubscribe here.
    virtual void OnDestroy() {}
    // Immediate-mode UI of this component, drawn after the world.
    virtual void OnGui() {}
    virtual void OnRender(RenderContext& /*ctx*/) {}

private:
    friend class Entity;
    friend class Scene;
    Entity* _owner = nullptr;
    bool _enabled = true;
    bool _started = false;
    bool _destroyed = false;
};

}  // namespace engine
