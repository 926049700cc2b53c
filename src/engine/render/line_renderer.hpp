// A polyline drawn as one triangle strip: points in world or local space, a width with a width curve along the
// line, and a colour gradient along it (start and end colours are its ends).
#pragma once
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/curve.hpp"
#include "engine/render/gradient.hpp"
#include "engine/render/renderer_2d.hpp"

namespace engine {

class LineRenderer : public Renderer2D {
public:
    int PositionCount() const { return int(_points.size()); }
    // New points are at the origin; extra ones are dropped.
    void SetPositionCount(int n);
    // Out-of-range indices and non-finite points are refused with an error.
    void SetPosition(int index, Vec3 p);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::vector<Vec3> points);
    const std::vector<Vec3>& Positions() const { return _points; }

    // World space: points are world coordinates; otherwise they move with the object's transform.
    bool UseWorldSpace() const { return _worldSpace; }
    void SetUseWorldSpace(bool w) { _worldSpace = w; }
    // Joins the last point back to the first.
    bool Loop() const { return _loop; }
    void SetLoop(bool l) { _loop = l; }

    // Width in world units = multiplier x curve(t), t from 0 at the first point to 1 at the last, by length.
    float WidthMultiplier() const { return _widthMultiplier; }
    void SetWidthMultiplier(float w);
    const Curve& WidthCurve() const { return _widthCurve; }
    void SetWidthCurve(Curve c) { _widthCurve = std::move(c); }
    float StartWidth() const { return _widthCurve.Evaluate(0) * _widthMultiplier; }
    float EndWidth() const { return _widthCurve.Evaluate(1) * _widthMultiplier; }
    // A straight width curve from `start` to `end` with a multiplier of 1.
    void SetWidth(float start, float end);

    const Gradient& ColorGradient() const { return _gradient; }
    void SetColorGradient(Gradient g) { _gradient = std::move(g); }
    Color StartColor() const { return _gradient.Evaluate(0); }
    Color EndColor() const { return _gradient.Evaluate(1); }
    void SetStartColor(Color c) { _gradient.SetStart(c); }
    void SetEndColor(Color c) { _gradient.SetEnd(c); }

    // The strip's outline in world units: for point i, its left and right edge points (tests and picking).
    struct Edge {
        Vec2 Left, Right;
        Color Tint;
    };
    std::vector<Edge> BuildStrip() const;

    void Draw(RenderContext& ctx) override;
    bool WorldBounds(WorldRect& out) const override;

private:
    std::vector<Vec2> WorldPoints() const;
    std::vector<Vec3> _points;
    bool _worldSpace = true;
    bool _loop = false;
    float _widthMultiplier = 1;
    Curve _widthCurve = Curve::Constant(0.1f);  // a thin line until designer data says otherwise
    Gradient _gradient;
};

}  // namespace engine
