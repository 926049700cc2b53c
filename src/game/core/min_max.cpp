/*
 * Implements picks, interpolation and log text for the ranges. The vector and colour Rand methods
 * feed one RandT value to Lerp, while the float range asks the generator for a value directly.
 */
#include "game/core/min_max.hpp"

#include <fmt/format.h>

#include <typeinfo>

#include "engine/core/rng.hpp"
#include "game/core/a_utils.hpp"
#include "game/core/type_name.hpp"

namespace Core {

namespace {
std::string Text(float v) { return fmt::format("{}", v); }
template <typename V>
std::string Text(const V& v) {
    return v.ToString();
}
float RandT() { return engine::Clamp01(engine::Rng::Global().Value01()); }
}  // namespace

template <typename T>
std::string MinMax<T>::ToString() const {
    // typeid on a polymorphic object yields its derived class, so a MinMaxFloat is not logged as
    // its MinMax base.
    return TypeName(typeid(*this)) + " : " + Text(Min) + " : " + Text(Max);
}

// The body of ToString is visible only here, so a range over another element type needs its own
// instantiation.
template class MinMax<float>;
template class MinMax<engine::Vec2>;
template class MinMax<engine::Vec3>;
template class MinMax<engine::Color>;

float MinMaxFloat::Rand() const { return engine::Rng::Global().Range(Min, Max); }

bool MinMaxVector2::IsEmpty() const { return Min == engine::Vec2{} && Max == engine::Vec2{}; }
engine::Vec2 MinMaxVector2::Rand() const { return Lerp(RandT()); }
// t is not clamped: for a component from 0 to 10, t = 1.5 gives 15.
engine::Vec2 MinMaxVector2::Lerp(float t) const { return Min + (Max - Min) * t; }

bool MinMaxVector3::IsEmpty() const { return Min == engine::Vec3{} && Max == engine::Vec3{}; }
engine::Vec3 MinMaxVector3::Rand() const { return Lerp(RandT()); }
engine::Vec3 MinMaxVector3::Lerp(float t) const { return Min + (Max - Min) * t; }

bool MinMaxColor::IsEmpty() const { return Min == AUtils::EmptyColor && Max == AUtils::EmptyColor; }
engine::Color MinMaxColor::Rand() const { return Lerp(RandT()); }
engine::Color MinMaxColor::Center() const { return (Min + Max) * 0.5f; }
engine::Color MinMaxColor::Lerp(float t) const { return Min + (Max - Min) * t; }

}  // namespace Core
