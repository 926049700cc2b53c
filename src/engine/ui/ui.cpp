/*
 * Holds one process-wide UiState behind static calls shared by panels, widgets and game code.
 * Panels report the rectangles that take the pointer, stored by ImGui frame number in two slots,
 * so the pointer can be tested against the finished previous frame while the current one is still
 * filling. Callbacks wait in a queue that is flushed from the application's OnRenderOverlay
 * signal. Reporting, testing and posting first run SyncContext, which ties the state to the
 * current ImGui context and application.
 */
#include "engine/ui/ui.hpp"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <vector>

#include "engine/app/application.hpp"
#include "engine/input/input.hpp"
#include "engine/render/render_context.hpp"
#include "engine/ui/ui_fonts.hpp"

namespace engine {

namespace {
struct FrameRects {
    int Frame = -1;
    std::vector<UiRect> Rects;
};

struct UiState {
    FrameRects Slots[2];
    std::vector<std::function<void()>> Posted;
    int PostedFrame = -1;
    Application* App = nullptr;
    ImGuiContext* Context = nullptr;
    Subscription Flush;
};

UiState& State() {
    static UiState s;
    return s;
}

// Without a context the result is -1, below ImGui's own frame numbers, so a callback posted then
// already counts as stale once a context exists.
int CurrentFrame() { return ImGui::GetCurrentContext() ? ImGui::GetFrameCount() : -1; }

// Follows the UI context: a new application (tests make many) starts with nothing remembered.
void SyncContext() {
    UiState& s = State();
    ImGuiContext* ctx = ImGui::GetCurrentContext();
    Application* app = Application::Current();
    if (ctx == s.Context && app == s.App) return;
    // ImGui counts frames per context, so slots kept from an old context could match frame numbers
    // of the new one. A change of application alone only moves the flush subscription.
    if (ctx != s.Context) {
        for (auto& slot : s.Slots) slot = {};
        s.Posted.clear();
    }
    s.Context = ctx;
    s.App = app;
    s.Flush.Reset();
    if (app) s.Flush = app->OnRenderOverlay.Subscribe([](RenderContext&) { Ui::FlushPosted(); });
}
}  // namespace

UiTexture UiTexture::FromSdl(SDL_Texture* texture) {
    UiTexture t;
    int w = 0, h = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return t;
    t.Id = texture;
    t.Size = {float(w), float(h)};
    return t;
}

// Clearing App and Context as well makes the next SyncContext see a change and subscribe to the
// running application again.
void Ui::Reset() {
    UiState& s = State();
    for (auto& slot : s.Slots) slot = {};
    s.Posted.clear();
    s.Flush.Reset();
    s.App = nullptr;
    s.Context = nullptr;
}

void Ui::ReportBlockingRect(const UiRect& rect) {
    SyncContext();
    const int frame = CurrentFrame();
    if (frame < 0 || rect.Empty()) return;
    UiState& s = State();
    FrameRects* slot = nullptr;
    for (auto& sl : s.Slots)
        if (sl.Frame == frame) slot = &sl;
    if (!slot) {
        // Reuse the older slot; the newer one holds the previous frame, which the pointer test reads.
        slot = s.Slots[0].Frame < s.Slots[1].Frame ? &s.Slots[0] : &s.Slots[1];
        // With slots at frames 7 and 8, the first report of frame 9 overwrites 7; later reports of
        // frame 9 find that slot and append to it.
        slot->Frame = frame;
        slot->Rects.clear();
    }
    slot->Rects.push_back(rect);
}

std::vector<UiRect> Ui::BlockingRects() {
    std::vector<UiRect> rects;
    if (!ImGui::GetCurrentContext()) return rects;
    SyncContext();
    const int frame = CurrentFrame();
    // In frame 0 the search for -1 also matches unused slots, but their lists are empty.
    for (int f : {frame - 1, frame})
        for (const auto& sl : State().Slots)
            if (sl.Frame == f) rects.insert(rects.end(), sl.Rects.begin(), sl.Rects.end());
    return rects;
}

bool Ui::IsPointerOverUi() { return IsPointerOverUi(Input::Current().MousePosition()); }

bool Ui::IsPointerOverUi(Vec2 p) {
    if (!ImGui::GetCurrentContext()) return false;
    SyncContext();
    const int frame = CurrentFrame();
    // The previous frame's panels: this frame's are still being drawn (and a frame that drew none leaves no slot).
    for (const auto& sl : State().Slots)
        if (sl.Frame == frame - 1)
            for (const auto& r : sl.Rects)
                if (r.Contains(p)) return true;
    return ImGui::GetIO().WantCaptureMouse;
}

float Ui::ScaleFactor() {
    const Vec2 s = ScreenSize();
    // The tighter axis decides, so the reference layout fits: 1920 × 1080 gives 1.5, while 1280 ×
    // 1440 gives min(1, 2) = 1.
    const float f = std::min(s.x / kReferenceWidth, s.y / kReferenceHeight);
    // A window of size 0 would give 0 here, and UiDialog::HiddenDistance divides by the result.
    return f > 0.01f ? f : 1.f;
}

Vec2 Ui::ScreenSize() {
    if (ImGui::GetCurrentContext()) {
        const ImVec2 d = ImGui::GetIO().DisplaySize;
        if (d.x > 0 && d.y > 0) return {d.x, d.y};
    }
    const Input& in = Input::Current();
    return {float(in.ScreenWidth()), float(in.ScreenHeight())};
}

ImFont* Ui::Font(UiFont font) {
    const UiFonts& f = UiFonts::Get();
    ImFont* pick = font == UiFont::Title ? f.Title : (font == UiFont::Bold ? f.Bold : f.Regular);
    // A missing font falls back to Regular, then to ImGui's current font; without a context the
    // result can still be null, which TextSize and FontSize check.
    if (!pick) pick = f.Regular;
    if (!pick && ImGui::GetCurrentContext()) pick = ImGui::GetFont();
    return pick;
}

Vec2 Ui::TextSize(UiFont font, std::string_view text) {
    ImFont* f = Font(font);
    if (!f) return {};
    const float size = f->FontSize * ScaleFactor();
    // The huge maximum width and the wrap width of 0 keep the text on one line; both ends are
    // passed because a string_view need not end in a null character.
    const ImVec2 s = f->CalcTextSizeA(size, 1e9f, 0.f, text.data(), text.data() + text.size());
    return {s.x, s.y};
}

float Ui::FontSize(UiFont font) {
    ImFont* f = Font(font);
    return f ? f->FontSize * ScaleFactor() : 0.f;
}

UiPointer Ui::Pointer() {
    UiPointer p;
    if (!ImGui::GetCurrentContext()) return p;
    const ImGuiIO& io = ImGui::GetIO();
    p.Position = {io.MousePos.x, io.MousePos.y};
    p.Down = io.MouseDown[0];
    p.Pressed = ImGui::IsMouseClicked(0);
    p.Released = ImGui::IsMouseReleased(0);
    p.PressPosition = {io.MouseClickedPos[0].x, io.MouseClickedPos[0].y};
    return p;
}

bool Ui::IsTapEnding(const UiRect& rect) {
    if (rect.Empty()) return false;
    const UiPointer p = Pointer();
    return p.Released && rect.Contains(p.PressPosition) && rect.Contains(p.Position);
}

void Ui::Post(std::function<void()> fn) {
    if (!fn) return;
    SyncContext();
    UiState& s = State();
    s.Posted.push_back(std::move(fn));
    // The latest post dates the whole queue, so FlushStale leaves it alone until a frame after the
    // newest callback.
    s.PostedFrame = CurrentFrame();
}

void Ui::FlushStale() {
    UiState& s = State();
    if (!s.Posted.empty() && s.PostedFrame < CurrentFrame()) FlushPosted();
}

void Ui::FlushPosted() {
    UiState& s = State();
    // Handlers may post again (a button that opens a dialog with its own buttons): those run in this flush.
    for (size_t guard = 0; !s.Posted.empty() && guard < 16; ++guard) {
        // Moving the batch out lets handlers call Post while it is being iterated; clear follows
        // because a moved-from vector has unspecified content. Whatever is queued after 16 rounds
        // waits for a later flush, so a handler that keeps posting itself cannot hang the frame.
        auto batch = std::move(s.Posted);
        s.Posted.clear();
        for (auto& fn : batch) fn();
    }
}

}  // namespace engine
