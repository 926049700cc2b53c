/*
 * Checks the JSON layer in both directions: Dump writes a document as compact text, ParseJson
 * gives back an optional document with an error text on refusal, and the Read helpers copy fields
 * or arrays out of it into the caller's variables. The float cases send their expected text
 * through the parser again, so writer and reader are held to the same values. The read cases give
 * the variables known values first, because the helpers promise as much about what they leave
 * alone as about what they write.
 */
#include "engine/json/json.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

using engine::Json;

TEST(JsonDump, WritesFloatsShortestWithADecimalPoint) {
    // Small and large values switch to an exponent, and the mantissa keeps its ".0" there too.
    // 16777216 is 2^24, the point past which a float can no longer hold every whole number, and
    // -3.4028235e38 is the lowest finite float.
    const std::pair<float, std::string> cases[] = {{100.f, "100.0"},
                                                   {0.1f, "0.1"},
                                                   {-2.5f, "-2.5"},
                                                   {0.f, "0.0"},
                                                   {-0.f, "-0.0"},
                                                   {1e-5f, "0.00001"},
                                                   {1e-7f, "1.0e-07"},
                                                   {16777216.f, "16777216.0"},
                                                   {12345678.f, "12345678.0"},
                                                   {1e20f, "1.0e+20"},
                                                   {-3.4028235e38f, "-3.4028235e+38"}};
    for (auto& [value, text] : cases) {
        EXPECT_EQ(engine::Dump(Json(value)), text) << value;
        // Every printed form reads back as the same float, and as a float rather than an integer.
        auto back = engine::ParseJson(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_TRUE(back->is_number_float()) << text;
        EXPECT_EQ(back->get<float>(), value) << text;
        // -0.0 and 0.0 compare equal, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(back->get<float>()), std::signbit(value)) << text;
    }
}

TEST(JsonDump, IsCompactInDeclarationOrderAndNeverThrows) {
    Json record = Json::object();
    record["_money"] = 100.f;
    record["Zeta"] = 1;
    record["_alpha"] = true;
    record["Cell"] = {{"x", 2}, {"y", -3}};
    record["List"] = Json::array({1, 2});
    // A container sorted by key would give Cell, List, Zeta, _alpha, _money, so this text can only
    // come from one that keeps insertion order.
    EXPECT_EQ(engine::Dump(record), R"({"_money":100.0,"Zeta":1,"_alpha":true,"Cell":{"x":2,"y":-3},"List":[1,2]})");

    // Text that is not UTF-8 and floats that are not finite do not make saving throw.
    Json bad = {{"name", std::string("a\xff"
                                     "b")},
                {"f", std::numeric_limits<float>::infinity()}};
    // The stray byte ff becomes U+FFFD, whose UTF-8 bytes are EF BF BD, and infinity becomes null
    // because JSON has no way to write it. The literals are split before the b since it is a hex
    // digit and would be taken into the \x escape.
    EXPECT_EQ(engine::Dump(bad),
              "{\"name\":\"a\xEF\xBF\xBD"
              "b\",\"f\":null}");
}

TEST(JsonParse, RefusesBadTextWithoutThrowing) {
    // 1e39 is beyond a float: the library refuses the whole text rather than reading infinity.
    const char* bad[] = {"", " ", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1}x", "\"\xff\"", "{'a':1}", "[1e39]"};
    for (const char* text : bad) {
        // Declared inside the loop so that a message left by one text cannot satisfy the check for
        // the next.
        std::string error;
        EXPECT_FALSE(engine::ParseJson(text, &error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // Blanks around the document are fine, unlike the trailing x refused above.
    auto ok = engine::ParseJson(R"( {"b":1,"a":[true,"x"]} )");
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->begin().key(), "b");  // order as written
}

TEST(JsonParse, RefusesHostileNestingButAcceptsBracketsInsideStrings) {
    // The brackets balance, so depth is the only thing wrong with this text.
    std::string deep(100000, '[');
    std::string error;
    EXPECT_FALSE(engine::ParseJson(deep + std::string(100000, ']'), &error).has_value());
    EXPECT_NE(error.find("nested"), std::string::npos) << error;

    // The limit is inclusive: exactly kMaxJsonDepth levels still parse.
    std::string nested = std::string(engine::kMaxJsonDepth, '[') + std::string(engine::kMaxJsonDepth, ']');
    EXPECT_TRUE(engine::ParseJson(nested).has_value());
    // The string value holds 1000 opening brackets, an escaped quote and an opening brace. A depth
    // count that took the escaped quote for the end of the string would go on to count the brace
    // as nesting.
    std::string bracketsInString = "{\"t\":\"" + std::string(1000, '[') + "\\\"{\"}";
    EXPECT_TRUE(engine::ParseJson(bracketsInString).has_value());
}

TEST(JsonRead, MissingKeysKeepDefaultsAndBadValuesAreReported) {
    auto doc = engine::ParseJson(R"({"f":1.5,"i":7,"fi":3.0,"b":true,"s":"héllo","v":{"x":4,"y":-5},
        "str":"1","frac":2.5,"huge":3000000000,"neg":-3000000000,"vs":{"x":"1","y":2},"vx":{"x":9}})");
    ASSERT_TRUE(doc.has_value());

    float f = -1;
    int i = -1;
    bool b = false;
    std::string s = "keep";
    engine::Vec2Int v{1, 1};
    std::int64_t l = -1;

    // Present and right.
    EXPECT_TRUE(engine::ReadFloat(*doc, "f", f));
    EXPECT_EQ(f, 1.5f);
    EXPECT_TRUE(engine::ReadFloat(*doc, "i", f));
    EXPECT_EQ(f, 7.f);
    EXPECT_TRUE(engine::ReadInt(*doc, "i", i));
    EXPECT_EQ(i, 7);
    // 3.0 is written as a float but has no fraction, so it reads as the integer 3; 2.5 is refused
    // further down.
    EXPECT_TRUE(engine::ReadInt(*doc, "fi", i));
    EXPECT_EQ(i, 3);
    // 3000000000 is above the 32-bit maximum of 2147483647 but fits 64 bits; the same key fails
    // through ReadInt below.
    EXPECT_TRUE(engine::ReadInt64(*doc, "huge", l));
    EXPECT_EQ(l, 3000000000);
    EXPECT_TRUE(engine::ReadBool(*doc, "b", b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(engine::ReadString(*doc, "s", s));
    EXPECT_EQ(s, "héllo");
    EXPECT_TRUE(engine::ReadVec2Int(*doc, "v", v));
    EXPECT_EQ(v, engine::Vec2Int(4, -5));
    EXPECT_TRUE(engine::ReadVec2Int(*doc, "vx", v));  // y was not written: it keeps its value
    EXPECT_EQ(v, engine::Vec2Int(9, -5));

    // Missing: untouched, not a problem.
    f = 42, i = 42, s = "keep", v = {1, 1};
    // True means "nothing wrong", not "found", so callers cannot use the result to tell whether a
    // key was present.
    EXPECT_TRUE(engine::ReadFloat(*doc, "nope", f));
    EXPECT_TRUE(engine::ReadInt(*doc, "nope", i));
    EXPECT_TRUE(engine::ReadString(*doc, "nope", s));
    EXPECT_TRUE(engine::ReadVec2Int(*doc, "nope", v));
    EXPECT_EQ(f, 42.f);
    EXPECT_EQ(i, 42);
    EXPECT_EQ(s, "keep");
    EXPECT_EQ(v, engine::Vec2Int(1, 1));

    // Present but wrong: reported and untouched.
    EXPECT_FALSE(engine::ReadFloat(*doc, "str", f));
    EXPECT_FALSE(engine::ReadFloat(*doc, "b", f));
    EXPECT_FALSE(engine::ReadInt(*doc, "frac", i));
    EXPECT_FALSE(engine::ReadInt(*doc, "huge", i));
    EXPECT_FALSE(engine::ReadInt(*doc, "neg", i));
    EXPECT_FALSE(engine::ReadInt(*doc, "str", i));
    EXPECT_FALSE(engine::ReadBool(*doc, "i", b));
    EXPECT_FALSE(engine::ReadString(*doc, "i", s));
    // Here y is a good 2 but x is text. The vector is written only when both parts are acceptable,
    // so v stays (1, 1) rather than becoming (1, 2).
    EXPECT_FALSE(engine::ReadVec2Int(*doc, "vs", v));
    EXPECT_FALSE(engine::ReadVec2Int(*doc, "i", v));
    EXPECT_EQ(f, 42.f);
    EXPECT_EQ(i, 42);
    EXPECT_EQ(s, "keep");
    EXPECT_EQ(v, engine::Vec2Int(1, 1));
    EXPECT_TRUE(b);

    // A record that is not an object at all is a problem; an absent one (null) keeps every default.
    EXPECT_FALSE(engine::ReadInt(Json::array({1}), "i", i));
    EXPECT_FALSE(engine::ReadInt(Json("text"), "i", i));
    EXPECT_TRUE(engine::ReadInt(Json(), "i", i));
    EXPECT_EQ(i, 42);
}

TEST(JsonRead, IntegerBoundsAreExact) {
    // As a float, 2147483647 rounds up to 2147483648, so a range check done in floats could let
    // 2147483648.0 through. 18446744073709551615 is 2^64 - 1, which would turn into -1 and look in
    // range if it were cast to a signed type first.
    const std::pair<const char*, bool> cases[] = {
        {"2147483647", true},    {"-2147483648", true},   {"2147483648", false}, {"-2147483649", false},
        {"2147483648.0", false}, {"-2147483648.0", true}, {"1e3", true},         {"18446744073709551615", false}};
    for (auto& [text, readable] : cases) {
        int i = 0;
        EXPECT_EQ(engine::ReadValue(*engine::ParseJson(text), i), readable) << text;
    }
}

TEST(JsonRead, ArraysAreAllOrNothingAndBounded) {
    auto doc = engine::ParseJson(R"({"ok":[1,2,3],"mixed":[1,"2",3],"cells":[{"x":1,"y":2},{"x":3,"y":4}],"obj":{}})");
    ASSERT_TRUE(doc.has_value());
    std::vector<int> ints{9};
    // The old 9 is gone afterwards: a successful read replaces the contents and does not append.
    EXPECT_TRUE(engine::ReadArray(*doc, "ok", 3, ints));
    EXPECT_EQ(ints, (std::vector<int>{1, 2, 3}));

    ints = {9};
    EXPECT_FALSE(engine::ReadArray(*doc, "ok", 2, ints));  // longer than the caller allows
    // The leading 1 is readable and the "2" is not; the check for {9} below shows that no partial
    // result gets out.
    EXPECT_FALSE(engine::ReadArray(*doc, "mixed", 10, ints));
    EXPECT_FALSE(engine::ReadArray(*doc, "obj", 10, ints));
    EXPECT_TRUE(engine::ReadArray(*doc, "missing", 10, ints));
    EXPECT_EQ(ints, (std::vector<int>{9}));

    std::vector<engine::Vec2Int> cells;
    EXPECT_TRUE(engine::ReadArray(*doc, "cells", 100, cells));
    EXPECT_EQ(cells, (std::vector<engine::Vec2Int>{{1, 2}, {3, 4}}));

    // Records use their own element reader.
    std::vector<std::string> names;
    auto firstKey = [](const Json& e, std::string& out) {
        // The comma expression stores the key and then yields true. An empty object stops at the
        // second test, before begin() is dereferenced.
        return e.is_object() && !e.empty() && (out = e.begin().key(), true);
    };
    EXPECT_TRUE(engine::ReadArray(*doc, "cells", 100, names, firstKey));
    EXPECT_EQ(names, (std::vector<std::string>{"x", "x"}));
}

TEST(JsonRead, AHugeListIsRefusedByTheCallersLimit) {
    std::string text = "{\"list\":[0";
    for (int k = 1; k < 200000; ++k) text += ",0";
    text += "]}";
    auto doc = engine::ParseJson(text);
    // The list is long but flat, so the parser accepts it; only the length the caller passes to
    // ReadArray holds it back.
    ASSERT_TRUE(doc.has_value());
    std::vector<float> list;
    EXPECT_FALSE(engine::ReadArray(*doc, "list", 10000, list));
    EXPECT_TRUE(list.empty());
}
