// A headless screenshot of a game screen built from the widgets: HUD, a dialog with every kind of control,
// Chinese text, a world-space label and a horizontal parts list.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <filesystem>

#include "../../support/temp_dir.hpp"
#include "engine/render/render_context.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_dialog.hpp"
#include "engine/ui/ui_dropdown.hpp"
#include "engine/ui/ui_fonts.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_panel.hpp"
#include "engine/ui/ui_row.hpp"
#include "engine/ui/ui_scroll_list.hpp"
#include "engine/ui/ui_slider.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/ui/ui_toggle.hpp"
#include "ui_test_app.hpp"

namespace engine {
namespace {

using test::UiTestApp;

// The test passes this string to the app as its font characters and shows it in the dialog's
// subtitle. The glyph check looks up three of its characters by code point, so change them
// together.
const char* kChinese = "起重机工坊第三关";

// A sky, hills and a crane silhouette, so the UI is seen over a world.
class Backdrop : public Component {
public:
    void OnRender(RenderContext& ctx) override {
        SDL_Renderer* r = ctx.Renderer;
        // The step equals the 4 px band height, so the bands meet without gaps. Blue runs from 212
        // at the top to nearly 232, which keeps the sky well above the 180 that the pixel check
        // asks for.
        for (int y = 0; y < ctx.Height; y += 4) {
            const float t = float(y) / float(ctx.Height);
            SDL_SetRenderDrawColor(r, Uint8(92 + 80 * t), Uint8(150 + 60 * t), Uint8(212 + 20 * t), 255);
            SDL_Rect line{0, y, ctx.Width, 4};
            SDL_RenderFillRect(r, &line);
        }
        SDL_SetRenderDrawColor(r, 86, 120, 70, 255);
        // Drawn after the sky because it paints over its lowest 170 px. On a 720 px high screen
        // the ground begins at y = 550, the height that the cargo label's projection uses for
        // world y = 0.
        SDL_Rect ground{0, ctx.Height - 170, ctx.Width, 170};
        SDL_RenderFillRect(r, &ground);
        SDL_SetRenderDrawColor(r, 70, 98, 58, 255);
        SDL_Rect strip{0, ctx.Height - 170, ctx.Width, 10};
        SDL_RenderFillRect(r, &strip);
        SDL_SetRenderDrawColor(r, 58, 66, 82, 255);
        // The tower reaches down to the ground at whatever height the screen has, while the jib,
        // cable and cargo have fixed positions. The cable starts at the jib's lower edge, 230 + 18
        // = 248, and ends at the cargo's top, 248 + 220 = 468.
        SDL_Rect tower{70, 230, 26, ctx.Height - 170 - 230};
        SDL_Rect jib{40, 230, 300, 18};
        SDL_Rect cable{290, 248, 3, 220};
        SDL_Rect cargo{259, 468, 66, 58};
        SDL_RenderFillRect(r, &tower);
        SDL_RenderFillRect(r, &jib);
        SDL_RenderFillRect(r, &cable);
        SDL_SetRenderDrawColor(r, 176, 112, 52, 255);
        SDL_RenderFillRect(r, &cargo);
    }
};

// A gold coin drawn into a texture, for images and button icons.
SDL_Texture* MakeCoin(SDL_Renderer* renderer) {
    // The test expects the texture to report this size, 64 × 64.
    const int n = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Distance of the pixel's centre from the coin's centre, in radii: 0 in the middle, 1
            // on the edge and about 1.39 in the corner pixels.
            const float d = std::hypot(x + 0.5f - n / 2.f, y + 0.5f - n / 2.f) / (n / 2.f);
            // Opaque up to 0.97, then fading to nothing at 1 for a smooth edge: d = 0.985 gives an
            // alpha of about 127.
            Uint8 a = d < 0.97f ? 255 : (d < 1.f ? Uint8(255 * (1.f - d) / 0.03f) : 0);
            const bool rim = d > 0.78f;
            const Uint8 rr = rim ? 214 : 250, gg = rim ? 150 : 200, bb = rim ? 30 : 60;
            // The pitch is in bytes and may include padding, so the row offset is pitch / 4 pixels
            // rather than n.
            px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, rr, gg, bb, a);
        }
    // The texture gets its own copy of the pixels, so the surface can be freed whether or not this
    // succeeds.
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Null when the texture could not be made; otherwise the caller has to destroy it.
    return t;
}

