// Pointer (mouse and touches, with pinch), mouse wheel, keys, the "Horizontal" axis and the back key.
// Backends (SDL events, scripted input) feed it; the game reads it. The mouse counts as touch 0.
#pragma once
#include <array>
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

struct Touch {
    int Id = 0;
    TouchPhase Phase = TouchPhase::Began;
    Vec2 Position;       // window pixels, y down
    Vec2 DeltaPosition;  // since last frame
};

class Input {
public:
    // Called by the application at the start of every frame, before new events arrive.
    void BeginFrame();

    // Feeding (backends and scripts).
    void PointerDown(int id, Vec2 pos);
    void PointerMove(int id, Vec2 pos);
    void PointerUp(int id, Vec2 pos);
    void Wheel(float dy) { _wheel += dy; }
    void KeyDown(Key k);
    void KeyUp(Key k);
    void SetScreenSize(int w, int h) {
        _screenW = w;
        _screenH = h;
    }

    // Reading.
    Vec2 MousePosition() const { return _pointer; }  // the primary pointer, window pixels, y down
    bool GetMouseButtonDown() const { return _primaryDown; }
    bool GetMouseButton() const { return _primaryHeld; }
    bool GetMouseButtonUp() const { return _primaryUp; }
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
    int ScreenWidth() const { return _screenW; }
    int ScreenHeight() const { return _screenH; }

    // The application's input.
    static Input& Current();

private:
    Touch* FindTouch(int id);
    std::vector<Touch> _touches;
    std::vector<int> _endedIds;
    Vec2 _pointer;
    int _primaryId = -1;
    bool _primaryDown = false, _primaryHeld = false, _primaryUp = false;
    float _wheel = 0;
    std::array<bool, size_t(Key::Count)> _held{}, _down{}, _up{};
    int _screenW = 1280, _screenH = 720;
};

}  // namespace engine
