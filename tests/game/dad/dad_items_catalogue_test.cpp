// The shipped part catalogue, and what the loader says about broken ones.
#include "../../support/temp_dir.hpp"
#include "game/dad/dad_items_catalogue_loader.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "garage_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using namespace GarageTest;
using Dad::DadItemsCatalogueLoader;

// Checks the catalogue loader against the shipped part files and against damaged copies of them.
// The shipped catalogue is loaded once per test, and its templates are compared with the category
// mapping, with each other and with a stored design laid out in a Garage. For the error reports, a
// fixture copies the JSON files to a temporary folder, where a test changes them through Read,
// Edit and Write, then calls Load and searches the messages. Sprites are still looked up in the
// source assets, so only the JSON differs from what ships.
const fs::path kAssets = WINCHWORKS_SOURCE_ASSETS;

// Ends each message with a newline, so a search for a one-line text cannot match across the end of
// one message and the start of the next.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

// A load error is reported with EXPECT, which does not stop the calling test, so the pointer that
// comes back may be null.
std::unique_ptr<Dad::DadItemsStaticRepository> Shipped() {
    auto result = DadItemsCatalogueLoader::LoadFromAssets(kAssets);
    EXPECT_TRUE(result.Errors.empty()) << Joined(result.Errors);
    // A member of a local object is not moved implicitly on return, and a unique_ptr cannot be
    // copied, so the move has to be spelled out.
    return std::move(result.Catalogue);
}

TEST(DadItemsCatalogue, TheShippedCatalogueLoadsCleanlyWithEveryKind) {
    auto catalogue = Shipped();
    ASSERT_NE(catalogue, nullptr);
    // The total is pinned separately from the loop over the kinds, so adding a part to the shipped
    // files means changing this number too.
    EXPECT_EQ(catalogue->Cnt(), 13);
    for (CranePartType type : Dad::kAllCranePartTypes) {
        const Dad::DadItemTemplate* t = catalogue->Get(type);
        ASSERT_NE(t, nullptr) << ToString(type);
        EXPECT_EQ(t->CranePartCategory, Dad::FamilyCategory(type));
        EXPECT_FALSE(t->Sprites.Main.empty());
    }
    // Ropes start from engines and run over wheels: those two carry a catch.
    catalogue->Go([](Dad::DadItemTemplate& t) {
        // Compared for equality, so the check works both ways: an engine or wheel without a catch
        // fails, and so does a tower or boom that has one.
        const bool catches = t.CranePartCategory == CranePartCategory::LiftingEngine ||
                             t.CranePartCategory == CranePartCategory::RotatingWheel;
        EXPECT_EQ(t.RopeCatch.has_value(), catches) << ToString(t.CranePartType);
    });
    std::vector<CranePartType> towers;
    catalogue->GoCategory(CranePartCategory::Tower,
                          [&](Dad::DadItemTemplate& t) { towers.push_back(t.CranePartType); });
    // Comparing vectors fixes the order as well as the content: the plain tower has to be visited
    // before the reinforced one.
    EXPECT_EQ(towers, (std::vector<CranePartType>{CranePartType::Tower, CranePartType::ReinforcedTower}));
}

TEST(DadItemsCatalogue, EveryDearerKindIsAlsoStronger) {
    auto catalogue = Shipped();
    ASSERT_NE(catalogue, nullptr);
    // Each pair runs from the plain kind to the better one. Some pairs form chains, such as light,
    // normal and heavy lifting engine, so neighbouring checks also order the two ends. Equal
    // values fail, because both comparisons are strict.
    const std::pair<CranePartType, CranePartType> upgrades[] = {
        {CranePartType::Tower, CranePartType::ReinforcedTower},
        {CranePartType::Boom, CranePartType::ReinforcedBoom},
        {CranePartType::LightLiftingEngine, CranePartType::LiftingEngine},
        {CranePartType::LiftingEngine, CranePartType::HeavyLiftingEngine},
        {CranePartType::BaseWheelsStarter, CranePartType::BaseWheelsHeavy},
        {CranePartType::BaseWheelsHeavy, CranePartType::BaseCrawler},
    };
    for (auto [plain, better] : upgrades) {
        const auto *p = catalogue->Get(plain), *b = catalogue->Get(better);
        EXPECT_GT(b->Strength, p->Strength) << ToString(better);
        EXPECT_GT(b->InitPrice, p->InitPrice) << ToString(better);
    }
    // The quick bases trade strength for speed and still cost more than the starter.
    EXPECT_GT(catalogue->Get(CranePartType::BaseWheelsFast)->InitPrice,
              catalogue->Get(CranePartType::BaseWheelsStarter)->InitPrice);
}

