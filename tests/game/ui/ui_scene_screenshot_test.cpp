// A small stage scene rendered headless: a crane of part sprites on tiled ground, its rope as a gradient line to a
// crate, the result dialog and a message in the message panel. The PNG is kept for a look.
#include <gtest/gtest.h>

#include <filesystem>

#include "../../engine/render/headless_scene.hpp"
#include "../../support/temp_dir.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/tile_layer.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_row.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/ui/dlg_view.hpp"
#include "game/ui/flying_prompt_view.hpp"
#include "game/ui/msg_panel_view.hpp"
#include "game/ui/pointer_view.hpp"

namespace {

using engine::Color;
using engine::Vec3;

// The finish dialog of a stage, as the stage flow shows it.
class StageDoneDlgView : public Ui::DlgView {
public:
    StageDoneDlgView()
        : DlgView(Options{.DeactivateOnHide = true, .Animate = true, .HideBtn = false, .DimBackground = false}) {
        auto& p = Panel();
        p.Anchor = engine::UiAnchor::Right;
        p.Offset = {-48, 40};
        p.Size = {440, 336};
        auto& title = p.Add<engine::UiText>("Stage complete", engine::UiFont::Title);
        title.Align = engine::UiAlign::Center;
        auto& stats =
            p.Add<engine::UiText>("Cargo delivered: 3 of 3\nTime: 01:42\nPrize: $250", engine::UiFont::Regular);
        stats.Wrap = true;
        stats.TextAlign = engine::UiAlign::Center;
        auto& money = p.Add<engine::UiText>("+ $370", engine::UiFont::Title);
        money.TextColor = engine::UiTheme::Success;
        money.Align = engine::UiAlign::Center;
        auto& row = p.Add<engine::UiRow>();
        row.Align = engine::UiAlign::Center;
        auto& garage = row.Add<engine::UiButton>("Garage");
        garage.Style = engine::UiButtonStyle::Secondary;
        garage.Size = {170, 0};
        row.Add<engine::UiButton>("Next stage").Size = {170, 0};
    }
};

void Sprite(engine::Scene& scene, const std::string& file, float x, float y, float angle = 0, int order = 0) {
    auto& e = scene.CreateEntity(file);
    e.GetTransform().SetPosition({x, y, 0});
    e.GetTransform().SetAngle(angle);
    auto& r = e.AddComponent<engine::SpriteRenderer>(engine::Sprite{file, 18.f});
    r.SetSortingOrder(order);
}

std::string Part(const std::string& name) {
    return std::string(WINCHWORKS_SOURCE_ASSETS) + "/sprites/parts/" + name + ".svg";
}

void BuildStage(engine::Scene& scene) {
    scene.BackgroundColor = Color::FromRgb8(118, 178, 224);
    auto& cam = scene.CreateEntity("Camera");
    cam.GetTransform().SetPosition({0, 0.6f, engine::Camera2D::kDefaultZ});
    cam.AddComponent<engine::Camera2D>();

    auto& ground = scene.CreateEntity("Ground").AddComponent<engine::TileLayer>();
    for (int x = -10; x < 10; ++x) {
        ground.SetTile({x, -4}, (x % 2) ? Color::FromRgb8(96, 160, 72) : Color::FromRgb8(86, 148, 64));
        ground.SetTile({x, -5}, (x % 2) ? Color::FromRgb8(120, 84, 50) : Color::FromRgb8(106, 74, 44));
    }

    // The crane: a wheeled base, a tower, a boom to the right with a wheel at its tip, a lifting engine.
    const float baseY = -2.5f;
    Sprite(scene, Part("base_wheels_starter_start"), -7, baseY);
    for (int x = -6; x <= -4; ++x) Sprite(scene, Part("base_wheels_starter_mid"), float(x), baseY);
    Sprite(scene, Part("base_wheels_starter_end"), -3, baseY);
    Sprite(scene, Part("tower_start"), -5, baseY + 1);
    for (int y = 2; y <= 4; ++y) Sprite(scene, Part("tower_mid"), -5, baseY + float(y));
    Sprite(scene, Part("tower_end"), -5, baseY + 5);
    Sprite(scene, Part("boom_start"), -5, baseY + 6, 0, 1);
    for (int x = -4; x <= -1; ++x) Sprite(scene, Part("boom_mid"), float(x), baseY + 6, 0, 1);
    Sprite(scene, Part("boom_end"), 0, baseY + 6, 0, 1);
    Sprite(scene, Part("lifting_engine"), -6, baseY + 2, 0, 2);
    Sprite(scene, Part("rotating_wheel"), 0, baseY + 6, 0, 3);

    // The rope: from the engine up over the boom's wheel and down to the crate, a gradient along it.
    auto& rope = scene.CreateEntity("Rope").AddComponent<engine::LineRenderer>();
    rope.SetPositions({{-6, baseY + 2, 0},
                       {-0.1f, baseY + 6.44f, 0},
                       {0.3f, baseY + 6.33f, 0},
                       {0.45f, baseY + 6, 0},
                       {0.45f, -1.4f, 0}});
    rope.SetWidth(0.14f, 0.14f);
    rope.SetColorGradient(engine::Gradient::Between(Color::FromRgb8(255, 210, 63), Color::FromRgb8(200, 60, 40)));
    rope.SetSortingOrder(4);

    auto& crate = scene.CreateEntity("Crate");
    crate.GetTransform().SetPosition({0.45f, -2.2f, 0});
    crate.GetTransform().SetLocalScale({1.6f, 1.6f, 1});
    crate.AddComponent<engine::SpriteRenderer>(engine::Sprite{engine::TestAsset("crate.svg"), 64.f});

    auto& canvas = scene.CreateEntity("Canvas");
    auto& dlg = canvas.CreateChild("StageDoneDlg").AddComponent<StageDoneDlgView>();
    dlg.Show(true);
    auto& msg = canvas.CreateChild("MsgPanel").AddComponent<Ui::MsgPanelView>();
    msg.ShowMsg("Cargo delivered! +$120");
}

TEST(GameUiSceneScreenshot, ShowsSpritesAGradientRopeTheDialogAndAMessage) {
    support::TempDir shots("ui-stage");
    const auto png = shots / "ui-stage.png";
    engine::HeadlessRun run;
    run.Width = 1280;
    run.Height = 720;
    run.Frames = 150;  // the message has slid in
    run.Build = BuildStage;
    std::string error;
    ASSERT_TRUE(engine::RenderHeadlessScreenshot(run, png, error)) << error;

    engine::PngPixels shot;
    ASSERT_TRUE(shot.Load(png));
    ASSERT_EQ(shot.Width(), 1280);
    // The dialog's panel colour fills most of its box at the right.
    const int dlgPanel = shot.CountNear({27, 33, 46}, 800, 230, 1220, 560, 6);
    EXPECT_GT(dlgPanel, 420 * 300 / 2);
    // The message panel stands at the top centre, over the sky.
    EXPECT_GT(shot.CountNear({27, 33, 46}, 300, 20, 980, 90, 6), 600 * 40);
    // The crane's orange paint and the ground's green.
    EXPECT_GT(shot.CountNear({245, 158, 31}, 0, 0, 700, 720, 12), 2000);
    EXPECT_GT(shot.CountNear({96, 160, 72}, 0, 600, 1280, 720, 6), 5000);
    // The rope shades from yellow at the engine to red at the crate.
    EXPECT_GT(
        shot.CountNear({255, 210, 63}, 200, 0, 700, 720, 40) + shot.CountNear({230, 160, 55}, 200, 0, 700, 720, 40),
        20);
    EXPECT_GT(shot.CountNear({200, 60, 40}, 660, 400, 700, 540, 40), 10);
    EXPECT_GT(shot.DistinctColours(), 200);
}

}  // namespace

