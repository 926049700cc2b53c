// Everything one spring body is built from: design springs join two crane parts' bodies at grid corners, live
// springs (placed by a designer, and the springs of damper units) join two given objects.
#pragma once
#include <functional>

#include "engine/core/math.hpp"
#include "game/app/scene_type.hpp"
#include "game/spring/spring_type.hpp"

namespace engine {
class Entity;
class RigidBody;
}  // namespace engine

namespace Spring {

struct SpringSettings {
    ::Spring::SpringType SpringType = ::Spring::SpringType::Undefined;
    // The body the joint sits on, and the anchor in that body's object space.
    engine::RigidBody* FromBody = nullptr;
    engine::Vec2 Anchor;
    // The connected body; none pins the spring to the world, and the connected anchor is then a world point.
    engine::RigidBody* ToBody = nullptr;
    engine::Vec2 ConnectedAnchor;
    // The spring object is made under this one (the crane, a damper unit); none: at the scene's root.
    engine::Entity* Parent = nullptr;
    // Live springs never break and show no strain.
    bool IsLive = false;
    // Negative: the kind's.
    float DampingRatio = -1;
    float Frequency = -1;

    // A design spring: the two corners' world positions, each expressed in its body's object space (the part's
    // root or the child the body sits on, wherever that stands in the crane).
    static SpringSettings ForDesign(::Spring::SpringType type, engine::RigidBody& from, engine::Vec2 fromCornerWorld,
                                    engine::RigidBody& to, engine::Vec2 toCornerWorld);
    // A live spring between two objects: the bodies are the nearest ones on or above them (`toLive` may have
    // none). A connected anchor of (0, 0) means `toLive`'s own origin: its body's when it has one, else its
    // position in the world.
    static SpringSettings ForLive(::Spring::SpringType type, engine::Entity& fromLive, engine::Entity& toLive,
                                  engine::Vec2 anchor, engine::Vec2 connectedAnchor);
};

// What a breaking spring needs of the scene: where its rope pieces go and the sparks at the cuts.
struct SpringBreakServices {
    // The parent of the rope pieces (the crane's view); none: the scene's root.
    engine::Entity* RopeParent = nullptr;
    App::SceneType SceneType = App::SceneType::Construction;
    // A burst of wood sparks at a cut with this force; may be empty.
    std::function<void(engine::Vec3 at, engine::Vec2 force)> Sparks;
};

}  // namespace Spring
