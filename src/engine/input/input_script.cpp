/*
 * Turns a text of timed input events into a list ordered by frame, then plays that list into an
 * Input as the frames go by. Load reads the file and hands its text to Parse, which rejects the
 * whole script at the first bad line. The player owns the parsed script and an index to the next
 * event, so playback moves forward through the list. Apply passes pointer, wheel, key and gamepad
 * events to the Input and hands the remaining kinds back to its caller.
 */
#include "engine/input/input_script.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
// Takes a whole word first, so "1.5x" fails: stof stops after 3 of its 4 characters. stof also
// accepts "inf" and "nan", which the finite test refuses, and it throws when the word has no
// number or one out of range. The output may already be changed when this answers false, so
// callers must drop it.
bool ReadFloat(std::istringstream& in, float& out) {
    std::string tok;
    if (!(in >> tok)) return false;
    try {
        size_t used = 0;
        out = std::stof(tok, &used);
        return used == tok.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}
}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        // Blank and comment lines are counted too, so the number in an error is the line's place
        // in the file.
        ++lineNo;
        // A '#' cuts the line wherever it stands, so a screenshot file name cannot contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream in(line);
        std::string frameTok;
        if (!(in >> frameTok)) continue;
        ScriptEvent ev;
        try {
            // stoll reads "12abc" as 12 without complaint; comparing the characters used (2 of 5)
            // catches that. Words without digits and numbers too large for a long long throw and
            // get the same message below.
            size_t used = 0;
            long long f = std::stoll(frameTok, &used);
            if (used != frameTok.size() || f < 0)
                return fail("frame must be a whole number >= 0, got '" + frameTok + "'");
            ev.Frame = f;
        } catch (...) {
            return fail("frame must be a whole number >= 0, got '" + frameTok + "'");
        }
        std::string verb;
        if (!(in >> verb)) return fail("missing event after the frame number");
        if (verb == "down" || verb == "move" || verb == "up") {
            ev.Type = verb == "down" ? ScriptEvent::Kind::Down
                                     : (verb == "move" ? ScriptEvent::Kind::Move : ScriptEvent::Kind::Up);
            if (!ReadFloat(in, ev.Position.x) || !ReadFloat(in, ev.Position.y))
                return fail("'" + verb + "' needs two numbers X Y");
        } else if (verb == "key_down" || verb == "key_up") {
            ev.Type = verb == "key_down" ? ScriptEvent::Kind::KeyDown : ScriptEvent::Kind::KeyUp;
            std::string name;
            if (!(in >> name)) return fail("'" + verb + "' needs a key name");
            auto k = KeyFromName(name);
            if (!k) return fail("unknown key '" + name + "'");
            ev.KeyCode = *k;
        } else if (verb == "wheel") {
            ev.Type = ScriptEvent::Kind::Wheel;
            if (!ReadFloat(in, ev.WheelDelta)) return fail("'wheel' needs a number DY");
        } else if (verb == "pad_added" || verb == "pad_removed") {
            ev.Type = verb == "pad_added" ? ScriptEvent::Kind::PadAdded : ScriptEvent::Kind::PadRemoved;
        } else if (verb == "pad_axis") {
            ev.Type = ScriptEvent::Kind::PadAxis;
            std::string name;
            if (!(in >> name)) return fail("'pad_axis' needs an axis name and a value");
            auto axis = PadAxisFromName(name);
            if (!axis) return fail("unknown gamepad axis '" + name + "'");
            ev.Axis = *axis;
            // Sticks may go negative but triggers may not: -0.5 is accepted for leftx and refused
            // for lefttrigger. Both ends of the range are allowed.
            const bool trigger = *axis == PadAxis::TriggerLeft || *axis == PadAxis::TriggerRight;
            if (!ReadFloat(in, ev.AxisValue)) return fail("'pad_axis' needs a value after the axis name");
            if (ev.AxisValue > 1 || ev.AxisValue < (trigger ? 0.f : -1.f))
                return fail(std::string("gamepad axis '") + name + "' takes " + (trigger ? "0..1" : "-1..1"));
        } else if (verb == "pad_down" || verb == "pad_up") {
            ev.Type = verb == "pad_down" ? ScriptEvent::Kind::PadDown : ScriptEvent::Kind::PadUp;
            std::string name;
            if (!(in >> name)) return fail("'" + verb + "' needs a button name");
            auto b = PadButtonFromName(name);
            if (!b) return fail("unknown gamepad button '" + name + "'");
            ev.Button = *b;
        } else if (verb == "screenshot") {
            ev.Type = ScriptEvent::Kind::Screenshot;
            if (!(in >> ev.File)) return fail("'screenshot' needs a file name");
        } else if (verb == "quit") {
            ev.Type = ScriptEvent::Kind::Quit;
        } else {
            return fail("unknown event '" + verb + "'");
        }
        // Words are split at white space, so "quit now" is refused here, and so is a screenshot
        // file name with a space in it.
        std::string extra;
        if (in >> extra) return fail("unexpected '" + extra + "' at the end of the line");
        script.Events.push_back(ev);
    }
    // The sort must be stable, because events of one frame are applied in file order: frames 5, 3,
    // 5 become 3, first 5, second 5. Apply stops at the first event that is still in the future
    // and so relies on this order.
    std::stable_sort(script.Events.begin(), script.Events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.Frame < b.Frame; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
    // Binary mode leaves Windows line ends in the text; the '\r' is white space to the word reader
    // in Parse and disappears there.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read input script '" + file.string() + "'";
        return std::nullopt;
    }
    std::stringstream ss;
    // An empty file gives an empty text, which Parse turns into a valid script without events.
    ss << in.rdbuf();
    auto s = Parse(ss.str(), error);
    if (!s) error = file.string() + ", " + error;
    return s;
}

