// A per-object composition that lives as long as its scene object and is disposed with it.
#pragma once
#include <memory>

#include "engine/di/container.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class ObjectContext : public Component {
public:
    explicit ObjectContext(Container& parent, std::string name = "object")
        : _container(std::make_unique<Container>(&parent, std::move(name))) {}
    Container& GetContainer() { return *_container; }
    void Tick(float) override { _container->Tick(); }
    void LateTick(float) override { _container->LateTick(); }
    void FixedTick(float) override { _container->FixedTick(); }
    void OnDestroy() override { _container->Dispose(); }

private:
    std::unique_ptr<Container> _container;
};

}  // namespace engine
