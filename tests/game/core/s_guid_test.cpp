/*
 * Checks an identifier that is stored as optional text, not as a parsed GUID. Equality compares
 * that text, while SameIdentifier compares the 128-bit value behind it, so two spellings of one
 * GUID can be unequal and yet identify the same thing. Text that is no GUID is kept and shown
 * unchanged, and JSON of the wrong shape reads as an identifier without a value, so damaged data
 * raises no error on these paths.
 */
#include "game/core/s_guid.hpp"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <unordered_set>

using Core::Guid;
using Core::SGuid;

namespace {
constexpr const char* kLower = "0f8fad5b-d9cb-469f-a165-70867728950e";
}

TEST(SGuid, ToStringNormalisesGuidsAndLeavesOtherTextAlone) {
    // Upper case, braces, parentheses, missing hyphens and surrounding white space are all
    // accepted and come out as lower case with hyphens. One digit too few, or a plus where a
    // hyphen belongs, makes the text no GUID, so it comes back untouched.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {std::nullopt, ""},
        {kLower, kLower},
        {"0F8FAD5B-D9CB-469F-A165-70867728950E", kLower},
        {"{0F8FAD5B-D9CB-469F-A165-70867728950E}", kLower},
        {"(0f8fad5b-d9cb-469f-a165-70867728950e)", kLower},
        {"0f8fad5bd9cb469fa16570867728950e", kLower},
        {"  0f8fad5b-d9cb-469f-a165-70867728950e\n", kLower},
        // Damaged stored data must not take the game down: it is shown as it is.
        {"not-a-guid", "not-a-guid"},
        {"0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5b-d9cb-469f-a165-70867728950"},
        {"0f8fad5b+d9cb-469f-a165-70867728950e", "0f8fad5b+d9cb-469f-a165-70867728950e"},
        {"", ""},
    };
    for (const auto& [value, text] : cases) {
        SGuid g;
        g.Value = value;
        EXPECT_EQ(g.ToString(), text) << value.value_or("<null>");
    }
}

TEST(SGuid, EqualityIsOrdinalOnTextAndCompareToIsAnEqualityTest) {
    const SGuid a(kLower), upper("0F8FAD5B-D9CB-469F-A165-70867728950E"), b(SGuid::NewGuid());
    EXPECT_TRUE(SGuid() == SGuid());
    EXPECT_FALSE(a == upper) << "equality is on the text";
    EXPECT_TRUE(a.SameIdentifier(upper)) << "identity is on the 128-bit value";
    EXPECT_FALSE(a.SameIdentifier(b));
    EXPECT_FALSE(SGuid().SameIdentifier(SGuid())) << "two missing identifiers are not the same part";
    // The texts are equal, but x has no 128-bit value, so there is nothing to identify by.
    EXPECT_FALSE(SGuid("x").SameIdentifier(SGuid("x")));

    EXPECT_EQ(a.CompareTo(SGuid(kLower)), 0);
    // Both directions give 1, so the result tells only equal from different and cannot be used for
    // sorting.
    EXPECT_EQ(a.CompareTo(b), 1);
    EXPECT_EQ(b.CompareTo(a), 1);
    // An empty any counts as different, whereas one holding another type throws, as the 42 below
    // shows.
    EXPECT_EQ(a.CompareTo(std::any{}), 1);
    EXPECT_EQ(a.CompareTo(std::any{SGuid(kLower)}), 0);
    try {
        a.CompareTo(std::any{42});
        FAIL() << "comparing with another kind must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Must be SerializableGuid");
    }

    EXPECT_EQ(SGuid().GetHashCode(), 0u);
    EXPECT_EQ(a.GetHashCode(), std::hash<std::string>{}(kLower));
    // Equal text has to hash alike for the set to merge the two copies of kLower and end up with 2
    // elements out of 3.
    std::unordered_set<SGuid> set{a, SGuid(kLower), b};
    EXPECT_EQ(set.size(), 2u);
}

TEST(SGuid, NewGuidsAreDistinctVersion4Text) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        SGuid g = SGuid::NewGuid();
        ASSERT_TRUE(g.Value);
        const std::string& v = *g.Value;
        ASSERT_EQ(v.size(), 36u);
        EXPECT_EQ(v, g.ToString()) << "new identifiers are already in normal form";
        // The groups have 8, 4, 4, 4 and 12 digits, so index 14 opens the third group and holds
        // the version. Index 19 opens the fourth, where the leading variant bits 10 allow only 8,
        // 9, a or b.
        EXPECT_EQ(v[14], '4') << v;
        EXPECT_NE(std::string("89ab").find(v[19]), std::string::npos) << v;
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 200u);

    Guid raw = Guid::NewRandom();
    EXPECT_EQ(SGuid::FromGuid(raw).ToGuid(), raw);
    EXPECT_FALSE(SGuid().ToGuid());
}

TEST(SGuid, JsonIsAnObjectWithValueAndDamagedJsonReadsAsEmpty) {
    // The Value key is written even when there is no value, as an explicit null.
    EXPECT_EQ(Core::ToJson(SGuid(kLower)).dump(), std::string(R"({"Value":")") + kLower + "\"}");
    EXPECT_EQ(Core::ToJson(SGuid()).dump(), R"({"Value":null})");

    // Through nlohmann's own conversions too, so records holding an SGuid serialise it.
    nlohmann::ordered_json record = {{"Id", SGuid(kLower)}};
    EXPECT_EQ(record.dump(), std::string(R"({"Id":{"Value":")") + kLower + "\"}}");
    EXPECT_EQ(record["Id"].get<SGuid>(), SGuid(kLower));

    // Records are written with a float-typed json so that 32-bit floats print shortest; the identifier works there too.
    using FloatJson =
        nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;
    FloatJson floatRecord = {{"Id", SGuid(kLower)}, {"Money", 152.5f}};
    EXPECT_EQ(FloatJson::parse(floatRecord.dump())["Id"].get<SGuid>(), SGuid(kLower));

    // These cover a wrong top-level type, a missing key, a Value that is not a string and an
    // explicit null.
    const char* damaged[] = {R"(null)", R"(5)", R"("x")", R"({})", R"({"Value":7})", R"({"Value":null})", R"([])"};
    for (const char* text : damaged)
        EXPECT_FALSE(Core::SGuidFromJson(nlohmann::ordered_json::parse(text)).HasValue()) << text;
    // Other keys are ignored, and the text is not checked for being a GUID, so abc is kept.
    EXPECT_EQ(Core::SGuidFromJson(nlohmann::ordered_json::parse(R"({"Value":"abc","Other":1})")), SGuid("abc"));
}
