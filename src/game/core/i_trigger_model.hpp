// A model told about its object's trigger; the trigger view calls models before controllers.
#pragma once
namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace Core {

class ITriggerModel {
public:
    virtual ~ITriggerModel() = default;

    virtual void OnTriggerEnter(engine::Collider& other) = 0;
    virtual void OnTriggerExit(engine::Collider& other) = 0;
};

}  // namespace Core