// The default design, in stored order.
struct DefaultItem {
    // Used only as a trace label, so that a failure says which part of the design it concerns.
    char letter;
    CranePartType type;
    // The cell is the lower-left corner and the size counts cells from there: {17, 12} with {5, 1}
    // covers columns 17 to 21 of row 12.
    Vec2Int cell, size;
    int angle;
};
// The order matters, because each part is checked against those placed before it. The boom C
// covers columns 17 to 22 of row 17 and the tower B covers rows 13 to 18 of column 19, so they
// cross at (19, 17). That makes the design depend on the boom tolerating the tower and the tower
// tolerating the boom.
const DefaultItem kDefaultDesign[] = {
    {'A', CranePartType::BaseWheelsStarter, {17, 12}, {5, 1}, 0},
    {'B', CranePartType::Tower, {19, 13}, {1, 6}, 0},
    {'C', CranePartType::Boom, {17, 17}, {6, 1}, 0},
    {'D', CranePartType::RotatingWheel, {16, 17}, {1, 1}, 720},
    {'E', CranePartType::RotatingWheel, {23, 17}, {1, 1}, 180},
    {'F', CranePartType::LightLiftingEngine, {17, 14}, {2, 1}, 0},
    {'G', CranePartType::RotatingWheel, {19, 19}, {1, 1}, 270},
};

TEST(DadItemsCatalogue, TheDefaultDesignIsALegalLayout) {
    Garage g(Shipped());
    for (const DefaultItem& item : kDefaultDesign) {
        SCOPED_TRACE(item.letter);
        const auto* t = g.Catalogue->Get(item.type);
        ASSERT_NE(t, nullptr);
        // A stretching part may differ from its template's size as long as its work size lies
        // between MinSize and MaxSize, both ends included.
        if (HasAll(t->ActionPrinciple, ActionPrinciple::Scale)) {
            const int work = t->WorkSizeOf(item.size);
            EXPECT_GE(work, t->MinSize);
            EXPECT_LE(work, t->MaxSize);
        } else {
            EXPECT_EQ(item.size, t->Size) << "a part that cannot stretch keeps its template's size";
        }
        // Full turns count as no turn: 720 % 360 is 0, so wheel D passes without the Rotate flag,
        // while 180 and 270 need it. The angle is only compared here and is not applied to the
        // placed part.
        if (item.angle % 360 != 0) {
            EXPECT_TRUE(HasAll(t->ActionPrinciple, ActionPrinciple::Rotate));
        }
        // The player could drop it there, given the parts before it.
        auto& part = g.Place(item.type, {0, 0}, item.size);
        // The part waits outside the grid while its target is checked and takes the cell only
        // afterwards. The box under test comes from the arguments, not from where the part stands.
        part.PosModel().SetCellPos({-20, -20});
        EXPECT_EQ(part.Ruleset().CheckAvailability(item.cell, item.size), Core::AvailabilityType::Available);
        part.PosModel().SetCellPos(item.cell);
    }
    // And every part may stay where it is with all the others around.
    g.Items.Go([](Dad::DadItemController& part) {
        // The first loop asked only the newcomer's rules about earlier parts. This pass also asks
        // the earlier parts about later ones, for example whether the tower accepts the boom that
        // was laid across it.
        EXPECT_EQ(part.Ruleset().CheckAvailability(part.PosModel().CellPos(), part.SizeModel().Size()),
                  Core::AvailabilityType::Available)
            << ToString(part.Type());
    });
}

