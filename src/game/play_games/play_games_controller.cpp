#include "game/play_games/play_games_controller.hpp"

#include "engine/prefs/prefs.hpp"

namespace PlayGames {

void PlayGamesController::Initialize() {
    auto& prefs = engine::Prefs::Current();
    _isFirstRun = prefs.GetInt("IsFirstRun") != 1;
    if (_isFirstRun) prefs.SetInt("IsFirstRun", 1);
    OnLoadComplete(_isFirstRun);
}

}  // namespace PlayGames
