/*
 * Loads one string file per supported language, checks the translations against English, and looks
 * up texts by table and key. Load builds the new tables on the side and then replaces the old ones
 * together, even when it found faults, so the sound entries stay usable. Get and Exists look in
 * the selected language first and then in the default one. Placeholders, used for checking, and
 * FormatArgs, used for filling in, scan "{number}" the same way and must be changed together. A
 * global pointer gives the rest of the program its current instance.
 */
#include "engine/localization/localization.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/json/json.hpp"

namespace engine {
namespace {

// A string file beyond this is not a string file.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

// Not owned; null until SetCurrent is called.
Localization* g_current = nullptr;

// The placeholder numbers a text uses ("{0} of {1}" -> {0, 1}).
std::set<int> Placeholders(std::string_view text) {
    // At most six digits are read, so the number cannot overflow: "{1234567}" stops before the 7,
    // finds no closing brace and is not a placeholder. Neither is "{}". A set is returned, so a
    // translation may reorder or repeat its placeholders freely.
    std::set<int> found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        size_t j = i + 1;
        int n = 0;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])) && j - i <= 6)
            n = n * 10 + (text[j++] - '0');
        if (j > i + 1 && j < text.size() && text[j] == '}') found.insert(n);
    }
    return found;
}

std::string PlaceholderList(const std::set<int>& numbers) {
    if (numbers.empty()) return "none";
    std::string s;
    for (int n : numbers) s += "{" + std::to_string(n) + "}";
    return s;
}

// Decodes UTF-8 that the JSON parser has already validated.
void AddCodePoints(std::string_view text, std::set<char32_t>& out) {
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        // The first byte tells the length, and its remaining bits start the code point; each
        // following byte adds six. E4 B8 AD has length 3: 0x04, then 0x138, then 0x4E2D. The bound
        // on i + k stops a sequence cut off at the end from reading past the text.
        int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < length && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.insert(cp);
        i += length;
    }
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char can hold for bytes above 127,
    // hence the cast.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "zh_CN.UTF-8" -> "zh-cn"
std::string NormalizeLocaleName(std::string name) {
    // A name with neither mark is kept whole, since find_first_of then gives npos. ".UTF-8"
    // becomes empty, which MatchLocale skips.
    name = name.substr(0, name.find_first_of(".@"));
    std::replace(name.begin(), name.end(), '_', '-');
    return Lower(name);
}

std::string PrimarySubtag(const std::string& normalized) { return normalized.substr(0, normalized.find('-')); }

// Expects a name already passed through NormalizeLocaleName or Lower, as the regions are compared
// in lower case. A bare "zh" counts as not Traditional.
bool IsTraditionalChinese(const std::string& normalized) {
    for (const char* region : {"-hant", "-tw", "-hk", "-mo"})
        if (normalized.find(region) != std::string::npos) return true;
    return false;
}

}  // namespace

// Load accepts no other table names, so a new table has to be listed here before its texts can be
// used.
const std::vector<std::string>& Localization::TableNames() {
    static const std::vector<std::string> names = {"MainLocalizationTable",    "TutorialLocalizationTable",
                                                   "StagesLocalizationTable",  "CranePartsLocalizationTable",
                                                   "RopesLocalizationTable",   "SpringsLocalizationTable",
                                                   "MsgSignsLocalizationTable"};
    return names;
}

// The code is also the file name, as in zh-Hans.json. The default locale must stay first, because
// Load judges it by the errors seen up to that point.
const std::vector<Locale>& Localization::SupportedLocales() {
    static const std::vector<Locale> locales = {{"en", "English"}, {"zh-Hans", "简体中文"}};
    return locales;
}

