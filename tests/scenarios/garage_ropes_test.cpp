// A player's rope session played on the real game with the pointer alone: a rope bought over two wheels,
// tapped and removed again, the default design's rope rebuilt by a new start and refunded with its engine, and
// the garage left with no rope. After every run the test reads the money and the stored design from the store.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../support/temp_dir.hpp"
#include "engine/json/json.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/rope/rope_price.hpp"
#include "game/rope/ropes_catalogue_loader.hpp"
#include "run_game.hpp"

namespace {

// Positions measured on headless screenshots at 1280x720, where the garage frames the default design with
// world (20, 16) at the centre of the screen and 36 pixels to a cell. Ropes are thin targets, so this garage
// runs at full size.
constexpr int kRunWidth = 1280;
constexpr int kRunHeight = 720;
constexpr double kCellPixels = 36;
constexpr double kCentreWorldX = 20, kCentreWorldY = 16;

struct Point {
    double X = 0, Y = 0;
};
Point WorldToScreen(double wx, double wy) {
    return {640 + (wx - kCentreWorldX) * kCellPixels, 360 - (wy - kCentreWorldY) * kCellPixels};
}
Point CellCentre(int x, int y) { return WorldToScreen(x + 0.5, y + 0.5); }

// The rope list along the bottom left: RopeStarter, Rope1, …; the pause button top left.
constexpr Point kRope1Button{222, 676};
constexpr Point kPauseButton{47, 47};

// The default design: the light lifting engine at (17, 14), rotating wheels at (16, 17) and (23, 17).
constexpr const char* kEngineId = "cf02901a-dbf5-4ba9-903c-8c0f154c73a4";
constexpr const char* kLeftWheelId = "45ec4f53-b18f-498b-bfec-d1cb681c78ea";
constexpr const char* kRightWheelId = "5bb27d9e-3fe5-4a43-ba44-8741edc1bb7f";

class PointerScript {
public:
    void Tap(Point p) {
        Event("move", p, 10);
        Event("down", p, 5);
        Event("up", p, 10);
    }
    void Wait(int frames) { _frame += frames; }
    void Screenshot(const std::filesystem::path& file) {
        _text << _frame << " screenshot " << file.string() << '\n';
        ++_frame;
    }
    int QuitFrame() const { return _frame; }
    std::string Text() const { return _text.str() + std::to_string(_frame) + " quit\n"; }

private:
    void Event(const char* what, Point p, int gap) {
        _text << _frame << ' ' << what << ' ' << std::lround(p.X) << ' ' << std::lround(p.Y) << '\n';
        _frame += gap;
    }
    std::ostringstream _text;
    int _frame = 10;
};

struct Stored {
    float Money = -1;
    std::string DesignText;
    engine::Json Design;
};

class GarageRopes : public ::testing::Test {
protected:
    void SetUp() override {
        auto result = Rope::RopesCatalogueLoader::LoadFromAssets(WINCHWORKS_SOURCE_ASSETS);
        ASSERT_TRUE(result.Catalogue);
        _rope1Price = result.Catalogue->Get(Rope::RopeType::Rope1)->InitPrice;
        _starterPrice = result.Catalogue->Get(Rope::RopeType::RopeStarter)->InitPrice;
    }

    void Play(const std::string& step, const PointerScript& script) {
        const auto file = _dir / ("step" + std::to_string(++_runs) + ".txt");
        std::ofstream(file) << script.Text();
        auto r =
            scenarios::RunGame("--headless --lang en --scene Manufacture --size " + std::to_string(kRunWidth) + "x" +
                               std::to_string(kRunHeight) + " --data-dir " + _dir.Path().string() + " --frames " +
                               std::to_string(script.QuitFrame() + 30) + " --input-script " + file.string());
        _output = r.Output;
        ASSERT_EQ(r.ExitCode, 0) << step << ": the game failed\n" << script.Text() << r.Output;
        ASSERT_TRUE(scenarios::Contains(r.Output, "Scene Manufacture loaded")) << step << "\n" << r.Output;
    }

    Stored Read() {
        Stored s;
        auto prefs = engine::Prefs::Open(_dir);
        if (!prefs) return s;
        if (auto player = engine::ParseJson(prefs->GetString("Player"))) engine::ReadFloat(*player, "_money", s.Money);
        s.DesignText = prefs->GetString("DadStorage");
        if (auto design = engine::ParseJson(s.DesignText)) s.Design = *design;
        return s;
    }

    static std::vector<engine::Vec2Int> Cells(const engine::Json& rope) {
        std::vector<engine::Vec2Int> cells;
        for (const engine::Json& c : rope["CellPoints"]) cells.push_back({c["x"].get<int>(), c["y"].get<int>()});
        return cells;
    }

