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
    EXPECT_EQ(s->Events[0].Frame, 10);
    EXPECT_EQ(s->Events[1].Position.x, 700.5f);
    EXPECT_EQ(s->Events[3].KeyCode, engine::Key::Right);
    EXPECT_EQ(s->Events[5].File, "shot.png");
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
    player.Apply(1, in);
    // A tap within one frame is both a press and a release.
    EXPECT_TRUE(in.GetMouseButtonDown());
    EXPECT_TRUE(in.GetMouseButtonUp());
    EXPECT_EQ(in.MousePosition(), (engine::Vec2{10, 20}));
    in.BeginFrame();
    player.Apply(2, in);
    EXPECT_TRUE(in.GetKeyDown(engine::Key::R));
    EXPECT_TRUE(in.GetKey(engine::Key::R));
    in.BeginFrame();
    auto rest = player.Apply(3, in);
    EXPECT_TRUE(in.GetKeyUp(engine::Key::R));
    EXPECT_FALSE(in.GetKey(engine::Key::R));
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
    EXPECT_EQ(in.Touches()[1].Phase, engine::TouchPhase::Moved);
    EXPECT_EQ(in.Touches()[1].DeltaPosition, (engine::Vec2{50, 0}));
    in.PointerUp(1, {100, 100});
    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 1);
    in.KeyDown(engine::Key::Left);
    EXPECT_EQ(in.GetAxis("Horizontal"), -1.f);
    in.KeyDown(engine::Key::Right);
    EXPECT_EQ(in.GetAxis("Horizontal"), 0.f);
}

}  // namespace
