// The stored text form of a design: exact bytes for what the garage writes, and tolerance for what it reads.
#include "game/storage/dad_save_data_json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage_fixture.hpp"

namespace {

using Storage::DadSaveData;
using Storage::DadSaveDataJson;
using StorageTest::StoreScope;

// One stored item exactly as the garage writes it.
constexpr const char* kExampleItem =
    R"({"CranePartType":11,"CellPos":{"x":17,"y":12},"Size":{"x":5,"y":1},"Angle":0,"IsMirrored":false,)"
    R"("Id":{"Value":"a0a75892-3e79-4078-a5f4-38f24bff7ee2"},"ActionPrinciple":0,"MinSize":0,"MaxSize":0,)"
    R"("WorkAxis":0,"Rules":0,"CranePartCategory":0,"Strength":0.0})";

// The default design, written out by hand from the design's tables.
constexpr const char* kDefaultDesignText =
    R"({"Items":[{"CranePartType":11,"CellPos":{"x":17,"y":12},"Size":{"x":5,"y":1},"Angle":0,"IsMirrored":false,"Id":{"Value":"a0a75892-3e79-4078-a5f4-38f24bff7ee2"},"ActionPrinciple":0,"MinSize":0,"MaxSize":0,"WorkAxis":0,"Rules":0,"CranePartCategory":0,"Strength":0.0},)"
    R"({"CranePartType":30,"CellPos":{"x":19,"y":13},"Size":{"x":1,"y":6},"Angle":0,"IsMirrored":false,"Id":{"Value":"59d43880-e2b3-4180-bc6f-3b020dd257ec"},"ActionPrinciple":0,"MinSize":0,"MaxSize":0,"WorkAxis":0,"Rules":0,"CranePartCategory":0,"Strength":0.0},)"
    R"({"CranePartType":50,"CellPos":{"x":17,"y":17},"Size":{"x":6,"y":1},"Angle":0,"IsMirrored":false,"Id":{"Value":"ab53e088-a1c1-4dde-ac0f-2569ccdcb831"},"ActionPrinciple":0,"MinSize":0,"MaxSize":0,"WorkAxis":0,"Rules":0,"CranePartCategory":0,"Strength":0.0},)"
    R"({"CranePartType":70,"CellPos":{"x":16,"y":17},"Size":{"x":1,"y":1},"Angle":720,"IsMirrored":false,"Id":{"Value":"45ec4f53-b18f-498b-bfec-d1cb681c78ea"},"ActionPrinciple":0,"MinSize":0,"MaxSize":0,"WorkAxis":0,"Rules":0,"CranePartCategory":0,"Strength":0.0},)"
    R"({"CranePartType":70,"CellPos":{"x":23,"y":17},"Size":{"x":1,"y":1},"Angle":180,"IsMirrored":false,"Id":{"Value":"5bb27d9e-3fe5-4a43-ba44-8741edc1bb7f"},"ActionPrinciple":0,"MinSize":0,"MaxSize":0,"WorkAxis":0,"Rules":0,"CranePartCategory":0,"Strength":0.0},)"
    R"({"CranePartType":90,"CellPos":{"x":17,"y":14},"Size":{"x":2,"y":1},"Angle":0,"IsMirrored":false,"Id":{"Value":"cf02901a-dbf5-4ba9-903c-8c0f154c73a4"},"ActionPrinciple":0,"MinSize":0,"MaxSize":0,"WorkAxis":0,"Rules":0,"CranePartCategory":0,"Strength":0.0},)"
    R"({"CranePartType":70,"CellPos":{"x":19,"y":19},"Size":{"x":1,"y":1},"Angle":270,"IsMirrored":false,"Id":{"Value":"61dcd7bc-987d-4c92-9eb0-6d7de9f5e3eb"},"ActionPrinciple":0,"MinSize":0,"MaxSize":0,"WorkAxis":0,"Rules":0,"CranePartCategory":0,"Strength":0.0}],)"
    R"("Springs":[{"SpringType":10,"Corners":[{"x":17,"y":18},{"x":19,"y":19}],"ConnectDadItems":[{"Value":"ab53e088-a1c1-4dde-ac0f-2569ccdcb831"},{"Value":"59d43880-e2b3-4180-bc6f-3b020dd257ec"}]},)"
    R"({"SpringType":10,"Corners":[{"x":23,"y":18},{"x":20,"y":19}],"ConnectDadItems":[{"Value":"ab53e088-a1c1-4dde-ac0f-2569ccdcb831"},{"Value":"59d43880-e2b3-4180-bc6f-3b020dd257ec"}]},)"
    R"({"SpringType":11,"Corners":[{"x":17,"y":13},{"x":19,"y":16}],"ConnectDadItems":[{"Value":"a0a75892-3e79-4078-a5f4-38f24bff7ee2"},{"Value":"59d43880-e2b3-4180-bc6f-3b020dd257ec"}]},)"
    R"({"SpringType":11,"Corners":[{"x":22,"y":13},{"x":20,"y":16}],"ConnectDadItems":[{"Value":"a0a75892-3e79-4078-a5f4-38f24bff7ee2"},{"Value":"59d43880-e2b3-4180-bc6f-3b020dd257ec"}]}],)"
    R"("Ropes":[{"RopeType":16,"CellPoints":[{"x":17,"y":14},{"x":16,"y":17},{"x":16,"y":17},{"x":19,"y":19},{"x":19,"y":19},{"x":23,"y":17},{"x":25,"y":14}],"ContactSideTypes":[1,1,3,3,2,2,1],"PointItems":["cf02901a-dbf5-4ba9-903c-8c0f154c73a4","45ec4f53-b18f-498b-bfec-d1cb681c78ea","45ec4f53-b18f-498b-bfec-d1cb681c78ea","61dcd7bc-987d-4c92-9eb0-6d7de9f5e3eb","61dcd7bc-987d-4c92-9eb0-6d7de9f5e3eb","5bb27d9e-3fe5-4a43-ba44-8741edc1bb7f",""],"AttachToId":{"Value":"cf02901a-dbf5-4ba9-903c-8c0f154c73a4"}}]})";

// Reads one item and writes it again. The comparison with the original text covers key order,
// spacing and number format, such as Strength written as 0.0 and not 0, and not just the values.
TEST(DadSaveDataJsonTest, TheExampleItemReadsAndWritesBackByteForByte) {
    const auto json = engine::ParseJson(kExampleItem);
    ASSERT_TRUE(json.has_value());
    Dad::DadItem item;
    // Read reports failure through its result and fills the item passed in, so the fields are
    // looked at only after it succeeds.
    ASSERT_TRUE(DadSaveDataJson::Read(*json, item));
    EXPECT_EQ(item.CranePartType, Dad::CranePartType::BaseWheelsStarter);
    EXPECT_EQ(item.CellPos, engine::Vec2Int(17, 12));
    EXPECT_EQ(item.Size, engine::Vec2Int(5, 1));
    EXPECT_EQ(item.Id.Value, "a0a75892-3e79-4078-a5f4-38f24bff7ee2");
    EXPECT_EQ(engine::Dump(DadSaveDataJson::ToJson(item)), kExampleItem);
}

TEST(DadSaveDataJsonTest, TheDefaultDesignIsTheDocumentedTextAndReadsBackToItself) {
    // The expected text is written by hand and does not come from the writer. A round trip alone
    // would still pass if reader and writer changed in the same way; this line would not, so a
    // change of format that breaks stored designs shows up here.
    EXPECT_EQ(Storage::StorageSaveLoadModel::DefaultDesignText(), kDefaultDesignText);
    const auto data = DadSaveDataJson::FromText(kDefaultDesignText);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->Items.size(), 7u);
    EXPECT_EQ(data->Springs.size(), 4u);
    ASSERT_EQ(data->Ropes.size(), 1u);
    // The rope's seventh point belongs to no part. Its entry is still stored as an empty string,
    // because PointItems must stay as long as CellPoints for the two lists to match by index.
    EXPECT_EQ(data->Ropes[0].PointItems.back(), "");
    EXPECT_EQ(DadSaveDataJson::ToText(*data), kDefaultDesignText);
}

