/*
 * Runs the finish or fail callback when its key is released, skipping a callback that is empty.
 */
#include "game/stage_flow/stage_dev_keys.hpp"

#include "engine/input/input.hpp"

namespace StageFlow {

void StageDevKeys::Tick(float) {
    const engine::Input& input = engine::Input::Current();
    if (input.GetKeyUp(engine::Key::Num1) && _finish) _finish();
    if (input.GetKeyUp(engine::Key::Num2) && _fail) _fail();
}

}  // namespace StageFlow
