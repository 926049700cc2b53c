#include "game/dad/dad_item_edit_model.hpp"

#include "engine/prefs/prefs.hpp"
#include "game/app/translation.hpp"
#include "game/dad/dad_item_controller.hpp"
#include "game/dad/dad_item_observer.hpp"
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
    // The money and the design are stored together or not at all, so a crash between the two writes can neither
    // take the money for nothing nor leave a longer part unpaid.
    if (!scale->Plus()) return false;
    engine::Prefs::Transaction action(engine::Prefs::Current());
    if (!_player.SubMoney(price)) {
        scale->Minus();
        action.Commit();  // nothing was written
        return false;
    }
    if (_observer) _observer->Priced(part, -price);
    _saver.SaveFromStage();
    action.Commit();
    return true;
}

bool DadItemEditModel::Minus(DadItemController& part) {
    DadItemScaleModel* scale = part.ScaleModel();
    if (part.IsDead() || !scale || !scale->Minus()) return false;
    engine::Prefs::Transaction action(engine::Prefs::Current());
    _player.AddMoney(part.ExtentPrice());
    if (_observer) _observer->Priced(part, part.ExtentPrice());
    _saver.SaveFromStage();
    action.Commit();
    return true;
}

void DadItemEditModel::Remove(DadItemController& part) {
    if (part.IsDead()) return;
    // Priced before dying: the refund is the part as it stood.
    const float refund = part.FullPrice();
    // Refund and design in one commit: a refund stored without the removal would be paid again next time.
    engine::Prefs::Transaction action(engine::Prefs::Current());
    if (_observer) _observer->Priced(part, refund);
    part.Die(Core::DeathReason::Silent);
    _player.AddMoney(refund);
    _saver.SaveFromStage();
    action.Commit();
}

bool DadItemEditModel::Rotate(DadItemController& part) {
    DadItemRotateModel* rotate = part.RotateModel();
    if (part.IsDead() || !rotate) return false;
    engine::Prefs::Transaction action(engine::Prefs::Current());
    rotate->Rotate();
    _saver.SaveFromStage();
    action.Commit();
    return true;
}

bool DadItemEditModel::Mirror(DadItemController& part) {
    if (part.IsDead() || !HasAll(part.Settings().DadItem.ActionPrinciple, ActionPrinciple::Mirror)) return false;
    engine::Prefs::Transaction action(engine::Prefs::Current());
    part.MirrorModel().Mirror();
    _saver.SaveFromStage();
    action.Commit();
    return true;
}

}  // namespace Dad
