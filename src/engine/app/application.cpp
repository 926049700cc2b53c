/*
 * Runs the game's main loop over SDL, ImGui and the active scene. Init builds the renderer, either
 * on a window or on an in-memory surface, then the UI, and must succeed before Frame or Run is
 * used. Each Frame gathers input, advances the clock, ticks the active scene with its containers,
 * draws, saves requested screenshots, presents and ends with the scene's destroy queue. A window
 * first records the world's drawing and compares a fingerprint with the last one, so an unchanged
 * picture is not drawn again. Quit requests meet in _quit, which Run checks between frames.
 */
#include "engine/app/application.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <imgui.h>
#include <imgui_impl_sdlrenderer.h>

#include <csignal>
#include <filesystem>

#include "engine/app/frame_pacer.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/sdl_gamepads.hpp"
#include "engine/render/frame_recorder.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/ui/ui_fonts.hpp"
#include "engine/ui/ui_theme.hpp"

namespace engine {

namespace {
// The application constructed last; its destructor clears this only if no later one has taken the
// place.
Application* g_app = nullptr;

// Set from a signal handler, so only a lock-free flag: the loop reads it at the start of every frame.
volatile std::sig_atomic_t g_terminate = 0;
extern "C" void OnTerminateSignal(int) { g_terminate = 1; }

void InstallTerminateHandlers() {
    struct sigaction action {};
    action.sa_handler = OnTerminateSignal;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

// Maps SDL keycodes, which follow the keyboard layout, to the engine's keys. A key without a
// mapping gives nullopt, and PollEvents then drops the event.
std::optional<Key> KeyFromSdl(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_a:
            return Key::A;
        case SDLK_d:
            return Key::D;
        case SDLK_w:
            return Key::W;
        case SDLK_s:
            return Key::S;
        case SDLK_r:
            return Key::R;
        case SDLK_f:
            return Key::F;
        case SDLK_p:
            return Key::P;
        case SDLK_l:
            return Key::L;
        case SDLK_F1:
            return Key::F1;
        case SDLK_F2:
            return Key::F2;
        case SDLK_F3:
            return Key::F3;
        case SDLK_BACKQUOTE:
            return Key::Backquote;
        case SDLK_TAB:
            return Key::Tab;
        default:
            break;
    }
    // Relies on Num0 to Num9 being consecutive in Key, as SDLK_0 to SDLK_9 are in SDL: SDLK_5
    // gives Num0 + 5.
    if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Num0) + int(k - SDLK_0));
    return std::nullopt;
}

}  // namespace

Application* Application::Current() { return g_app; }

Application::Application(AppOptions options)
    : _options(std::move(options)), _recorder(std::make_unique<FrameRecorder>()) {
    g_app = this;
}

// Tears down in reverse order of use, and also cleans up after an Init that failed halfway, hence
// the checks. The font loader is a member, so its bytes outlive the ImGui context destroyed here.
Application::~Application() {
    _gamepads.reset();
    if (_uiReady) {
        ImGui_ImplSDLRenderer_Shutdown();
        ImGui::DestroyContext();
    }
    if (_renderer) {
        // Cached textures belong to this renderer, so they go while it still exists.
        TextureCache::Release(_renderer);
        SDL_DestroyRenderer(_renderer);
    }
    // The headless renderer draws into this surface, so it may be freed only after the renderer.
    if (_surface) SDL_FreeSurface(_surface);
    if (_window) SDL_DestroyWindow(_window);
    SDL_Quit();
    if (g_app == this) g_app = nullptr;
}

