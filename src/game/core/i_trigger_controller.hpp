// Told when another collider enters or leaves its object's trigger.
#pragma once
namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace Core {

class ITriggerController {
public:
    virtual ~ITriggerController() = default;

    virtual void OnTriggerEnter(engine::Collider& other) = 0;
    virtual void OnTriggerExit(engine::Collider& other) = 0;
};

}  // namespace Core
