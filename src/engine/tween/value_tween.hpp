// A tween of one value (float, vector or colour) between a start and an end, written through a setter.
#pragma once
#include <concepts>
#include <functional>
#include <utility>

#include "engine/core/math.hpp"
#include "engine/tween/tween_node.hpp"

namespace engine {

template <typename T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Color>;

template <Tweenable T>
class ValueTween final : public TweenNode {
public:
    // Without a fixed start the getter is read when the tween starts (after its delay), so a tween appended to a
    // sequence starts from wherever the previous step left the value.
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T to)
        : _getter(std::move(getter)), _setter(std::move(setter)), _to(to) {}
    ValueTween(T from, T to, std::function<void(T)> setter)
        : _setter(std::move(setter)), _from(from), _to(to), _fixedFrom(true) {}

protected:
    void Begin() override {
        if (!_fixedFrom && _getter) _from = _getter();
    }
    void Apply(float eased) override {
        if (_setter) _setter(_from + (_to - _from) * eased);
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _from{};
    T _to{};
    bool _fixedFrom = false;
};

}  // namespace engine
