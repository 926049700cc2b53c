#include "game/dad/dad_item_edit_model.hpp"

#include "game/dad/dad_item_observer.hpp"

#include "game/app/translation.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/player/player_model.hpp"

namespace Dad {

bool DadItemEditModel::Plus(DadItemController& part) {
    DadItemScaleModel* scale = part.ScaleModel();
    if (part.IsDead() || !scale) return false;
    const float price = part.ExtentPrice();
    if (!_player.IsMoneyEnought(price)) {
        _errors.Set(ErrorType::NotEnoughMoney, App::Translation::__("NotEnoughMoney"));
        return false;
    }
    if (!scale->Plus()) return false;
    _player.SubMoney(price);
    if (_observer) _observer->Priced(part, -price);
    _saver.SaveFromStage();
    return true;
}

bool DadItemEditModel::Minus(DadItemController& part) {
    DadItemScaleModel* scale = part.ScaleModel();
    if (part.IsDead() || !scale || !scale->Minus()) return false;
    _player.AddMoney(part.ExtentPrice());
    if (_observer) _observer->Priced(part, part.ExtentPrice());
    _saver.SaveFromStage();
    return true;
}

void DadItemEditModel::Remove(DadItemController& part) {
    if (part.IsDead()) return;
    // Priced before dying: the refund is the part as it stood.
    const float refund = part.FullPrice();
    if (_observer) _observer->Priced(part, refund);
    part.Die(Core::DeathReason::Silent);
    _player.AddMoney(refund);
    _saver.SaveFromStage();
}

bool DadItemEditModel::Rotate(DadItemController& part) {
    DadItemRotateModel* rotate = part.RotateModel();
    if (part.IsDead() || !rotate) return false;
    rotate->Rotate();
    _saver.SaveFromStage();
    return true;
}

bool DadItemEditModel::Mirror(DadItemController& part) {
    if (part.IsDead() || !HasAll(part.Settings().DadItem.ActionPrinciple, ActionPrinciple::Mirror)) return false;
    part.MirrorModel().Mirror();
    _saver.SaveFromStage();
    return true;
}

}  // namespace Dad
