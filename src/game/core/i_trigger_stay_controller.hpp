// Told every physics step while another collider stays in its object's trigger.
#pragma once
namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace Core {

class ITriggerStayController {
public:
    virtual ~ITriggerStayController() = default;

    // Every physics step while `other` stays in the trigger.
    virtual void OnTriggerStay(engine::Collider& other) = 0;
};

}  // namespace Core
