// The rope creator driven by the pointer alone: the rope list's button, the engine, the wheels and empty space.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/physics/rigid_body.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/world_text.hpp"
#include "game/dad/dad_item_highlight_view.hpp"
#include "game/rope/rope_catch_registry.hpp"
#include "game/rope/rope_creator_controller.hpp"
#include "game/rope/rope_highlight_view.hpp"
#include "game/rope/rope_price.hpp"
#include "game/rope/rope_repository.hpp"
#include "game/rope/rope_settings_ui.hpp"
#include "game/rope/rope_view.hpp"
#include "game/rope/ropes_list_ui.hpp"
#include "rope_garage_fixture.hpp"

namespace {

using namespace RopeTest;

constexpr const char* kLeftWheelId = "45ec4f53-b18f-498b-bfec-d1cb681c78ea";  // (16, 17), turned 720

class RopeCreatorTest : public RopeGarageTest {
protected:
    engine::Vec2 ButtonCentre(RopeGarage& garage, Rope::RopeType type) {
        auto* list = garage.Scene().FindFirst<Rope::RopesListUi>();
        EXPECT_NE(list, nullptr);
        return list ? list->ButtonFor(type)->Button().LastRect().Center() : engine::Vec2{};
    }
};

TEST_F(RopeCreatorTest, APointerSketchOverTwoWheelsBuysTheRopeForItsLengthAndStoresIt) {
    RopeGarage garage;
    garage.Frames(2);
    auto& player = garage.Get<Player::PlayerModel>();
    player.AddMoney(500);
    const float before = player.Money();
    auto& creator = garage.Get<Rope::RopeCreatorController>();
    auto& ropes = garage.Get<Rope::RopeRepository>();
    ASSERT_EQ(ropes.Cnt(), 1);

    garage.Tap(ButtonCentre(garage, Rope::RopeType::Rope1));
    ASSERT_TRUE(creator.IsVisible());
    EXPECT_EQ(creator.RopeType(), Rope::RopeType::Rope1);
    EXPECT_TRUE(creator.IsTappable(*garage.Part(kEngineId)));
    EXPECT_FALSE(creator.IsTappable(*garage.Part(kLeftWheelId)));

    garage.Tap(garage.ScreenOfCell({17, 14}));  // the engine
    ASSERT_EQ(creator.DraggedPoints().size(), 1u);
    EXPECT_TRUE(creator.IsTappable(*garage.Part(kLeftWheelId)));
    garage.Tap(garage.ScreenOfCell({17, 14}));  // the engine again: no longer tappable, nothing added
    EXPECT_EQ(creator.DraggedPoints().size(), 1u);
    garage.Tap(garage.ScreenOfCell({16, 17}));
    garage.Tap(garage.ScreenOfCell({23, 17}));
    ASSERT_EQ(creator.DraggedPoints().size(), 3u);
    // The price label stands over the last point with the running price.
    ASSERT_NE(creator.PriceUi(), nullptr);
    std::vector<engine::Vec2Int> cells;
    for (const auto& p : creator.AdjustedPoints()) cells.push_back(p.Corner);
    const float initPrice = creator.RopeViewOrigin()->InitPrice;
    EXPECT_EQ(creator.PriceUi()->Text(), Config::ConfigModel::Money::FormatMoney2(Rope::GetPrice(cells, initPrice)));
    EXPECT_EQ(player.Money(), before);  // nothing charged while sketching

    garage.Tap(garage.ScreenOfCell({28, 12}));  // empty space: the free end
    EXPECT_FALSE(creator.IsVisible());
    ASSERT_EQ(ropes.Cnt(), 2);
    Rope::RopeController& bought = *ropes.At(1);
    EXPECT_EQ(bought.Settings().RopeType, Rope::RopeType::Rope1);
    cells.push_back({28, 12});
    EXPECT_EQ(bought.Settings().CellPoints, cells);
    EXPECT_NEAR(player.Money(), before - Rope::GetPrice(cells, initPrice), 1e-3f);
    ASSERT_NE(bought.View(), nullptr);
    EXPECT_NE(bought.View()->Hook(), nullptr);

    const nlohmann::json stored = nlohmann::json::parse(Stored());
    ASSERT_EQ(stored["Ropes"].size(), 2u);
    const auto& entry = stored["Ropes"][1];
    EXPECT_EQ(entry["RopeType"], 10);
    EXPECT_EQ(entry["CellPoints"].size(), cells.size());
    EXPECT_EQ(entry["PointItems"][0], kEngineId);
    EXPECT_EQ(entry["PointItems"].back(), "");
    EXPECT_EQ(entry["AttachToId"]["Value"], kEngineId);

    // A tap on the new rope opens its popup beside the tapped bone; its button removes the rope and refunds it.
    garage.Frames(120);  // settled: the tap area is a bone's link, a narrow target while it swings
    const auto& bones = bought.View()->Bones();
    ASSERT_GE(bones.size(), 4u);
    const engine::Vec2 bone = bones[bones.size() - 2]->Body().Position();
    garage.Tap(garage.Get<ActionCamera::ICameraModel>().Camera().WorldToScreenPoint({bone.x, bone.y, 0}));
    auto* popup = bought.View()->Owner().GetComponent<Rope::RopeSettingsUi>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsVisible());
    const float afterPurchase = player.Money();
    garage.Frames(1);
    garage.Tap(popup->RemoveButton().LastRect().Center());
    EXPECT_EQ(ropes.Cnt(), 1);
    EXPECT_NEAR(player.Money(), afterPurchase + Rope::GetPrice(cells, initPrice), 1e-3f);
    EXPECT_EQ(nlohmann::json::parse(Stored())["Ropes"].size(), 1u);

