#include "game/crane_control/crane_rope_reset_controller.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/crane/i_crane_commands.hpp"
#include "game/error/global_errors_model.hpp"
#include "game/player/player_model.hpp"

namespace CraneControl {

CraneRopeResetController::CraneRopeResetController(Crane::ICraneCommands& crane, Player::PlayerModel& player,
                                                   Error::GlobalErrorsModel& errors, engine::Prefs& store)
    : _crane(crane), _player(player), _errors(errors), _store(store) {}

float CraneRopeResetController::PriceAfter(int resets) {
    if (resets <= 0) return 0;
    return float(resets - 1) + float(std::max(1, resets - 2));
}

bool CraneRopeResetController::TryResetRope() {
    if (!_player.IsMoneyEnought(_resetPrice)) {
        _errors.Set(Error::ErrorType::NotEnoughMoney, kNotEnoughMoneyMsg);
        return false;
    }
    if (!_crane.ResetRopes()) {
        // Nothing was rebuilt (the crane has no ropes left to reset): nothing is charged or counted.
        engine::Log::Warning("The rope reset was refused by the crane; nothing was charged");
        return false;
    }
    if (_resetPrice > 0) {
        // The charge is the one write of this action; a crash before its commit leaves the money as it was.
        engine::Prefs::Transaction action(_store);
        const bool paid = _player.SubMoney(_resetPrice);
        action.Commit();
        if (!paid) engine::Log::Error("The rope reset of {} could not be charged", _resetPrice);
    }
    ++_resetsCnt;
    _resetPrice = PriceAfter(_resetsCnt);
    OnResetPriceChange(_resetPrice);
    return true;
}

}  // namespace CraneControl
