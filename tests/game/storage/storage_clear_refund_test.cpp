// The player's clearing of the garage: every part's full price back, each refund heard at its part, the empty
// design stored at once; a store that refuses the empty design leaves garage and money as they were.
#include <gtest/gtest.h>

#include <vector>

#include "../manufacture/garage_scene_fixture.hpp"
#include "game/dad/dad_item_observer.hpp"
#include "game/storage/i_storage_save_model.hpp"
#include "game/storage/storage_manufacture_clear_model.hpp"

namespace {

using namespace GarageSceneTest;

struct Store : Storage::IStorageSaveModel {
    bool Accepts = true;
    std::vector<Storage::DadSaveData> Saved;
    bool Save(const Storage::DadSaveData& data) override {
        if (!Accepts) return false;
        Saved.push_back(data);
        return true;
    }
};

TEST(StorageClearRefund, ClearingRefundsEveryPartAndStoresTheEmptyDesignOrChangesNothing) {
    GarageScene garage;
    ASSERT_TRUE(garage.Ok());
    garage.PlaceDefaultDesign();
    auto& items = garage.Get<Dad::DadItemsRepository>();
    auto& player = garage.Get<Player::PlayerModel>();
    auto& observer = garage.Get<Dad::DadItemObserver>();
    Storage::StorageKeptLinksModel links;
    Store store;
    Storage::StorageManufactureClearModel clear(items, links, &player, &store, &observer);
    float sum = 0;
    items.Go([&](const Dad::DadItemController& p) { sum += p.FullPrice(); });
    ASSERT_GT(sum, 0);
    EXPECT_FLOAT_EQ(clear.RefundSum(), sum);
    float heard = 0;
    int refunds = 0;
    auto sub = observer.OnPriced.Subscribe([&](Dad::DadItemController&, float delta) {
        heard += delta;
        ++refunds;
    });
    const int parts = items.Cnt();
    const float money = player.Money();

    store.Accepts = false;
    EXPECT_FALSE(clear.ClearAndRefund());
    EXPECT_EQ(items.Cnt(), parts);
    EXPECT_FLOAT_EQ(player.Money(), money);
    EXPECT_EQ(refunds, 0);

    store.Accepts = true;
    EXPECT_TRUE(clear.ClearAndRefund());
    EXPECT_EQ(items.Cnt(), 0);
    EXPECT_FLOAT_EQ(player.Money(), money + sum);
    EXPECT_FLOAT_EQ(heard, sum);
    EXPECT_EQ(refunds, parts);
    ASSERT_EQ(store.Saved.size(), 1u);
    EXPECT_TRUE(store.Saved[0].Items.empty());
    EXPECT_FLOAT_EQ(clear.RefundSum(), 0);

    // The scene-only clearing (before a design is loaded) refunds and stores nothing.
    garage.PlaceDefaultDesign();
    const float after = player.Money();
    clear.ClearStage();
    EXPECT_EQ(items.Cnt(), 0);
    EXPECT_FLOAT_EQ(player.Money(), after);
    EXPECT_EQ(store.Saved.size(), 1u);
}

}  // namespace
