// String tables per language, loaded from assets/strings/<code>.json, with the selected language, look-ups
// that fall back to English and then to the key, and "{0}" placeholders.
#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/signal.hpp"

namespace engine {

struct Locale {
    std::string Code;         // "en", "zh-Hans"
    std::string DisplayName;  // in its own language: "English", "简体中文"
};

class Localization {
public:
    static constexpr const char* kDefaultLocale = "en";
    static constexpr const char* kMainTable = "MainLocalizationTable";
    // Every table a string file may hold; any other name in a file is a mistake in the data.
    static const std::vector<std::string>& TableNames();
    // The languages the game ships, in the order the language list shows them; English first.
    static const std::vector<Locale>& SupportedLocales();

    // Reads <folder>/<code>.json for every supported language. Each file is
    // {"<table>": {"<key>": "<text>", ...}, ...}. Every problem is logged at error level naming the file
    // and the entry, and makes Load answer false; what could be read is still used, so the game runs.
    // Problems: a missing or unreadable file, an unknown table, a text that is not a string, a key of a
    // translation that English does not have, a translation whose "{n}" placeholders differ from English.
    // Texts English has and a translation lacks fall back to English (one warning per file).
    // The selection is kept when still available (else English), and OnLocaleChanged is raised since
    // the texts may have changed.
    bool Load(const std::filesystem::path& folder);
    // True once Load has run, whether or not every file was good.
    bool IsReady() const { return _ready; }

    // The languages that loaded, in SupportedLocales order.
    const std::vector<Locale>& AvailableLocales() const { return _available; }
    const std::string& SelectedLocale() const { return _selected; }
    // Selects an available language and raises OnLocaleChanged with its code. An unknown code changes
    // nothing and answers false; selecting the selected language again answers true and raises nothing.
    bool SelectLocale(const std::string& code);
    // The first available language matching the player's preferred languages, most wanted first, in the
    // forms systems report them ("zh-CN", "zh_CN.UTF-8", "zh-Hans", "en-US"); English when none matches.
    std::string MatchLocale(const std::vector<std::string>& preferred) const;
    Signal<const std::string&> OnLocaleChanged;

    // The text of `key` in `table` of the selected language; when that is missing or empty, the English
    // text; when that is missing or empty too, the key itself (so a gap is visible, never blank).
    std::string Get(std::string_view table, std::string_view key) const;
    // True when Get finds a non-empty text in the selected language or in English.
    bool Exists(std::string_view table, std::string_view key) const;

    // Fills "{0}", "{1}", ... with the arguments, each printed as fmt prints it with "{}". A placeholder
    // without an argument, and any other brace, stays as written.
    template <typename... A>
    static std::string Format(std::string_view text, const A&... args) {
        std::vector<std::string> texts;
        texts.reserve(sizeof...(A));
        (texts.push_back(fmt::format("{}", args)), ...);
        return FormatArgs(text, texts);
    }
    static std::string FormatArgs(std::string_view text, const std::vector<std::string>& args);

    // Every code point used by any text of any language, and by the language names, sorted, each once;
    // for building the font atlas.
    std::u32string AllCharacters() const;

    // The instance the game uses. Until SetCurrent is called, an empty one whose look-ups answer the keys.
    static Localization& Current();
    // Not owned; nullptr goes back to the empty one.
    static void SetCurrent(Localization* localization);

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    using Tables = std::map<std::string, Table, std::less<>>;

    const Tables* TablesOf(std::string_view code) const;
    static const std::string* Find(const Tables* tables, std::string_view table, std::string_view key);

    std::map<std::string, Tables, std::less<>> _languages;
    std::vector<Locale> _available;
    std::string _selected = kDefaultLocale;
    bool _ready = false;
    mutable std::set<std::string, std::less<>> _reportedMissing;
};

}  // namespace engine
