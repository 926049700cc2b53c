// A player's garage session played on the real game with the pointer alone: one part of every category dragged
// out of the parts panel, a tower stretched, a wheel turned, a boom removed, and the garage started again. After
// every run the test reads the player's money and the stored design straight from the data folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "../engine/render/headless_scene.hpp"
#include "../support/temp_dir.hpp"
#include "engine/json/json.hpp"
#include "engine/prefs/prefs.hpp"
#include "run_game.hpp"

namespace {

// Every position below was measured on headless screenshots at 1280x720. The garage runs at half that size so
// the sanitizer build gets through its frames twice as fast; the interface and the camera scale with the
// window, so the positions scale too.
constexpr int kRunWidth = 640;
constexpr int kRunHeight = 360;
constexpr double kScale = kRunWidth / 1280.0;

// The garage frames the stored design: the default one spans cells (16..23, 12..19), so world (20, 16) sits at
// the centre of the screen with 36 pixels to a cell. Every part this test adds stays inside that box, so every
// later start frames the garage the same way.
constexpr double kCellPixels = 36;
constexpr double kCentreWorldX = 20, kCentreWorldY = 16;

struct Point {
    double X = 0, Y = 0;
};

Point WorldToScreen(double wx, double wy) {
    return {640 + (wx - kCentreWorldX) * kCellPixels, 360 - (wy - kCentreWorldY) * kCellPixels};
}

// A dragged part is centred on the pointer, so the centre of the box it should fill is where to let go; a tap
// there hits the part.
Point BoxCentre(int cellX, int cellY, int sizeX, int sizeY) {
    return WorldToScreen(cellX + sizeX / 2.0, cellY + sizeY / 2.0);
}

// The settings panel of a tapped part hangs under it, centred: buttons of 60 pixels, 72 apart, their centres 48
// below the part's lower edge, in the order remove, shrink, stretch, rotate, mirror (only those the kind has).
Point SettingsButton(int cellX, int cellY, int sizeX, int sizeY, int index, int count) {
    const Point centre = BoxCentre(cellX, cellY, sizeX, sizeY);
    const double bottom = WorldToScreen(0, cellY).Y;
    return {centre.X + (index - (count - 1) / 2.0) * 72, bottom + 48};
}

// The parts panel on the right scrolls one page per press of its lower arrow. Its order is bases, booms,
// towers, lifting engines, rotating wheels; each entry is a card about 140 pixels high.
constexpr Point kScrollDownArrow{1113, 665};
struct PanelEntry {
    const char* Name;
    int ArrowPresses;
    Point Card;  // a point well inside the card once the panel has scrolled
};
constexpr PanelEntry kStarterWheels{"Starter wheels", 0, {1113, 206}};
constexpr PanelEntry kBoom{"Boom", 1, {1113, 583}};
constexpr PanelEntry kTower{"Tower", 2, {1113, 550}};
constexpr PanelEntry kLightLiftingEngine{"Light lifting engine", 3, {1113, 570}};
constexpr PanelEntry kRotatingWheel{"Rotating wheel", 5, {1113, 560}};

// Scripted pointer input, one event per line. Ten frames between moves and after a release, five between a
// press and its release: far more than the game needs, so a slow frame cannot merge two events.
class PointerScript {
public:
    void Move(Point p) { Event("move", p, 10); }
    void Press(Point p, int gap) { Event("down", p, gap); }
    void Release(Point p) { Event("up", p, 10); }

    void Tap(Point p) {
        Move(p);
        Press(p, 5);
        Release(p);
    }

    // Scrolls the panel to the entry, then pulls the card sideways out of the panel (past its 100-pixel
    // drag-out distance, which makes the part) and carries the part to `target`.
    void DragOut(const PanelEntry& entry, Point target) {
        if (entry.ArrowPresses > 0) Move(kScrollDownArrow);
        for (int i = 0; i < entry.ArrowPresses; ++i) {
            Press(kScrollDownArrow, 5);
            Release(kScrollDownArrow);
        }
        Move(entry.Card);
        Press(entry.Card, 10);
        Move({entry.Card.X - 160, entry.Card.Y});
        Move(target);
        Release(target);
    }

