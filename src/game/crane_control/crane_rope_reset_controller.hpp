// The paid rope reset of a stage: the cargo is dropped and every rope and hook is rebuilt where its parts now
// are. The first reset of a stage is free, then they cost 1, 2, 3, 5, 7, 9 … (each further one 2 more).
// Without the money the player is told so and nothing happens.
#pragma once
#include "engine/core/signal.hpp"

namespace engine {
class Prefs;
}
namespace Crane {
class ICraneCommands;
}
namespace Player {
class PlayerModel;
}
namespace Error {
class GlobalErrorsModel;
}

namespace CraneControl {

class CraneRopeResetController {
public:
    // The fixed text the player sees without the money.
    static constexpr const char* kNotEnoughMoneyMsg = "没有足够的现金。努力赚取更多！";

    CraneRopeResetController(Crane::ICraneCommands& crane, Player::PlayerModel& player,
                             Error::GlobalErrorsModel& errors, engine::Prefs& store);

    // True when the ropes were reset (and paid for).
    bool TryResetRope();

    float ResetPrice() const { return _resetPrice; }
    int ResetsCnt() const { return _resetsCnt; }
    // The price of the next reset after `resets` of them.
    static float PriceAfter(int resets);

    engine::Signal<float> OnResetPriceChange;

private:
    Crane::ICraneCommands& _crane;
    Player::PlayerModel& _player;
    Error::GlobalErrorsModel& _errors;
    engine::Prefs& _store;
    float _resetPrice = 0;
    int _resetsCnt = 0;
};

}  // namespace CraneControl
