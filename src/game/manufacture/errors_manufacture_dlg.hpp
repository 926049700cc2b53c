// What the build check found, shown when the player leaves the garage with an incomplete crane; its button
// leaves anyway.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/ui/dlg_view.hpp"

namespace Manufacture {

class ErrorsManufactureDlg : public Ui::DlgView {
public:
    using LeaveGarage = std::function<void()>;
    static constexpr float kMinHeight = 160.f;  // reference pixels
    explicit ErrorsManufactureDlg(LeaveGarage leave);

    // The intro, a blank line, the failures (numbered "1. ", "2. " when there is more than one), each followed
    // by a blank line, and the question.
    static std::string FormatErrors(const std::vector<std::string>& errors);
    void ShowErrors(const std::vector<std::string>& errors);

    const std::string& ErrorsText() const { return _errorsTxt->Text; }
    engine::UiButton& MainMenuBtn() { return *_mainMenuBtn; }

    void OnGui() override;

private:
    LeaveGarage _leave;
    engine::UiText* _errorsTxt = nullptr;
    engine::UiButton* _mainMenuBtn = nullptr;
    // The panel's height follows the text; measured inside a UI frame, where text sizes are known.
    bool _fitted = false;
};

}  // namespace Manufacture
