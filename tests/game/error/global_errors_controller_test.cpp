// The message channel: reports reach the right panel at once, in a composed scene as in isolation.
#include "game/error/global_errors_controller.hpp"

#include <gtest/gtest.h>

#include "../../support/scene_runner.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "game/error/errors_installer.hpp"
#include "game/error/global_errors_model.hpp"
#include "game/ui/msg_panel_view.hpp"
#include "game/ui/ui_installer.hpp"
#include "game/ui/ui_static_repository.hpp"

namespace {

using Error::ErrorType;
using Error::GlobalErrorsController;
using Error::GlobalErrorsModel;

// Stands in for the shop's not-enough-money panel.
class MoneyPanelView : public Ui::MsgPanelView {};

// Sends errors through a GlobalErrorsModel and reads back the text of the panel that
// GlobalErrorsController chose. The fixture composes the standard UI and an extra money panel into
// a bare scene, with the panel origins registered before Compose. Each fixture test builds its own
// controller, because the money panel look-up, the purchase failure event and even the repository
// differ between them. No frames run in those tests, so a message must arrive within the call that
// reports it; the last test instead uses the installers and lets frames and time pass.
class GameErrorGlobalErrorsController : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        Ui::UiInstaller::AddStandardOrigins(repo);
        repo.AddOrigin<MoneyPanelView>("MoneyPanel", [](engine::Entity& root, engine::Container&, const Ui::UiArgs&) {
            root.AddComponent<MoneyPanelView>();
        });
        repo.Compose(scene, container);
    }
    engine::Scene scene{"errors"};
    engine::Container container{nullptr, "errors"};
    Ui::UiStaticRepository repo;
    GlobalErrorsModel model;
};

TEST_F(GameErrorGlobalErrorsController, NotEnoughMoneyGoesToItsOwnPanelEveryOtherKindToTheMessagePanel) {
    GlobalErrorsController controller(model, repo, [](Ui::UiStaticRepository& ui) { return ui.Get<MoneyPanelView>(); });
    // The flag tells whether the text belongs in the money panel; for the other kinds it must show
    // up in the general one.
    const std::pair<ErrorType, bool> cases[] = {{ErrorType::NotEnoughMoney, true},
                                                {ErrorType::Undefined, false},
                                                {ErrorType::Msg, false},
                                                {ErrorType::StageNotAvailable, false}};
    for (auto [kind, moneyPanel] : cases) {
        // The kind's name makes the text different in each pass, so a message left over from the
        // pass before cannot satisfy the checks.
        const std::string text = "text of " + Error::ToString(kind);
        model.Set(kind, text);
        Ui::MsgPanelView* general = repo.Get<Ui::MsgPanelView>(true);
        MoneyPanelView* money = repo.Get<MoneyPanelView>(true);
        ASSERT_NE(general, nullptr);
        ASSERT_NE(money, nullptr);
        // MoneyPanelView derives from MsgPanelView, so asking for the base type must not return
        // the money panel. If it did, the two checks below would look at one object.
        ASSERT_NE(static_cast<Ui::MsgPanelView*>(money), general);
        EXPECT_EQ((moneyPanel ? static_cast<Ui::MsgPanelView*>(money) : general)->Msg(), text) << text;
        EXPECT_NE((moneyPanel ? general : static_cast<Ui::MsgPanelView*>(money))->Msg(), text) << text;
    }
    // Set without a kind is Undefined; Clear changes nothing on screen.
    model.Set("plain");
    model.Clear();
    EXPECT_EQ(repo.Get<Ui::MsgPanelView>()->Msg(), "plain");
    controller.Dispose();
    // A disposed controller no longer follows the model, so the panel keeps its last text.
    model.Set("after dispose");
    EXPECT_EQ(repo.Get<Ui::MsgPanelView>()->Msg(), "plain");
}

TEST_F(GameErrorGlobalErrorsController, WithoutAMoneyPanelTheMessageStillShowsInTheGeneralPanel) {
    // No money panel look-up is passed, so the controller falls back to the general panel although
    // the fixture's repository does hold a money panel.
    GlobalErrorsController controller(model, repo);
    model.Set(ErrorType::NotEnoughMoney, "Not enough money");
    EXPECT_EQ(repo.Get<Ui::MsgPanelView>()->Msg(), "Not enough money");
}

