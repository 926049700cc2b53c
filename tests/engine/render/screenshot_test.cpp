/*
 * Renders a scene with many kinds of drawable to a PNG without a window, then loads the file and
 * checks colours at chosen spots. BuildShowcase is handed over as a callback and fills the scene;
 * the test then relies on the positions, sizes and colours set there. Its probes use a projection
 * built by hand to match the camera, so moving an object in the builder means moving its probe as
 * well.
 */
#include <imgui.h>

#include "../../support/temp_dir.hpp"
#include "engine/core/rng.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/tile_layer.hpp"
#include "engine/render/world_text.hpp"
#include "headless_scene.hpp"

namespace engine {
namespace {

// A plain UI window over the world, to show the UI layer composes on top.
class TestWindow : public Component {
public:
    void OnGui() override {
        // The window covers pixels x 200 to 316 and y 124 to 224, clear of the world points probed
        // below.
        ImGui::SetNextWindowPos(ImVec2(200, 124));
        ImGui::SetNextWindowSize(ImVec2(116, 100));
        ImGui::Begin("Dialog", nullptr, ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse);
        ImGui::TextUnformatted("Hello");
        ImGui::End();
    }
};

void BuildShowcase(Scene& scene) {
    // Seeding first makes the sparks' random draws repeat from run to run.
    Rng::Global().Seed(11);
    Entity& cam = scene.CreateEntity("Camera");
    cam.GetTransform().SetLocalPosition({0, 0, Camera2D::kDefaultZ});
    cam.AddComponent<Camera2D>();

    auto& ground = scene.CreateEntity("Ground").AddComponent<TileLayer>();
    // The view is 320 / 24, about 13.3 units wide, so columns -7 to 6 fill it. For negative odd x
    // the remainder is -1, which still counts as true, so the colours alternate across zero.
    for (int x = -7; x < 7; ++x)
        ground.SetTile({x, -5}, (x % 2) ? Color::FromRgb8(120, 84, 50) : Color::FromRgb8(96, 66, 40));

    Entity& crate = scene.CreateEntity("Crate");
    crate.GetTransform().SetLocalPosition({-4, -3.2f, 0});
    crate.GetTransform().SetLocalAngle(10);
    crate.GetTransform().SetLocalScale({1.5f, 1.5f, 1});
    crate.AddComponent<SpriteRenderer>(Sprite{TestAsset("crate.svg"), 64.f});

    Entity& flag = scene.CreateEntity("Flag");
    flag.GetTransform().SetLocalPosition({3.5f, 2, 0});
    // At 20 px per unit the 40 x 20 image is 2 x 1 units, so red spans x 2.5 to 3.5 and blue 3.5
    // to 4.5.
    flag.AddComponent<SpriteRenderer>(Sprite{TestAsset("red_blue.svg"), 20.f}).SetSortingOrder(5);

    Entity& panel = scene.CreateEntity("Panel");
    panel.GetTransform().SetLocalPosition({0, -3, 0});
    Sprite slice{TestAsset("nine_slice.svg"), 20.f};
    // Ten border pixels at 20 px per unit make a frame 0.5 units wide, so the panel's left frame
    // runs from x -2 to -1.5, around the probe at -1.75.
    slice.Border = {10, 10, 10, 10};
    auto& sliced = panel.AddComponent<SpriteRenderer>(slice);
    sliced.SetDrawMode(SpriteDrawMode::Sliced);
    sliced.SetSize({4, 1.5f});

    auto& line = scene.CreateEntity("Rope").AddComponent<LineRenderer>();
    line.SetPositions({{-5, 0.5f, 0}, {-2, 1.5f, 0}, {1, 0, 0}, {5, 0.5f, 0}});
    line.SetWidthCurve(Curve({{0, 0.3f}, {1, 0.6f}}));
    line.SetColorGradient(Gradient({{{1, 0, 0}, 0}, {{1, 1, 0}, 0.5f}, {{0, 0, 1}, 1}}, {{1, 0}, {1, 1}}));

    ParticleEmitterSettings fx;
    fx.StartColor = Color::FromRgb8(255, 160, 40);
    fx.StartSpeed = {2, 3};
    fx.SpreadAngle = 40;
    fx.StartLifetime = {0.5f, 1};
    fx.RateOverTime = 60;
    fx.GravityModifier = 0.2f;
    // The single colour key holds white for the whole life while alpha falls from 1 to 0, so the
    // sparks fade out.
    fx.ColorOverLifetime = Gradient({{{1, 1, 1}, 0}}, {{1, 0}, {0, 1}});
    Entity& sparks = scene.CreateEntity("Sparks");
    sparks.GetTransform().SetLocalPosition({-1, 2.5f, 0});
    sparks.AddComponent<ParticleEmitter>(fx);

    Entity& title = scene.CreateEntity("Title");
    title.GetTransform().SetLocalPosition({0, 4, 0});
    auto& text = title.AddComponent<WorldText>("Winchworks");
    text.SetHeight(0.8f);

    scene.CreateEntity("Ui").AddComponent<TestWindow>();
}

TEST(RenderScreenshot, HeadlessFrameShowsSpritesLineTilesAndText) {
    support::TempDir shots("render-showcase");
    const auto file = shots / "render-showcase.png";
    HeadlessRun run;
    // Several frames give the emitter, which starts by itself, time to put sparks on screen.
    run.Frames = 40;
    run.Build = BuildShowcase;
    std::string error;
    ASSERT_TRUE(RenderHeadlessScreenshot(run, file, error)) << error;
    std::cout << "screenshot: " << file.string() << "\n";

    PngPixels png;
    ASSERT_TRUE(png.Load(file));
    ASSERT_EQ(png.Width(), 320);
    ASSERT_EQ(png.Height(), 240);
    EXPECT_GT(png.DistinctColours(), 50) << "not a blank frame";

    // 320 x 240 at half-height 5: world (x, y) is pixel (160 + 24x, 120 - 24y).
    ScreenProjection view;
    view.ViewportSize = {320, 240};
    // 240 pixels over a full height of 10 units give 24 pixels per unit.
    view.PixelsPerUnit = 24;
    auto at = [&](float x, float y) {
        Vec2 s = view.ToScreen({x, y});
        return png.At(int(s.x), int(s.y));
    };
    EXPECT_EQ(png.At(2, 2), (Rgb{31, 36, 46})) << "background";
    EXPECT_TRUE(at(3, 2).Near(kRed)) << at(3, 2);
    EXPECT_TRUE(at(4, 2).Near(kBlue)) << at(4, 2);
    EXPECT_TRUE(at(-1.75f, -3).Near(kGreen)) << "sliced frame " << at(-1.75f, -3);
    EXPECT_TRUE(at(0, -3).Near(kWhite)) << "sliced middle " << at(0, -3);
    // The probes sit on the end segments: 0.2 units in at slope 1/3 gives y = 0.5 + 0.067. The
    // gradient has already left pure red there, hence the wide tolerance.
    EXPECT_TRUE(at(-4.8f, 0.567f).Near(kRed, 40)) << "line start " << at(-4.8f, 0.567f);
    EXPECT_TRUE(at(4.8f, 0.475f).Near(kBlue, 40)) << "line end " << at(4.8f, 0.475f);
    // Row -5 spans y -5 to -4. x = 1.5 falls in odd column 1 and x = 0.5 in even column 0, which
    // have different browns.
    EXPECT_TRUE(at(1.5f, -4.5f).Near({120, 84, 50}, 2)) << "ground tile " << at(1.5f, -4.5f);
    EXPECT_TRUE(at(0.5f, -4.5f).Near({96, 66, 40}, 2)) << "ground tile " << at(0.5f, -4.5f);
    // The crate turns and scales about its centre, so this point stays on the cross whatever the
    // angle.
    EXPECT_TRUE(at(-4, -3.2f).Near({107, 66, 22}, 40)) << "crate cross " << at(-4, -3.2f);
    // The title's letters: bright pixels where the text sits, none just below it.
    EXPECT_GT(png.CountNear(kWhite, 90, 12, 230, 36, 60), 20);
    // World y = 4 is pixel row 120 - 96 = 24, above this band. Orange sparks here would not count,
    // being 95 off white in green and 215 in blue.
    EXPECT_EQ(png.CountNear(kWhite, 90, 40, 190, 60, 60), 0);
}

}  // namespace
}  // namespace engine
