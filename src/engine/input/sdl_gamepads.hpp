// SDL's game controllers as the Input sees them: every controller present at start and every one plugged in
// later is opened, unplugged ones are closed, and their sticks, triggers and buttons are fed to the Input as
// they arrive in SDL's event queue, in order with the keys and the pointer.
#pragma once
#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Input;

class SdlGamepads {
public:
    explicit SdlGamepads(Input& input) : _input(input) {}
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Opens the game-controller subsystem and every controller already connected. False (with a warning
    // logged) when SDL cannot: the game plays on without gamepads.
    bool Start();
    // Handles a controller event; false for every other kind of event.
    bool Handle(const SDL_Event& e);
    int OpenCount() const { return int(_open.size()); }

private:
    void Open(int deviceIndex);
    void Close(int instanceId);

    Input& _input;
    bool _started = false;
    std::map<int, _SDL_GameController*> _open;  // by joystick instance id, which the pad's events carry
};

}  // namespace engine