bool Localization::Load(const std::filesystem::path& folder) {
    bool ok = true;
    // Records the fault and lets the loop go on, so one Load reports the problems of several files
    // and entries together.
    auto fail = [&ok](const std::string& message) {
        Log::Error("{}", message);
        ok = false;
    };

    std::map<std::string, Tables, std::less<>> languages;
    std::vector<Locale> available;
    bool englishIsSound = false;
    for (const Locale& locale : SupportedLocales()) {
        std::filesystem::path file = folder / (locale.Code + ".json");
        std::string name = file.string();
        // With an error code, file_size reports a missing file here instead of throwing.
        std::error_code ec;
        auto size = std::filesystem::file_size(file, ec);
        if (ec) {
            fail(fmt::format("String file {} cannot be read: {}", name, ec.message()));
            continue;
        }
        if (size > kMaxFileBytes) {
            fail(fmt::format("String file {} is too large ({} bytes)", name, size));
            continue;
        }
        std::ifstream in(file, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        // This catches a file that did not open. An empty file passes, since inserting nothing
        // marks the content stream and not this one; ParseJson then refuses the empty text.
        if (!in) {
            fail(fmt::format("String file {} cannot be read", name));
            continue;
        }
        std::string error;
        auto doc = ParseJson(content.str(), &error);
        if (!doc) {
            fail(fmt::format("String file {} is not valid JSON: {}", name, error));
            continue;
        }
        if (!doc->is_object()) {
            fail(fmt::format("String file {} must hold an object of tables", name));
            continue;
        }
        Tables tables;
        for (auto table = doc->begin(); table != doc->end(); ++table) {
            const std::string& tableName = table.key();
            const auto& known = TableNames();
            if (std::find(known.begin(), known.end(), tableName) == known.end()) {
                fail(fmt::format("String file {}: unknown table \"{}\"", name, tableName));
                continue;
            }
            if (!table->is_object()) {
                fail(fmt::format("String file {}: table \"{}\" must be an object of texts", name, tableName));
                continue;
            }
            Table& entries = tables[tableName];
            for (auto entry = table->begin(); entry != table->end(); ++entry) {
                if (entry.key().empty()) {
                    fail(fmt::format("String file {}: table \"{}\" has an empty key", name, tableName));
                } else if (!entry->is_string()) {
                    fail(fmt::format("String file {}: entry {}/{} must be a text", name, tableName, entry.key()));
                } else {
                    // An empty text is kept. It stands for "not translated yet": Get passes over
                    // it and falls back to the default language.
                    entries[entry.key()] = entry->get<std::string>();
                }
            }
        }
        // Reached by files with bad entries too, but not by those that could not be read or
        // parsed. Only languages that get here can be selected.
        languages[locale.Code] = std::move(tables);
        available.push_back(locale);
        // ok covers everything read so far, so it speaks for English alone only while English is
        // read first.
        if (locale.Code == kDefaultLocale) englishIsSound = ok;
    }

    // Translations are checked against English, the language every text is written in first; a broken
    // English file would only repeat its own errors here.
    auto english = languages.find(kDefaultLocale);
    for (auto& [code, tables] : languages) {
        // This test also guards the English iterator: if that file did not load, the flag is false
        // and the iterator, then at the end, is not used.
        if (!englishIsSound || code == kDefaultLocale) continue;
        std::string name = (folder / (code + ".json")).string();
        for (auto& [tableName, entries] : tables) {
            const Table* source = nullptr;
            if (auto t = english->second.find(tableName); t != english->second.end()) source = &t->second;
            for (auto& [key, text] : entries) {
                const std::string* original = nullptr;
                if (source)
                    if (auto e = source->find(key); e != source->end()) original = &e->second;
                // A key unknown to English is most likely a misspelling or a leftover, and it
                // counts as an error.
                if (!original) {
                    fail(fmt::format("String file {}: entry {}/{} is not in {}.json", name, tableName, key,
                                     kDefaultLocale));
                    continue;
                }
                // Comparing the placeholders of an empty text would raise a false error; it is
                // listed among the missing entries below.
                if (text.empty()) continue;
                auto mine = Placeholders(text), theirs = Placeholders(*original);
                if (mine != theirs)
                    fail(fmt::format("String file {}: entry {}/{} uses placeholders {} but English uses {}", name,
                                     tableName, key, PlaceholderList(mine), PlaceholderList(theirs)));
            }
        }
        // The opposite direction: English entries this language lacks or leaves empty. Entries
        // empty in English as well are not counted. This gives a warning and leaves ok alone,
        // because the player still sees the English text.
        std::vector<std::string> missing;
        for (auto& [tableName, entries] : english->second)
            for (auto& [key, text] : entries)
                if (const std::string* mine = Find(&tables, tableName, key); !text.empty() && (!mine || mine->empty()))
                    missing.push_back(tableName + "/" + key);
        if (!missing.empty()) {
            std::string list;
            // The list is cut after ten names: with 12 missing, ten are shown, followed by ",
            // ...", while the count still says 12.
            for (size_t i = 0; i < missing.size() && i < 10; ++i) list += (i ? ", " : "") + missing[i];
            if (missing.size() > 10) list += ", ...";
            Log::Warning("String file {} lacks {} English entries, shown in English: {}", name, missing.size(), list);
        }
    }

    _languages = std::move(languages);
    _available = std::move(available);
    // Keys missing from the old files may be reported once more for the new ones.
    _reportedMissing.clear();
    // The language in use may have dropped out with this load; the default then takes its place.
    if (!TablesOf(_selected)) _selected = kDefaultLocale;
    _ready = true;
    // Comes after the tables, the selection and the ready flag are set, so that code run by it
    // already gets the new texts. It is called even if the selected language is the same, as its
    // texts may have changed.
    OnLocaleChanged(_selected);
    return ok;
}

bool Localization::SelectLocale(const std::string& code) {
    if (!TablesOf(code)) {
        Log::Warning("Language {} is not available", code);
        return false;
    }
    // Selecting the current language again succeeds without a notification.
    if (code == _selected) return true;
    _selected = code;
    OnLocaleChanged(_selected);
    return true;
}

std::string Localization::MatchLocale(const std::vector<std::string>& preferred) const {
    // The order of preference wins over the quality of the match: each wanted name is tried
    // exactly, then by its language part, before the next one is looked at. With both languages
    // loaded, {"fr_FR", "zh_CN.UTF-8"} finds nothing for fr, and "zh-cn" then matches zh-Hans by
    // "zh". {"zh_TW"} ends at the default.
    for (const std::string& wanted : preferred) {
        std::string w = NormalizeLocaleName(wanted);
        if (w.empty()) continue;
        for (const Locale& locale : _available)
            if (Lower(locale.Code) == w) return locale.Code;
        for (const Locale& locale : _available) {
            std::string code = Lower(locale.Code);
            if (PrimarySubtag(code) != PrimarySubtag(w)) continue;
            // Simplified Chinese is offered for mainland and Singapore, not for Traditional readers.
            if (PrimarySubtag(w) == "zh" && IsTraditionalChinese(w) != IsTraditionalChinese(code)) continue;
            return locale.Code;
        }
    }
    return kDefaultLocale;
}

// The pointer leads into the loaded tables and must not be kept across the next Load.
const Localization::Tables* Localization::TablesOf(std::string_view code) const {
    auto it = _languages.find(code);
    return it == _languages.end() ? nullptr : &it->second;
}

const std::string* Localization::Find(const Tables* tables, std::string_view table, std::string_view key) {
    // Null is allowed, so callers can pass the result of TablesOf without checking it.
    if (!tables) return nullptr;
    auto t = tables->find(table);
    if (t == tables->end()) return nullptr;
    auto e = t->second.find(key);
    return e == t->second.end() ? nullptr : &e->second;
}

std::string Localization::Get(std::string_view table, std::string_view key) const {
    for (const Tables* tables : {TablesOf(_selected), TablesOf(kDefaultLocale)}) {
        const std::string* text = Find(tables, table, key);
        if (text && !text->empty()) return *text;
    }
    // Nothing is reported before the first Load, when no text can be found yet. Afterwards each
    // missing id is logged once, since insert answers true only for a new one; without that, a
    // text asked for in every frame would flood the log.
    if (_ready) {
        std::string id = std::string(table) + "/" + std::string(key);
        if (_reportedMissing.insert(id).second) Log::Warning("No text for {}", id);
    }
    // Showing the key keeps the gap visible and gives the caller something to print.
    return std::string(key);
}

// True exactly when Get would find a text, but without logging a missing one.
bool Localization::Exists(std::string_view table, std::string_view key) const {
    for (const Tables* tables : {TablesOf(_selected), TablesOf(kDefaultLocale)}) {
        const std::string* text = Find(tables, table, key);
        if (text && !text->empty()) return true;
    }
    return false;
}

std::string Localization::FormatArgs(std::string_view text, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            size_t j = i + 1;
            size_t n = 0;
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])) && j - i <= 6)
                n = n * 10 + size_t(text[j++] - '0');
            // With the arguments "3" and "10", "{0} of {1}" becomes "3 of 10". A number without an
            // argument, such as "{5}" here, is left in the text as written. Inserted arguments are
            // not scanned again, so braces inside them stay as they are.
            if (j > i + 1 && j < text.size() && text[j] == '}' && n < args.size()) {
                out += args[n];
                // Moves to the closing brace; the loop's own step then goes past it.
                i = j;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::u32string Localization::AllCharacters() const {
    // The set removes repeats and sorts by code point. Texts of all loaded languages go in, not
    // just the selected one, so the result does not change with SelectLocale.
    std::set<char32_t> found;
    for (auto& [code, tables] : _languages)
        for (auto& [tableName, entries] : tables)
            for (auto& [key, text] : entries) AddCodePoints(text, found);
    for (const Locale& locale : _available) AddCodePoints(locale.DisplayName, found);
    return std::u32string(found.begin(), found.end());
}

Localization& Localization::Current() {
    // Stands in while no instance is set. It has no tables, so Get on it returns the key.
    static Localization empty;
    return g_current ? *g_current : empty;
}

// The caller keeps ownership and must set another instance or null before destroying this one, or
// Current would return a dangling reference.
void Localization::SetCurrent(Localization* localization) { g_current = localization; }

}  // namespace engine
