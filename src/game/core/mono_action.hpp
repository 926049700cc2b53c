// Designer-wired links between stage objects: a trigger that one object fires, and an observer that another
// object subscribes with.
#pragma once
#include <functional>

#include "engine/core/signal.hpp"
#include "engine/scene/component.hpp"

namespace Core {

template <typename... T>
class IActionTrigger {
public:
    virtual ~IActionTrigger() = default;
    virtual void Trigger(T... args) = 0;
};

// Fires its event when triggered; observers on other objects subscribe to it.
template <typename... T>
class AMonoActionTrigger : public engine::Component, public IActionTrigger<T...> {
public:
    void Trigger(T... args) override { OnTrigger(args...); }
    engine::Signal<T...> OnTrigger;
};

template <typename T>
class IActionObserver {
public:
    virtual ~IActionObserver() = default;
    virtual void Subscribe(T subscription) = 0;
};

template <typename T>
class AMonoActionObserver : public engine::Component, public IActionObserver<T> {};

}  // namespace Core