    // The same kind's button again closes the creator; another kind switches without closing.
    garage.Tap(ButtonCentre(garage, Rope::RopeType::Rope1));
    EXPECT_TRUE(creator.IsVisible());
    garage.Tap(ButtonCentre(garage, Rope::RopeType::Rope2));
    EXPECT_TRUE(creator.IsVisible());
    EXPECT_EQ(creator.RopeType(), Rope::RopeType::Rope2);
    garage.Tap(ButtonCentre(garage, Rope::RopeType::Rope2));
    EXPECT_FALSE(creator.IsVisible());
}

TEST_F(RopeCreatorTest, WithoutMoneyOrWithoutPointsNothingIsChargedOrBuilt) {
    RopeGarage garage;
    garage.Frames(2);
    auto& player = garage.Get<Player::PlayerModel>();
    auto& creator = garage.Get<Rope::RopeCreatorController>();
    auto& ropes = garage.Get<Rope::RopeRepository>();
    player.SubMoney(player.Money());
    garage.Tap(ButtonCentre(garage, Rope::RopeType::Chains));
    garage.Tap(garage.ScreenOfCell({17, 14}));
    garage.Tap(garage.ScreenOfCell({28, 12}));
    EXPECT_EQ(ropes.Cnt(), 1);
    EXPECT_EQ(player.Money(), 0);
    EXPECT_FALSE(creator.IsVisible());
    // Shown and closed again with no point: nothing built.
    garage.Tap(ButtonCentre(garage, Rope::RopeType::Chains));
    garage.Tap(garage.ScreenOfCell({28, 12}));
    EXPECT_EQ(ropes.Cnt(), 1);

    // The engine removed while a sketch from it is open: the sketch builds nothing and charges nothing.
    player.AddMoney(500);
    const float money = player.Money();
    garage.Tap(ButtonCentre(garage, Rope::RopeType::Rope1));
    garage.Tap(garage.ScreenOfCell({17, 14}));
    ASSERT_EQ(creator.DraggedPoints().size(), 1u);
    garage.Part(kEngineId)->Die(Core::DeathReason::Silent);
    EXPECT_EQ(ropes.Cnt(), 0);  // the default rope went with its engine
    const float refunded = player.Money();
    garage.Tap(garage.ScreenOfCell({28, 12}));
    EXPECT_FALSE(creator.IsVisible());
    EXPECT_EQ(ropes.Cnt(), 0);
    EXPECT_EQ(player.Money(), refunded);
    EXPECT_GE(refunded, money);
}

// What the player can tap blinks: the lifting engines when the creator opens, then the wheels once the rope
// has its engine, and nothing after; a rope whose popup is open blinks and gets its own colours back after.
TEST_F(RopeCreatorTest, TappablePartsAndARopeWithItsPopupOpenAreHighlighted) {
    RopeGarage garage;
    garage.Frames(2);
    garage.Get<Player::PlayerModel>().AddMoney(500);
    auto& creator = garage.Get<Rope::RopeCreatorController>();
    auto& catches = garage.Get<Rope::RopeCatchRegistry>();
    int engines = 0, wheels = 0;
    garage.Get<Dad::DadItemsRepository>().Go([&](const Dad::DadItemController& part) {
        if (!catches.Holds(&part)) return;
        if (part.Category() == Dad::CranePartCategory::LiftingEngine) ++engines;
        if (part.Category() == Dad::CranePartCategory::RotatingWheel) ++wheels;
    });
    ASSERT_GT(engines, 0);
    ASSERT_GT(wheels, 1);
    auto blinking = [&] {
        int n = 0;
        for (auto* view : garage.Scene().FindAll<Dad::DadItemHighlightView>()) n += view->IsBlinking() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(blinking(), 0);
    garage.Tap(ButtonCentre(garage, Rope::RopeType::Rope1));
    EXPECT_EQ(blinking(), engines);
    EXPECT_TRUE(catches.InteractionOf(*garage.Part(kEngineId))->IsActive());
    garage.Tap(garage.ScreenOfCell({17, 14}));  // the engine
    EXPECT_EQ(blinking(), wheels);
    EXPECT_FALSE(catches.InteractionOf(*garage.Part(kEngineId))->IsActive());
    garage.Tap(garage.ScreenOfCell({16, 17}));
    garage.Tap(garage.ScreenOfCell({28, 12}));  // bought
    EXPECT_FALSE(creator.IsVisible());
    EXPECT_EQ(blinking(), 0);
    // Opened and closed without a point: nothing stays lit either.
    garage.Tap(ButtonCentre(garage, Rope::RopeType::Rope1));
    garage.Tap(ButtonCentre(garage, Rope::RopeType::Rope1));
    EXPECT_EQ(blinking(), 0);

    Rope::RopeController& rope = *garage.Get<Rope::RopeRepository>().At(0);
    auto* highlight = rope.View()->Owner().GetComponent<Rope::RopeHighlightView>();
    auto* popup = rope.View()->Owner().GetComponent<Rope::RopeSettingsUi>();
    ASSERT_NE(highlight, nullptr);
    ASSERT_NE(popup, nullptr);
    const engine::Color own = rope.View()->Lr()->ColorGradient().Evaluate(0.5f);
    popup->Show(*rope.View()->Bones()[2]);
    garage.Frames(20);
    EXPECT_TRUE(highlight->IsBlinking());
    EXPECT_FALSE(rope.View()->Lr()->ColorGradient().Evaluate(0.5f) == own);
    popup->Hide();
    EXPECT_FALSE(highlight->IsBlinking());
    EXPECT_EQ(rope.View()->Lr()->ColorGradient().Evaluate(0.5f), own);
}

}  // namespace
