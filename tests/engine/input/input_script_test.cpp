/*
 * Parses input scripts, plays them into an Input frame by frame, and checks the Input's own rules
 * for touches, axes and event order. A frame starts with BeginFrame, then events are fed in, then
 * the state is read; skipping BeginFrame would mix two frames. An event that would undo a change
 * made in the same frame waits for the next one, together with everything fed after it.
 */
#include "engine/input/input_script.hpp"

#include <gtest/gtest.h>

namespace {

using engine::InputScript;

TEST(InputScript, ParsesEveryEventKindInFrameOrder) {
    std::string error;
    auto s = InputScript::Parse(
        "# a comment\n"
        "20 key_down right   # trailing comment\n"
        "10 down 640 360\n"
        "12 move 700.5 360\n"
        "14 up 700 360\n"
        "\n"
        "30 wheel -1\n"
        "40 screenshot shot.png\n"
        "41 quit\n",
        error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->Events.size(), 7u);
    // The line for frame 20 was written first, yet the events come out sorted by frame: 10, 12,
    // 14, 20, 30, 40, 41. The indexes below count in that order.
    EXPECT_EQ(s->Events[0].Frame, 10);
    EXPECT_EQ(s->Events[1].Position.x, 700.5f);
    EXPECT_EQ(s->Events[3].KeyCode, engine::Key::Right);
    EXPECT_EQ(s->Events[5].File, "shot.png");
    // Parses a lone quit to get the type to compare with, which also shows that frame 0 is
    // accepted.
    EXPECT_EQ(s->Events[6].Type, engine::InputScript::Parse("0 quit", error)->Events[0].Type);
}

TEST(InputScript, RejectsBadLinesNamingTheLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"x down 1 2", "line 1: frame"},
        {"-3 quit", "line 1: frame"},
        {"1 down 1", "line 1: 'down' needs two numbers"},
        {"1 down 1 nan", "line 1: 'down' needs two numbers"},
        {"\n\n5 key_down hyperspace", "line 3: unknown key 'hyperspace'"},
        {"1 jump", "line 1: unknown event 'jump'"},
        {"1 quit now", "line 1: unexpected 'now'"},
        {"1 screenshot", "line 1: 'screenshot' needs a file name"},
        {"7", "line 1: missing event"},
    };
    for (auto [text, want] : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, error)) << text;
        EXPECT_NE(error.find(want), std::string::npos) << text << " gave: " << error;
    }
    std::string error;
    EXPECT_FALSE(InputScript::Load("/nonexistent/script.txt", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

TEST(InputScript, PlayerFeedsPointerAndKeysFrameByFrame) {
    std::string error;
    auto s = InputScript::Parse("1 down 10 20\n1 up 10 20\n2 key_down r\n3 key_up r\n3 screenshot a.png\n", error);
    engine::InputScriptPlayer player(*s);
    engine::Input in;
    in.BeginFrame();
    EXPECT_TRUE(player.Apply(0, in).empty());
    in.BeginFrame();
    // Frame 1 feeds both the down and the up, but the up is held back until the next BeginFrame.
    player.Apply(1, in);
    // A tap within one frame is a press in this frame and a release in the next.
    EXPECT_TRUE(in.GetMouseButtonDown());
    EXPECT_FALSE(in.GetMouseButtonUp());
    EXPECT_EQ(in.MousePosition(), (engine::Vec2{10, 20}));
    in.BeginFrame();
    // This frame shows the release left from frame 1 beside the key pressed in frame 2.
    player.Apply(2, in);
    EXPECT_TRUE(in.GetMouseButtonUp());
    EXPECT_FALSE(in.GetMouseButton());
    EXPECT_TRUE(in.GetKeyDown(engine::Key::R));
    EXPECT_TRUE(in.GetKey(engine::Key::R));
    in.BeginFrame();
    auto rest = player.Apply(3, in);
    EXPECT_TRUE(in.GetKeyUp(engine::Key::R));
    EXPECT_FALSE(in.GetKey(engine::Key::R));
    // Apply returns the events the Input has no use for: the screenshot comes back to the caller,
    // while the key_up of the same frame was fed in.
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_TRUE(player.Finished());
}

TEST(Input, TracksTouchesAndTheHorizontalAxis) {
    engine::Input in;
    in.BeginFrame();
    in.PointerDown(1, {100, 100});
    in.PointerDown(2, {200, 100});
    EXPECT_EQ(in.TouchCount(), 2);
    EXPECT_EQ(in.MousePosition(), (engine::Vec2{100, 100}));  // the first finger is the pointer
    in.BeginFrame();
    in.PointerMove(2, {250, 100});
    // Touches stay in the order the fingers went down, so index 1 is finger 2. It moved from 200
    // to 250, a delta of 50.
    EXPECT_EQ(in.Touches()[1].Phase, engine::TouchPhase::Moved);
    EXPECT_EQ(in.Touches()[1].DeltaPosition, (engine::Vec2{50, 0}));
    in.PointerUp(1, {100, 100});
    // The lifted finger leaves the list when a new frame begins, so the count is read after this
    // call.
    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 1);
    in.KeyDown(engine::Key::Left);
    EXPECT_EQ(in.GetAxis("Horizontal"), -1.f);
    in.KeyDown(engine::Key::Right);
    // Both keys are held now, and -1 and 1 cancel out.
    EXPECT_EQ(in.GetAxis("Horizontal"), 0.f);
}

}  // namespace

