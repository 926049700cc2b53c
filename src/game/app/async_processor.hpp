// Carrier of timed sequences for classes that are not scene objects; one per scene.
#pragma once
#include "engine/scene/component.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"

namespace App {

class AsyncProcessor : public engine::Component {
public:
    engine::SequenceHandle Run(engine::Sequence seq) {
        return Owner().GetScene().Sequences().Start(&Owner(), std::move(seq));
    }
};

}  // namespace App