    int QuitFrame() const { return _frame; }
    std::string Text() const { return _text.str() + std::to_string(_frame) + " quit\n"; }

private:
    void Event(const char* what, Point p, int gap) {
        _text << _frame << ' ' << what << ' ' << std::lround(p.X * kScale) << ' ' << std::lround(p.Y * kScale) << '\n';
        _frame += gap;
    }

    std::ostringstream _text;
    int _frame = 10;  // the panel measures itself at the end of the first frame
};

// A placed part as the store holds it, without its identifier.
struct Part {
    int Type = 0;
    int CellX = 0, CellY = 0;
    int SizeX = 0, SizeY = 0;
    int Angle = 0;
    bool IsMirrored = false;
    bool operator==(const Part&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Part& p) {
    return os << "{type " << p.Type << " at (" << p.CellX << ", " << p.CellY << ") size (" << p.SizeX << ", " << p.SizeY
              << ") angle " << p.Angle << (p.IsMirrored ? " mirrored}" : "}");
}

using Design = std::map<std::string, Part>;  // by identifier

// What a new player has: the default design.
Design DefaultDesign() {
    return {
        {"a0a75892-3e79-4078-a5f4-38f24bff7ee2", {11, 17, 12, 5, 1, 0, false}},
        {"59d43880-e2b3-4180-bc6f-3b020dd257ec", {30, 19, 13, 1, 6, 0, false}},
        {"ab53e088-a1c1-4dde-ac0f-2569ccdcb831", {50, 17, 17, 6, 1, 0, false}},
        {"45ec4f53-b18f-498b-bfec-d1cb681c78ea", {70, 16, 17, 1, 1, 720, false}},
        {"5bb27d9e-3fe5-4a43-ba44-8741edc1bb7f", {70, 23, 17, 1, 1, 180, false}},
        {"cf02901a-dbf5-4ba9-903c-8c0f154c73a4", {90, 17, 14, 2, 1, 0, false}},
        {"61dcd7bc-987d-4c92-9eb0-6d7de9f5e3eb", {70, 19, 19, 1, 1, 270, false}},
    };
}

struct StoredState {
    std::optional<float> Money;
    std::string PlayerText;
    std::string DesignText;
    std::optional<Design> Parts;
    std::string SpringsAndRopes;  // their text, which the garage must carry over untouched
    std::string Problem;          // why the design could not be read
};

StoredState ReadStore(const std::filesystem::path& dir) {
    StoredState s;
    auto prefs = engine::Prefs::Open(dir);
    if (!prefs) {
        s.Problem = "the store cannot be opened";
        return s;
    }
    s.PlayerText = prefs->GetString("Player");
    if (auto player = engine::ParseJson(s.PlayerText)) {
        float money = 0;
        if (engine::ReadFloat(*player, "_money", money)) s.Money = money;
    }
    s.DesignText = prefs->GetString("DadStorage");
    auto design = engine::ParseJson(s.DesignText);
    if (!design || !design->is_object() || !(*design)["Items"].is_array()) {
        s.Problem = "\"DadStorage\" is not a design";
        return s;
    }
    Design parts;
    for (const engine::Json& item : (*design)["Items"]) {
        Part p;
        engine::Vec2Int cell, size;
        std::string id;
        const bool ok = engine::ReadInt(item, "CranePartType", p.Type) && engine::ReadVec2Int(item, "CellPos", cell) &&
                        engine::ReadVec2Int(item, "Size", size) && engine::ReadInt(item, "Angle", p.Angle) &&
                        engine::ReadBool(item, "IsMirrored", p.IsMirrored) && item.contains("Id") &&
                        engine::ReadString(item["Id"], "Value", id);
        if (!ok || id.empty() || parts.count(id)) {
            s.Problem = "an item lacks a field or repeats an identifier: " + engine::Dump(item);
            return s;
        }
        p.CellX = cell.x, p.CellY = cell.y, p.SizeX = size.x, p.SizeY = size.y;
        parts[id] = p;
    }
    s.Parts = std::move(parts);
    s.SpringsAndRopes = engine::Dump((*design)["Springs"]) + engine::Dump((*design)["Ropes"]);
    return s;
}

std::string Describe(const Design& d) {
    std::ostringstream os;
    for (const auto& [id, p] : d) os << "  " << id << " " << p << "\n";
    return os.str();
}

// The identifier of the one part of `d` at that cell.
std::string IdAt(const Design& d, int cellX, int cellY) {
    for (const auto& [id, p] : d)
        if (p.CellX == cellX && p.CellY == cellY) return id;
    return {};
}

class GarageEditing : public ::testing::Test {
protected:
    // Runs the garage through the script; fails with the script and everything the game printed.
    void Play(const std::string& step, const PointerScript& script) {
        const auto file = _dir / ("step" + std::to_string(++_runs) + ".txt");
        std::ofstream(file) << script.Text();
        auto r = scenarios::RunGame("--headless --scene Manufacture --size " + std::to_string(kRunWidth) + "x" +
                                    std::to_string(kRunHeight) + " --data-dir " + _dir.Path().string() + " --frames " +
                                    std::to_string(script.QuitFrame() + 30) + " --input-script " + file.string());
        _lastOutput = r.Output;
        ASSERT_EQ(r.ExitCode, 0) << step << ": the game failed\n" << script.Text() << r.Output;
        ASSERT_TRUE(scenarios::Contains(r.Output, "Scene Manufacture loaded")) << step << "\n" << r.Output;
    }

