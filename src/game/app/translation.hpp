// Look-ups of localised texts in the string tables of the selected language.
#pragma once
#include <string>

namespace App {

struct Translation {
    // The text of `key` in "MainLocalizationTable".
    static std::string __(const std::string& key);
    static std::string __(const std::string& table, const std::string& key);
    // True when the table has a non-empty text for the key.
    static bool Exists(const std::string& key);
    static bool Exists(const std::string& table, const std::string& key);
};

}  // namespace App