TEST(DadSaveDataJsonTest, ListsNeverFilledAreWrittenEmpty) {
    DadSaveData data;
    data.Items.push_back(Dad::DadItem{});
    const std::string text = DadSaveDataJson::ToText(data);
    // Both keys are written with [] even though nothing was added to the lists.
    EXPECT_NE(text.find(R"("Springs":[],"Ropes":[])"), std::string::npos) << text;
    // A part that never had an Id is written with a null value, and reads back as one.
    EXPECT_NE(text.find(R"("Id":{"Value":null})"), std::string::npos) << text;
    // Null must survive the round trip as a missing Id. Were it read as an empty string, HasValue
    // would be true and the part would seem to have an Id.
    const auto back = DadSaveDataJson::FromText(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_FALSE(back->Items.at(0).Id.HasValue());
}

TEST(DadSaveDataJsonTest, MissingKeysKeepTheirDefaultsAndUnknownKeysAreIgnored) {
    // Size gives just y, so x keeps its default and the result is 0 by 4: defaults apply inside
    // nested objects too. Version and Colour are skipped. Reading does not judge whether a tower
    // of width 0 can stand; limits on size are the business of DadSaveDataChecker.
    const auto data =
        DadSaveDataJson::FromText(R"({"Version":3,"Items":[{"CranePartType":30,"Colour":"red","Size":{"y":4}}],)"
                                  R"("Ropes":[{"RopeType":16,"PointItems":[null,"x"]}]})");
    ASSERT_TRUE(data.has_value());
    ASSERT_EQ(data->Items.size(), 1u);
    const Dad::DadItem& item = data->Items[0];
    EXPECT_EQ(item.CranePartType, Dad::CranePartType::Tower);
    EXPECT_EQ(item.CellPos, engine::Vec2Int(0, 0));
    EXPECT_EQ(item.Size, engine::Vec2Int(0, 4));
    EXPECT_EQ(item.Angle, 0);
    EXPECT_FALSE(item.IsMirrored);
    EXPECT_TRUE(data->Springs.empty());
    ASSERT_EQ(data->Ropes.size(), 1u);
    // A null in PointItems becomes an empty string and keeps its place, so the entries after it
    // still line up with their points.
    EXPECT_EQ(data->Ropes[0].PointItems, (std::vector<std::string>{"", "x"}));
    EXPECT_FALSE(data->Ropes[0].AttachToId.HasValue());
}

TEST(DadSaveDataJsonTest, TextsThatAreNoDesignDoNotRead) {
    // Balanced brackets, 200 levels deep, so the text is refused for its depth and not for a
    // syntax error.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    // The padding alone is kMaxTextBytes long, so the whole text is over the limit. It is
    // otherwise valid, and Pad is an unknown key that would be ignored in a shorter text.
    const std::string huge = "{\"Items\":[],\"Pad\":\"" + std::string(DadSaveDataJson::kMaxTextBytes, 'x') + "\"}";
    // Besides broken syntax, the cases cover a top level that is not an object and a list key
    // holding something other than a list. Either refuses the whole text, whereas a bad entry
    // inside a proper list costs just that entry.
    const std::vector<std::string> texts{"",
                                         "not json",
                                         "{\"Items\":[",
                                         "[]",
                                         "42",
                                         "null",
                                         R"({"Items":{}})",
                                         R"({"Items":"parts"})",
                                         R"({"Items":[],"Springs":5})",
                                         R"({"Items":[],"Ropes":{"RopeType":16}})",
                                         "{\"Items\":" + deep + "}",
                                         huge};
    for (const std::string& text : texts) {
        std::string why;
        EXPECT_FALSE(DadSaveDataJson::FromText(text, &why).has_value()) << text.substr(0, 60);
        // A refusal has to come with a reason, so a caller can report why the design was not read.
        EXPECT_FALSE(why.empty()) << text.substr(0, 60);
    }
}

TEST(DadSaveDataJsonTest, EntriesThatDoNotReadAreDroppedWithAWarningAndTheRestKept) {
    StoreScope scope;
    // A field of the wrong type drops its whole entry, unlike a missing key, which takes its
    // default. Of the eight items the first and last read; the six between fail on a bare number,
    // a kind given by name, a cell given as an array, a fractional angle, a text for a flag and a
    // text for a width. The first spring falls because its second corner is 7, and two of the
    // three ropes fall for a side given by name and points that are not a list.
    const auto data = DadSaveDataJson::FromText(
        R"({"Items":[{"CranePartType":30},5,{"CranePartType":"Tower"},{"CellPos":[1,2]},{"Angle":1.5},)"
        R"({"IsMirrored":"yes"},{"Size":{"x":"wide"}},{"CranePartType":50}],)"
        R"("Springs":[{"SpringType":10,"Corners":[{"x":1,"y":1},7]},{"SpringType":11}],)"
        R"("Ropes":[{"RopeType":16,"ContactSideTypes":["Left"]},{"RopeType":17,"CellPoints":{}},{"RopeType":12}]})");
    ASSERT_TRUE(data.has_value());
    ASSERT_EQ(data->Items.size(), 2u);
    EXPECT_EQ(data->Items[0].CranePartType, Dad::CranePartType::Tower);
    // The boom was the eighth entry and is now second: survivors close up and keep their order.
    EXPECT_EQ(data->Items[1].CranePartType, Dad::CranePartType::Boom);
    ASSERT_EQ(data->Springs.size(), 1u);
    EXPECT_EQ(data->Springs[0].SpringType, 11);
    ASSERT_EQ(data->Ropes.size(), 1u);
    EXPECT_EQ(data->Ropes[0].RopeType, 12);
    // One warning per dropped entry.
    EXPECT_EQ(StoreScope::Warnings().size(), 6u + 1u + 2u);
}

TEST(DadSaveDataJsonTest, AnAbsurdlyLongListIsCutWithOneWarning) {
    StoreScope scope;
    std::string text = R"({"Items":[)";
    // An empty object is a readable item with default fields, so these entries are lost to the
    // length limit alone. The comma is left out before the first one.
    for (std::size_t i = 0; i < DadSaveDataJson::kMaxItems + 10; ++i) text += (i ? "," : "") + std::string("{}");
    text += "]}";
    const auto data = DadSaveDataJson::FromText(text);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->Items.size(), DadSaveDataJson::kMaxItems);
    // The ten items past the limit share one warning, which gives their number, so a huge list
    // cannot flood the log.
    ASSERT_EQ(StoreScope::Warnings().size(), 1u);
    EXPECT_NE(StoreScope::Warnings()[0].find("10 beyond the first"), std::string::npos) << StoreScope::Warnings()[0];
}

}  // namespace
