/*
 * Turns a stream of pointer, key, wheel and gamepad events into state that can be polled for one
 * frame. Feed either applies an event at once or queues it; Apply changes the matching state,
 * notes which pointer, key or button changed, and appends the event to the frame's list. Those
 * notes decide whether a later event must wait. BeginFrame has to run before each frame's events:
 * it clears the one-frame flags and notes, then feeds the queue again. Held state, connected pads
 * and the primary pointer carry over between frames.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

namespace {
struct KeyEntry {
    Key key;
    const char* name;
};
// Searched from the top in both directions, by name and by key. A key without a row gives nullopt
// from KeyFromName and "unknown" from KeyName.
constexpr KeyEntry kKeys[] = {
    {Key::Escape, "escape"},
    {Key::Space, "space"},
    {Key::Return, "return"},
    {Key::Left, "left"},
    {Key::Right, "right"},
    {Key::Up, "up"},
    {Key::Down, "down"},
    {Key::A, "a"},
    {Key::D, "d"},
    {Key::W, "w"},
    {Key::S, "s"},
    {Key::R, "r"},
    {Key::F, "f"},
    {Key::P, "p"},
    {Key::L, "l"},
    {Key::Num0, "0"},
    {Key::Num1, "1"},
    {Key::Num2, "2"},
    {Key::Num3, "3"},
    {Key::Num4, "4"},
    {Key::Num5, "5"},
    {Key::Num6, "6"},
    {Key::Num7, "7"},
    {Key::Num8, "8"},
    {Key::Num9, "9"},
    {Key::F1, "f1"},
    {Key::F2, "f2"},
    {Key::F3, "f3"},
    {Key::Backquote, "backquote"},
    {Key::Tab, "tab"},
};

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII text.
std::string Lower(const std::string& name) {
    std::string n = name;
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return n;
}

// An index found here is cast straight to PadAxis, so the order must follow the enum; the same
// goes for the button names and PadButton. The static_asserts below catch a wrong count but not a
// wrong order.
constexpr const char* kPadAxisNames[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
constexpr const char* kPadButtonNames[] = {"a",
                                           "b",
                                           "x",
                                           "y",
                                           "back",
                                           "guide",
                                           "start",
                                           "leftstick",
                                           "rightstick",
                                           "leftshoulder",
                                           "rightshoulder",
                                           "dpup",
                                           "dpdown",
                                           "dpleft",
                                           "dpright"};
static_assert(std::size(kPadAxisNames) == size_t(PadAxis::Count));
static_assert(std::size(kPadButtonNames) == size_t(PadButton::Count));

bool IsTrigger(PadAxis a) { return a == PadAxis::TriggerLeft || a == PadAxis::TriggerRight; }

// A stick's value on one axis after the round dead zone: the part of the throw beyond it, stretched to 0..1.
float StickAxis(float x, float y, bool wantX) {
    const float len = std::sqrt(x * x + y * y);
    if (len <= Input::kStickDeadZone) return 0;
    // The length is scaled, not each axis, so the direction is kept. For x 0.3 and y 0.4 the
    // length is 0.5, scaled is 0.3 / 0.8 = 0.375, and x reads 0.6 * 0.375 = 0.225. The cap at 1
    // matters for corners: a stick at (1, 1) has length 1.41 and reads about 0.71 on each axis.
    const float scaled = std::min(1.f, (len - Input::kStickDeadZone) / (1.f - Input::kStickDeadZone));
    return (wantX ? x : y) / len * scaled;
}
}  // namespace

std::optional<PadAxis> PadAxisFromName(const std::string& name) {
    const std::string n = Lower(name);
    for (size_t i = 0; i < std::size(kPadAxisNames); ++i)
        if (n == kPadAxisNames[i]) return PadAxis(i);
    return std::nullopt;
}

std::optional<PadButton> PadButtonFromName(const std::string& name) {
    const std::string n = Lower(name);
    for (size_t i = 0; i < std::size(kPadButtonNames); ++i)
        if (n == kPadButtonNames[i]) return PadButton(i);
    return std::nullopt;
}

std::optional<Key> KeyFromName(const std::string& name) {
    const std::string n = Lower(name);
    // An extra name for Escape, kept out of the table; KeyName still answers "escape".
    if (n == "back") return Key::Escape;
    for (auto& k : kKeys)
        if (n == k.name) return k.key;
    return std::nullopt;
}

const char* KeyName(Key k) {
    for (auto& e : kKeys)
        if (e.key == k) return e.name;
    return "unknown";
}

Input& Input::Current() {
    static Input in;
    return in;
}

void Input::BeginFrame() {
    // Ended touches stayed in the list for the rest of their frame so readers could see them; they
    // go only now.
    std::erase_if(_touches, [](const Touch& t) { return t.Phase == TouchPhase::Ended; });
    for (auto& t : _touches) {
        t.Phase = TouchPhase::Stationary;
        t.DeltaPosition = {};
    }
    _primaryDown = _primaryUp = false;
    if (_primaryId < 0) _primaryHeld = false;
    _wheel = 0;
    _down.fill(false);
    _up.fill(false);
    _events.clear();
    _pointersChanged.clear();
    _keysChanged.fill(false);
    _padDown.fill(false);
    _padUp.fill(false);
    _padButtonsChanged.clear();
    // The queue is emptied before feeding, because Feed queues everything while it is not empty.
    // Events that clash again go back in order: a key pressed, released and pressed within one
    // frame shows its press in the first frame, the release in the second and the other press in
    // the third.
    std::vector<InputEvent> waiting;
    waiting.swap(_waiting);
    for (const InputEvent& e : waiting) Feed(e);
}

// Looks only at whether the same pointer, key or pad button already had an event this frame, not
// at its direction, so a second KeyDown of one key waits too. Moves, wheel turns, axis motion and
// pad arrivals do not start a wait themselves.
bool Input::UndoesThisFrame(const InputEvent& e) const {
    switch (e.Type) {
        case InputEvent::Kind::Down:
        case InputEvent::Kind::Up:
            return std::find(_pointersChanged.begin(), _pointersChanged.end(), e.Id) != _pointersChanged.end();
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp:
            return _keysChanged[size_t(e.KeyCode)];
        case InputEvent::Kind::PadDown:
        case InputEvent::Kind::PadUp:
            return PadButtonChanged(e.Id, e.Button);
        case InputEvent::Kind::PadRemoved:
            // Unplugging releases what the pad held: that waits when one of those buttons already changed.
            for (const Pad& p : _pads)
                if (p.Id == e.Id)
                    for (size_t b = 0; b < p.Held.size(); ++b)
                        if (p.Held[b] && PadButtonChanged(e.Id, PadButton(b))) return true;
            return false;
        default:
            return false;
    }
}

void Input::Feed(const InputEvent& e) {
    // Once one event waits, every later one waits behind it, so the order holds.
    if (!_waiting.empty() || UndoesThisFrame(e)) {
        _waiting.push_back(e);
        return;
    }
    Apply(e);
}

// Takes a copy because Primary is filled in before the event is stored.
void Input::Apply(InputEvent e) {
    switch (e.Type) {
        case InputEvent::Kind::Down:
            _pointersChanged.push_back(e.Id);
            ApplyDown(e.Id, e.Position);
            // Checked after ApplyDown, which may have just made this pointer the primary one. Up
            // does it the other way round, since ApplyUp clears the primary id.
            e.Primary = e.Id == _primaryId;
            break;
        case InputEvent::Kind::Move:
            e.Primary = e.Id == _primaryId;
            ApplyMove(e.Id, e.Position);
            break;
        case InputEvent::Kind::Up:
            _pointersChanged.push_back(e.Id);
            e.Primary = e.Id == _primaryId;
            ApplyUp(e.Id, e.Position);
            break;
        case InputEvent::Kind::Wheel:
            _wheel += e.WheelDelta;
            break;
        case InputEvent::Kind::KeyDown:
            _keysChanged[size_t(e.KeyCode)] = true;
            ApplyKeyDown(e.KeyCode);
            break;
        case InputEvent::Kind::KeyUp:
            _keysChanged[size_t(e.KeyCode)] = true;
            ApplyKeyUp(e.KeyCode);
            break;
        case InputEvent::Kind::PadAdded:
            EnsurePad(e.Id);
            break;
        case InputEvent::Kind::PadRemoved:
            ApplyPadRemoved(e.Id);
            break;
        // A NaN would pass through std::clamp unchanged, so non-finite readings become 0 first.
        case InputEvent::Kind::PadAxisMotion:
            // SDL's most negative stick reading is a step beyond -1; anything else out of range is clamped too.
            EnsurePad(e.Id).Axes[size_t(e.Axis)] =
                std::isfinite(e.AxisValue) ? std::clamp(e.AxisValue, IsTrigger(e.Axis) ? 0.f : -1.f, 1.f) : 0.f;
            break;
        case InputEvent::Kind::PadDown:
        case InputEvent::Kind::PadUp:
            _padButtonsChanged.emplace_back(e.Id, e.Button);
            ApplyPadButton(e.Id, e.Button, e.Type == InputEvent::Kind::PadDown);
            break;
    }
    _events.push_back(e);
}

// Skips ended touches, so a mouse move after the release in the same frame leaves the finished
// touch as it was.
Touch* Input::FindTouch(int id) {
    for (auto& t : _touches)
        if (t.Id == id && t.Phase != TouchPhase::Ended) return &t;
    return nullptr;
}

void Input::ApplyDown(int id, Vec2 pos) {
    if (Touch* t = FindTouch(id)) {
        t->Position = pos;
    } else {
        _touches.push_back({id, TouchPhase::Began, pos, {}});
    }
    // The first pointer pressed stays primary until it is released. If finger 1 lifts while finger
    // 2 is still down, finger 2 does not take over; the next press does.
    if (_primaryId < 0) {
        _primaryId = id;
        ++_pressCount;
        _primaryDown = true;
        _primaryHeld = true;
    }
    if (id == _primaryId) _pointer = pos;
}

void Input::ApplyMove(int id, Vec2 pos) {
    if (Touch* t = FindTouch(id)) {
        // Adds up over the frame: moves from x 10 to 14 and then to 20 leave a delta of 10.
        t->DeltaPosition += pos - t->Position;
        t->Position = pos;
        // Began is kept, or a press followed by a move in the same frame would be missed by code
        // looking for new touches.
        if (t->Phase != TouchPhase::Began) t->Phase = TouchPhase::Moved;
    }
    // A mouse with no button held still moves the pointer.
    if (id == _primaryId || (_primaryId < 0 && id == 0)) _pointer = pos;
}

void Input::ApplyUp(int id, Vec2 pos) {
    if (Touch* t = FindTouch(id)) {
        t->DeltaPosition += pos - t->Position;
        t->Position = pos;
        t->Phase = TouchPhase::Ended;
    }
    if (id == _primaryId) {
        _pointer = pos;
        _primaryUp = true;
        _primaryHeld = false;
        _primaryId = -1;
    }
}

void Input::ApplyKeyDown(Key k) {
    // A repeated KeyDown for a key already held does not count as a new press.
    if (!_held[size_t(k)]) _down[size_t(k)] = true;
    _held[size_t(k)] = true;
}

void Input::ApplyKeyUp(Key k) {
    if (_held[size_t(k)]) _up[size_t(k)] = true;
    _held[size_t(k)] = false;
}

// Goes through Feed like the other pad calls below, so it keeps its place behind waiting events.
void Input::PadAdded(int pad) {
    InputEvent e;
    e.Type = InputEvent::Kind::PadAdded;
    e.Id = pad;
    Feed(e);
}

void Input::PadRemoved(int pad) {
    InputEvent e;
    e.Type = InputEvent::Kind::PadRemoved;
    e.Id = pad;
    Feed(e);
}

void Input::PadAxisMoved(int pad, PadAxis axis, float value) {
    InputEvent e;
    e.Type = InputEvent::Kind::PadAxisMotion;
    e.Id = pad;
    e.Axis = axis;
    e.AxisValue = value;
    Feed(e);
}

void Input::PadButtonDown(int pad, PadButton button) {
    InputEvent e;
    e.Type = InputEvent::Kind::PadDown;
    e.Id = pad;
    e.Button = button;
    Feed(e);
}

void Input::PadButtonUp(int pad, PadButton button) {
    InputEvent e;
    e.Type = InputEvent::Kind::PadUp;
    e.Id = pad;
    e.Button = button;
    Feed(e);
}

bool Input::PadButtonChanged(int pad, PadButton b) const {
    // Compares pad and button together, so the same button on another pad does not cause a wait.
    return std::find(_padButtonsChanged.begin(), _padButtonsChanged.end(), std::pair{pad, b}) !=
           _padButtonsChanged.end();
}

// The pointer is good only until a pad is added or removed, as both can move the vector's
// elements.
Input::Pad* Input::FindPad(int id) {
    for (Pad& p : _pads)
        if (p.Id == id) return &p;
    return nullptr;
}

// A pad whose arrival was not seen (events pushed by a test, a backend that reports no hot-plug) still counts.
Input::Pad& Input::EnsurePad(int id) {
    if (Pad* p = FindPad(id)) return *p;
    _pads.push_back({id, {}, {}});
    return _pads.back();
}

bool Input::HasGamepad(int pad) const {
    return std::any_of(_pads.begin(), _pads.end(), [pad](const Pad& p) { return p.Id == pad; });
}

void Input::ApplyPadRemoved(int id) {
    Pad* pad = FindPad(id);
    if (!pad) return;
    // Copied because the erase invalidates `pad`. The erase must come before the refresh, or the
    // removed pad would still count as holding its buttons.
    const auto held = pad->Held;
    std::erase_if(_pads, [id](const Pad& p) { return p.Id == id; });
    // What the pad held is let go, so a crane driven by an unplugged pad stops.
    for (size_t b = 0; b < held.size(); ++b)
        if (held[b]) RefreshPadButton(PadButton(b));
}

void Input::ApplyPadButton(int id, PadButton b, bool down) {
    EnsurePad(id).Held[size_t(b)] = down;
    RefreshPadButton(b);
}

// Merges the pads into one state and flags only changes of the merged value. If two pads hold A
// and one lets go, nothing is flagged; GetPadButtonUp turns true when the second lets go.
void Input::RefreshPadButton(PadButton b) {
    const size_t i = size_t(b);
    const bool held = std::any_of(_pads.begin(), _pads.end(), [i](const Pad& p) { return p.Held[i]; });
    if (held && !_padHeld[i]) _padDown[i] = true;
    if (!held && _padHeld[i]) _padUp[i] = true;
    _padHeld[i] = held;
}

// The value farthest from zero wins with its sign kept: 0.4 on one pad and -0.7 on another give
// -0.7.
float Input::GetPadAxis(PadAxis axis) const {
    float best = 0;
    for (const Pad& p : _pads) {
        float v = 0;
        const auto& a = p.Axes;
        switch (axis) {
            case PadAxis::LeftX:
            case PadAxis::LeftY:
                v = StickAxis(a[size_t(PadAxis::LeftX)], a[size_t(PadAxis::LeftY)], axis == PadAxis::LeftX);
                break;
            case PadAxis::RightX:
            case PadAxis::RightY:
                v = StickAxis(a[size_t(PadAxis::RightX)], a[size_t(PadAxis::RightY)], axis == PadAxis::RightX);
                break;
            default: {
                const float t = a[size_t(axis)];
                // Stretches the travel past the dead zone to the full range: 0.55 becomes 0.45 /
                // 0.9 = 0.5.
                v = t <= kTriggerDeadZone ? 0.f : (t - kTriggerDeadZone) / (1.f - kTriggerDeadZone);
                break;
            }
        }
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

// Opposite keys cancel to 0, and holding both Left and A still gives -1. Up is positive here,
// unlike the pads' y axes. Names are case-sensitive, and an unknown one reads 0.
float Input::GetAxis(const std::string& name) const {
    if (name == "Horizontal") {
        float v = 0;
        if (GetKey(Key::Left) || GetKey(Key::A)) v -= 1;
        if (GetKey(Key::Right) || GetKey(Key::D)) v += 1;
        return v;
    }
    if (name == "Vertical") {
        float v = 0;
        if (GetKey(Key::Down) || GetKey(Key::S)) v -= 1;
        if (GetKey(Key::Up) || GetKey(Key::W)) v += 1;
        return v;
    }
    return 0;
}

}  // namespace engine
