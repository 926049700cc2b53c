// Puts the crane's controls into a scene once the crane exists.
//
// A stage: the paid rope reset and the player controller are bound in the scene's container (they live as long
// as the scene), and the controls panel stands on an object "CranePlayerControlsUi". The main menu: an object
// "CraneRandomMoveAi" drives the crane by itself, and the tap controller answers taps on the crane's bounds
// object through its MouseUpView.
#pragma once
#include <functional>

#include "game/crane_control/crane_main_menu_tap_controller.hpp"
#include "game/crane_control/crane_player_controller.hpp"

namespace engine {
class Container;
class Entity;
class Scene;
}  // namespace engine
namespace Crane {
class ICraneCommands;
}

namespace CraneControl {

class CranePlayerControlsUi;
class CraneRandomMoveAiController;
class ICranePosition;
class IStageClock;

struct CraneControlStageInstaller {
    struct Options {
        const IStageClock* Clock = nullptr;  // a stage without a time limit shows no clock
        std::function<void()> TogglePause;   // the pause button, Start on a gamepad (P in the test mode)
        std::function<void()> RelayTracks;   // R released
        std::function<void()> FinishStage;   // L in the test mode
        CranePlayerOptions Player;
    };
    // Needs Player::PlayerModel and Error::GlobalErrorsModel in `c` for the rope reset; without them the panel
    // has no reset button (logged).
    static CranePlayerControlsUi& Install(engine::Scene& scene, engine::Container& c, Crane::ICraneCommands& crane,
                                          Options options);
};

struct CraneControlMainMenuInstaller {
    // `bounds` is the crane's bounds object: the tap controller joins its MouseUpView (one is added when there
    // is none). Left empty, the prompt is the UI catalogue's flying prompt and it stands at `bounds`.
    static CraneRandomMoveAiController& Install(engine::Scene& scene, engine::Container& c,
                                                Crane::ICraneCommands& crane, const ICranePosition& position,
                                                engine::Entity& bounds, CraneMainMenuTapController::Menu menu);
};

}  // namespace CraneControl
