/*
 * Connects the player record's signals to their effects: a money change plays the sound, a
 * committed write goes to the cloud, and a completed purchase adds money. Subscriptions are made
 * in the constructor and ended in Dispose. Each outside collaborator is optional and tested before
 * use.
 */
#include "game/player/player_controller.hpp"

#include "game/play_games/play_games_controller.hpp"

namespace Player {

namespace {
constexpr float kCinematicMinMoney = 30;
constexpr float kCinematicMoney = 6000;
}  // namespace

PlayerController::PlayerController(PlayerModel& player, Settings settings)
    : _player(player), _settings(std::move(settings)) {
    _onMoneyChange = _player.OnMoneyChange.Subscribe([this](float money) { PlayerModel_OnMoneyChange(money); });
    _onSave = _player.OnSave.Subscribe([this] { PlayerModel_OnSave(); });
    if (_settings.OnPurchaseComplete)
        _onPurchaseComplete = _settings.OnPurchaseComplete->Subscribe(
            [this](const std::string& productId) { PaymentsListener_OnPurchaseComplete(productId); });
    // Comes after the subscriptions, so this grant is heard and uploaded like any other change.
    // Money of 29 becomes 6000, while 30 stays as it is.
    if (_settings.CinematicMode && _player.Money() < kCinematicMinMoney) _player.SetMoney(kCinematicMoney);
}

void PlayerController::Initialize() { _player.Save(); }

// The handlers capture `this`, so they must be disconnected before the controller goes away.
void PlayerController::Dispose() {
    _onPurchaseComplete.Reset();
    _onMoneyChange.Reset();
    _onSave.Reset();
}

void PlayerController::PlayerModel_OnMoneyChange(float) {
    if (_settings.PlayMoneyDing) _settings.PlayMoneyDing();
}

void PlayerController::PlayerModel_OnSave() {
    if (_settings.PlayGames) _settings.PlayGames->SavePlayerModel();
}

void PlayerController::PaymentsListener_OnPurchaseComplete(const std::string& productId) {
    using Payments = Config::ConfigModel::Payments;
    if (productId == Payments::Prod100Dollars)
        _player.AddMoney(100);
    else if (productId == Payments::Prod1000Dollars)
        _player.AddMoney(1000);
    else if (productId == Payments::Prod10000Dollars)
        _player.AddMoney(10000);
}

}  // namespace Player
