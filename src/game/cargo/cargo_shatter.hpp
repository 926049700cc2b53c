// Breaking a sprite into fading physical fragments: Voronoi cells of random points over the sprite's rectangle,
// each a small body with the part of the picture it covers, on the fragments' layer, gone after a while.
#pragma once
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/rng.hpp"

namespace engine {
class Entity;
class RigidBody;
class SpriteRenderer;
}  // namespace engine

namespace Cargo {

struct ShatterSettings {
    int Fragments = 5;
    // Added to the fragment count, as the breaking effect always has one more seed.
    int ExtraPoints = 1;
    float Mass = 1;  // of the whole sprite; each fragment gets its share of the area
    engine::Vec2 Velocity{};
    float AngularVelocity = 0;  // degrees per second
    int Layer = 0;
    float DelayTime = 11;
    float FadeOutTime = 3;
};

// The Voronoi cells of `seeds` clipped to the rectangle [lo, hi], each convex and counter-clockwise. Seeds
// outside the rectangle or too close to another give no cell of their own.
std::vector<std::vector<engine::Vec2>> VoronoiCells(engine::Vec2 lo, engine::Vec2 hi,
                                                    const std::vector<engine::Vec2>& seeds);

// Makes the fragments of `sprite` (drawn at its size around its object) as root objects of its scene, in the
// sprite's world pose, and returns their bodies. The sprite itself is left alone.
std::vector<engine::RigidBody*> ShatterSprite(engine::SpriteRenderer& sprite, const ShatterSettings& settings,
                                              engine::Rng& rng);

// The push of a breaking piece: each body within `radius` of `center` is pushed away from a point `uplift`
// below it, by `force` (N, over one fixed step) falling off to nothing at the radius.
void PushBodies(const std::vector<engine::RigidBody*>& bodies, engine::Vec2 center, float force, float radius,
                float uplift);

}  // namespace Cargo
