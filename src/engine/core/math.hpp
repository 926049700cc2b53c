// Plain value types shared by the engine and the game: float and integer vectors and RGBA colours.
#pragma once
#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

// Equality of float vectors and colours is approximate: the squared length of the difference below (1e-5)^2.
inline constexpr float kApproxEqualSqr = 9.99999944e-11f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // A length of 1e-5 or less gives the zero vector instead of dividing by almost nothing; (3, 4)
    // has length 5 and gives (0.6, 0.8).
    Vec2 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Vec2{};
    }
    // Compares squared lengths, which saves the root. The tolerance is absolute: near 1000
    // neighbouring floats are already about 6e-5 apart, so there only identical values are equal.
    // It is not transitive either, which makes it unfit for hashing or as a key.
    bool operator==(Vec2 o) const { return (*this - o).SqrMagnitude() < kApproxEqualSqr; }
    std::string ToString() const;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Deliberately usable as an implicit conversion: a Vec2 passes where a Vec3 is expected, with
    // z = 0, and xy() drops z again.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    Vec2 xy() const { return {x, y}; }
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    bool operator==(Vec3 o) const { return (*this - o).SqrMagnitude() < kApproxEqualSqr; }
    std::string ToString() const;
};

struct Vec2Int {
    int x = 0, y = 0;
    constexpr Vec2Int() = default;
    constexpr Vec2Int(int x_, int y_) : x(x_), y(y_) {}
    Vec2Int operator+(Vec2Int o) const { return {x + o.x, y + o.y}; }
    Vec2Int operator-(Vec2Int o) const { return {x - o.x, y - o.y}; }
    // Exact, unlike the float vectors, as integers carry no rounding error.
    bool operator==(const Vec2Int&) const = default;
    Vec2 ToVec2() const { return {float(x), float(y)}; }
    std::string ToString() const;
};

// The default colour is transparent black, with alpha 0, while giving three channels makes it
// opaque. Arithmetic treats alpha like the other channels and does not clamp, so sums may leave
// 0..1 until they are converted to bytes.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    bool operator==(Color o) const {
        Color d = *this - o;
        return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < kApproxEqualSqr;
    }
    // t is not clamped: from 0 to 1 with t = 1.5 a channel becomes 1.5.
    static Color Lerp(Color a, Color b, float t) { return a + (b - a) * t; }
    // 0..255 channels, clamped.
    uint8_t R8() const { return To8(r); }
    uint8_t G8() const { return To8(g); }
    uint8_t B8() const { return To8(b); }
    uint8_t A8() const { return To8(a); }
    // Takes the channels as given, without clamping: (255, 51, 0) becomes (1, 0.2, 0) with alpha
    // 1.
    static constexpr Color FromRgb8(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    std::string ToString() const;

private:
    // Clamping before scaling keeps the cast from wrapping: 1.2 gives 255, not 306 cut to a byte.
    // lround rounds halves up here, so 0.5 gives 127.5 and then 128. A NaN becomes 0, because fmax
    // returns its other argument.
    static uint8_t To8(float v) { return uint8_t(std::lround(std::fmin(1.f, std::fmax(0.f, v)) * 255.f)); }
};

inline constexpr float kDeg2Rad = 0.017453292f;
inline constexpr float kRad2Deg = 57.29578f;

// A NaN fails both comparisons and comes back unchanged.
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Expects lo <= hi.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
// Extrapolates outside 0..1: Lerp(10, 20, 1.5) is 25.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace engine
