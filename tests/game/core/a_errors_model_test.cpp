/*
 * Checks an error list that keeps string keys in the order they were added, with LastError and
 * Errors testing as false while it holds none. Checker makes the adding and clearing methods
 * public so that the test can drive them directly.
 */
#include "game/core/a_errors_model.hpp"

#include <gtest/gtest.h>

namespace {
class Checker : public Core::AErrorsModel {
public:
    using AErrorsModel::AddError;
    using AErrorsModel::ClearErrors;
};
}  // namespace

TEST(AErrorsModel, CollectsKeysInOrderAndClearsToNothing) {
    Checker m;
    EXPECT_FALSE(m.HasError());
    EXPECT_FALSE(m.LastError());
    EXPECT_FALSE(m.Errors());

    m.AddError("NoBase");
    m.AddError("NoRopes");
    EXPECT_TRUE(m.HasError());
    EXPECT_EQ(m.LastError(), "NoRopes");
    std::vector<std::string> seen;
    m.GoErrors([&](const std::string& k) { seen.push_back(k); });
    EXPECT_EQ(seen, (std::vector<std::string>{"NoBase", "NoRopes"}));
    EXPECT_EQ(*m.Errors(), seen);

    m.ClearErrors();
    EXPECT_FALSE(m.HasError());
    EXPECT_FALSE(m.Errors());
    // The two earlier keys are dropped first, so that an empty list afterwards proves GoErrors
    // visited nothing.
    seen.clear();
    m.GoErrors([&](const std::string& k) { seen.push_back(k); });
    EXPECT_TRUE(seen.empty());
}