namespace {

// A message sign on the ground with its prompt above it, and the pointer arrow toward cargo off to the right.
void BuildSign(engine::Scene& scene) {
    scene.BackgroundColor = Color::FromRgb8(118, 178, 224);
    auto& cam = scene.CreateEntity("Camera");
    cam.GetTransform().SetPosition({0, 0, engine::Camera2D::kDefaultZ});
    cam.AddComponent<engine::Camera2D>();
    auto& ground = scene.CreateEntity("Ground").AddComponent<engine::TileLayer>();
    for (int x = -10; x < 10; ++x) {
        ground.SetTile({x, -4}, (x % 2) ? Color::FromRgb8(96, 160, 72) : Color::FromRgb8(86, 148, 64));
        ground.SetTile({x, -5}, (x % 2) ? Color::FromRgb8(120, 84, 50) : Color::FromRgb8(106, 74, 44));
    }
    auto& sign = scene.CreateEntity("Sign");
    sign.GetTransform().SetPosition({-4, -2.2f, 0});
    sign.AddComponent<engine::SpriteRenderer>(engine::Sprite{"sprites/ui/msg_sign.svg", 64.f});
    auto& cargo = scene.CreateEntity("Cargo");
    cargo.GetTransform().SetPosition({20, 3, 0});
    Ui::PointerView::Factory(scene).Create({&cargo});
    Ui::FlyingPromptView::Settings s;
    s.Pos = {-4, -1, 0};
    s.Msg = "Too heavy? Add a second lifting engine in the garage.";
    s.Delay = -1;
    s.BtnTxt = "Go to garage";
    scene.CreateEntity("Prompt").AddComponent<Ui::FlyingPromptView>().Construct(s);
}

TEST(GameUiSceneScreenshot, ShowsASignWithItsPromptAndThePointer) {
    support::TempDir shots("ui-sign");
    const auto png = shots / "ui-sign.png";
    engine::HeadlessRun run;
    run.Width = 1280;
    run.Height = 720;
    run.Frames = 4;
    run.Build = BuildSign;
    std::string error;
    ASSERT_TRUE(engine::RenderHeadlessScreenshot(run, png, error)) << error;
    engine::PngPixels shot;
    ASSERT_TRUE(shot.Load(png));
    // The sign's board (world (-4, -2.2) is at about (352, 518) px) and the prompt's box above it.
    EXPECT_GT(shot.CountNear({255, 210, 63}, 300, 440, 410, 560, 10), 500);
    EXPECT_GT(shot.CountNear({27, 33, 46}, 180, 200, 520, 420, 6), 20000);
    // The arrow at the screen's centre, in its orange.
    EXPECT_GT(shot.CountNear({247, 162, 36}, 600, 320, 700, 400, 10), 300);
}

}  // namespace
