// Readable type: every text colour the widgets use reads on its background.
#include "engine/ui/ui_theme.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(UiTheme, ContrastRatioFollowsTheWcagFormula) {
    EXPECT_NEAR(ContrastRatio({0, 0, 0, 1}, {1, 1, 1, 1}), 21.f, 0.01f);
    EXPECT_NEAR(ContrastRatio({1, 1, 1, 1}, {0, 0, 0, 1}), 21.f, 0.01f);
    EXPECT_NEAR(ContrastRatio(UiTheme::Text, UiTheme::Text), 1.f, 1e-4f);
    // Mid grey (#777) on white is the textbook 4.48 : 1, just short of the 4.5 : 1 level.
    EXPECT_NEAR(ContrastRatio(Color::FromRgb8(0x77, 0x77, 0x77), {1, 1, 1, 1}), 4.48f, 0.01f);
    // The off-white text on the orange plate, which the menu buttons showed before.
    EXPECT_NEAR(ContrastRatio(UiTheme::Text, UiTheme::Accent), 1.85f, 0.01f);
    // A see-through background counts over whatever could be under it.
    EXPECT_LT(ContrastRatio({1, 1, 1, 1}, {0, 0, 0, 0.5f}), 4.5f);
}

TEST(UiTheme, EveryTextOnAPlateOrPanelReads) {
    for (const UiTheme::TextOn& pair : UiTheme::TextPairs)
        EXPECT_GE(ContrastRatio(pair.Text, pair.Background), UiTheme::MinTextContrast) << pair.Name;
}

}  // namespace
}  // namespace engine
