// The price of cargo: size × base price × health left, and the flying label of a costly knock.
#include <gtest/gtest.h>

#include "cargo_fixture.hpp"
#include "engine/render/world_text.hpp"
#include "game/cargo/cargo_price_decrease_label.hpp"

namespace {

using Cargo::CargoModel;

TEST(CargoPrice, SizeTimesBasePriceTimesHealthLeft) {
    struct Case {
        float size;
        int price;
        float hp, maxHp;
        float want;
    } cases[] = {
        {1.5f, 10, 40, 100, 6},  // the designers' example
        {1, 10, 100, 100, 10},   // untouched
        {1, 10, 0, 100, 0},      // broken
        {2, 7, 5, 10, 7},        //
        {1.5f, 10, 0, 0, 15},    // no health: the price never falls
        {0.5f, 0, 3, 4, 0},      // a free piece stays free
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CargoModel::PriceOf(c.size, c.price, c.hp, c.maxHp), c.want)
            << c.size << " " << c.price << " " << c.hp << "/" << c.maxHp;
}

TEST(CargoPrice, AKnockShowsItsLossWithTwoDecimalsOnlyAboveOneTenth) {
    cargo_test::CargoWorld w;
    auto t = cargo_test::FragileCrate(100);
    t.Size = 1.5f;
    Cargo::CargoObject* cargo = w.factory.Create(t, {0, 2});
    std::vector<float> shown, prices;
    auto a = cargo->Controller().OnPriceLossShown.Subscribe([&](float loss) { shown.push_back(loss); });
    auto b = cargo->Model().OnPriceChanged.Subscribe([&](float p) { prices.push_back(p); });
    cargo->Health().Hit(3);     // 1.5 × 10 × 3/100 = 0.45
    cargo->Health().Hit(0.5f);  // 0.075: too little to show
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown[0], 0.45f, 1e-5f);
    ASSERT_EQ(prices.size(), 2u);
    EXPECT_NEAR(prices[1], 1.5f * 10 * 96.5f / 100, 1e-4f);
    auto texts = w.scene.FindAll<engine::WorldText>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text(), "-0.45");
    // It rises over the piece and goes.
    const float startY = texts[0]->Owner().GetTransform().Position().y;
    w.Seconds(0.7f);
    EXPECT_GT(texts[0]->Owner().GetTransform().Position().y, startY + 0.5f);
    w.Seconds(1);
    EXPECT_TRUE(w.scene.FindAll<engine::WorldText>().empty());
    EXPECT_EQ(Cargo::CargoPriceDecreaseLabel::TextOf(2.675f), "-2.68");
    // The finishing blow shows what was left (14.475), not the blow's whole force.
    cargo->Health().Hit(1000);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NEAR(shown[1], 1.5f * 10 * 96.5f / 100, 1e-4f);
}

TEST(CargoPrice, OutsideAStageNoLabelIsShown) {
    cargo_test::CargoWorld w(Cargo::CargoFactory::Options{.ShowPriceLoss = false});
    Cargo::CargoObject* cargo = w.factory.Create(cargo_test::FragileCrate(10), {0, 2});
    cargo->Health().Hit(5);
    EXPECT_TRUE(w.scene.FindAll<engine::WorldText>().empty());
    EXPECT_FLOAT_EQ(cargo->Controller().Price(), 5);
}

}  // namespace
