// Pointer (mouse and touches, with pinch), mouse wheel, keys, the "Horizontal" axis, the back key and gamepads.
// Backends (SDL events, scripted input) feed it; the game reads it. The mouse counts as touch 0.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

enum class Key {
    Unknown,
    Escape,
    Space,
    Return,
    Left,
    Right,
    Up,
    Down,
    A,
    D,
    W,
    S,
    R,
    F,
    P,
    L,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    Backquote,
    Tab,
    Count
};
std::optional<Key> KeyFromName(const std::string& name);
const char* KeyName(Key k);

enum class TouchPhase { Began, Moved, Stationary, Ended };

// A game controller's analogue axes. Sticks read -1..1 with y down (pushed up is negative), as SDL reports
// them; triggers read 0..1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
std::optional<PadAxis> PadAxisFromName(const std::string& name);
std::optional<PadButton> PadButtonFromName(const std::string& name);

// One thing a backend reported, in the order it happened.
struct InputEvent {
    enum class Kind { Down, Move, Up, Wheel, KeyDown, KeyUp, PadAdded, PadRemoved, PadAxisMotion, PadDown, PadUp };
    Kind Type = Kind::Move;
    int Id = 0;  // the pointer (Down, Move, Up), or the gamepad (Pad…)
    Vec2 Position;
    Key KeyCode = Key::Unknown;
    float WheelDelta = 0;
    bool Primary = false;  // set once applied: the event moved the primary pointer (the one the button follows)
    PadAxis Axis = PadAxis::LeftX;
    float AxisValue = 0;  // raw, before the dead zone
    PadButton Button = PadButton::A;
};

struct Touch {
    int Id = 0;
    TouchPhase Phase = TouchPhase::Began;
    Vec2 Position;       // window pixels, y down
    Vec2 DeltaPosition;  // since last frame
};

// Events are applied in the order they are fed. A frame takes at most one press and one release of each
// pointer and key: the event that would undo a change made earlier in the same frame (a release after a press,
// a press after a release) waits, with everything fed after it, for the next frame. So a tap that began and
// ended inside one frame is a press in this frame and a release in the next for every reader.
class Input {
public:
    // Called by the application at the start of every frame, before new events arrive; applies the events
    // that waited.
    void BeginFrame();

    // Feeding (backends and scripts).
    void Feed(const InputEvent& e);
    void PointerDown(int id, Vec2 pos) { Feed({InputEvent::Kind::Down, id, pos}); }
    void PointerMove(int id, Vec2 pos) { Feed({InputEvent::Kind::Move, id, pos}); }
    void PointerUp(int id, Vec2 pos) { Feed({InputEvent::Kind::Up, id, pos}); }
    void Wheel(float dy) { Feed({InputEvent::Kind::Wheel, 0, {}, Key::Unknown, dy}); }
    void KeyDown(Key k) { Feed({InputEvent::Kind::KeyDown, 0, {}, k}); }
    void KeyUp(Key k) { Feed({InputEvent::Kind::KeyUp, 0, {}, k}); }
    void PadAdded(int pad);
    void PadRemoved(int pad);
    void PadAxisMoved(int pad, PadAxis axis, float value);
    void PadButtonDown(int pad, PadButton button);
    void PadButtonUp(int pad, PadButton button);
    void SetScreenSize(int w, int h) {
        _screenW = w;
        _screenH = h;
    }

    // Reading.
    Vec2 MousePosition() const { return _pointer; }  // the primary pointer, window pixels, y down
    bool GetMouseButtonDown() const { return _primaryDown; }
    bool GetMouseButton() const { return _primaryHeld; }
    bool GetMouseButtonUp() const { return _primaryUp; }
    // Counts the primary pointer's presses: which press a handler heard, without watching frames.
    uint64_t PressCount() const { return _pressCount; }
    float WheelDelta() const { return _wheel; }
    const std::vector<Touch>& Touches() const { return _touches; }
    int TouchCount() const { return int(_touches.size()); }
    bool GetKey(Key k) const { return _held[size_t(k)]; }
    bool GetKeyDown(Key k) const { return _down[size_t(k)]; }
    bool GetKeyUp(Key k) const { return _up[size_t(k)]; }
    // "Horizontal": left/right arrows (and A/D), -1..1.
    float GetAxis(const std::string& name) const;
    // Gamepads. Every connected pad counts: an axis reads the pad pushed farthest, a button is held while any pad
    // holds it. Sticks have a round dead zone (kStickDeadZone of the throw reads 0, the rest is stretched to
    // the full range), triggers a small one, so a stick at rest never creeps.
    static constexpr float kStickDeadZone = 0.2f;
    static constexpr float kTriggerDeadZone = 0.1f;
    int GamepadCount() const { return int(_pads.size()); }
    bool HasGamepad(int pad) const;
    float GetPadAxis(PadAxis axis) const;
    bool GetPadButton(PadButton b) const { return _padHeld[size_t(b)]; }
    bool GetPadButtonDown(PadButton b) const { return _padDown[size_t(b)]; }
    bool GetPadButtonUp(PadButton b) const { return _padUp[size_t(b)]; }
    // Escape or the phone's back key, released this frame.
    bool BackPressed() const { return GetKeyUp(Key::Escape); }
    // The events applied in this frame, in order.
    const std::vector<InputEvent>& Events() const { return _events; }
    // Events held back for the next frame.
    size_t WaitingEvents() const { return _waiting.size(); }
    int ScreenWidth() const { return _screenW; }
    int ScreenHeight() const { return _screenH; }

    // The application's input.
    static Input& Current();

private:
    Touch* FindTouch(int id);
    bool UndoesThisFrame(const InputEvent& e) const;
    void Apply(InputEvent e);
    void ApplyDown(int id, Vec2 pos);
    void ApplyMove(int id, Vec2 pos);
    void ApplyUp(int id, Vec2 pos);
    void ApplyKeyDown(Key k);
    void ApplyKeyUp(Key k);
    struct Pad {
        int Id = 0;
        std::array<float, size_t(PadAxis::Count)> Axes{};
        std::array<bool, size_t(PadButton::Count)> Held{};
    };
    Pad* FindPad(int id);
    Pad& EnsurePad(int id);
    void ApplyPadRemoved(int id);
    void ApplyPadButton(int id, PadButton b, bool down);
    void RefreshPadButton(PadButton b);
    std::vector<Pad> _pads;
    bool PadButtonChanged(int pad, PadButton b) const;
    std::array<bool, size_t(PadButton::Count)> _padHeld{}, _padDown{}, _padUp{};
    std::vector<std::pair<int, PadButton>> _padButtonsChanged;  // each pad's buttons pressed or released this frame
    std::vector<InputEvent> _events, _waiting;
    std::vector<int> _pointersChanged;  // pointers pressed or released in this frame
    std::array<bool, size_t(Key::Count)> _keysChanged{};
    std::vector<Touch> _touches;
    Vec2 _pointer;
    int _primaryId = -1;
    bool _primaryDown = false, _primaryHeld = false, _primaryUp = false;
    float _wheel = 0;
    uint64_t _pressCount = 0;
    std::array<bool, size_t(Key::Count)> _held{}, _down{}, _up{};
    int _screenW = 1280, _screenH = 720;
};

}  // namespace engine
