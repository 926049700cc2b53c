// Where a UI object made from a template goes: under the screen's main canvas or among the world-space UIs.
#pragma once

namespace Ui {

enum class UiLocation { MainCanvas = 0, World = 1 };

}  // namespace Ui
