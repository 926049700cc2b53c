// The player record's companion in every scene but start-up: the money sound on each change, the cloud
// upload after each write, and money for completed purchases.
#pragma once
#include <functional>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/di/lifecycle.hpp"
#include "game/config/config_model.hpp"
#include "game/player/player_model.hpp"

namespace PlayGames {
class PlayGamesController;
}

namespace Player {

class PlayerController : public engine::IInitializable, public engine::IDisposable {
public:
    struct Settings {
        // Uploads the record after each write; none when the run has no cloud copy.
        PlayGames::PlayGamesController* PlayGames = nullptr;
        // Plays the money sound.
        std::function<void()> PlayMoneyDing;
        // The purchase listener's completed-purchase event (product identifier); none where nothing is sold.
        engine::Signal<const std::string&>* OnPurchaseComplete = nullptr;
        // Films start with enough money to build anything.
        bool CinematicMode = Config::ConfigModel::CINEMATIC_MODE;
    };

    PlayerController(PlayerModel& player, Settings settings);
    // Writes the record at every scene start, which also offers it to the cloud.
    void Initialize() override;
    void Dispose() override;

    // Credits the money products; any other product changes nothing.
    void PaymentsListener_OnPurchaseComplete(const std::string& productId);

private:
    void PlayerModel_OnMoneyChange(float money);
    void PlayerModel_OnSave();

    PlayerModel& _player;
    Settings _settings;
    engine::Subscription _onMoneyChange;
    engine::Subscription _onSave;
    engine::Subscription _onPurchaseComplete;
};

}  // namespace Player
