// Told when its object's collider starts touching another.
#pragma once
namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace Core {

class ICollisionEnterController {
public:
    virtual ~ICollisionEnterController() = default;

    virtual void OnCollisionEnter(const engine::Collision& collision) = 0;
};

}  // namespace Core
