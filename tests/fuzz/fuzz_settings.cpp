// The settings record: any stored text gives settings; their stored form reads back to itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.hpp"
#include "game/settings/settings_model.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Settings::SettingsModel settings(text);
    // The input itself may be damaged or partial, so it is not compared. The text written from the
    // first reading is the baseline, and a second reading must write the same bytes.
    const std::string stored = settings.ToRecordText();
    Settings::SettingsModel again(stored);
    Fuzz::Require(again.ToRecordText() == stored, "the stored settings read back to themselves", stored.substr(0, 300));
    // The limit is inclusive and must hold however long the code in the input was.
    Fuzz::Require(settings.LocaleCode().size() <= Settings::SettingsModel::kMaxLocaleCodeLength,
                  "the language code is one the record keeps");
    return 0;
}
