// Pointer (mouse and touches, with pinch), mouse wheel, keys, the "Horizontal" axis and the back key.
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
    Count
};
std::optional<Key> KeyFromName(const std::string& name);
const char* KeyName(Key k);

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One thing a backend reported, in the order it happened.
struct InputEvent {
    enum class Kind { Down, Move, Up, Wheel, KeyDown, KeyUp };
    Kind Type = Kind::Move;
    int Id = 0;  // the pointer (Down, Move, Up)
    Vec2 Position;
    Key KeyCode = Key::Unknown;
    float WheelDelta = 0;
    bool Primary = false;  // set once applied: the event moved the primary pointer (the one the button follows)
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
