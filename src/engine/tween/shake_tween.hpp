// A shake: the value jumps between random offsets around a fixed base and comes back to the base at the end.
#pragma once
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/rng.hpp"
#include "engine/tween/tween_node.hpp"
#include "engine/tween/value_tween.hpp"

namespace engine {

struct ShakeSettings {
    float Duration = 1;     // seconds
    float Strength = 1;     // largest distance from the base
    int Vibrato = 10;       // direction changes per second
    float Randomness = 90;  // degrees (0..180) each new direction may turn away from straight back
    bool FadeOut = true;    // offsets shrink linearly to nothing by the end
};

// The offsets of one shake as a polyline in time: starts and ends at (0, 0), evenly spaced in time.
class ShakeCurve {
public:
    // `oneAxis` keeps every offset on x (for shaking a single number).
    static ShakeCurve Make(const ShakeSettings& settings, bool oneAxis, Rng& rng);
    // Offset at progress t in 0..1.
    Vec2 At(float t) const;
    const std::vector<Vec2>& Points() const { return _points; }

private:
    std::vector<Vec2> _points;
};

template <typename T>
requires std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>
class ShakeTween final : public TweenNode {
public:
    ShakeTween(T base, std::function<void(T)> setter, const ShakeSettings& settings, Rng& rng)
        : _base(base), _setter(std::move(setter)), _settings(settings), _rng(rng) {
        SetDuration(settings.Duration);
        SetEase(Ease::Linear);
    }

protected:
    void Begin() override { _curve = ShakeCurve::Make(_settings, std::is_same_v<T, float>, _rng); }
    void Apply(float eased) override {
        if (!_setter || !IsFiniteValue(_base)) return;
        const Vec2 o = _curve.At(eased);
        if constexpr (std::is_same_v<T, float>)
            _setter(_base + o.x);
        else if constexpr (std::is_same_v<T, Vec2>)
            _setter(_base + o);
        else
            _setter(_base + Vec3(o.x, o.y, 0));  // a 2D game: depth stays put
    }

private:
    T _base;
    std::function<void(T)> _setter;
    ShakeSettings _settings;
    Rng& _rng;
    ShakeCurve _curve;
};

}  // namespace engine