namespace {
// The frame's events as "down 0", "move 0", "up 0", "wheel", "key_down", "key_up".
std::vector<std::string> Names(const engine::Input& in) {
    // Keeps the order of the events and the pointer's id but drops positions and key codes, so a
    // whole frame can be compared in one line.
    std::vector<std::string> out;
    for (const engine::InputEvent& e : in.Events()) {
        using K = engine::InputEvent::Kind;
        switch (e.Type) {
            case K::Down:
                out.push_back("down " + std::to_string(e.Id));
                break;
            case K::Move:
                out.push_back("move " + std::to_string(e.Id));
                break;
            case K::Up:
                out.push_back("up " + std::to_string(e.Id));
                break;
            case K::Wheel:
                out.push_back("wheel");
                break;
            case K::KeyDown:
                out.push_back("key_down");
                break;
            case K::KeyUp:
                out.push_back("key_up");
                break;
            default:
                // Any other kind gets this one name, so an unexpected event still shows up in a
                // comparison.
                out.push_back("pad");
                break;
        }
    }
    return out;
}
using Names_ = std::vector<std::string>;
}  // namespace

TEST(InputOrder, EventsComeInOrderAndWhatUndoesThisFramesChangeWaitsForTheNext) {
    engine::Input in;
    in.BeginFrame();
    // Down, moves and up of one tap, then a key pressed and released, all inside one frame.
    in.PointerDown(0, {10, 10});
    in.PointerMove(0, {12, 10});
    in.PointerUp(0, {14, 10});
    in.PointerMove(0, {16, 10});
    in.KeyDown(engine::Key::Escape);
    in.KeyUp(engine::Key::Escape);
    // The up would undo this frame's down, so it waits, and the later move waits behind it
    // although it could apply. The pointer therefore stays at 12, the last move before the up.
    EXPECT_EQ(Names(in), (Names_{"down 0", "move 0"}));
    EXPECT_TRUE(in.GetMouseButtonDown());
    EXPECT_TRUE(in.GetMouseButton());
    EXPECT_EQ(in.MousePosition(), (engine::Vec2{12, 10}));
    // The up, the second move, the key press and the key release.
    EXPECT_EQ(in.WaitingEvents(), 4u);
    // Kept to show later that neither the release nor the key press adds to the count.
    const uint64_t press = in.PressCount();

    in.BeginFrame();
    // The release, then everything fed after it, in the order it came; the key's release waits again.
    EXPECT_EQ(Names(in), (Names_{"up 0", "move 0", "key_down"}));
    EXPECT_TRUE(in.GetMouseButtonUp());
    EXPECT_FALSE(in.GetMouseButton());
    EXPECT_TRUE(in.Events()[0].Primary);
    EXPECT_EQ(in.Events()[0].Position, (engine::Vec2{14, 10}));
    EXPECT_TRUE(in.GetKeyDown(engine::Key::Escape));
    // Escape is down but not yet released, and back counts on the release, which comes in the next
    // frame.
    EXPECT_FALSE(in.BackPressed());
    EXPECT_EQ(in.PressCount(), press);

    in.BeginFrame();
    EXPECT_EQ(Names(in), (Names_{"key_up"}));
    EXPECT_TRUE(in.BackPressed());
    in.BeginFrame();
    EXPECT_TRUE(Names(in).empty());
    EXPECT_EQ(in.WaitingEvents(), 0u);

    // Two fingers are two pointers: both may press in one frame; a second finger is not the primary.
    in.PointerDown(1, {0, 0});
    in.PointerDown(2, {5, 5});
    in.Wheel(1);
    ASSERT_EQ(Names(in), (Names_{"down 1", "down 2", "wheel"}));
    EXPECT_TRUE(in.Events()[0].Primary);
    EXPECT_FALSE(in.Events()[1].Primary);
    // Only the primary pointer's press is counted, so two fingers going down add one.
    EXPECT_EQ(in.PressCount(), press + 1);
    EXPECT_FLOAT_EQ(in.WheelDelta(), 1);
}