// A copy of the shipped catalogue in a temporary folder, to break one thing at a time.
class BrokenCatalogue : public ::testing::Test {
protected:
    // Googletest builds a new fixture for each test, so every test starts from an undamaged copy
    // and the source files are never written to.
    void SetUp() override { fs::copy(kAssets / "catalogue" / "parts", _dir); }

    // Only for files that are still well formed: parse throws on broken JSON, which would fail the
    // test here instead of in the loader.
    nlohmann::json Read(const std::string& file) {
        std::ifstream in(_dir / file);
        return nlohmann::json::parse(in);
    }
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file, so a following Load reads all of it. Opening it this way replaces the earlier content.
    void Write(const std::string& file, const nlohmann::json& json) { std::ofstream(_dir / file) << json.dump(2); }
    // Edits the entry `index` of `file`.
    template <typename F>
    void Edit(const std::string& file, int index, F&& edit) {
        auto json = Read(file);
        // The callback receives a reference into the document, so its changes are part of what
        // gets written back. The index must exist: on a non-const array, this library fills up
        // missing positions with null instead of failing.
        edit(json["parts"][index]);
        Write(file, json);
    }
    DadItemsCatalogueLoader::Result Load() {
        // Sprite names in the copied files still resolve against the source folder, so a missing
        // sprite is reported only where a test asks for one.
        return DadItemsCatalogueLoader::Load(_dir, kAssets / "sprites" / "parts");
    }

    support::TempDir _dir{"catalogue"};
};

TEST_F(BrokenCatalogue, EachProblemNamesTheFileAndTheEntry) {
    using Json = nlohmann::json;
    struct Case {
        const char* what;
        std::function<void(Json&)> edit;
        // Matched as a part of the joined errors, so some cases give the full text with file and
        // entry while others give only its tail.
        const char* message;
    };
    // Entry 1 of the towers is the reinforced tower (Y, 2..12).
    const Case cases[] = {
        {"unknown field", [](Json& e) { e["colour"] = "red"; },
         "20_towers.json: entry 1 (ReinforcedTower): unknown field 'colour'"},
        {"size above the limit", [](Json& e) { e["size"]["y"] = 13; },
         "20_towers.json: entry 1 (ReinforcedTower): size (1, 13) is outside its limits 2..12 along Y"},
        {"size below the limit", [](Json& e) { e["size"]["y"] = 1; },
         "size (1, 1) is outside its limits 2..12 along Y"},
        {"zero strength", [](Json& e) { e["strength"] = 0; },
         "20_towers.json: entry 1 (ReinforcedTower): strength 0 must be positive"},
        {"negative strength", [](Json& e) { e["strength"] = -5; }, "strength -5 must be positive"},
        {"missing strength", [](Json& e) { e.erase("strength"); }, "(ReinforcedTower): missing field 'strength'"},
        {"unknown rule", [](Json& e) { e["rules"] = {"AllowEverything"}; },
         "'rules' has an unknown value 'AllowEverything'"},
        {"wrong family", [](Json& e) { e["category"] = "Boom"; },
         "category Boom does not fit the kind ReinforcedTower"},
        {"limits crossed", [](Json& e) { e["maxSize"] = 1; }, "maxSize 1 is below minSize 2"},
        {"missing sprite", [](Json& e) { e["sprites"]["main"] = "nowhere.svg"; }, "sprite 'main' names 'nowhere.svg'"},
        {"touch without a side", [](Json& e) { e["contacts"][0].erase("side"); },
         "20_towers.json: entry 1 (ReinforcedTower): contact 0: a Touch contact needs a 'side'"},
        {"unknown contact field", [](Json& e) { e["contacts"][1]["glue"] = true; }, "contact 1: unknown field 'glue'"},
        {"unknown joint type", [](Json& e) { e["contacts"][0]["type"] = "Weld"; },
         "20_towers.json: entry 1 (ReinforcedTower): contact 0: 'type' has an unknown value 'Weld'"},
        {"joint type left undefined", [](Json& e) { e["contacts"][0]["type"] = "Undefined"; },
         "contact 0: 'type' must be Hinge or Fixed"},
        {"unknown side", [](Json& e) { e["contacts"][2]["side"] = "Up"; },
         "20_towers.json: entry 1 (ReinforcedTower): contact 2: 'side' has an unknown value 'Up'"},
        {"unknown category", [](Json& e) { e["contacts"][1]["with"] = "Crane"; },
         "20_towers.json: entry 1 (ReinforcedTower): contact 1: 'with' has an unknown value 'Crane'"},
        {"surface left undefined", [](Json& e) { e["contacts"][1]["surface"] = "Undefined"; },
         "contact 1: 'surface' must be Point or Edge"},
        {"fractional size", [](Json& e) { e["size"]["x"] = 1.5; }, "'size.x' must be a whole number"},
        {"stretching without an axis", [](Json& e) { e["workAxis"] = "None"; }, "'workAxis' must be X or Y"},
    };
    // Read once, before any edit. Writing it back at the start of each round undoes the previous
    // case, so every message comes from a single mistake.
    const auto original = Read("20_towers.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("20_towers.json", original);
        // For "size above the limit" this sets y of the reinforced tower to 13 while its limits
        // are 2 to 12, and the errors must then contain "size (1, 13) is outside its limits 2..12
        // along Y".
        Edit("20_towers.json", 1, c.edit);
        const auto result = Load();
        // One bad entry is enough to withhold the whole catalogue, not just that part.
        EXPECT_EQ(result.Catalogue, nullptr);
        EXPECT_NE(Joined(result.Errors).find(c.message), std::string::npos) << Joined(result.Errors);
        EXPECT_EQ(Joined(result.Errors).find("no entry describes"), std::string::npos)
            << "a broken entry is not also reported missing";
    }
}

