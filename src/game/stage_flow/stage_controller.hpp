// The stage being played: which stage it is and its prize (what the player record asks of it), where the crane
// starts (moved to the last checkpoint the player reached in this stage), and the one finish and the one
// failure a play can have.
#pragma once
#include <functional>

#include "engine/core/signal.hpp"
#include "engine/di/lifecycle.hpp"
#include "game/config/config_model.hpp"
#include "game/player/i_played_stage.hpp"
#include "game/player/player_model.hpp"
#include "game/stage/stage_builder.hpp"
#include "game/stage/stage_layout.hpp"

namespace StageFlow {

class StageController : public Player::IPlayedStage, public engine::IInitializable, public engine::IDisposable {
public:
    // What finishing and failing do to the player record (PlayerConstructionController's two calls).
    struct Actions {
        std::function<void()> FinishCurrentStage;
        std::function<void()> FailCurrentStage;
    };

    StageController(const Stage::StageLayout& layout, Stage::StagePlayerStart& start, Player::PlayerModel& player,
                    Actions actions, bool testMode = Config::ConfigModel::TEST_MODE);

    Stage::StageType PlayedStageType() const override { return _layout.Info.Type; }
    float MoneyPrize() const override { return _layout.Info.HaveMoneyPrize() ? _layout.Info.MoneyPrize : 0.f; }
    const Stage::StageInfo& Info() const { return _layout.Info; }
    // A stage of no type: reachable by name for development, with its keys for finishing and failing.
    bool IsDevelopmentStage() const { return _layout.Info.Type == Stage::StageType::Undefined; }

    // Generates the stage before the crane is built.
    void Initialize() override { Generate(); }
    void Dispose() override;
    // Moves the player start to the checkpoint to resume from: in the test mode a test-teleport checkpoint;
    // otherwise the last checkpoint of this stage the player reached that the map still has. None: it stays.
    void Generate();

    // The stage is finished (its platform filled, its final cargo delivered): the record marks it finished and
    // pays the prize. Once per play: a second finish (another platform, the final cargo after the fill) changes
    // nothing and answers false.
    bool Finish();
    // The stage is lost (time is up). Once per play as well; nothing is stored.
    bool Fail();
    bool IsFinished() const { return _finished; }
    bool IsFailed() const { return _failed; }

    // Raised once, after the record took the finish.
    engine::Signal<> OnFinished;

private:
    void MarkFinished();

    const Stage::StageLayout& _layout;
    Stage::StagePlayerStart& _start;
    Player::PlayerModel& _player;
    Actions _actions;
    bool _testMode;
    bool _finished = false;
    bool _failed = false;
    engine::Subscription _onFinishStage, _onFailStage;
};

}  // namespace StageFlow