// On failure it returns at once and leaves whatever was already created to the destructor.
bool Application::Init(std::string& error) {
    _width = _options.Width;
    _height = _options.Height;
    // Ours, not SDL's: SDL turns SIGTERM into a quit event only when its event loop runs, which a headless
    // run does not have.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The flag is global and outlives an Application; without the reset, a second one in the same
    // process would quit in its first frame after an earlier signal.
    g_terminate = 0;
    InstallTerminateHandlers();
    if (_options.Headless) {
        // The event queue without a window holds only what a test pushed (and gamepads, when started).
        if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
            error = std::string("SDL could not start: ") + SDL_GetError();
            return false;
        }
        _surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGB888);
        if (!_surface) {
            error = std::string("cannot make the headless surface: ") + SDL_GetError();
            return false;
        }
        _renderer = SDL_CreateSoftwareRenderer(_surface);
    } else {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            error = std::string("SDL could not start the video: ") + SDL_GetError();
            return false;
        }
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as touches, not as a mouse too
        _window = SDL_CreateWindow("Winchworks", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _width, _height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!_window) {
            error = std::string("cannot open the window: ") + SDL_GetError();
            return false;
        }
        SetWindowIcon();
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // No accelerated renderer with vsync could be made, so a software one is tried before
        // giving up.
        if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        // On a high-DPI display the output has more pixels than the window's nominal size, so the
        // real size replaces the requested one.
        if (_renderer) SDL_GetRendererOutputSize(_renderer, &_width, &_height);
        StartGamepads();
    }
    if (!_renderer) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // A headless run gets the handler without Start, so controller events pushed into the queue
    // are still read while the machine's own devices stay closed. A window already has it from
    // StartGamepads.
    if (!_gamepads) _gamepads = std::make_unique<SdlGamepads>(Input::Current());
    IMG_Init(IMG_INIT_PNG);
    Input::Current().SetScreenSize(_width, _height);
    InitUi();
    // Both start equal, so the first windowed frame measures its time from here and not from zero.
    _startTicks = _lastTicks = SDL_GetPerformanceCounter();
    return true;
}

// Needs _renderer and the final _width and _height, so Init calls it last. The fonts go into the
// atlas before the first ImGui frame, which needs them built.
void Application::InitUi() {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // With null names ImGui keeps its window layout and log out of files in the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = ImVec2(float(_width), float(_height));

    _fontLoader = std::make_unique<UiFontLoader>();
    auto& fonts = UiFonts::Get();
    fonts = _fontLoader->Load(*io.Fonts, _fontChars);
    io.FontDefault = fonts.Regular;

    ImGuiStyle& st = ImGui::GetStyle();
    st.WindowRounding = 14.f;
    st.FrameRounding = 10.f;
    st.GrabRounding = 10.f;
    st.ChildRounding = 10.f;
    st.PopupRounding = 10.f;
    st.ScrollbarSize = 18.f;
    st.WindowPadding = ImVec2(18, 16);
    st.FramePadding = ImVec2(16, 12);
    st.ItemSpacing = ImVec2(12, 12);
    st.WindowBorderSize = 0.f;
    ImVec4* c = st.Colors;
    c[ImGuiCol_WindowBg] = ImVec4(0.11f, 0.13f, 0.17f, 0.94f);
    c[ImGuiCol_Text] = ImVec4(0.96f, 0.95f, 0.90f, 1.f);
    c[ImGuiCol_Button] = ImVec4(0.96f, 0.62f, 0.12f, 1.f);
    c[ImGuiCol_ButtonHovered] = ImVec4(1.f, 0.72f, 0.25f, 1.f);
    c[ImGuiCol_ButtonActive] = ImVec4(0.85f, 0.50f, 0.08f, 1.f);
    c[ImGuiCol_FrameBg] = ImVec4(0.20f, 0.23f, 0.29f, 1.f);
    c[ImGuiCol_PlotHistogram] = ImVec4(0.96f, 0.62f, 0.12f, 1.f);
    c[ImGuiCol_SliderGrab] = ImVec4(0.96f, 0.62f, 0.12f, 1.f);
    c[ImGuiCol_CheckMark] = ImVec4(0.96f, 0.62f, 0.12f, 1.f);
    c[ImGuiCol_Header] = ImVec4(0.25f, 0.29f, 0.36f, 1.f);
    c[ImGuiCol_HeaderHovered] = ImVec4(0.32f, 0.36f, 0.44f, 1.f);

    ApplyGameTheme();
    ImGui_ImplSDLRenderer_Init(_renderer);
    // Set only once both the context and the renderer backend exist: Frame uses it to decide
    // whether to run the UI, the destructor whether to shut it down.
    _uiReady = true;
}

