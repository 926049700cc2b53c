// A value over a normalised time 0..1, given by keys and interpolated linearly (line width curves, particle size).
#pragma once
#include <vector>

namespace engine {

struct CurveKey {
    float Time = 0;
    float Value = 0;
};

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<CurveKey> keys);
    static Curve Constant(float v) { return Curve({{0, v}}); }
    static Curve Linear(float start, float end) { return Curve({{0, start}, {1, end}}); }

    // Before the first key the first value, after the last the last; no keys gives 1.
    float Evaluate(float t) const;
    const std::vector<CurveKey>& Keys() const { return _keys; }
    void SetKeys(std::vector<CurveKey> keys);

private:
    std::vector<CurveKey> _keys;
};

}  // namespace engine
