// The garage composed as the game composes it, with the panels' installers in their places and the stored design
// rebuilt at start: the panels work on the rebuilt parts, and the scene goes away cleanly.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../../support/in_memory_prefs.hpp"
#include "../../../support/scene_runner.hpp"
#include "engine/di/object_context.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/render/camera_2d.hpp"
#include "game/action_camera/camera_installer.hpp"
#include "game/app/scenes_installer.hpp"
#include "game/config/config_model.hpp"
#include "game/creator/creator_manufacture_installer.hpp"
#include "game/dad/dad_item_drag_controller.hpp"
#include "game/dad/dad_item_view.hpp"
#include "game/dad/dad_items_repository.hpp"
#include "game/dad/ui/clear_manufacture_confirm_dlg.hpp"
#include "game/dad/ui/dad_item_settings_ui_controller.hpp"
#include "game/dad/ui/dad_ui_installer.hpp"
#include "game/error/errors_installer.hpp"
#include "game/grid/grid_model.hpp"
#include "game/manufacture/manufacture_scene_installer.hpp"
#include "game/player/player_installer.hpp"
#include "game/player/player_model.hpp"
#include "game/storage/dad_save_data_json.hpp"
#include "game/storage/storage_installer.hpp"
#include "game/storage/storage_manufacture_installer.hpp"
#include "game/ui/ui_installer.hpp"
#include "game/ui/ui_static_repository.hpp"

namespace {

// Runs the garage scene with its real installers over preferences held in memory, and works on the
// default design that is rebuilt when the scene starts. It first removes the boom through its own
// settings panel, using controllers found in that part's own container, and then clears the rest
// through the confirmation dialog. After both steps it compares the number of parts, the player's
// money and the stored design, so that the three stay in agreement. Sums and refunds are read
// before the action that uses them up, because the parts are gone afterwards.
TEST(GaragePanelsComposition, TheRebuiltDefaultDesignGetsItsPanelsAndClearingEmptiesTheGarage) {
    // Declared before the app and so destroyed after it, which keeps the preferences in place
    // while the scene is torn down.
    support::InMemoryPrefs prefs;
    auto app = std::make_unique<support::SceneRunner>(
        [](engine::Scene& s, engine::Container& c) {
            Ui::UiInstaller::Install(s, c);
            Player::PlayerInstaller::Install(c, App::SceneType::Manufacture);
            App::GameFrameInstaller::Install(s, c);
            Error::ErrorsInstaller::Install(c);
            ActionCamera::CameraInstaller::Install(s, c);
            ActionCamera::CameraManufactureInstaller::Install(c);
            Creator::CreatorManufactureInstaller::Install(c);
            Manufacture::ManufactureSceneInstaller::Install(s, c);
            DadUi::DadUiInstaller::Install(s, c);
            // Asks for the stored design to be rebuilt at start. Without it the garage would not
            // have the parts that the rest of the test works on.
            Storage::StorageManufactureInstaller::Install(c, {.LoadAtStart = true});
        },
        [](engine::Container& project) { Storage::StorageInstaller::Install(project); });
    ASSERT_TRUE(app->Ok());
    // Gives the start-up work a few frames before the parts are counted.
    app->Frames(3);
    engine::Container& c = app->Container();
    auto& items = c.Resolve<Dad::DadItemsRepository>();
    ASSERT_GT(items.Cnt(), 0) << "a new player starts with the default design";
    const int before = items.Cnt();

    // Remove the boom through its settings panel: refunded, stored.
    Dad::DadItemController* boom = nullptr;
    // Looks for the boom by visiting the parts. Should the design hold several, the last one
    // visited is used.
    items.Go([&](Dad::DadItemController& p) {
        if (p.Type() == Dad::CranePartType::Boom) boom = &p;
    });
    ASSERT_NE(boom, nullptr);
    // The settings controller belongs to a single part, so it is resolved from the container on
    // that part's own object and not from the scene's container.
    auto& settings = boom->GetView<Dad::DadItemView>()
                         ->Owner()
                         .GetComponent<engine::ObjectContext>()
                         ->GetContainer()
                         .Resolve<DadUi::DadItemSettingsUiController>();
    // The part's drag controller has to see the press first. With the press and release sent to
    // the settings controller below, it makes up a complete tap.
    boom->GetView<Dad::DadItemView>()
        ->Owner()
        .GetComponent<engine::ObjectContext>()
        ->GetContainer()
        .Resolve<Dad::DadItemDragController>()
        .OnMouseDown({0, 0});
    settings.OnMouseDown({0, 0});
    settings.OnMouseUp({0, 0}, nullptr);
    ASSERT_NE(settings.Panel(), nullptr);
    ASSERT_TRUE(settings.Panel()->IsVisible());
    auto& player = c.Resolve<Player::PlayerModel>();
    const float money = player.Money();
    // Read while the part still exists. The boom pointer is not used again after the removal.
    const float refund = boom->FullPrice();
    const std::string storedBefore = engine::Prefs::Current().GetString("DadStorage", "");
    // The remove button is the one that carries no action principle.
    settings.Panel()->Button(Dad::ActionPrinciple::None)->Press();
    app->Frames(2);
    EXPECT_EQ(items.Cnt(), before - 1);
    EXPECT_FLOAT_EQ(player.Money(), money + refund);
    // The text just has to differ here, which is enough to show that the removal was stored. The
    // empty design at the end is parsed and checked in full.
    EXPECT_NE(engine::Prefs::Current().GetString("DadStorage", ""), storedBefore);

    // The clear confirmation says what comes back, empties the garage, refunds every part and stores the
    // empty design at once.
    float sum = 0;
    // Adds up what the remaining parts are worth as they stand, before the clearing. The boom is
    // already gone and must not be refunded a second time.
    items.Go([&](const Dad::DadItemController& p) { sum += p.FullPrice(); });
    ASSERT_GT(sum, 0);
    auto* confirm = c.Resolve<Ui::UiStaticRepository>().Get<DadUi::ClearManufactureConfirmDlg>();
    ASSERT_NE(confirm, nullptr);
    confirm->Show();
    app->Frames(1);
    // The amount is formatted with the game's own money function, and the text is searched for it,
    // so the wording around it is free to change.
    EXPECT_NE(confirm->RefundText().Text.find(Config::ConfigModel::Money::FormatMoney0(sum)), std::string::npos)
        << confirm->RefundText().Text;
    const float beforeClear = player.Money();
    confirm->YesBtn().Press();
    app->Frames(2);
    EXPECT_EQ(items.Cnt(), 0);
    EXPECT_FLOAT_EQ(player.Money(), beforeClear + sum);
    // Parsed instead of compared as text: the stored design must be readable and hold no items,
    // which differs from having nothing stored.
    auto stored = Storage::DadSaveDataJson::FromText(engine::Prefs::Current().GetString("DadStorage", ""));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->Items.empty());
    app.reset();  // the scene goes, panels and parts together
}

}  // namespace