bool Application::StartGamepads() {
    if (!_gamepads) _gamepads = std::make_unique<SdlGamepads>(Input::Current());
    return _gamepads->Start();
}

// Drains the whole SDL queue into Input. Pointer 0 is the mouse and fingers are numbered from 1,
// so a touch cannot be mistaken for the mouse.
void Application::PollEvents() {
    Input& in = Input::Current();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Controllers see each event first, and one they handle goes no further.
        if (_gamepads && _gamepads->Handle(e)) continue;
        switch (e.type) {
            case SDL_QUIT:
                _quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Mouse events that SDL makes up from touches are dropped, since the finger events
                // below already report them.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    in.PointerDown(0, {float(e.button.x), float(e.button.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    in.PointerUp(0, {float(e.button.x), float(e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) in.PointerMove(0, {float(e.motion.x), float(e.motion.y)});
                break;
            case SDL_MOUSEWHEEL:
                in.Wheel(e.wheel.preciseY);
                break;
            case SDL_FINGERDOWN:
                // SDL gives finger positions as fractions of the window, so they are scaled to
                // output pixels: x 0.5 at a width of 1280 is 640. Finger id 3 becomes pointer 4.
                in.PointerDown(1 + int(e.tfinger.fingerId % 1000), {e.tfinger.x * _width, e.tfinger.y * _height});
                break;
            case SDL_FINGERMOTION:
                in.PointerMove(1 + int(e.tfinger.fingerId % 1000), {e.tfinger.x * _width, e.tfinger.y * _height});
                break;
            case SDL_FINGERUP:
                in.PointerUp(1 + int(e.tfinger.fingerId % 1000), {e.tfinger.x * _width, e.tfinger.y * _height});
                break;
            case SDL_KEYDOWN:
                // Auto-repeat is ignored, so holding a key down counts as one press.
                if (!e.key.repeat)
                    if (auto k = KeyFromSdl(e.key.keysym.sym)) in.KeyDown(*k);
                break;
            case SDL_KEYUP:
                if (auto k = KeyFromSdl(e.key.keysym.sym)) in.KeyUp(*k);
                break;
            case SDL_WINDOWEVENT:
                _redraw = true;  // shown, exposed, resized: what is on screen may be gone
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && _renderer) {
                    SDL_GetRendererOutputSize(_renderer, &_width, &_height);
                    in.SetScreenSize(_width, _height);
                }
                break;
            default:
                break;
        }
    }
}

// Copies size, time and pointer state into ImGui. It must run after the input is gathered and
// before ImGui::NewFrame, which reads these values.
void Application::FeedUi(float dt) {
    ImGuiIO& io = ImGui::GetIO();
    Input& in = Input::Current();
    io.DisplaySize = ImVec2(float(_width), float(_height));
    // ImGui needs a positive time step, so a zero or negative one is replaced by 1/60 s.
    io.DeltaTime = dt > 0 ? dt : 1.f / 60.f;
    io.MousePos = ImVec2(in.MousePosition().x, in.MousePosition().y);
    // The input never presses and releases in one frame, so the held state is the whole story.
    io.MouseDown[0] = in.GetMouseButton();
    io.MouseWheel = in.WheelDelta();
}

