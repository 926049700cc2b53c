// A scripted input file drives the game as a person would: one event per line,
// "<frame> down X Y", "move X Y", "up X Y", "key_down NAME", "key_up NAME", "wheel DY", "screenshot FILE.png",
// "quit"; window pixel coordinates; '#' starts a comment. A gamepad of the script's own: "pad_added",
// "pad_removed", "pad_axis AXIS VALUE" (leftx, lefty, rightx, righty: -1..1, y down; lefttrigger,
// righttrigger: 0..1), "pad_down BUTTON", "pad_up BUTTON" (a, b, x, y, back, guide, start, leftstick,
// rightstick, leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright).
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/input.hpp"

namespace engine {

struct ScriptEvent {
    enum class Kind {
        Down,
        Move,
        Up,
        KeyDown,
        KeyUp,
        Wheel,
        Screenshot,
        Quit,
        PadAdded,
        PadRemoved,
        PadAxis,
        PadDown,
        PadUp
    };
    int64_t Frame = 0;
    Kind Type = Kind::Quit;
    Vec2 Position;
    Key KeyCode = Key::Unknown;
    float WheelDelta = 0;
    std::string File;
    engine::PadAxis Axis = engine::PadAxis::LeftX;
    float AxisValue = 0;
    engine::PadButton Button = engine::PadButton::A;
};

struct InputScript {
    // The id the script's gamepad has in the Input (real controllers have ids from 0 up).
    static constexpr int kPadId = -1;
    std::vector<ScriptEvent> Events;  // sorted by frame, file order kept within a frame

    // Parses the text; on failure returns nothing and sets `error` to "line N: what is wrong".
    static std::optional<InputScript> Parse(const std::string& text, std::string& error);
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);
};

// Plays a script into an Input, frame by frame.
class InputScriptPlayer {
public:
    explicit InputScriptPlayer(InputScript script) : _script(std::move(script)) {}
    // Applies the pointer, wheel and key events of `frame`; screenshot and quit events are returned.
    std::vector<ScriptEvent> Apply(int64_t frame, Input& input);
    bool Finished() const { return _next >= _script.Events.size(); }

private:
    InputScript _script;
    size_t _next = 0;
};

}  // namespace engine
