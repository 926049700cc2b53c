// A window draws a frame only when it would look different from the one on screen (no display needed: the
// offscreen video driver gives a real window and renderer).
#include <gtest/gtest.h>

#include <cstdlib>

#include "../render/render_fixture.hpp"
#include "engine/app/application.hpp"
#include "engine/di/container.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/tile_layer.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_panel.hpp"

namespace engine {
namespace {

// Draws a panel owned by the test during the GUI pass, so the test can change that panel directly
// between frames.
struct PanelHost : Component {
    explicit PanelHost(UiPanel& panel) : Panel(panel) {}
    void OnGui() override { Panel.Draw(); }
    UiPanel& Panel;
};

// Steps a real Application one Frame at a time and compares its FramesDrawn counter before and
// after. The scene must first come to rest with no draws; then each change in the table must be
// drawn in the very next frame and come to rest again.
TEST(WindowFrames, AnUnchangedFrameIsNeitherDrawnNorPresentedAndAnyChangeIsDrawnAtOnce) {
    // The final 0 keeps a driver already chosen in the environment. The variable must be set
    // before Init for SDL to pick it up.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetQuiet(true);
    AppOptions options;
    options.Width = 320;
    options.Height = 180;
    options.Mute = true;
    Application app(options);
    std::string error;
    ASSERT_TRUE(app.Init(error)) << error;
    Container project;
    SceneManager scenes(project);
    // These pointers are filled in by the scene builder while LoadNow runs, and the scene owns
    // what they point to.
    SpriteRenderer* sprite = nullptr;
    TileLayer* tiles = nullptr;
    UiPanel panel(UiAnchor::Center, {200, 80});
    panel.Add<UiButton>("Go");
    scenes.Register("still", [&](Scene& scene, Container&) {
        Entity& cam = scene.CreateEntity("Camera");
        cam.GetTransform().SetLocalPosition({0, 0, Camera2D::kDefaultZ});
        cam.AddComponent<Camera2D>();
        sprite = &scene.CreateEntity("crate").AddComponent<SpriteRenderer>();
        sprite->SetTexture(TestAsset("crate.svg"));
        tiles = &scene.CreateEntity("ground").AddComponent<TileLayer>();
        // Covers x from -5 to 4 in row -3, which includes the tile at {0, -3} that is tinted
        // later.
        for (int x = -5; x < 5; ++x) tiles->SetTile({x, -3}, Color{0.4f, 0.3f, 0.2f, 1});
        scene.CreateEntity("ui").AddComponent<PanelHost>(panel);
    });
    scenes.LoadNow("still");
    // Returns draws, not calls: if the counter goes from 7 to 9 over 20 calls, the result is 2.
    auto frames = [&](int n) {
        const uint64_t before = app.FramesDrawn();
        for (int i = 0; i < n; ++i) app.Frame(scenes);
        return app.FramesDrawn() - before;
    };

    // The first frames settle (the tile layer keeps its picture from its second frame), then nothing is drawn.
    frames(5);
    EXPECT_EQ(frames(20), 0u);

    struct Change {
        const char* What;
        std::function<void()> Apply;
    };
    // Nothing is undone between entries, so the changes pile up and each must differ from the
    // state the earlier ones left.
    const Change changes[] = {
        {"a sprite recoloured",
         [&] {
             sprite->SetColor({1, 0, 0, 1});
         }},
        {"a sprite moved",
         [&] {
             sprite->GetTransform().SetLocalPosition({1, 0, 0});
         }},
        {"a tile recoloured",
         [&] {
             tiles->SetTileTint({0, -3}, Color{0, 1, 0, 1});
         }},
        {"the scene's background",
         [&] {
             scenes.Active()->BackgroundColor = {0.5f, 0.1f, 0.1f, 1};
         }},
        {"a panel moved",
         [&] {
             panel.Offset = {20, 0};
         }},
        {"a button relabelled", [&] { static_cast<UiButton&>(panel.At(0)).Label = "Stop"; }},
    };
    for (const Change& c : changes) {
        c.Apply();
        EXPECT_GE(frames(1), 1u) << c.What << " is drawn in the frame it happens";
        // Draws in these five frames are deliberately not checked, since a change may need more
        // than one frame to settle, as the tile layer does at the start.
        frames(5);
        EXPECT_EQ(frames(10), 0u) << "after " << c.What << " the frames are still again";
    }
    // The panel is declared after the scene manager and so is destroyed before it. Unloading here
    // removes the PanelHost while the panel it refers to still exists.
    scenes.Unload();
}

}  // namespace
}  // namespace engine
