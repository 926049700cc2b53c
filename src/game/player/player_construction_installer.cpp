/*
 * Binds the controller that links the played stage to the player record. The stage is looked up
 * when the controller is made, and an empty stage takes its place if none is bound.
 */
#include "game/player/player_construction_installer.hpp"

#include "engine/core/log.hpp"
#include "game/player/player_construction_controller.hpp"

namespace Player {

namespace {
// Stands in when a stage scene was composed without its stage, so the scene still runs.
class NoPlayedStage : public IPlayedStage {
public:
    Stage::StageType PlayedStageType() const override { return Stage::StageType::Undefined; }
    // Zero makes FinishCurrentStage skip the payment.
    float MoneyPrize() const override { return 0; }
};
}  // namespace

void PlayerConstructionInstaller::Install(engine::Container& scene) {
    scene
        .BindSingle<PlayerConstructionController>([](engine::Container& c) {
            const IPlayedStage* stage = c.TryResolve<IPlayedStage>();
            if (stage == nullptr) {
                // Static because the controller keeps only a reference to its stage, which must
                // outlive this lambda.
                static const NoPlayedStage none;
                engine::Log::Error("The stage scene has no stage bound; results are kept for stage Undefined");
                stage = &none;
            }
            return std::make_shared<PlayerConstructionController>(c.Resolve<PlayerModel>(), *stage);
        })
        .NonLazy();
}

}  // namespace Player
