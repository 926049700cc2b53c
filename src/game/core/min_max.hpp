// Closed ranges of floats, vectors and colours with a random pick and a centre.
#pragma once
#include <string>

#include "engine/core/math.hpp"

namespace Core {

// No order between the bounds is enforced: a range may be given high to low.
template <typename T>
class MinMax {
public:
    T Min{};
    T Max{};

    constexpr MinMax() = default;
    constexpr MinMax(T min, T max) : Min(min), Max(max) {}
    constexpr virtual ~MinMax() = default;

    void SetMin(T min) { Min = min; }
    void SetMax(T max) { Max = max; }

    virtual bool IsEmpty() const = 0;
    virtual T Rand() const = 0;
    virtual T Center() const = 0;

    // "<type> : <min> : <max>", for log lines.
    std::string ToString() const;
};

class MinMaxFloat : public MinMax<float> {
public:
    using MinMax::MinMax;

    // Exact: a range of 0 .. 0.0001 is not empty.
    bool IsEmpty() const override { return Min == 0.f && Max == 0.f; }
    // Uniform in the closed range, whichever bound is larger.
    float Rand() const override;
    float Center() const override { return (Min + Max) * 0.5f; }
    float Lerp(float t) const { return Min + (Max - Min) * t; }
};

// Vector and colour picks lie on the segment from Min to Max: one t for every component.
class MinMaxVector2 : public MinMax<engine::Vec2> {
public:
    using MinMax::MinMax;

    bool IsEmpty() const override;
    engine::Vec2 Rand() const override;
    engine::Vec2 Center() const override { return (Min + Max) * 0.5f; }
    engine::Vec2 Lerp(float t) const;
};

class MinMaxVector3 : public MinMax<engine::Vec3> {
public:
    using MinMax::MinMax;

    bool IsEmpty() const override;
    engine::Vec3 Rand() const override;
    engine::Vec3 Center() const override { return (Min + Max) * 0.5f; }
    engine::Vec3 Lerp(float t) const;

    MinMaxVector3 operator+(const MinMaxVector3& o) const { return {Min + o.Min, Max + o.Max}; }
    MinMaxVector3 operator+(engine::Vec3 v) const { return {Min + v, Max + v}; }
};

class MinMaxColor : public MinMax<engine::Color> {
public:
    using MinMax::MinMax;

    // Both bounds equal the fully transparent black.
    bool IsEmpty() const override;
    engine::Color Rand() const override;
    engine::Color Center() const override;
    engine::Color Lerp(float t) const;
};

extern template class MinMax<float>;
extern template class MinMax<engine::Vec2>;
extern template class MinMax<engine::Vec3>;
extern template class MinMax<engine::Color>;

}  // namespace Core