std::vector<ScriptEvent> InputScriptPlayer::Apply(int64_t frame, Input& input) {
    std::vector<ScriptEvent> rest;
    // Events of skipped frames are caught up: with events at 3 and 5, Apply(6) delivers both.
    // Since the index does not go back, a later call with a smaller frame delivers nothing again.
    while (_next < _script.Events.size() && _script.Events[_next].Frame <= frame) {
        const ScriptEvent& e = _script.Events[_next++];
        switch (e.Type) {
            case ScriptEvent::Kind::Down:
                input.PointerDown(0, e.Position);
                break;
            case ScriptEvent::Kind::Move:
                input.PointerMove(0, e.Position);
                break;
            case ScriptEvent::Kind::Up:
                input.PointerUp(0, e.Position);
                break;
            case ScriptEvent::Kind::KeyDown:
                input.KeyDown(e.KeyCode);
                break;
            case ScriptEvent::Kind::KeyUp:
                input.KeyUp(e.KeyCode);
                break;
            case ScriptEvent::Kind::Wheel:
                input.Wheel(e.WheelDelta);
                break;
            case ScriptEvent::Kind::PadAdded:
                input.PadAdded(InputScript::kPadId);
                break;
            case ScriptEvent::Kind::PadRemoved:
                input.PadRemoved(InputScript::kPadId);
                break;
            case ScriptEvent::Kind::PadAxis:
                input.PadAxisMoved(InputScript::kPadId, e.Axis, e.AxisValue);
                break;
            case ScriptEvent::Kind::PadDown:
                input.PadButtonDown(InputScript::kPadId, e.Button);
                break;
            case ScriptEvent::Kind::PadUp:
                input.PadButtonUp(InputScript::kPadId, e.Button);
                break;
            default:
                // Screenshot and Quit end up here, as would a new kind that is given no case
                // above. They are copied in script order for the caller to carry out.
                rest.push_back(e);
                break;
        }
    }
    return rest;
}

}  // namespace engine
