// The build check before leaving the garage, and the text of the dialog that lists its failures.
#include <gtest/gtest.h>

#include "engine/localization/localization.hpp"
#include "game/manufacture/errors_manufacture_dlg.hpp"
#include "game/manufacture/manufacture_errors_checker_model.hpp"
#include "game/manufacture/manufacture_errors_installer.hpp"
#include "game/rope/rope_repository.hpp"
#include "game/rope/ropes_manufacture_controller.hpp"
#include "game/storage/storage_manufacture_clear_model.hpp"
#include "rope_garage_fixture.hpp"

namespace {

using namespace RopeTest;
using Manufacture::ErrorsManufactureDlg;
using Manufacture::ManufactureErrorsCheckerModel;

// The checker and the dialog take their wording from the current localization, so the real string
// files are loaded for each test.
class BuildCheck : public RopeGarageTest {
protected:
    engine::Localization strings;
    void SetUp() override {
        RopeGarageTest::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs.
        ASSERT_TRUE(strings.Load(std::filesystem::path(WINCHWORKS_SOURCE_ASSETS) / "strings"));
        engine::Localization::SetCurrent(&strings);
    }
    void TearDown() override {
        // Cleared before the fixture is destroyed, since strings is its member and the current
        // pointer would outlive it.
        engine::Localization::SetCurrent(nullptr);
        RopeGarageTest::TearDown();
    }
};

TEST_F(BuildCheck, BaseEngineAndRopeAreCheckedInOrderAndTheDialogNumbersSeveralFailures) {
    RopeGarage garage;
    ManufactureErrorsCheckerModel checker(garage.Get<Dad::DadItemsRepository>(), garage.Get<Rope::RopeRepository>());
    EXPECT_TRUE(checker.CheckStageCrane());
    // A passed check leaves a null pointer, not an empty list, so callers must test it before
    // reading.
    EXPECT_EQ(checker.Errors(), nullptr);

    // Base and engine but no rope: one failure, shown without a number.
    auto& ropes = garage.Get<Rope::RopeRepository>();
    // The garage starts with a base, an engine and one rope; removing that rope leaves a single
    // failure.
    garage.Get<Rope::RopesManufactureController>().Remove(*ropes.At(0));
    EXPECT_FALSE(checker.CheckStageCrane());
    ASSERT_NE(checker.Errors(), nullptr);
    EXPECT_EQ(*checker.Errors(), std::vector<std::string>{"The lifting engines have no ropes"});
    EXPECT_EQ(ErrorsManufactureDlg::FormatErrors(*checker.Errors()),
              "There are issues with the crane\n\nThe lifting engines have no ropes\n\n"
              "Do you still want to leave the garage?");

    // An empty garage: three failures, numbered, base first.
    garage.Get<Storage::StorageManufactureClearModel>().ClearStage();
    // Errors holds the result of the last check, so the check is repeated after each change to the
    // garage.
    EXPECT_FALSE(checker.CheckStageCrane());
    EXPECT_EQ(ErrorsManufactureDlg::FormatErrors(*checker.Errors()),
              "There are issues with the crane\n\n1. The crane has no base\n\n2. The crane has no lifting engine\n\n"
              "3. The lifting engines have no ropes\n\nDo you still want to leave the garage?");
    ASSERT_TRUE(strings.SelectLocale("zh-Hans"));
    // The failures are kept as translated text, so a change of language needs a new check as well.
    EXPECT_FALSE(checker.CheckStageCrane());
    // The ropes failure comes last in the checking order, so back() picks it. Passed alone, it is
    // shown without a number.
    EXPECT_EQ(ErrorsManufactureDlg::FormatErrors({checker.Errors()->back()}),
              strings.Get("MainLocalizationTable", "ThereAreIssueWithCraneBuild") + "\n\n起重引擎没有绳索\n\n" +
                  strings.Get("MainLocalizationTable", "DoYouStillExitCraft"));
    // The ropes key is spelt with a Cyrillic capital TE.
    EXPECT_EQ(std::string(ManufactureErrorsCheckerModel::kNoRopesError).substr(0, 2), "\u0422");
}

}  // namespace