// Input comes first so that the ticks see this frame's events, and destroyed objects are flushed
// last, after everything that may still draw them.
void Application::Frame(SceneManager& scenes) {
    Input& in = Input::Current();
    in.BeginFrame();
    Clock& clock = Time();
    int64_t frame = clock.FrameCount;
    if (g_terminate && !_quit) {
        Log::Info("Asked to stop; quitting");
        _quit = true;
    }
    PollEvents();
    _screenshotsThisFrame.clear();
    if (_script) {
        // The script is applied after the real events and keyed by the frame number, so its events
        // land on the same frame in each run. Screenshots are only noted here and written once the
        // frame is drawn.
        for (auto& ev : _script->Apply(frame, in)) {
            if (ev.Type == ScriptEvent::Kind::Quit) _quit = true;
            if (ev.Type == ScriptEvent::Kind::Screenshot) _screenshotsThisFrame.push_back(ev.File);
        }
    }

    // Headless frames are a fixed 1/60 s so that runs repeat exactly.
    float realDt;
    uint64_t now = SDL_GetPerformanceCounter();
    double realNow = double(now - _startTicks) / double(SDL_GetPerformanceFrequency());
    if (_options.Headless) {
        realDt = 1.f / 60.f;
        // Wall time is replaced too: frame 0 ends at 1/60 s and frame 59 at exactly 1 s.
        realNow = double(frame + 1) / 60.0;
    } else {
        realDt = float(double(now - _lastTicks) / double(SDL_GetPerformanceFrequency()));
    }
    _lastTicks = now;

    scenes.Update();
    // Gives the number of fixed steps due this frame; with 0 the physics loop below is passed
    // over.
    int steps = clock.Advance(realDt, realNow);

    if (_uiReady) {
        FeedUi(clock.UnscaledDeltaTime);
        ImGui_ImplSDLRenderer_NewFrame();
        ImGui::NewFrame();
    }

    Scene* scene = scenes.Active();
    Container* ctx = scenes.ActiveContainer();
    // Without both a scene and its container nothing ticks, but the UI and the rendering below
    // still run, on a black background if there is no scene.
    if (scene && ctx) {
        scenes.Project().Tick();
        ctx->Tick();
        scene->Tick(clock.DeltaTime);
        for (int i = 0; i < steps; ++i) {
            // Moved on before the step's ticks, so they see the time at the end of their own step.
            clock.FixedTime += Clock::kFixedDeltaTime;
            scenes.Project().FixedTick();
            ctx->FixedTick();
            scene->FixedTick(Clock::kFixedDeltaTime);
            OnFixedStep(Clock::kFixedDeltaTime);
        }
        scenes.Project().LateTick();
        ctx->LateTick();
        scene->LateTick(clock.DeltaTime);
        OnAfterLateTick();
    }

    // Render. A window keeps the world's drawing first and draws and presents only a frame that would look
    // different from the one on screen; a headless run draws every frame, or with DrawOnlyShotFrames only the
    // frames it writes out (the rest of the frame's work runs all the same).
    scene = scenes.Active();
    Color bg = scene ? scene->BackgroundColor : Color{0, 0, 0, 1};
    const bool record = _window != nullptr;
    const bool skip = !record && _options.Headless && _options.DrawOnlyShotFrames && _screenshotsThisFrame.empty();
    if (record) _recorder->Begin();
    RenderContext rc{_renderer, _width, _height, nullptr, record ? _recorder.get() : nullptr};
    auto clear = [&] {
        SDL_SetRenderDrawColor(_renderer, bg.R8(), bg.G8(), bg.B8(), 255);
        SDL_RenderClear(_renderer);
    };
    if (!record && !skip) clear();
    if (scene) {
        if (skip)
            scene->PrepareRender(rc);
        else
            scene->Render(rc);
    }
    // From here on drawing goes straight to the renderer: the hooks are not recorded, and a later
    // Render in drawKept really draws.
    rc.Recorder = nullptr;
    if (!record && !skip) OnRenderWorld(rc);
    if (_uiReady) {
        if (scene) scene->Gui();
        // Only builds the draw data and closes the ImGui frame begun above, so it runs even when
        // nothing is drawn; the pixels come from RenderDrawData.
        ImGui::Render();
    }
    bool draw = !record && !skip;
    // Draws the world late, once the frame turns out to be needed: a window replays its recording,
    // a skipped headless frame renders the scene now. Setting draw makes the frame count as drawn.
    auto drawKept = [&] {
        draw = true;
        clear();
        if (record) {
            _recorder->Replay(_renderer);
        } else if (scene) {
            scene->Render(rc);
        }
        OnRenderWorld(rc);
    };
    if (record) {
        // The clear is not part of the recording, so the background colour is mixed in by hand;
        // otherwise a change of colour alone would go unnoticed. Red 255 with no green or blue
        // gives 0xFF000000.
        _recorder->Mix((uint64_t(bg.R8()) << 24) | (uint64_t(bg.G8()) << 16) | (uint64_t(bg.B8()) << 8));
        // The output size goes in as well, width in the upper 32 bits and height in the lower.
        _recorder->Mix((uint64_t(uint32_t(_width)) << 32) | uint32_t(_height));
        // The UI's fingerprint starts from the world's, so a change in either gives a new look.
        const uint64_t look =
            _uiReady ? FingerprintOf(ImGui::GetDrawData(), _recorder->Fingerprint()) : _recorder->Fingerprint();
        // What draws straight onto the screen cannot be compared, and a screenshot needs the frame drawn.
        if (_redraw || look != _lastLook || OnRenderWorld.Count() > 0 || !_screenshotsThisFrame.empty()) drawKept();
        _lastLook = look;
        _redraw = false;
    }
    if (draw && _uiReady) ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    OnRenderOverlay(rc);

    // Whatever ends the run (the frame limit, a scripted or player's quit, a signal), this frame is the last.
    bool last = (_options.Frames >= 0 && clock.FrameCount >= _options.Frames) || _quit || g_terminate;
    if (!draw && last && !_options.Screenshot.empty()) {
        // The last frame's screenshot needs it drawn, even when it looks like the one before or was skipped.
        drawKept();
        if (_uiReady) ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
        OnRenderOverlay(rc);
    }
    if (draw) ++_framesDrawn;
    // Saved before presenting, because the back buffer's content is not defined afterwards.
    for (auto& f : _screenshotsThisFrame) SaveScreenshot(f);
    if (last && !_options.Screenshot.empty()) SaveScreenshot(_options.Screenshot);
    if (_window && draw) SDL_RenderPresent(_renderer);

    if (scene) {
        scene->EndOfFrame();
        scene->FlushDestroyQueue();
    }
    // A frame limit or a signal ends the run through the same flag as a quit. With Frames at -1
    // the limit plays no part.
    if (last) _quit = true;
}

