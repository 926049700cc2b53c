// The garage's panels in the composed garage scene, headless: a real tap on a placed part opens its settings
// panel and a tap on empty space closes it, and a screenshot shows the parts panel, a settings panel and the
// statistics dialog over the workshop.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../../engine/render/headless_scene.hpp"
#include "../../../support/temp_dir.hpp"
#include "../../manufacture/garage_scene_fixture.hpp"
#include "engine/app/paths.hpp"
#include "engine/di/object_context.hpp"
#include "engine/localization/localization.hpp"
#include "game/creator/creator_manufacture_installer.hpp"
#include "game/dad/ui/crane_part_dad_items_list_ui.hpp"
#include "game/dad/ui/dad_item_settings_ui_controller.hpp"
#include "game/dad/ui/dad_item_stats_dlg.hpp"
#include "game/dad/ui/dad_ui_installer.hpp"
#include "game/dad/ui/pause_manufacture_dlg.hpp"
#include "game/player/player_model.hpp"
#include "game/ui/ui_installer.hpp"
#include "game/ui/ui_static_repository.hpp"

namespace {

using namespace GarageSceneTest;

// Drives a composed garage scene through scripted pointer input, then checks the scene's own
// objects and the pixels of saved screenshots. PanelsGarage feeds the UI, creator and DadUi
// installers to the shared garage fixture and wraps the look-ups and taps the tests need. Input is
// scripted against the engine's global frame counter, so each test runs some frames before it
// presses and again before it looks at the outcome. The two screenshot tests also set a global
// localization before the garage exists and clear it after the garage is gone.
struct PanelsGarage : GarageScene {
    PanelsGarage()
        : GarageScene(
              [](engine::Scene& s, engine::Container& c) {
                  Ui::UiInstaller::Install(s, c);
                  Creator::CreatorManufactureInstaller::Install(c);
                  DadUi::DadUiInstaller::Install(s, c);
              },
              support::kLayoutWidth, support::kLayoutHeight) {}

