// The application loop: input, ticks, fixed physics steps, late ticks, rendering, end of frame, destroy queue.
// Windowed (SDL window and renderer) or headless (a software renderer on a surface: no display, no sound).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/app_options.hpp"
#include "engine/core/signal.hpp"
#include "engine/input/input_script.hpp"
#include "engine/scene/scene_manager.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class UiFontLoader;
class FrameRecorder;
class SdlGamepads;

class Application {
public:
    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Opens the window (or the headless surface) and the UI; false with `error` set when it cannot.
    bool Init(std::string& error);
    // Runs frames until quit or the frame limit; returns the process exit code.
    int Run(SceneManager& scenes);
    // Runs exactly one frame (tests drive the loop themselves).
    void Frame(SceneManager& scenes);

    void SetInputScript(InputScript script) { _script = std::make_unique<InputScriptPlayer>(std::move(script)); }
    void RequestQuit() { _quit = true; }
    bool QuitRequested() const { return _quit; }
    bool SaveScreenshot(const std::string& file);
    // Opens the machine's game controllers and follows them being plugged in and out. A window does it at Init;
    // a headless run only when asked (a test with a virtual controller), so its runs never depend on the
    // machine. Controller events pushed into SDL's queue are read either way.
    bool StartGamepads();

    const AppOptions& Options() const { return _options; }
    // Frames drawn so far; a window skips the ones that would look like the frame on screen.
    uint64_t FramesDrawn() const { return _framesDrawn; }
    SDL_Renderer* Renderer() const { return _renderer; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // Text whose characters the UI font must cover (string tables), set before Init.
    void SetFontCharacters(std::string utf8) { _fontChars = std::move(utf8); }

    // Hooks of engine modules that run once per fixed step after the scene's FixedTick (physics), and once per
    // frame after LateTick (strength checks and other after-update work).
    Signal<float> OnFixedStep;
    Signal<> OnAfterLateTick;
    Signal<RenderContext&> OnRenderWorld;    // after the scene's own drawing, before the UI
    Signal<RenderContext&> OnRenderOverlay;  // after the UI (debug overlays)

    static Application* Current();

private:
    void PollEvents();
    void SetWindowIcon();
    void InitUi();
    void FeedUi(float dt);

    AppOptions _options;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;
    int _width = 0, _height = 0;
    bool _quit = false;
    bool _uiReady = false;
    std::string _fontChars;
    std::unique_ptr<UiFontLoader> _fontLoader;  // holds the font files' bytes for the UI atlas
    std::unique_ptr<InputScriptPlayer> _script;
    std::vector<std::string> _screenshotsThisFrame;
    std::unique_ptr<FrameRecorder> _recorder;
    std::unique_ptr<SdlGamepads> _gamepads;  // a window's frame, kept until it is known to have changed
    uint64_t _lastLook = 0;
    bool _redraw = true;
    uint64_t _framesDrawn = 0;
    uint64_t _startTicks = 0;
    uint64_t _lastTicks = 0;
};

}  // namespace engine