TEST(UiScreenshot, AGameScreenRendersHeadlessWithChineseText) {
    UiTestApp app(kChinese, support::kLayoutWidth, support::kLayoutHeight);
    ASSERT_TRUE(app.Ok());
    app.ActiveScene().CreateEntity("backdrop").AddComponent<Backdrop>();

    SDL_Texture* coin = MakeCoin(app.App().Renderer());
    ASSERT_NE(coin, nullptr);
    const UiTexture coinTex = UiTexture::FromSdl(coin);
    EXPECT_EQ(coinTex.Size, (Vec2{64, 64}));

    // HUD: money, top left, lets taps through; pause, top right.
    UiPanel money{UiAnchor::TopLeft, {230, 72}, {20, 20}};
    money.BlocksPointer = false;
    money.Padding = {14, 10};
    auto& moneyRow = money.Add<UiRow>();
    moneyRow.Add<UiImage>(coinTex, Vec2{44, 44});
    moneyRow.Add<UiText>("1 250", UiFont::Title);
    UiPanel pause{UiAnchor::TopRight, {88, 88}, {-20, 20}};
    pause.Padding = {12, 12};
    auto& pauseBtn = pause.Add<UiButton>("II");
    pauseBtn.Style = UiButtonStyle::Secondary;
    // Fills the panel exactly: 88 less 12 of padding on both sides is 64.
    pauseBtn.Size = {64, 64};

    // The dialog.
    UiDialog dialog{UiAnchor::Center, {640, 415}, {90, -50}};
    dialog.CloseButton = true;
    UiPanel& d = dialog.Panel();
    auto& title = d.Add<UiText>("Workshop", UiFont::Title);
    title.Align = UiAlign::Center;
    auto& sub = d.Add<UiText>(std::string(kChinese) + " · Stage 3");
    sub.TextColor = UiTheme::Accent;
    sub.Align = UiAlign::Center;
    auto& body = d.Add<UiText>(
        "Build a crane that lifts the cargo onto the platform. Heavier parts are stronger, but they cost more "
        "and the motor has to carry them.");
    body.Wrap = true;
    body.TextColor = UiTheme::TextMuted;
    auto& progress = d.Add<UiSlider>(0.f, 1.f, 0.72f);
    progress.Interactive = false;
    // Replaces the slider's fill text; 0.72 reads "Stage progress 72%".
    progress.FillText = [](float v) { return "Stage progress " + UiSlider::PercentText(v); };
    progress.Size = {0, 34};
    auto& settings = d.Add<UiRow>();
    settings.Spacing = 36;
    settings.Add<UiToggle>("Sound", true);
    auto& lang = settings.Add<UiDropdown>(std::vector<std::string>{"English", "中文"});
    lang.Width = 250;
    auto& buttons = d.Add<UiRow>();
    buttons.Align = UiAlign::Center;
    auto& back = buttons.Add<UiButton>("Back");
    back.Style = UiButtonStyle::Secondary;
    back.Size = {200, 64};
    auto& start = buttons.Add<UiButton>("Start");
    start.Size = {260, 64};
    start.Badge = 3;
    start.Icon = coinTex;

    // A label standing on the cargo in the world.
    UiPanel cargoLabel{UiAnchor::Bottom, {170, 52}};
    // One world unit is 50 px, with y pointing up. The position set below lands on (291.5, 460),
    // centred over the cable and 8 px above the cargo's top at 468.
    cargoLabel.WorldToScreen = [](Vec2 w) { return Vec2{640.f + w.x * 50.f, 550.f - w.y * 50.f}; };
    cargoLabel.WorldPosition = {-6.97f, 1.8f};
    cargoLabel.BlocksPointer = false;
    cargoLabel.Padding = {10, 8};
    cargoLabel.BackgroundColor = Color{0.08f, 0.1f, 0.14f, 0.82f};
    cargoLabel.Rounding = 12;
    auto& kg = cargoLabel.Add<UiText>("Cargo 120 kg", UiFont::Bold);
    kg.Align = UiAlign::Center;

    // The parts list along the bottom.
    UiPanel parts{UiAnchor::Bottom, {980, 112}, {0, -16}};
    parts.Padding = {14, 14};
    auto& list = parts.Add<UiScrollList>(UiDirection::Horizontal);
    // Nine buttons of 150 px need at least 1350 px, more than the 952 px inside the panel's
    // padding, so the list has something to scroll to.
    for (const char* name : {"Beam", "Wheel", "Winch", "Hook", "Motor", "Spring", "Rope", "Magnet", "Counterweight"}) {
        auto& b = list.Add<UiButton>(name);
        b.Style = UiButtonStyle::Secondary;
        b.Size = {150, 0};
    }

    // Holds references to the local panels, so frames may be run only while they are alive.
    app.Probe().Gui = [&] {
        money.Draw();
        pause.Draw();
        cargoLabel.Draw();
        parts.Draw();
        dialog.Draw();
    };
    dialog.Show();
    // Enough frames for the dialog to finish sliding in; the comparison of its rectangles below is
    // exact and would fail part-way.
    app.Frames(50);
    ASSERT_TRUE(dialog.IsActive());
    // Every Chinese character of the texts is in the font atlas (built by the first frame): no fallback boxes.
    for (ImFont* font : {UiFonts::Get().Regular, UiFonts::Get().Bold}) {
        ASSERT_NE(font, nullptr);
        // 起, 重 and 关 from kChinese. The lookup without fallback returns null for a missing
        // character instead of the substitute glyph, which would hide the gap.
        for (ImWchar c : {ImWchar(0x8D77), ImWchar(0x91CD), ImWchar(0x5173)})
            EXPECT_NE(font->FindGlyphNoFallback(c), nullptr) << std::hex << int(c);
    }
    EXPECT_EQ(d.Rect(), d.ComputeRect()) << "the dialog has slid into place";
    // The list starts at its left end, so there is only a way forward.
    EXPECT_TRUE(list.CanGoNext());
    EXPECT_FALSE(list.CanGoPrevious());

    support::TempDir shots("ui-screen");
    const auto file = shots / "ui-screen.png";
    ASSERT_TRUE(app.App().SaveScreenshot(file.string()));
    // Read back from disk, so the pixel checks cover the written PNG as well as the drawing.
    SDL_Surface* shot = IMG_Load(file.string().c_str());
    ASSERT_NE(shot, nullptr);
    // The loaded image may have another layout, such as three bytes per pixel, while the pixel
    // helper reads four-byte values.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(shot);
    ASSERT_NE(rgba, nullptr);
    auto pixel = [&](Vec2 p) {
        Uint8 r, g, b, a;
        // The row is found in bytes because the pitch is in bytes; only then is it indexed as
        // 32-bit pixels. Positions are cut to whole pixels and not checked against the image's
        // size.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + int(p.y) * rgba->pitch;
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[int(p.x)], rgba->format, &r, &g, &b, &a);
        return SDL_Color{r, g, b, a};
    };
    // The start button's plate is the accent orange where its label does not cover it.
    const UiRect sr = start.LastRect();
    const SDL_Color plate = pixel({sr.Min.x + 14.f, sr.Max.y - 14.f});
    EXPECT_GT(plate.r, 190);
    EXPECT_GT(plate.g, 110);
    EXPECT_LT(plate.b, 90);
    // Inside the dialog, away from its widgets, the dark panel covers the sky.
    const SDL_Color panel = pixel({d.Rect().Min.x + 8.f, d.Rect().Center().y});
    // The sky behind this point has a blue of at least 212, so a value below 80 can only come from
    // the panel.
    EXPECT_LT(panel.b, 80);
    // Above the dialog, whose top is near y = 102, and between the two corner panels, so nothing
    // but the backdrop's first bands lies here.
    const SDL_Color sky = pixel({700.f, 12.f});
    EXPECT_GT(sky.b, 180);
    SDL_FreeSurface(rgba);
    // Destroyed only after the last frame that draws it, and while the app and its renderer still
    // exist.
    SDL_DestroyTexture(coin);
}

}  // namespace
}  // namespace engine
