// Frame-wide UI services: "is the pointer over UI", the screen scale, fonts and textures for widgets, and the
// queue that runs widget callbacks once the UI of the frame is drawn.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/ui_rect.hpp"

struct SDL_Texture;
struct ImFont;

namespace engine {

enum class UiFont { Regular, Bold, Title };

// A picture for the UI. The SDL_Renderer backend of ImGui takes the SDL_Texture* itself as the texture id.
struct UiTexture {
    void* Id = nullptr;  // ImTextureID
    Vec2 Size;           // texture pixels
    bool Valid() const { return Id != nullptr && Size.x > 0 && Size.y > 0; }
    // Reads the size from the texture; an empty texture for nullptr.
    static UiTexture FromSdl(SDL_Texture* texture);
};

// The primary pointer as the UI sees it in this frame (screen pixels).
struct UiPointer {
    Vec2 Position;
    bool Down = false;      // held
    bool Pressed = false;   // went down in this frame
    bool Released = false;  // went up in this frame
    Vec2 PressPosition;     // where the latest press began
};

class Ui {
public:
    // The size the layout is designed at; everything scales with the screen from it.
    static constexpr float kReferenceWidth = 1280.f;
    static constexpr float kReferenceHeight = 720.f;

    // True when the pointer is over a panel that takes the pointer, or over any raw ImGui window, or while ImGui
    // holds the pointer (a drag that began on the UI, an open drop-down). Valid during the game's Tick of a frame:
    // it uses the panels drawn in the previous frame, at this frame's pointer position, so the frame a touch
    // begins is covered too.
    static bool IsPointerOverUi();
    static bool IsPointerOverUi(Vec2 screenPoint);

    // Screen pixels per reference pixel (1 at 1280 × 720).
    static float ScaleFactor();
    static Vec2 ScreenSize();
    static UiRect ScreenRect() { return {{0, 0}, ScreenSize()}; }

    // The game's fonts (the ImGui default font when the application did not load them).
    static ImFont* Font(UiFont font);
    // Size of a single line of text in `font` at the current scale (inside a UI frame).
    static Vec2 TextSize(UiFont font, std::string_view text);
    // The height in screen pixels `font` is drawn at, at the current scale; 0 without fonts.
    static float FontSize(UiFont font);

    // Inside a UI frame.
    static UiPointer Pointer();
    // A tap on `rect` ends in this frame: the pointer is released now, and it went down and came up inside it.
    static bool IsTapEnding(const UiRect& rect);

    // Runs `fn` after this frame's UI is drawn (widget callbacks go here, so a handler may rebuild or hide the
    // UI that raised it). The application runs the queue after the UI renders.
    static void Post(std::function<void()> fn);
    static void FlushPosted();
    // Runs callbacks left from an earlier frame (no application ran the queue); panels call it as they draw.
    static void FlushStale();

    // For panels: reports a rectangle that takes the pointer in this frame.
    static void ReportBlockingRect(const UiRect& rect);
    // The rectangles of the panels that take the pointer: the previous frame's, then those drawn so far in this
    // one (a panel that keeps clear of the controls reads them before it draws).
    static std::vector<UiRect> BlockingRects();
    // Forgets every reported rectangle and pending callback (a new application or UI context).
    static void Reset();
};

}  // namespace engine
