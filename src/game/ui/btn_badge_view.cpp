/*
 * Mirrors a count onto the optional button; the text keeps the last positive count.
 */
#include "game/ui/btn_badge_view.hpp"

#include "engine/ui/ui_button.hpp"

namespace Ui {

void BtnBadgeView::SetBadgeCnt(int count) {
    _active = count > 0;
    if (_active) _cntTxt = std::to_string(count);
    if (_button) _button->Badge = _active ? count : 0;
}

}  // namespace Ui
