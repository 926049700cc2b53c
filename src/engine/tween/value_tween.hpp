// A tween of one value (float, vector or colour) between a start and an end, written through a setter.
#pragma once
#include <cmath>
#include <concepts>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/tween/tween_node.hpp"

namespace engine {

// Tweened values end up in physics and drawing; a NaN there aborts Box2D or blanks a sprite.
inline bool IsFiniteValue(float v) { return std::isfinite(v); }
inline bool IsFiniteValue(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline bool IsFiniteValue(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool IsFiniteValue(Color c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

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
        if (!_setter) return;
        const T v = _from + (_to - _from) * eased;
        if (IsFiniteValue(v)) {
            _setter(v);
        } else if (!_reportedBadValue) {
            // The tween still runs its course, so whatever waits for its completion still happens.
            _reportedBadValue = true;
            Log::Error("A tween between {} and {} gives a value that is not a number; the value is left alone",
                       ToText(_from), ToText(_to));
        }
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _from{};
    T _to{};
    bool _fixedFrom = false;
    bool _reportedBadValue = false;

    static std::string ToText(float v) { return fmt::format("{}", v); }
    template <typename V>
    static std::string ToText(const V& v) {
        return v.ToString();
    }
};

}  // namespace engine
