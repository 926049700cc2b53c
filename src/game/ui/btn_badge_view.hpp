// A count badge on a button: hidden for 0 or less, otherwise the count in decimal.
#pragma once
#include <string>

namespace engine {
class UiButton;
}

namespace Ui {

class BtnBadgeView {
public:
    // Draws through the button's own badge; without a button it only keeps the state.
    explicit BtnBadgeView(engine::UiButton* button = nullptr) : _button(button) {}
    void SetBadgeCnt(int count);
    bool IsBadgeActive() const { return _active; }
    const std::string& CntText() const { return _cntTxt; }

private:
    engine::UiButton* _button;
    bool _active = false;
    std::string _cntTxt;
};

}  // namespace Ui