    support::TempDir _dir{"garage_ropes"};
    std::string _output;
    int _runs = 0;
    float _rope1Price = 0, _starterPrice = 0;
};

TEST_F(GarageRopes, BuyTapRemoveRestartRemoveTheEngineAndLeaveWithoutARope) {
    {
        // A first start makes the player's record; the player then gets money to spend.
        auto r = scenarios::RunGame("--headless --scene Manufacture --frames 5 --size 1280x720 --data-dir " +
                                    _dir.Path().string());
        ASSERT_EQ(r.ExitCode, 0) << r.Output;
        auto prefs = engine::Prefs::Open(_dir);
        ASSERT_TRUE(prefs);
        auto player = engine::ParseJson(prefs->GetString("Player"));
        ASSERT_TRUE(player && player->is_object()) << r.Output;
        (*player)["_money"] = 1000.f;
        ASSERT_TRUE(prefs->SetString("Player", engine::Dump(*player)));
    }

    // Rope1 from the engine over the right wheel and the left wheel, ending free straight below the left wheel.
    {
        PointerScript script;
        script.Tap(kRope1Button);
        script.Tap(CellCentre(17, 14));
        script.Tap(CellCentre(23, 17));
        script.Tap(CellCentre(16, 17));
        script.Tap(CellCentre(16, 12));
        if (std::getenv("WINCHWORKS_SHOTS")) script.Screenshot(_dir / "bought.png");
        ASSERT_NO_FATAL_FAILURE(Play("buy a rope", script));
    }
    const Stored bought = Read();
    ASSERT_TRUE(bought.Design.is_object()) << bought.DesignText << _output;
    const engine::Json& ropes = bought.Design["Ropes"];
    ASSERT_EQ(ropes.size(), 2u) << bought.DesignText << _output;
    const engine::Json& entry = ropes[1];
    EXPECT_EQ(entry["RopeType"], 10);
    EXPECT_EQ(entry["AttachToId"]["Value"], kEngineId);
    const engine::Json& items = entry["PointItems"];
    ASSERT_GE(items.size(), 4u);
    EXPECT_EQ(items.front(), kEngineId);
    EXPECT_EQ(items.back(), "");
    std::vector<std::string> parts;
    for (const engine::Json& id : items)
        if (parts.empty() || parts.back() != id.get<std::string>()) parts.push_back(id.get<std::string>());
    EXPECT_EQ(parts, (std::vector<std::string>{kEngineId, kRightWheelId, kLeftWheelId, ""})) << engine::Dump(entry);
    const std::vector<engine::Vec2Int> cells = Cells(entry);
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.back(), (engine::Vec2Int{16, 12}));
    const float price = Rope::GetPrice(cells, _rope1Price);
    EXPECT_GT(price, 0);
    EXPECT_NEAR(bought.Money, 1000 - price, 1e-3f) << _output;

    // A new start: a tap on the hanging rope opens its popup, whose button removes it and refunds it.
    {
        PointerScript script;
        script.Wait(20);
        const Point rope = WorldToScreen(16.02, 14.5);
        script.Tap(rope);
        if (std::getenv("WINCHWORKS_SHOTS")) script.Screenshot(_dir / "popup.png");
        script.Tap({rope.X + 36 + 44, rope.Y});
        ASSERT_NO_FATAL_FAILURE(Play("remove the rope", script));
    }
    const Stored removed = Read();
    ASSERT_EQ(removed.Design["Ropes"].size(), 1u) << removed.DesignText << _output;
    EXPECT_NEAR(removed.Money, 1000, 1e-3f) << _output;

    // Another start rebuilds the default design's rope; removing the engine it starts at takes it along and
    // refunds it with the engine.
    const float starterPrice = Rope::GetPrice(Cells(removed.Design["Ropes"][0]), _starterPrice);
    {
        PointerScript script;
        script.Tap(CellCentre(17, 14));
        // Its settings panel under it: remove, then mirror, 72 pixels apart, 48 below its lower edge.
        script.Tap({WorldToScreen(18, 0).X - 36, WorldToScreen(0, 14).Y + 48});
        ASSERT_NO_FATAL_FAILURE(Play("remove the engine", script));
    }
    const Stored noEngine = Read();
    ASSERT_TRUE(noEngine.Design.is_object()) << noEngine.DesignText << _output;
    EXPECT_TRUE(noEngine.Design["Ropes"].empty()) << noEngine.DesignText << _output;
    for (const engine::Json& item : noEngine.Design["Items"]) EXPECT_NE(item["Id"]["Value"], kEngineId);
    // The engine's price (25) and the rope's come back.
    EXPECT_NEAR(noEngine.Money, 1000 + 25 + starterPrice, 1e-3f) << _output;

    // Leaving through the pause dialog with no engine and no rope shows what is missing, numbered.
    {
        PointerScript script;
        script.Tap(kPauseButton);
        script.Wait(30);
        script.Tap({640, 470});
        script.Wait(30);
        if (std::getenv("WINCHWORKS_SHOTS")) script.Screenshot(_dir / "leave.png");
        ASSERT_NO_FATAL_FAILURE(Play("leave the garage", script));
    }
    const std::string expected =
        "Build check: There are issues with the crane\n\n1. The crane has no lifting engine\n\n"
        "2. The lifting engines have no ropes\n\nDo you still want to leave the garage?";
    EXPECT_TRUE(scenarios::Contains(_output, expected)) << "expected:\n" << expected << "\ngame output:\n" << _output;
}

}  // namespace
