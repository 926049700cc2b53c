/*
 * Connects SDL's game controller events to the Input. Start opens the controllers already present,
 * and from then on Handle takes SDL events one at a time, opening and closing devices and
 * translating axis and button codes. The map of open controllers is the shared state: Open uses it
 * to hold a single reference per device, and Close and the destructor release what it holds. The
 * Input is told of a pad after it has been opened and of its removal after it has been closed.
 */
#include "engine/input/sdl_gamepads.hpp"

#include <SDL.h>

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"

namespace engine {

namespace {
// An axis without a counterpart gives nothing, and Handle then swallows its event without touching
// the Input.
std::optional<PadAxis> AxisFromSdl(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return PadAxis::TriggerLeft;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return PadAxis::TriggerRight;
        default:
            return std::nullopt;
    }
}

std::optional<PadButton> ButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            return std::nullopt;  // paddles, touchpads and the like drive nothing
    }
}

// Sticks report -32768..32767; triggers 0..32767.
float AxisValue(Sint16 raw) { return raw < 0 ? float(raw) / 32768.f : float(raw) / 32767.f; }
}  // namespace

// The controllers are closed while their subsystem still runs. The subsystem is shut down only if
// Start succeeded, which keeps SDL's count of starts and stops balanced.
SdlGamepads::~SdlGamepads() {
    for (auto& [id, pad] : _open) SDL_GameControllerClose(pad);
    _open.clear();
    if (_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlGamepads::Start() {
    if (_started) return true;
    // The controller subsystem also brings up SDL's joystick support, which the device loop below
    // needs. On failure the started flag stays false, so Start may be called again and the
    // destructor skips the shutdown.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning("Gamepads are not available: {}", SDL_GetError());
        return false;
    }
    _started = true;
    // SDL also queues an "added" event for each of these; Open ignores a controller it already holds.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) Open(i);
    return true;
}

void SdlGamepads::Open(int deviceIndex) {
    // A device index is just a place in SDL's current list and can shift as devices come and go;
    // the instance id stays with one connection. SDL answers -1 for an index it cannot resolve,
    // and then the check after opening decides.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id >= 0 && _open.count(id)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Warning("The gamepad {} could not be opened: {}", deviceIndex, SDL_GetError());
        return;
    }
    // The id is taken again from the opened controller, since this is the one its later events
    // will carry. SDL counts references for a controller opened twice, so the extra one must be
    // given back or the device would stay open after Close.
    const SDL_JoystickID opened = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (_open.count(opened)) {
        SDL_GameControllerClose(pad);  // opening again only added a reference
        return;
    }
    _open[opened] = pad;
    const char* name = SDL_GameControllerName(pad);
    // SDL may have no name for a controller and return null.
    Log::Info("Gamepad connected: {}", name ? name : "unnamed");
    _input.PadAdded(opened);
}

void SdlGamepads::Close(int instanceId) {
    if (auto it = _open.find(instanceId); it != _open.end()) {
        SDL_GameControllerClose(it->second);
        _open.erase(it);
        Log::Info("Gamepad disconnected");
    }
    // Sent even when the id was not in the map, for example after a failed open.
    _input.PadRemoved(instanceId);
}

bool SdlGamepads::Handle(const SDL_Event& e) {
    switch (e.type) {
        // The same field means different things in these two events: a device index when added, an
        // instance id when removed. That is why Open and Close take different numbers.
        case SDL_CONTROLLERDEVICEADDED:
            Open(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(e.cdevice.which);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            // The two signs are scaled separately so that both ends land exactly: -32768 becomes
            // -1.0 and 32767 becomes 1.0.
            if (auto axis = AxisFromSdl(e.caxis.axis))
                _input.PadAxisMoved(e.caxis.which, *axis, AxisValue(e.caxis.value));
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto b = ButtonFromSdl(e.cbutton.button)) {
                if (e.type == SDL_CONTROLLERBUTTONDOWN)
                    _input.PadButtonDown(e.cbutton.which, *b);
                else
                    _input.PadButtonUp(e.cbutton.which, *b);
            }
            return true;
        // Claimed so the caller does not treat it as foreign; the open controller stays as it is.
        case SDL_CONTROLLERDEVICEREMAPPED:
            return true;
        default:
            return false;
    }
}

}  // namespace engine
