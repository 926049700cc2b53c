// Development stages only: keys that end a play at once, to look at the result and failure dialogs without
// playing a stage through. 1 finishes the stage, 2 lets its time run out.
#pragma once
#include <functional>

#include "engine/scene/component.hpp"

namespace StageFlow {

class StageDevKeys : public engine::Component {
public:
    StageDevKeys(std::function<void()> finish, std::function<void()> fail)
        : _finish(std::move(finish)), _fail(std::move(fail)) {}
    void Tick(float dt) override;

private:
    std::function<void()> _finish, _fail;
};

}  // namespace StageFlow