    // Reads the store and compares it with what the player should have now.
    void ExpectStored(const std::string& step, float money, const Design& parts) {
        _state = ReadStore(_dir);
        const std::string context = step + "\nstored player: " + _state.PlayerText +
                                    "\nstored design: " + _state.DesignText + "\ngame output:\n" + _lastOutput;
        ASSERT_TRUE(_state.Money.has_value()) << context;
        EXPECT_FLOAT_EQ(*_state.Money, money) << context;
        ASSERT_TRUE(_state.Parts.has_value()) << _state.Problem << "\n" << context;
        EXPECT_EQ(*_state.Parts, parts) << "expected parts:\n"
                                        << Describe(parts) << "stored parts:\n"
                                        << Describe(*_state.Parts) << context;
        // The garage does not edit springs or ropes yet; the default design's must come back untouched.
        if (_springsAndRopes.empty()) _springsAndRopes = _state.SpringsAndRopes;
        EXPECT_EQ(_state.SpringsAndRopes, _springsAndRopes) << context;
    }

    // After a drag out of the panel: the store holds one new part, the one expected, under a fresh identifier.
    void ExpectNewPart(const std::string& step, float money, const Part& part) {
        StoredState s = ReadStore(_dir);
        std::string newId;
        if (s.Parts)
            for (const auto& [id, p] : *s.Parts)
                if (!_expected.count(id)) newId = id;
        ASSERT_FALSE(newId.empty()) << step << ": no new part was stored\nstored design: " << s.DesignText
                                    << "\ngame output:\n"
                                    << _lastOutput;
        _expected[newId] = part;
        ExpectStored(step, money, _expected);
    }

