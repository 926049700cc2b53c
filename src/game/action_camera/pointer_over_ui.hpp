// "Is this screen point over a UI element": the engine's answer by default; tests hand in their own.
#pragma once
#include <functional>

#include "engine/core/math.hpp"

namespace ActionCamera {

using PointerOverUi = std::function<bool(engine::Vec2 screen)>;

// engine::Ui::IsPointerOverUi at the given point.
PointerOverUi EngineUiProbe();

}  // namespace ActionCamera