TEST_F(GameErrorGlobalErrorsController, FailedPurchasesAreReportedWithTheirReasonAndMessage) {
    // The controller gets a pointer to this event. Declared first, the event is destroyed after
    // the controller.
    GlobalErrorsController::PurchaseFailures failures;
    GlobalErrorsController controller(model, repo, {}, &failures);
    // The message goes on a second line, and an empty message adds no line break.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"UserCancelled", "", "Purchase Failed [UserCancelled]"},
        {"PaymentDeclined", "Card expired", "Purchase Failed [PaymentDeclined]\nCard expired"},
    };
    for (const auto& [reason, message, text] : cases) {
        EXPECT_EQ(GlobalErrorsController::PurchaseFailedText(reason, message), text);
        // Made anew for each case, so the comparison below also proves that one failure gives
        // exactly one report.
        std::vector<ErrorType> kinds;
        auto sub = model.OnSetError.Subscribe([&](ErrorType k, const std::string&) { kinds.push_back(k); });
        failures(reason, message);
        EXPECT_EQ(repo.Get<Ui::MsgPanelView>()->Msg(), text);
        // Failed purchases have no kind of their own; they are reported as Undefined, which leads
        // to the general panel.
        EXPECT_EQ(kinds, std::vector<ErrorType>{ErrorType::Undefined});
    }
    controller.Dispose();
    failures("Late", "");
    EXPECT_EQ(repo.Get<Ui::MsgPanelView>()->Msg(), std::get<2>(cases[1]));
}

TEST_F(GameErrorGlobalErrorsController, ASceneWithoutPanelTemplatesLogsTheMessageInsteadOfFailing) {
    Ui::UiStaticRepository empty;
    // Composed without a single origin, unlike the fixture's repo, so no panel can be found.
    empty.Compose(scene, container);
    GlobalErrorsController controller(model, empty);
    // Capturing has to start before the report, since the check only finds captured lines. It
    // works although SetUp made the log quiet.
    engine::Log::StartCapture();
    model.Set(ErrorType::Msg, "nobody listens");
    EXPECT_TRUE(engine::Log::HasLine("No message panel for Msg: nobody listens", engine::LogLevel::Warning));
    engine::Log::StopCapture();
}

// The whole road in a composed scene: a report made in a frame is on screen in the message panel.
TEST(GameErrorChannel, AReportedMessageReachesThePanelOnScreen) {
    support::SceneRunner app([](engine::Scene& scene, engine::Container& c) {
        Ui::UiInstaller::Install(scene, c);
        Error::ErrorsInstaller::Install(c);
        Error::ErrorsManufactoryInstaller::Install(c);
        Error::ErrorsConstructionInstaller::Install(c);
        // Without this later root the canvas could be last anyway, and the check on the final root
        // below would prove nothing.
        scene.CreateEntity("Hud");  // made after the canvas, so drawn after it
    });
    ASSERT_TRUE(app.Ok());
    app.Frames(2);
    app.Container().Resolve<GlobalErrorsModel>().Set(ErrorType::Undefined, "This place is taken");
    // The position is read only after 2.5 seconds, and the panel must still be active by then.
    app.Seconds(2.5f);
    auto* panel = app.Container().Resolve<Ui::UiStaticRepository>().Find<Ui::MsgPanelView>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Msg(), "This place is taken");
    EXPECT_TRUE(panel->Owner().ActiveSelf());
    const engine::UiRect r = panel->Panel().Rect();
    // Fatal, because an empty rectangle could pass the two position checks without anything being
    // visible.
    ASSERT_FALSE(r.Empty());
    EXPECT_GE(r.Min.y, 0.f);  // fully on screen at the top
    EXPECT_LT(r.Max.y, 360.f);
    // Brought in front of the rest of the scene's UI.
    EXPECT_EQ(app.Scene().Roots().back().get(), panel->Owner().Parent());
}

}  // namespace
