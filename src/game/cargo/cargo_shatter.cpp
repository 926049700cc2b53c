/*
 * Cuts a sprite's rectangle into convex cells around random seeds and turns each cell into an
 * object with a mesh, a body, a collider and a fade-out. The cells are computed in the sprite's
 * local space; only the placing of each new object uses the world transform. PushBodies is a
 * separate step that adds to the velocities the bodies already have, so it belongs after
 * ShatterSprite, which sets them.
 */
#include "game/cargo/cargo_shatter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.hpp"
#include "engine/physics/polygon_collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/fade_out_views.hpp"

namespace Cargo {

namespace {

using engine::Vec2;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Keeps the part of a convex polygon where dot(p, n) <= d.
std::vector<Vec2> Clip(const std::vector<Vec2>& poly, Vec2 n, float d) {
    std::vector<Vec2> out;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        // Signed distances scaled by the length of n: negative is inside, positive outside. A
        // corner exactly on the line is kept by the first test, and the strict comparisons of the
        // second keep it from being added twice.
        const float da = Dot(a, n) - d, db = Dot(b, n) - d;
        if (da <= 0) out.push_back(a);
        // With da = -1 and db = 3 the factor is -1 / -4 = 0.25, so the cut lies a quarter of the
        // way from a to b.
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one.
float Area(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}

Vec2 Centroid(const std::vector<Vec2>& p) {
    const float a = Area(p);
    // A nearly flat outline would make the division by 6 * a blow up, so its first corner stands
    // in.
    if (std::abs(a) < 1e-9f) return p.empty() ? Vec2{} : p[0];
    Vec2 c;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 u = p[i], v = p[(i + 1) % p.size()];
        const float k = Cross(u, v);
        c += (u + v) * k;
    }
    return c / (6 * a);
}

}  // namespace

std::vector<std::vector<Vec2>> VoronoiCells(Vec2 lo, Vec2 hi, const std::vector<Vec2>& seeds) {
    std::vector<Vec2> kept;
    for (Vec2 s : seeds) {
        if (s.x < lo.x || s.x > hi.x || s.y < lo.y || s.y > hi.y) continue;
        // Seeds closer than 0.001 units count as one. Two equal seeds would give a zero normal,
        // Clip would cut nothing between them, and their cells would overlap.
        if (std::any_of(kept.begin(), kept.end(), [&](Vec2 k) { return (k - s).SqrMagnitude() < 1e-6f; })) continue;
        kept.push_back(s);
    }
    std::vector<std::vector<Vec2>> cells;
    for (size_t i = 0; i < kept.size(); ++i) {
        std::vector<Vec2> cell{lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
        for (size_t j = 0; j < kept.size() && cell.size() >= 3; ++j) {
            if (i == j) continue;
            // Points nearer to seed i than to seed j: dot(p, sj - si) <= (|sj|² - |si|²) / 2.
            const Vec2 n = kept[j] - kept[i];
            // Seeds (1, 0) and (3, 0) give n = (2, 0) and d = (9 - 1) / 2 = 4, so 2x <= 4 keeps
            // the side up to x = 2, halfway between them.
            cell = Clip(cell, n, (kept[j].SqrMagnitude() - kept[i].SqrMagnitude()) * 0.5f);
        }
        if (cell.size() >= 3 && Area(cell) > 1e-5f) cells.push_back(std::move(cell));
    }
    return cells;
}

std::vector<engine::RigidBody*> ShatterSprite(engine::SpriteRenderer& sprite, const ShatterSettings& settings,
                                              engine::Rng& rng) {
    std::vector<engine::RigidBody*> bodies;
    engine::Entity& owner = sprite.Owner();
    const Vec2 size = sprite.Size();
    if (size.x <= 0 || size.y <= 0) return bodies;
    const Vec2 pivot = sprite.GetSprite().Pivot;
    // The rectangle is relative to the pivot: size (4, 2) with pivot (0.5, 0.25) gives lo = (-2,
    // -0.5) and hi = (2, 1.5).
    const Vec2 lo{-size.x * pivot.x, -size.y * pivot.y};
    const Vec2 hi = lo + size;
    std::vector<Vec2> seeds;
    // At least one seed, whose single cell is the whole rectangle. The defaults give 5 + 1 = 6
    // seeds, but dropped seeds or slivers can leave fewer fragments.
    const int count = std::max(1, settings.Fragments + settings.ExtraPoints);
    for (int i = 0; i < count; ++i) seeds.push_back({rng.Range(lo.x, hi.x), rng.Range(lo.y, hi.y)});
    const auto cells = VoronoiCells(lo, hi, seeds);

    const engine::Transform& t = owner.GetTransform();
    const Vec2 scale = t.LossyScale();
    const float angle = t.Angle();
    const float totalArea = size.x * size.y;
    for (const auto& cell : cells) {
        const Vec2 c = Centroid(cell);
        engine::Entity& e = owner.GetScene().CreateEntity(owner.Name() + " shatter");
        e.SetLayer(settings.Layer);
        e.GetTransform().SetPosition({t.TransformPoint(c).x, t.TransformPoint(c).y, 0});
        e.GetTransform().SetAngle(angle);
        e.GetTransform().SetLocalScale({scale.x, scale.y, 1});
        std::vector<Vec2> local;
        std::vector<engine::MeshVertex> vertices;
        for (Vec2 p : cell) {
            // Corners are taken relative to the centroid, where the object is placed, so the
            // fragment turns about its own middle.
            local.push_back(p - c);
            // UV origin is the image's top-left; the sprite's y runs up.
            vertices.push_back({p - c, {(p.x - lo.x) / size.x, 1 - (p.y - lo.y) / size.y}});
        }
        std::vector<int> indices;
        // A fan from corner 0, valid because the cell is convex: five corners give (0,1,2),
        // (0,2,3) and (0,3,4).
        for (int k = 1; k + 1 < int(cell.size()); ++k) indices.insert(indices.end(), {0, k, k + 1});
        auto& mesh = e.AddComponent<engine::MeshRenderer>();
        mesh.SetMesh(std::move(vertices), std::move(indices));
        mesh.SetTexture(sprite.GetSprite().Texture, sprite.GetSprite().PixelsPerUnit);
        mesh.SetColor(sprite.GetColor());
        mesh.SetSortingLayerName(sprite.SortingLayerName());
        mesh.SetSortingOrder(sprite.SortingOrder());
        auto& body = e.AddComponent<engine::RigidBody>(engine::BodyType::Dynamic);
        // Both areas are in unscaled local units, so the object's scale cancels out. The floor of
        // 0.01 keeps tiny fragments from having almost no mass.
        body.SetMass(std::max(0.01f, settings.Mass * std::abs(Area(cell)) / totalArea));
        body.SetAngularDamping(0.5f);
        e.AddComponent<engine::PolygonCollider>(std::move(local));
        body.SetVelocity(settings.Velocity);
        body.SetAngularVelocity(settings.AngularVelocity);
        auto& fade = e.AddComponent<Core::MeshFadeOutView>();
        fade.DelayTime = settings.DelayTime;
        fade.FadeOutTime = settings.FadeOutTime;
        bodies.push_back(&body);
    }
    return bodies;
}

void PushBodies(const std::vector<engine::RigidBody*>& bodies, Vec2 center, float force, float radius, float uplift) {
    if (radius <= 0) return;
    // The lowered point sets only the direction; distance is still measured from center. With
    // uplift 1, a body one unit to the right of center is pushed up and right at 45 degrees.
    const Vec2 from = center - Vec2{0, uplift};
    for (engine::RigidBody* body : bodies) {
        if (!body || body->Mass() <= 0) continue;
        const Vec2 at = body->WorldCenterOfMass();
        const float dist = (at - center).Magnitude();
        if (dist >= radius) continue;
        Vec2 dir = (at - from).Normalized();
        if (dir.SqrMagnitude() == 0) dir = {0, 1};
        // Halfway to the radius half the force is left. Multiplying by one fixed step makes it an
        // impulse, which the next line divides by the mass, so lighter fragments gain more speed.
        const float impulse = force * (1 - dist / radius) * engine::Clock::kFixedDeltaTime;
        body->SetVelocity(body->Velocity() + dir * (impulse / body->Mass()));
    }
}

}  // namespace Cargo