// Headless passes a rate of 0, so the pacer never sleeps and the run goes as fast as it can.
int Application::Run(SceneManager& scenes) {
    FramePacer pacer(_options.Headless ? 0 : _options.FrameRate);
    while (!_quit) {
        Frame(scenes);
        pacer.Wait();
    }
    return 0;
}

// The icon is optional: without an assets folder it is silently left out, and an unreadable file
// only logs a warning.
void Application::SetWindowIcon() {
    if (_options.AssetsDir.empty()) return;
    const std::filesystem::path icon = _options.AssetsDir / "icons" / "org.winchworks.game.svg";
    SDL_RWops* rw = SDL_RWFromFile(icon.string().c_str(), "rb");
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, 128, 128) : nullptr;
    // The SVG loader leaves the stream open, so it is closed here whether or not loading worked.
    if (rw) SDL_RWclose(rw);
    if (!surface) {
        Log::Warning("The window icon {} could not be read: {}", icon.string(), SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(_window, surface);
    // SDL keeps its own copy of the icon, so the surface can go.
    SDL_FreeSurface(surface);
}

// Reads back what the renderer currently holds, so it must be called after drawing and before
// presenting. The size is the current output size, and the PNG has no alpha.
bool Application::SaveScreenshot(const std::string& file) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGB888);
    if (!shot) return false;
    bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGB888, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, file.c_str()) == 0;
    SDL_FreeSurface(shot);
    if (ok)
        Log::Info("Screenshot saved to {}", file);
    else
        Log::Error("Screenshot {} could not be saved: {}", file, SDL_GetError());
    return ok;
}

}  // namespace engine
