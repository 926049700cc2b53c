/*
 * Turns the spring catalogue's JSON into templates and collects every problem as text instead of
 * stopping at the first. Load hands the folder to the shared catalogue reader, which calls back
 * into ReadEntry for an entry, and ReadEntry calls ReadLook for the nested look. They all add to
 * one error list, and its size decides whether an entry, and in the end the whole catalogue, is
 * accepted.
 */
#include "game/spring/springs_catalogue_loader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/core/catalogue_reader.hpp"

namespace Spring {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

using EntryReader = Core::CatalogueEntryReader;

// Fills the look in place, with the values already in it as defaults. A missing look ends the
// reading here, having been asked for as required.
void ReadLook(EntryReader& r, std::vector<std::string>& errors, SpringLook& look) {
    const Json* json = r.Find("look", true);
    if (!json) return;
    // The nested reader extends the entry's location, so a bad width is reported under the entry
    // and then "look".
    EntryReader lr(*json, r.Where() + ": look", errors);
    if (!json->is_object()) {
        lr.Error("must be an object");
        return;
    }
    lr.CheckKnownFields({"width", "color", "accent", "coilLength"});
    look.Width = lr.Number("width", true, look.Width, 0.02f, 1.f);
    look.Color = lr.ColorField("color", look.Color);
    look.Accent = lr.ColorField("accent", look.Accent);
    look.CoilLength = lr.Number("coilLength", false, look.CoilLength, 0.03f, 2.f);
}

std::unique_ptr<SpringTemplate> ReadEntry(const Json& json, const std::string& fileName, int index,
                                          std::vector<std::string>& errors, const fs::path& spritesDir) {
    // The type's name joins the location only when it is there as a string. This runs before any
    // check, so the JSON may still be of any shape.
    std::string where = fmt::format("{}: entry {}", fileName, index);
    if (json.is_object() && json.contains("type") && json["type"].is_string())
        where += fmt::format(" ({})", json["type"].get<std::string>());
    EntryReader r(json, where, errors);
    if (!json.is_object()) {
        r.Error("must be an object");
        return nullptr;
    }
    // The list is shared with the entries read before, so this entry is judged by whether the list
    // grows, not by whether it is empty.
    const size_t errorsBefore = errors.size();
    r.CheckKnownFields({"type", "strength", "dampingRatio", "frequency", "initPrice", "icon", "label", "look", "note"});
    auto t = std::make_unique<SpringTemplate>();
    const std::string type = r.Text("type", true);
    // An empty text is skipped, so no second message about an unknown value is added for it.
    // "Undefined" is a known name but no real kind, and is refused.
    if (!type.empty()) {
        auto kind = SpringTypeFromName(type);
        if (!kind || *kind == SpringType::Undefined)
            r.Error(fmt::format("'type' has an unknown value '{}'", type));
        else
            t->SpringType = *kind;
    }
    // A zero strength would break every spring the moment it is loaded.
    t->Strength = r.Number("strength", false, t->Strength, 1, 1e7f);
    t->DampingRatio = r.Number("dampingRatio", false, t->DampingRatio, 0, SpringsCatalogueLoader::kMaxDampingRatio);
    t->Frequency = r.Number("frequency", false, t->Frequency, SpringsCatalogueLoader::kMinFrequency,
                            SpringsCatalogueLoader::kMaxFrequency);
    t->InitPrice = r.Number("initPrice", false, t->InitPrice, 0, 1e6f);
    t->Icon = r.Text("icon", true);
    // The file check needs both an icon name and a sprites folder; with an empty folder path,
    // icons are not looked up on disk.
    if (!t->Icon.empty() && !spritesDir.empty() && !fs::is_regular_file(spritesDir / t->Icon))
        r.Error(fmt::format("icon '{}' is not in {}", t->Icon, spritesDir.string()));
    t->Label = r.Text("label", false);
    t->Note = r.Text("note", false);
    ReadLook(r, errors, t->Look);
    // Reading goes on to the end of the entry before this test, so one run reports all its
    // problems.
    if (errors.size() != errorsBefore) return nullptr;
    return t;
}

}  // namespace

SpringsCatalogueLoader::Result SpringsCatalogueLoader::Load(const fs::path& catalogueDir, const fs::path& spritesDir) {
    Result result;
    // The shared reader knows nothing about springs: the callbacks read an entry, tell its kind
    // and convert between kinds and names.
    auto items = Core::ReadCatalogueFolder<SpringTemplate>(
        catalogueDir, "spring", "springs", kAllSpringTypes,
        [&](const Json& entry, const std::string& fileName, int index, std::vector<std::string>& errors) {
            return ReadEntry(entry, fileName, index, errors, spritesDir);
        },
        [](const SpringTemplate& t) { return t.SpringType; }, SpringTypeFromName,
        [](SpringType t) { return ToString(t); }, result.Errors);
    if (result.Errors.empty()) result.Catalogue = std::make_unique<SpringsStaticRepository>(std::move(items));
    return result;
}

SpringsCatalogueLoader::Result SpringsCatalogueLoader::LoadFromAssets(const fs::path& assetsDir) {
    return Load(assetsDir / "catalogue" / "springs", assetsDir / "sprites" / "springs");
}

}  // namespace Spring
