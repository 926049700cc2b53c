/*
 * Two installers wire a crane's controls into a scene: a stage gets the player's controller and
 * its panel, the main menu a crane that drives itself and a tap handler. Each binds its
 * controllers in the container, resolves them at once and passes plain references or pointers on
 * to the scene's components. The container therefore holds the controllers, while the components
 * only borrow them. The crane and the other objects passed by reference must outlive both.
 */
#include "game/crane_control/crane_control_installer.hpp"

#include "engine/core/log.hpp"
#include "engine/core/rng.hpp"
#include "engine/di/container.hpp"
#include "engine/input/input.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/core/mouse_action_views.hpp"
#include "game/crane_control/crane_player_controls_ui.hpp"
#include "game/crane_control/crane_random_move_ai_controller.hpp"
#include "game/crane_control/crane_rope_reset_controller.hpp"
#include "game/error/global_errors_model.hpp"
#include "game/player/player_model.hpp"
#include "game/ui/flying_prompt_view.hpp"
#include "game/ui/ui_static_repository.hpp"

namespace CraneControl {

namespace {
// Runs the main menu's driver every frame of the scene.
class CraneRandomMoveAiView : public engine::Component {
public:
    explicit CraneRandomMoveAiView(CraneRandomMoveAiController& ai) : _ai(ai) {}
    void Tick(float dt) override { _ai.Tick(dt); }

private:
    // Borrowed: the container holds the controller, so it has to stay alive as long as this
    // component ticks.
    CraneRandomMoveAiController& _ai;
};
}  // namespace

CranePlayerControlsUi& CraneControlStageInstaller::Install(engine::Scene& scene, engine::Container& c,
                                                           Crane::ICraneCommands& crane, Options options) {
    // Stays null when a model is missing; the reset action and the panel's reset button both
    // depend on it below.
    CraneRopeResetController* reset = nullptr;
    auto* player = c.TryResolve<Player::PlayerModel>();
    auto* errors = c.TryResolve<Error::GlobalErrorsModel>();
    if (player && errors) {
        c.BindSingle<CraneRopeResetController>([&crane, player, errors](engine::Container&) {
            return std::make_shared<CraneRopeResetController>(crane, *player, *errors, engine::Prefs::Current());
        });
        // Resolved before the player controller, whose reset action captures this pointer.
        reset = &c.Resolve<CraneRopeResetController>();
    } else {
        engine::Log::Warning(
            "CraneControlStageInstaller: no PlayerModel or GlobalErrorsModel; the rope reset is left out");
    }
    CranePlayerController::Actions actions;
    actions.TogglePause = options.TogglePause;
    actions.RelayTracks = options.RelayTracks;
    actions.FinishStage = options.FinishStage;
    // Without a reset controller the action stays empty, and CheckActions skips empty actions, so
    // Y on the gamepad then does nothing.
    if (reset) actions.ResetRopes = [reset] { reset->TryResetRope(); };
    // The actions and player options are captured by value, so the factory does not refer to
    // Install's own locals.
    c.BindSingle<CranePlayerController>([&crane, actions, opts = options.Player](engine::Container&) {
        return std::make_shared<CranePlayerController>(crane, engine::Input::Current(), actions, opts);
    });
    CranePlayerController& controller = c.Resolve<CranePlayerController>();
    CranePlayerControlsUi::Parts parts;
    parts.RopeReset = reset;
    parts.Clock = options.Clock;
    // The same callback goes to both: the controller runs it for keys and gamepad, the panel for
    // its button.
    parts.TogglePause = options.TogglePause;
    return scene.CreateEntity("CranePlayerControlsUi")
        .AddComponent<CranePlayerControlsUi>(crane, controller, engine::Input::Current(), std::move(parts));
}

CraneRandomMoveAiController& CraneControlMainMenuInstaller::Install(engine::Scene& scene, engine::Container& c,
                                                                    Crane::ICraneCommands& crane,
                                                                    const ICranePosition& position,
                                                                    engine::Entity& bounds,
                                                                    CraneMainMenuTapController::Menu menu) {
    c.BindSingle<CraneRandomMoveAiController>([&crane, &position](engine::Container&) {
        return std::make_shared<CraneRandomMoveAiController>(crane, position, engine::Rng::Global());
    });
    CraneRandomMoveAiController& ai = c.Resolve<CraneRandomMoveAiController>();
    scene.CreateEntity("CraneRandomMoveAi").AddComponent<CraneRandomMoveAiView>(ai);

    // A prompt given by the caller wins. With neither that nor a UI repository, ShowPrompt stays
    // empty and a tap only leads to the stage list.
    if (!menu.ShowPrompt)
        if (auto* ui = c.TryResolve<Ui::UiStaticRepository>())
            menu.ShowPrompt = [ui](const std::string& msg, engine::Vec3 at) {
                Ui::FlyingPromptView::Settings prompt;
                prompt.Pos = at;
                prompt.Msg = msg;
                ui->Instantiate<Ui::FlyingPromptView>(prompt, Ui::UiLocation::World);
            };
    // Reads the position at each tap, not here, so the prompt follows the moving crane; `bounds`
    // must outlive the controller.
    if (!menu.CranePosition) menu.CranePosition = [&bounds] { return bounds.GetTransform().Position(); };
    // Must come after the defaults are filled in, because the menu is moved into the factory here.
    c.BindSingle<CraneMainMenuTapController>([menu = std::move(menu)](engine::Container&) {
        return std::make_shared<CraneMainMenuTapController>(menu, engine::Rng::Global());
    });
    auto& tap = c.Resolve<CraneMainMenuTapController>();
    if (auto* view = bounds.GetComponent<Core::MouseUpView>())
        view->AddController(&tap);
    else
        bounds.AddComponent<Core::MouseUpView>(std::vector<Core::IMouseUpController*>{&tap});
    return ai;
}

}  // namespace CraneControl
