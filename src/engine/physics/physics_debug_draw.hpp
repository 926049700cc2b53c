// Internal: Box2D's debug-draw callbacks turned into SDL_Renderer lines through a world -> screen mapping.
#pragma once
#include <box2d/box2d.h>

#include <functional>

#include "engine/core/math.hpp"

struct SDL_Renderer;

namespace engine {

class PhysicsDebugDraw : public b2Draw {
public:
    PhysicsDebugDraw(SDL_Renderer* renderer, std::function<Vec2(Vec2)> worldToScreen)
        : _renderer(renderer), _toScreen(std::move(worldToScreen)) {}

    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;
    // A contact point with a short stroke along its normal.
    void DrawContact(const b2Vec2& p, const b2Vec2& normal);

private:
    void Line(b2Vec2 a, b2Vec2 b, const b2Color& color);
    SDL_Renderer* _renderer;
    std::function<Vec2(Vec2)> _toScreen;
};

}  // namespace engine