    support::TempDir _dir{"garage_editing"};
    std::string _lastOutput;
    int _runs = 0;
    StoredState _state;
    Design _expected = DefaultDesign();
    std::string _springsAndRopes;
};

TEST_F(GarageEditing, EveryEditWithThePointerReachesTheStoreAndARestartRebuildsTheDesign) {
    // A first start makes the player's record; the test then gives the player money to spend.
    {
        auto shot = _dir / "start.png";
        auto r = scenarios::RunGame("--headless --scene Manufacture --frames 5 --size " + std::to_string(kRunWidth) +
                                    "x" + std::to_string(kRunHeight) + " --data-dir " + _dir.Path().string() +
                                    " --screenshot " + shot.string());
        ASSERT_EQ(r.ExitCode, 0) << r.Output;
        // The positions of this test hold only while the garage frames the design as measured: grid lines on
        // the floor at whole cells, none in between.
        engine::PngPixels pixels;
        ASSERT_TRUE(pixels.Load(shot)) << r.Output;
        auto brightness = [&](double wx, double wy) {
            const Point p = WorldToScreen(wx, wy);
            const engine::Rgb c = pixels.At(int(std::lround(p.X * kScale)), int(std::lround(p.Y * kScale)));
            return c.r + c.g + c.b;
        };
        for (double wx : {18.0, 20.0, 22.0})
            ASSERT_GT(brightness(wx, 9.5), brightness(wx + 0.5, 9.5) + 45)
                << "no grid line at world x " << wx << ": the garage's framing changed, re-measure this test (" << shot
                << ")";
        ASSERT_GT(brightness(17.5, 10), brightness(17.5, 10.5) + 45)
            << "no grid line at world y 10: the garage's framing changed, re-measure this test (" << shot << ")";

        auto prefs = engine::Prefs::Open(_dir);
        ASSERT_TRUE(prefs);
        auto player = engine::ParseJson(prefs->GetString("Player"));
        ASSERT_TRUE(player && player->is_object()) << "no player record after a first start\n" << r.Output;
        (*player)["_money"] = 1000.f;
        ASSERT_TRUE(prefs->SetString("Player", engine::Dump(*player)));
        EXPECT_FALSE(prefs->HasKey("DadStorage")) << "a start alone must not store a design";
    }

    // Prices from assets/catalogue/parts: starter wheels 30, boom 20, tower 20 and 4 a cell of stretch, light
    // lifting engine 25, rotating wheel 8.
    struct Drag {
        const char* Step;
        const PanelEntry& Entry;
        Part Dropped;
        float MoneyAfter;
    };
    const Drag drags[] = {
        {"drag starter wheels onto the grid", kStarterWheels, {11, 20, 13, 3, 1, 0, false}, 970},
        {"drag a boom onto the grid", kBoom, {50, 20, 18, 2, 1, 0, false}, 950},
        {"drag a tower onto the grid", kTower, {30, 23, 14, 1, 2, 0, false}, 930},
        {"drag a light lifting engine onto the grid", kLightLiftingEngine, {90, 16, 19, 2, 1, 0, false}, 905},
        {"drag a rotating wheel onto the grid", kRotatingWheel, {70, 21, 15, 1, 1, 0, false}, 897},
    };
    for (const Drag& d : drags) {
        SCOPED_TRACE(d.Step);
        PointerScript script;
        const Part& p = d.Dropped;
        script.DragOut(d.Entry, BoxCentre(p.CellX, p.CellY, p.SizeX, p.SizeY));
        ASSERT_NO_FATAL_FAILURE(Play(d.Step, script));
        ASSERT_NO_FATAL_FAILURE(ExpectNewPart(d.Step, d.MoneyAfter, p));
    }

    const std::string tower = IdAt(_expected, 23, 14);
    const std::string wheel = IdAt(_expected, 21, 15);
    const std::string boom = IdAt(_expected, 20, 18);
    {
        // A tower has remove, shrink and stretch; it grows upwards from its lower cell.
        PointerScript script;
        script.Tap(BoxCentre(23, 14, 1, 2));
        script.Tap(SettingsButton(23, 14, 1, 2, 2, 3));
        ASSERT_NO_FATAL_FAILURE(Play("stretch the tower", script));
        _expected[tower].SizeY = 3;
        ASSERT_NO_FATAL_FAILURE(ExpectStored("stretch the tower", 893, _expected));
    }
    {
        // Turning a part is stored with the next action that stores the design, so the wheel is turned and the
        // boom (remove, shrink, stretch) removed in one session; the removal refunds the boom's price.
        PointerScript script;
        script.Tap(BoxCentre(21, 15, 1, 1));
        script.Tap(SettingsButton(21, 15, 1, 1, 1, 2));
        script.Tap(BoxCentre(20, 18, 2, 1));
        script.Tap(SettingsButton(20, 18, 2, 1, 0, 3));
        ASSERT_NO_FATAL_FAILURE(Play("turn the wheel and remove the boom", script));
        _expected[wheel].Angle += 90;
        _expected.erase(boom);
        ASSERT_NO_FATAL_FAILURE(ExpectStored("turn the wheel and remove the boom", 913, _expected));
    }
    const std::string before = _state.DesignText;
    {
        // A new start rebuilds the garage from the store. Shrinking the tower and stretching it back makes the
        // garage store everything it rebuilt: the text must come back byte for byte, money and all.
        PointerScript script;
        script.Tap(BoxCentre(23, 14, 1, 3));
        script.Tap(SettingsButton(23, 14, 1, 3, 1, 3));
        script.Tap(SettingsButton(23, 14, 1, 2, 2, 3));
        ASSERT_NO_FATAL_FAILURE(Play("restart, shrink and stretch the tower", script));
        ASSERT_NO_FATAL_FAILURE(ExpectStored("restart, shrink and stretch the tower", 913, _expected));
        EXPECT_EQ(_state.DesignText, before) << _lastOutput;
    }
}

}  // namespace
