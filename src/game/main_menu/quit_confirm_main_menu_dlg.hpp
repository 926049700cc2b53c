// The main menu's "quit the game?" question, opened with the back key: yes quits, no closes the question.
#pragma once
#include <functional>

#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/ui/dlg_view.hpp"

namespace engine {
class Container;
}

namespace MainMenu {

class QuitConfirmMainMenuDlg : public Ui::DlgView {
public:
    using QuitAction = std::function<void()>;

    explicit QuitConfirmMainMenuDlg(QuitAction quit);

    engine::UiButton& YesBtn() { return *_yesBtn; }
    engine::UiButton& NoBtn() { return *_noBtn; }

    void Yes();
    void No() { Hide(); }

private:
    QuitAction _quit;
    engine::UiButton* _yesBtn = nullptr;
    engine::UiButton* _noBtn = nullptr;
};

// Adds the dialog to the main menu's UI catalogue and returns what the back key does there: switch it.
struct MainMenuUiInstaller {
    static void Install(engine::Container& c);
    static std::function<void(const std::string&)> QuitToggle(engine::Container& c);
};

}  // namespace MainMenu
