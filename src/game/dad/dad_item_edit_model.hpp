// The money side of editing a placed part from its settings panel: stretching, shrinking and removing.
#pragma once
#include "game/dad/i_design_saver.hpp"
#include "game/dad/i_error_sink.hpp"

namespace Player {
class PlayerModel;
}

namespace Dad {

class DadItemController;
class DadItemObserver;

class DadItemEditModel {
public:
    // `observer`, when given, hears every change of money a part causes (the money panel shows it at the part).
    DadItemEditModel(Player::PlayerModel& player, IErrorSink& errors, IDesignSaver& saver,
                     DadItemObserver* observer = nullptr)
        : _player(player), _errors(errors), _saver(saver), _observer(observer) {}

    // One cell longer for ExtentPrice. Without that much money: "NotEnoughMoney" and nothing happens. When the
    // part cannot grow (its maximum, a taken cell, the grid's edge, not stretchable) nothing is charged. True when
    // it grew; the design is then stored.
    bool Plus(DadItemController& part);
    // One cell shorter, refunding ExtentPrice. True when it shrank; the design is then stored.
    bool Minus(DadItemController& part);
    // Refunds FullPrice and removes the part silently; the design is then stored. Nothing for a dead part.
    void Remove(DadItemController& part);
    // A quarter turn, or a mirror, for parts that allow it; the design is stored at once, so a turn is not lost
    // when the game ends before the player's next change. True when the part changed.
    bool Rotate(DadItemController& part);
    bool Mirror(DadItemController& part);

private:
    Player::PlayerModel& _player;
    IErrorSink& _errors;
    IDesignSaver& _saver;
    DadItemObserver* _observer;
};

}  // namespace Dad
