// Told when its object's collider stops touching another.
#pragma once
namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace Core {

class ICollisionExitController {
public:
    virtual ~ICollisionExitController() = default;

    virtual void OnCollisionExit(const engine::Collision& collision) = 0;
};

}  // namespace Core
