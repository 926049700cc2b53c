#include "engine/input/input.hpp"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
struct KeyEntry {
    Key key;
    const char* name;
};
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
};
}  // namespace

std::optional<Key> KeyFromName(const std::string& name) {
    std::string n = name;
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return char(std::tolower(c)); });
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
    std::vector<InputEvent> waiting;
    waiting.swap(_waiting);
    for (const InputEvent& e : waiting) Feed(e);
}

bool Input::UndoesThisFrame(const InputEvent& e) const {
    switch (e.Type) {
        case InputEvent::Kind::Down:
        case InputEvent::Kind::Up:
            return std::find(_pointersChanged.begin(), _pointersChanged.end(), e.Id) != _pointersChanged.end();
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp:
            return _keysChanged[size_t(e.KeyCode)];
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

void Input::Apply(InputEvent e) {
    switch (e.Type) {
        case InputEvent::Kind::Down:
            _pointersChanged.push_back(e.Id);
            ApplyDown(e.Id, e.Position);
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
    }
    _events.push_back(e);
}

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
        t->DeltaPosition += pos - t->Position;
        t->Position = pos;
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
    if (!_held[size_t(k)]) _down[size_t(k)] = true;
    _held[size_t(k)] = true;
}

void Input::ApplyKeyUp(Key k) {
    if (_held[size_t(k)]) _up[size_t(k)] = true;
    _held[size_t(k)] = false;
}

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
