// The garage's pause dialog and the clear confirmation: where each button leads, and time standing still only
// while the pause dialog is open.
#include "game/dad/ui/pause_manufacture_dlg.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/game_frame_controller.hpp"
#include "game/dad/ui/clear_manufacture_confirm_dlg.hpp"
#include "game/dad/ui/i_manufacture_exit_check.hpp"
#include "game/dad/ui/options_manufacture_btn.hpp"
#include "game/storage/i_storage_manufacture_clear_model.hpp"

namespace {

using DadUi::ClearManufactureConfirmDlg;
using DadUi::PauseManufactureDlg;

// Presses the buttons of the pause and clear dialogs directly and reads the effects from small
// recording objects instead of a composed garage. Dialogs wires both dialogs into one scene. Check
// supplies the error list that decides whether the menu button may leave and records what it is
// told to show, Clear counts refunding clears, and requested scene changes land in a vector. The
// engine clock is global, so Dialogs resets it when built and puts the time scale back to 1 when
// destroyed.
struct Check : DadUi::IManufactureExitCheck {
    std::vector<std::string> Errors;
    std::vector<std::vector<std::string>> Shown;
    std::vector<std::string> CheckStageCrane() override { return Errors; }
    void ShowErrors(const std::vector<std::string>& errors) override { Shown.push_back(errors); }
};

// Only ClearAndRefund is counted. ClearStage does nothing, so a dialog that cleared without a
// refund would leave Clears at 0 and fail the test.
struct Clear : Storage::IStorageManufactureClearModel {
    int Clears = 0;
    void ClearStage() override {}
    float RefundSum() const override { return 120; }
    bool ClearAndRefund() override {
        ++Clears;
        return true;
    }
    bool IsClearing() const override { return false; }
};

// Members are built in the order they are declared. The two dialogs receive the scene, checker,
// clearer and frame controller, so those have to stay above them. The callbacks capture this, so
// the object must not be moved or copied.
struct Dialogs {
    engine::Scene Scene{"pause"};
    Check Checker;
    Clear Clearer;
    App::GameFrameController Frame;
    std::vector<App::SceneType> Loaded;
    ClearManufactureConfirmDlg* Confirm =
        &Scene.CreateEntity("ClearManufactureConfirmDlg").AddComponent<ClearManufactureConfirmDlg>(Clearer);
    PauseManufactureDlg* Pause =
        &Scene.CreateEntity("PauseManufactureDlg")
             .AddComponent<PauseManufactureDlg>([this](App::SceneType t) { Loaded.push_back(t); }, &Checker,
                                                [this] { return Confirm; }, &Frame);
    Dialogs() { engine::Time() = engine::Clock{}; }
    ~Dialogs() { engine::Time().TimeScale = 1.f; }
};

TEST(PauseManufactureDlg, LeavesForTheMenuOnlyWithASoundCraneAndShowsWhatIsWrongOtherwise) {
    Dialogs d;
    d.Checker.Errors = {"The crane has no base"};
    d.Pause->Show();
    d.Pause->MainMenuBtn().Press();
    EXPECT_TRUE(d.Loaded.empty());
    EXPECT_EQ(d.Checker.Shown, (std::vector<std::vector<std::string>>{{"The crane has no base"}}));
    // The pause dialog closes even when leaving is refused, so the errors are not shown behind it.
    EXPECT_FALSE(d.Pause->IsOpened());

    d.Checker.Errors.clear();
    d.Pause->Show();
    d.Pause->MainMenuBtn().Press();
    EXPECT_EQ(d.Loaded, (std::vector<App::SceneType>{App::SceneType::MainMenu}));
    EXPECT_FALSE(d.Pause->IsOpened());
    EXPECT_FALSE(d.Frame.IsPaused()) << "the menu must not start with time stopped";

    d.Pause->Show();
    d.Pause->BackBtn().Press();
    EXPECT_FALSE(d.Pause->IsOpened());
    // Still the one load from before: the back button closes the dialog without asking for a
    // scene.
    EXPECT_EQ(d.Loaded.size(), 1u);
}

TEST(PauseManufactureDlg, TimeStandsStillOnlyWhileItIsOpen) {
    Dialogs d;
    EXPECT_FLOAT_EQ(engine::Time().TimeScale, 1.f);
    d.Pause->Show();
    EXPECT_TRUE(d.Frame.IsPaused());
    EXPECT_FLOAT_EQ(engine::Time().TimeScale, 0.f);
    d.Pause->Hide();
    EXPECT_FALSE(d.Frame.IsPaused());
    EXPECT_FLOAT_EQ(engine::Time().TimeScale, 1.f);

    // Taken down with the scene while open: time runs again.
    d.Pause->Show();
    // Hide is not called on this path, so the pause has to be released by the dialog's teardown.
    // No frame loop runs here, so the destroy queue is flushed by hand.
    d.Pause->Owner().Destroy();
    d.Scene.FlushDestroyQueue();
    EXPECT_FALSE(d.Frame.IsPaused());
}

TEST(ClearManufactureConfirmDlg, TheClearButtonAsksFirstAndOnlyYesEmptiesTheGarage) {
    Dialogs d;
    d.Pause->Show();
    d.Pause->ClearBtn().Press();
    EXPECT_FALSE(d.Pause->IsOpened());
    EXPECT_TRUE(d.Confirm->IsOpened());
    EXPECT_EQ(d.Clearer.Clears, 0);

    d.Confirm->NoBtn().Press();
    EXPECT_FALSE(d.Confirm->IsOpened());
    EXPECT_EQ(d.Clearer.Clears, 0);

    // After a No the pause dialog has to be opened again, because the clear button closed it.
    d.Pause->Show();
    d.Pause->ClearBtn().Press();
    d.Confirm->YesBtn().Press();
    EXPECT_EQ(d.Clearer.Clears, 1);
    EXPECT_FALSE(d.Confirm->IsOpened());
}

TEST(OptionsManufactureBtn, SwitchesThePauseDialog) {
    Dialogs d;
    // The button gets its dialog through a callback, and the same press opens a closed dialog and
    // closes an open one.
    auto& btn = d.Scene.CreateEntity("OptionsManufactureBtn").AddComponent<DadUi::OptionsManufactureBtn>([&d] {
        return d.Pause;
    });
    btn.Button().Press();
    EXPECT_TRUE(d.Pause->IsOpened());
    btn.Button().Press();
    EXPECT_FALSE(d.Pause->IsOpened());
}

}  // namespace
