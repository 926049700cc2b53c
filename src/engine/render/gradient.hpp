// A colour over a normalised time 0..1 from separate colour and alpha keys (line colours, particle colour over life).
#pragma once
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

struct GradientColorKey {
    Color Value{1, 1, 1, 1};  // alpha ignored
    float Time = 0;
};

struct GradientAlphaKey {
    float Alpha = 1;
    float Time = 0;
};

enum class GradientMode { Blend, Fixed };

class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    // Two keys from `start` to `end`, alpha included.
    static Gradient Between(Color start, Color end);

    Color Evaluate(float t) const;
    const std::vector<GradientColorKey>& ColorKeys() const { return _colors; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphas; }
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    GradientMode Mode = GradientMode::Blend;

    // The colour at the very start or end, changed in place: the key at that end (added when missing) takes it.
    void SetStart(Color c);
    void SetEnd(Color c);

private:
    std::vector<GradientColorKey> _colors;  // sorted by time; empty = white
    std::vector<GradientAlphaKey> _alphas;  // sorted by time; empty = opaque
};

}  // namespace engine
