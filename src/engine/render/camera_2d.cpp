/*
 * Derives one ScreenProjection from the camera's half-height, viewport fraction, output size and
 * object position, and answers the conversions from it. Projection() is recomputed on each call,
 * so a moved object or resized output shows at once. The setters keep the old value when given a
 * bad one, so the scale's divisor stays above zero. Main searches the scene tree for a camera, and
 * ProjectionFor also covers a frame that has none.
 */
#include "engine/render/camera_2d.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/render/render_context.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"

namespace engine {

void Camera2D::SetOrthographicSize(float halfHeight) {
    // NaN passes a plain `<= 0` test, hence the separate finite check.
    if (!std::isfinite(halfHeight) || halfHeight <= 0) {
        Log::Error("Camera orthographic size {} refused; it must be a positive number", halfHeight);
        return;
    }
    _orthographicSize = halfHeight;
}

void Camera2D::SetViewport(ViewportRect r) {
    if (!std::isfinite(r.X) || !std::isfinite(r.Y) || !std::isfinite(r.Width) || !std::isfinite(r.Height) ||
        r.Width <= 0 || r.Height <= 0) {
        Log::Error("Camera viewport ({}, {}, {}, {}) refused", r.X, r.Y, r.Width, r.Height);
        return;
    }
    _viewport = r;
}

Vec2Int Camera2D::OutputSize() const {
    if (_output.x > 0 && _output.y > 0) return _output;
    const Input& in = Input::Current();
    return {in.ScreenWidth(), in.ScreenHeight()};
}

void Camera2D::SetOutputSize(int width, int height) {
    // Ignoring an empty size keeps the last usable one, so OutputSize falls back to the screen
    // only before the first valid call.
    if (width > 0 && height > 0) _output = {width, height};
}

float Camera2D::Aspect() const {
    Vec2 s = Projection().ViewportSize;
    return s.y > 0 ? s.x / s.y : 1.f;
}

Vec3 Camera2D::Position() const { return GetTransform().Position(); }

ScreenProjection Camera2D::Projection() const {
    Vec2Int out = OutputSize();
    ScreenProjection p;
    p.ViewportOrigin = {_viewport.X * float(out.x), _viewport.Y * float(out.y)};
    // At least one pixel each way, so a zero-sized output cannot make PixelsPerUnit zero, which
    // ToWorld and VisibleWorldRect divide by.
    p.ViewportSize = {std::fmax(1.f, _viewport.Width * float(out.x)), std::fmax(1.f, _viewport.Height * float(out.y))};
    // Height alone sets the scale: half of a 1080-pixel output at half-height 5 gives 540 / 10 =
    // 54. Extra width shows more world.
    p.PixelsPerUnit = p.ViewportSize.y / (2.f * _orthographicSize);
    p.Center = Position().xy();
    return p;
}

Vec3 Camera2D::ScreenToWorldPoint(Vec2 screen) const {
    Vec2 w = Projection().ToWorld(screen);
    return {w.x, w.y, 0};
}

Vec2 Camera2D::WorldToScreenPoint(Vec3 world) const { return Projection().ToScreen(world.xy()); }

WorldRect Camera2D::VisibleWorldRect() const {
    ScreenProjection p = Projection();
    // At 1280x720 and 72 pixels per unit, half is about (8.89, 5).
    Vec2 half = p.ViewportSize * (0.5f / p.PixelsPerUnit);
    return {p.Center - half, p.Center + half};
}

namespace {
// The first active and enabled camera under `e` in tree order; asked every frame, so it builds no list.
Camera2D* FirstCamera(const Entity& e) {
    // An inactive entity hides its whole subtree from the search.
    if (!e.ActiveSelf()) return nullptr;
    for (auto& c : e.Components())
        if (auto* cam = dynamic_cast<Camera2D*>(c.get()); cam && cam->IsActiveAndEnabled()) return cam;
    for (auto& child : e.Children())
        if (Camera2D* cam = FirstCamera(*child)) return cam;
    return nullptr;
}
}  // namespace

Camera2D* Camera2D::Main(const Scene& scene) {
    for (auto& root : scene.Roots())
        if (Camera2D* cam = FirstCamera(*root)) return cam;
    return nullptr;
}

Camera2D* Camera2D::Main() {
    SceneManager* m = SceneManager::Current();
    Scene* s = m ? m->Active() : nullptr;
    return s ? Main(*s) : nullptr;
}

ScreenProjection Camera2D::ProjectionFor(const RenderContext& ctx) {
    if (ctx.Camera) return ctx.Camera->Projection();
    ScreenProjection p;
    // Without a size the struct's 1280x720 at 72 stays, also half-height 5.
    if (ctx.Width > 0 && ctx.Height > 0) {
        p.ViewportSize = {float(ctx.Width), float(ctx.Height)};
        p.PixelsPerUnit = float(ctx.Height) / (2.f * kDefaultOrthographicSize);
    }
    return p;
}

}  // namespace engine
