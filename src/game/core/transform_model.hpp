// The transform of an object's root, as a model its controller can look up.
#pragma once
#include "engine/scene/transform.hpp"
#include "game/core/i_model.hpp"

namespace Core {

class TransformModel : public IModel {
public:
    explicit TransformModel(engine::Transform& transform) : Transform(transform) {}
    engine::Transform& Transform;
};

}  // namespace Core