    // The search result is dereferenced at once, so the scene must already hold the panel when
    // this is called.
    DadUi::CranePartDadItemsListUi& PartsPanel() { return *Scene().FindFirst<DadUi::CranePartDadItemsListUi>(true); }
    // The controller is resolved from the container of the ObjectContext on the part's own object,
    // not from the scene's container, so the answer belongs to this one part.
    static DadUi::DadItemSettingsUiController& SettingsOf(Dad::DadItemController& part) {
        return ObjectOf(part)
            .GetComponent<engine::ObjectContext>()
            ->GetContainer()
            .Resolve<DadUi::DadItemSettingsUiController>();
    }
    // Scripts a press for the next frame and a release at the same point one frame later. With the
    // counter at 100 the script says down at 101 and up at 102; the four frames run here pass both
    // events and leave two more for the UI to react.
    void Tap(engine::Vec2 at) {
        const int64_t f = engine::Time().FrameCount;
        App().Script(std::to_string(f + 1) + " down " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n" +
                     std::to_string(f + 2) + " up " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n");
        Frames(4);
    }
};

TEST(GaragePanelsScene, ATapOnAPlacedPartOpensItsSettingsPanelAndATapOnEmptySpaceClosesIt) {
    PanelsGarage garage;
    ASSERT_TRUE(garage.Ok());
    garage.PlaceDefaultDesign();
    garage.Frames(2);
    auto& items = garage.Get<Dad::DadItemsRepository>();
    Dad::DadItemController* boom = nullptr;
    // The walk keeps the address of the last boom it meets. Without a boom the pointer stays null
    // and the fatal check below stops the test before it is dereferenced.
    items.Go([&](Dad::DadItemController& p) {
        if (p.Type() == CranePartType::Boom) boom = &p;
    });
    ASSERT_NE(boom, nullptr);
    auto& settings = PanelsGarage::SettingsOf(*boom);

    // The boom's free end, clear of the tower and the wheels.
    garage.Tap(garage.ScreenOfBox({21, 17}, {1, 1}));
    // Fatal because the panel is dereferenced right after. The drag test further down accepts null
    // as a panel that was not opened.
    ASSERT_NE(settings.Panel(), nullptr);
    EXPECT_TRUE(settings.Panel()->IsVisible());
    EXPECT_FALSE(boom->IsDead());

    // Cell (30, 5) is away from the design. The panel is fetched again after the tap, so closing
    // has to hide it and leave Panel() usable.
    garage.Tap(garage.ScreenOfBox({30, 5}, {1, 1}));
    EXPECT_FALSE(settings.Panel()->IsVisible());
    EXPECT_EQ(garage.PartsPanel().Entries().size(), 13u) << "every kind of the catalogue";
}

TEST(GaragePanelsScene, ScreenshotOfThePartsPanelASettingsPanelAndTheStatistics) {
    // The game's own texts, as a player reads them.
    engine::Localization strings;
    ASSERT_TRUE(strings.Load(engine::FindAssetsDir("") / "strings"));
    engine::Localization::SetCurrent(&strings);
    // Sits between strings and garage on purpose. Locals are destroyed in reverse order, so even
    // when an ASSERT leaves early the garage goes first, then the global pointer is cleared, and
    // only then do the strings it pointed to disappear.
    struct Reset {
        ~Reset() { engine::Localization::SetCurrent(nullptr); }
    } reset;
    PanelsGarage garage;
    ASSERT_TRUE(garage.Ok());
    garage.PlaceDefaultDesign();
    garage.Frames(2);
    Dad::DadItemController* boom = nullptr;
    garage.Get<Dad::DadItemsRepository>().Go([&](Dad::DadItemController& p) {
        if (p.Type() == CranePartType::Boom) boom = &p;
    });
    ASSERT_NE(boom, nullptr);
    garage.Tap(garage.ScreenOfBox({21, 17}, {1, 1}));
    // Calls the entry's click handler directly, with no scripted pointer, while the settings panel
    // from the tap before is left alone.
    garage.PartsPanel().Entry(CranePartType::BaseWheelsStarter)->OnPointerClick();
    garage.Frames(60);  // the dialog's slide

    support::TempDir shots("garage-panels");
    const auto png = shots / "garage-panels.png";
    ASSERT_TRUE(garage.App().App().SaveScreenshot(png.string()));
    garage.Frames(1);
    engine::PngPixels pixels;
    ASSERT_TRUE(pixels.Load(png));
    // A blank or nearly uniform picture has far fewer colours and fails here.
    EXPECT_GT(pixels.DistinctColours(), 200);
    // The panel's dark plate runs down the right edge.
    const int w = pixels.Width(), h = pixels.Height();
    // Looks at a strip 280 pixels wide, from 300 to 20 pixels off the right edge, leaving out 40
    // pixels at top and bottom. The threshold of 20000 equals about 71 full rows of that strip, so
    // entries drawn over the plate may hide much of it.
    EXPECT_GT(pixels.CountNear({27, 33, 46}, w - 300, 40, w - 20, h - 40, 12), 20000);
}

TEST(GaragePanelsScene, APartDraggedOutOfThePanelIsDroppedAndPaidWithoutOpeningItsSettings) {
    PanelsGarage garage;
    ASSERT_TRUE(garage.Ok());
    // No default design is placed here, so the dropped part must be the only one in the repository
    // at the end.
    garage.Get<Player::PlayerModel>().AddMoney(500);
    garage.Frames(2);
    DadUi::CranePartDadItemUi* wheel = nullptr;
    auto& panel = garage.PartsPanel();
    for (DadUi::CranePartDadItemUi* e : panel.Entries())
        if (e->Type() == CranePartType::BaseWheelsStarter) wheel = e;
    ASSERT_NE(wheel, nullptr);
    const engine::Vec2 from = wheel->LastRect().Center();
    const engine::Vec2 to = garage.ScreenOfBox({10, 20}, {3, 1});
    const int64_t f = engine::Time().FrameCount;
    std::string script;
    auto line = [&](int64_t frame, const char* what, engine::Vec2 p) {
        script += std::to_string(frame) + " " + what + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    };
    line(f + 1, "down", from);
    // Each of the five moves covers a fifth of the way, on frames f + 2 to f + 6. From (0, 0) to
    // (100, 50) the second one would be at (40, 20), and the fifth lands exactly on the target.
    // The release follows at f + 8, at the same point.
    for (int i = 1; i <= 5; ++i) line(f + 1 + i, "move", from + (to - from) * (float(i) / 5.f));
    line(f + 8, "up", to);
    garage.App().Script(script);
    // Must reach past the release at f + 8; twelve frames leave four for the drop to be handled.
    garage.Frames(12);

    std::vector<Dad::DadItemController*> parts;
    garage.Get<Dad::DadItemsRepository>().Go([&](Dad::DadItemController& p) { parts.push_back(&p); });
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0]->Type(), CranePartType::BaseWheelsStarter);
    EXPECT_EQ(parts[0]->PosModel().CellPos(), Vec2Int(10, 20));
    // 500 less the price of 30 leaves 470, so a part that was charged twice or not at all fails.
    EXPECT_FLOAT_EQ(garage.Get<Player::PlayerModel>().Money(), 500 - 30);
    DadUi::DadItemSettingsUi* settings = PanelsGarage::SettingsOf(*parts[0]).Panel();
    EXPECT_TRUE(settings == nullptr || !settings->IsVisible()) << "the release ended a drag, it was not a tap";
}

TEST(GaragePanelsScene, ScreenshotOfThePauseDialog) {
    engine::Localization strings;
    ASSERT_TRUE(strings.Load(engine::FindAssetsDir("") / "strings"));
    engine::Localization::SetCurrent(&strings);
    // Same order as in the other screenshot test: the garage is destroyed before the pointer is
    // cleared, and the strings last.
    struct Reset {
        ~Reset() { engine::Localization::SetCurrent(nullptr); }
    } reset;
    PanelsGarage garage;
    ASSERT_TRUE(garage.Ok());
    garage.PlaceDefaultDesign();
    garage.Frames(2);
    garage.Tap({48.f, 48.f});  // the pause button in the top-left corner
    auto* pause = garage.Get<Ui::UiStaticRepository>().Get<DadUi::PauseManufactureDlg>();
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->IsOpened());
    // The dialog already counts as opened here; the extra frames are for the picture, as with the
    // slide in the other screenshot test.
    garage.Frames(60);
    support::TempDir shots("garage-pause");
    const auto png = shots / "garage-pause.png";
    ASSERT_TRUE(garage.App().App().SaveScreenshot(png.string()));
    garage.Frames(1);
    engine::PngPixels pixels;
    ASSERT_TRUE(pixels.Load(png));
    EXPECT_GT(pixels.DistinctColours(), 100);
}

}  // namespace
