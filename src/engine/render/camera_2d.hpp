// The orthographic 2D camera: half-height (zoom), position from its object, output aspect and the conversions
// between screen pixels (y down) and world units (y up).
#pragma once
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Scene;
struct RenderContext;

// Axis-aligned rectangle in world units.
struct WorldRect {
    Vec2 Min, Max;
    Vec2 Size() const { return Max - Min; }
    Vec2 Center() const { return (Min + Max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y; }
};

// Part of the output the camera draws into, normalised 0..1, origin at the top-left like screen pixels.
struct ViewportRect {
    float X = 0, Y = 0, Width = 1, Height = 1;
};

// The numbers a frame's drawing needs, fixed for the frame: world centre, pixels per unit, output rectangle.
struct ScreenProjection {
    Vec2 Center;               // world point at the middle of the viewport
    float PixelsPerUnit = 72;  // 720 px output, half-height 5
    Vec2 ViewportOrigin;       // pixels, top-left
    Vec2 ViewportSize{1280, 720};

    Vec2 ToScreen(Vec2 world) const {
        return {ViewportOrigin.x + ViewportSize.x * 0.5f + (world.x - Center.x) * PixelsPerUnit,
                ViewportOrigin.y + ViewportSize.y * 0.5f - (world.y - Center.y) * PixelsPerUnit};
    }
    Vec2 ToWorld(Vec2 screen) const {
        return {Center.x + (screen.x - ViewportOrigin.x - ViewportSize.x * 0.5f) / PixelsPerUnit,
                Center.y - (screen.y - ViewportOrigin.y - ViewportSize.y * 0.5f) / PixelsPerUnit};
    }
};

class Camera2D : public Component {
public:
    static constexpr float kDefaultZ = -10;  // by convention the camera sits in front of the z = 0 plane
    static constexpr float kDefaultOrthographicSize = 5;

    float OrthographicSize() const { return _orthographicSize; }
    // Half the visible height in world units; non-positive or non-finite values are refused.
    void SetOrthographicSize(float halfHeight);

    const ViewportRect& Viewport() const { return _viewport; }
    void SetViewport(ViewportRect r);

    // Output pixels the camera maps to: the last frame's output, or the screen size before the first frame.
    Vec2Int OutputSize() const;
    void SetOutputSize(int width, int height);

    // Width over height of the viewport in pixels.
    float Aspect() const;
    float PixelsPerUnit() const { return Projection().PixelsPerUnit; }
    Vec3 Position() const;

    // Screen pixels (y down) to the world plane z = 0.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    // World point to screen pixels (y down); z is ignored.
    Vec2 WorldToScreenPoint(Vec3 world) const;
    WorldRect VisibleWorldRect() const;
    ScreenProjection Projection() const;

    // The scene's main camera: the first active and enabled camera in tree order, or nullptr.
    static Camera2D* Main(const Scene& scene);
    // The main camera of the active scene of the current scene manager.
    static Camera2D* Main();
    // The projection a frame uses: its camera's, or the default view (half-height 5 at the origin) without one.
    static ScreenProjection ProjectionFor(const RenderContext& ctx);

private:
    float _orthographicSize = kDefaultOrthographicSize;
    ViewportRect _viewport;
    Vec2Int _output{0, 0};
};

}  // namespace engine
