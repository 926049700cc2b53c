/*
 * Evaluates a colour list and an alpha list separately at the same time and joins the results.
 * SetKeys brings both lists into order, and SetStart and SetEnd edit the ends without disturbing
 * it, because Locate scans forward and needs keys sorted by time.
 */
#include "engine/render/gradient.hpp"

#include <algorithm>

namespace engine {

namespace {
template <typename K>
void SortKeys(std::vector<K>& keys) {
    std::erase_if(keys, [](const K& k) { return !std::isfinite(k.Time); });
    for (auto& k : keys) k.Time = Clamp01(k.Time);
    // Stable, so keys that share a time, also after clamping, keep the order they were given in.
    std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.Time < b.Time; });
}

// Index of the key at or before t and the blend towards the next one.
template <typename K>
std::pair<size_t, float> Locate(const std::vector<K>& keys, float t, GradientMode mode) {
    // Needs at least one key, which Evaluate checks; a NaN time ends up here too.
    if (!(t > keys.front().Time)) return {0, 0.f};
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].Time) {
            // Fixed takes the key that closes the interval: with keys at 0, 0.5 and 1, time 0.3
            // gives index 1.
            if (mode == GradientMode::Fixed) return {i, 0.f};
            float span = keys[i].Time - keys[i - 1].Time;
            return {i - 1, span > 0 ? (t - keys[i - 1].Time) / span : 1.f};
        }
    }
    return {keys.size() - 1, 0.f};
}

// Empty key lists stand for a constant default, which keeps holding at the other end.
template <typename K>
void SetAtEnd(std::vector<K>& keys, bool start, K key, K fallback) {
    // Setting only the start of an empty colour list to red gives red at 0 and white at 1.
    if (keys.empty()) {
        fallback.Time = 0;
        keys.push_back(fallback);
        fallback.Time = 1;
        keys.push_back(fallback);
    }
    key.Time = start ? 0.f : 1.f;
    K& end = start ? keys.front() : keys.back();
    // A key already at the end is replaced; otherwise the new one is added outside it, so a first
    // key at 0.2 stays and the blend now runs from 0 to it.
    if (end.Time == key.Time)
        end = key;
    else if (start)
        keys.insert(keys.begin(), key);
    else
        keys.push_back(key);
}
}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    SetKeys(std::move(colors), std::move(alphas));
}

Gradient Gradient::Between(Color start, Color end) {
    return Gradient({{start, 0}, {end, 1}}, {{start.a, 0}, {end.a, 1}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    SortKeys(colors);
    SortKeys(alphas);
    _colors = std::move(colors);
    _alphas = std::move(alphas);
}

Color Gradient::Evaluate(float t) const {
    Color out{1, 1, 1, 1};
    if (!_colors.empty()) {
        auto [i, u] = Locate(_colors, t, Mode);
        Color a = _colors[i].Value;
        // A blend above zero comes only with a following key, so this test also keeps i + 1 inside
        // the list.
        Color b = u > 0 ? _colors[i + 1].Value : a;
        out = Color::Lerp(a, b, u);
    }
    out.a = 1;
    if (!_alphas.empty()) {
        auto [i, u] = Locate(_alphas, t, Mode);
        float a = _alphas[i].Alpha;
        float b = u > 0 ? _alphas[i + 1].Alpha : a;
        out.a = Lerp(a, b, u);
    }
    return out;
}

void Gradient::SetStart(Color c) {
    SetAtEnd(_colors, true, GradientColorKey{c, 0}, GradientColorKey{});
    SetAtEnd(_alphas, true, GradientAlphaKey{c.a, 0}, GradientAlphaKey{});
}

void Gradient::SetEnd(Color c) {
    SetAtEnd(_colors, false, GradientColorKey{c, 1}, GradientColorKey{});
    SetAtEnd(_alphas, false, GradientAlphaKey{c.a, 1}, GradientAlphaKey{});
}

}  // namespace engine
