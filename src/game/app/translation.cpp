/*
 * Forwards text look-ups to the current engine localization, which is asked for anew at each call,
 * so no table or language is held here.
 */
#include "game/app/translation.hpp"

#include "engine/localization/localization.hpp"

namespace App {

std::string Translation::__(const std::string& key) { return __(engine::Localization::kMainTable, key); }

std::string Translation::__(const std::string& table, const std::string& key) {
    return engine::Localization::Current().Get(table, key);
}

// Uses the same table as the one-argument __.
bool Translation::Exists(const std::string& key) { return Exists(engine::Localization::kMainTable, key); }

bool Translation::Exists(const std::string& table, const std::string& key) {
    return engine::Localization::Current().Exists(table, key);
}

}  // namespace App
