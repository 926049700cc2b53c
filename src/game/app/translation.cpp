#include "game/app/translation.hpp"

namespace App {
// Replaced by the string tables once they exist; until then the key is its own text.
std::string Translation::__(const std::string& key) { return key; }
std::string Translation::__(const std::string&, const std::string& key) { return key; }
bool Translation::Exists(const std::string&) { return false; }
bool Translation::Exists(const std::string&, const std::string&) { return false; }
}  // namespace App