// The three stages share one folder and their damage adds up: a kind goes missing, then turns up
// twice in another file, then two faulty files join them.
TEST_F(BrokenCatalogue, AMissingOrDoubledKindAndBrokenFilesAreReported) {
    auto engines = Read("50_lifting_engines.json");
    // Taken by value before the erase, so the entry outlives its removal and can be added to the
    // wheels later.
    auto heavy = engines["parts"][2];
    engines["parts"].erase(2);
    Write("50_lifting_engines.json", engines);
    auto result = Load();
    EXPECT_EQ(result.Catalogue, nullptr);
    // Exactly one error, so removing an entry causes no follow-up reports. It is an ASSERT because
    // Errors[0] is read next.
    ASSERT_EQ(result.Errors.size(), 1u) << Joined(result.Errors);
    EXPECT_NE(result.Errors[0].find("no entry describes the kind HeavyLiftingEngine"), std::string::npos);

    auto wheels = Read("40_rotating_wheels.json");
    // With one wheel at index 0, the two copies become entries 1 and 2. The first now describes
    // the missing kind, so the complaint falls on entry 2 and points back to entry 1.
    wheels["parts"].push_back(heavy);
    wheels["parts"].push_back(heavy);
    Write("40_rotating_wheels.json", wheels);
    result = Load();
    EXPECT_NE(Joined(result.Errors)
                  .find("40_rotating_wheels.json: entry 2 (HeavyLiftingEngine): the kind is already "
                        "described by 40_rotating_wheels.json: entry 1"),
              std::string::npos)
        << Joined(result.Errors);

    // The first file breaks off inside its array and cannot be parsed; the second parses but has a
    // field the loader does not know. Both messages are expected from the same Load, so neither
    // problem may hide the other.
    std::ofstream(_dir / "60_extra.json") << "{ \"parts\": [ ";
    std::ofstream(_dir / "70_extra.json") << R"({"parts": [], "version": 2})";
    result = Load();
    EXPECT_NE(Joined(result.Errors).find("60_extra.json: not valid JSON"), std::string::npos);
    EXPECT_NE(Joined(result.Errors).find("70_extra.json: unknown field 'version'"), std::string::npos);
}

}  // namespace
