// Lifecycle interfaces the composition calls: Initialize once, ticks every frame, Dispose at unload.
#pragma once

namespace engine {

struct IInitializable {
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};
struct ITickable {
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};
struct ILateTickable {
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};
struct IFixedTickable {
    virtual ~IFixedTickable() = default;
    virtual void FixedTick() = 0;
};
struct IDisposable {
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace engine
