// Reading a designer catalogue: a folder of JSON files, each {"<list>": [entries]}, every kind described by
// exactly one entry. Problems are collected as texts naming the file and the entry, never thrown, and a folder
// with any problem gives no catalogue at all (the callers decide that), so nothing half-read is ever used.
#pragma once
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace Core {

// Collects the problems of one entry (or one object inside it), each prefixed with where it stands.
class CatalogueEntryReader {
public:
    using Json = nlohmann::json;

    CatalogueEntryReader(const Json& json, std::string where, std::vector<std::string>& errors)
        : _json(json), _where(std::move(where)), _errors(errors) {}

    void Error(const std::string& text) { _errors.push_back(_where + ": " + text); }

    void CheckKnownFields(std::initializer_list<const char*> known) {
        for (const auto& item : _json.items()) {
            const std::string& key = item.key();
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; }))
                Error(fmt::format("unknown field '{}'", key));
        }
    }

    const Json* Find(const char* key, bool required) {
        auto it = _json.find(key);
        if (it == _json.end()) {
            if (required) Error(fmt::format("missing field '{}'", key));
            return nullptr;
        }
        return &*it;
    }

    // A finite number within [min, max]; `fallback` when absent and not required.
    float Number(const char* field, bool required, float fallback, float min, float max) {
        const Json* v = Find(field, required);
        if (!v) return fallback;
        if (!v->is_number()) {
            Error(fmt::format("'{}' must be a number", field));
            return fallback;
        }
        const double d = v->get<double>();
        if (!std::isfinite(d) || d < min || d > max) {
            Error(fmt::format("'{}' is {}, outside {}..{}", field, d, min, max));
            return fallback;
        }
        return float(d);
    }

    std::string Text(const char* field, bool required) {
        const Json* v = Find(field, required);
        if (!v) return {};
        if (!v->is_string() || v->get<std::string>().empty()) {
            Error(fmt::format("'{}' must be a text", field));
            return {};
        }
        return v->get<std::string>();
    }

    // "#rrggbb" or "#rrggbbaa".
    engine::Color ColorField(const char* field, engine::Color fallback) {
        const std::string text = Text(field, false);
        if (text.empty()) return fallback;
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        if (text[0] != '#' || (text.size() != 7 && text.size() != 9) ||
            std::any_of(text.begin() + 1, text.end(), [&](char c) { return hex(c) < 0; })) {
            Error(fmt::format("'{}' must be a colour like #rrggbb, not '{}'", field, text));
            return fallback;
        }
        auto channel = [&](size_t i) { return float(hex(text[i]) * 16 + hex(text[i + 1])) / 255.f; };
        return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.f};
    }

    const Json& Value() const { return _json; }
    const std::string& Where() const { return _where; }

protected:
    const Json& _json;
    std::string _where;
    std::vector<std::string>& _errors;
};

// Reads every *.json file of `folder`, in name order, and the entries of each file's `list` array.
// `read(entry, fileName, index, errors)` makes an item or null (its problems added to `errors`); `kindOf(item)`
// and `kindFromName(text)` tell an entry's kind, `kindName(kind)` prints it. Every kind of `allKinds` must be
// described, none twice. `what` names the catalogue in the message of a missing folder ("part").
template <typename Item, typename Kinds, typename Read, typename KindOf, typename KindFromName, typename KindName>
std::vector<std::unique_ptr<Item>> ReadCatalogueFolder(const std::filesystem::path& folder, const char* what,
                                                       const char* list, const Kinds& allKinds, Read read,
                                                       KindOf kindOf, KindFromName kindFromName, KindName kindName,
                                                       std::vector<std::string>& errors) {
    namespace fs = std::filesystem;
    using Json = nlohmann::json;
    using Kind = std::decay_t<decltype(*std::begin(allKinds))>;
    std::vector<std::unique_ptr<Item>> items;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        errors.push_back(fmt::format("{}: the {} catalogue folder is missing", folder.string(), what));
        return items;
    }
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());

    std::map<Kind, std::string> seen;
    std::set<Kind> mentioned;  // also by entries with errors, which are reported on their own
    for (const fs::path& file : files) {
        const std::string fileName = file.filename().string();
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        Json json = Json::parse(text.str(), nullptr, false);
        if (json.is_discarded()) {
            errors.push_back(fmt::format("{}: not valid JSON", fileName));
            continue;
        }
        if (!json.is_object() || !json.contains(list) || !json[list].is_array()) {
            errors.push_back(fmt::format("{}: must be an object with a '{}' array", fileName, list));
            continue;
        }
        for (const auto& item : json.items())
            if (item.key() != list) errors.push_back(fmt::format("{}: unknown field '{}'", fileName, item.key()));
        int index = 0;
        for (const Json& entry : json[list]) {
            const std::string where = fmt::format("{}: entry {}", fileName, index);
            if (entry.is_object() && entry.contains("type") && entry["type"].is_string())
                if (auto type = kindFromName(entry["type"].template get<std::string>())) mentioned.insert(*type);
            auto item = read(entry, fileName, index++, errors);
            if (!item) continue;
            auto [it, fresh] = seen.emplace(kindOf(*item), where);
            if (!fresh) {
                errors.push_back(fmt::format("{} ({}): the kind is already described by {}", where,
                                             kindName(kindOf(*item)), it->second));
                continue;
            }
            items.push_back(std::move(item));
        }
    }
    for (Kind kind : allKinds)
        if (!mentioned.contains(kind))
            errors.push_back(fmt::format("{}: no entry describes the kind {}", folder.string(), kindName(kind)));
    return items;
}

}  // namespace Core
