/*
 * Turns a folder of JSON files into a wheel repository, or into a list of problems. Load gives the
 * shared folder reader callbacks that parse an entry, tell its kind and convert kinds to and from
 * names. Problems from all entries gather in one list, and the repository is built only if that
 * list stays empty.
 */
#include "game/crawler/wheels_catalogue_loader.hpp"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/core/catalogue_reader.hpp"

namespace Crawler {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

using EntryReader = Core::CatalogueEntryReader;

std::unique_ptr<WheelTemplate> ReadEntry(const Json& json, const std::string& fileName, int index,
                                         std::vector<std::string>& errors, const fs::path& spritesDir) {
    std::string where = fmt::format("{}: entry {}", fileName, index);
    // The kind joins the label only once it is known to be a string, since nlohmann's get throws
    // on other types; a label may read "a.json: entry 2 (HeavyRubberized)".
    if (json.is_object() && json.contains("type") && json["type"].is_string())
        where += fmt::format(" ({})", json["type"].get<std::string>());
    EntryReader r(json, where, errors);
    if (!json.is_object()) {
        r.Error("must be an object");
        return nullptr;
    }
    // The list is shared with earlier entries, so this entry is judged by growth: if it held 3
    // errors before and still holds 3 at the end, the entry is good.
    const size_t errorsBefore = errors.size();
    r.CheckKnownFields({"type", "radius", "mass", "friction", "angularDamping", "sprite", "note"});
    auto t = std::make_unique<WheelTemplate>();
    const std::string type = r.Text("type", true);
    if (!type.empty()) {
        // A successful lookup is not enough, because Undefined and SmallRubberized have names too:
        // the first is reported as an unknown value, the second as a kind no base is made with.
        auto kind = WheelTypeFromName(type);
        if (!kind || *kind == WheelType::Undefined)
            r.Error(fmt::format("'type' has an unknown value '{}'", type));
        else if (!IsMadeWheelType(*kind))
            r.Error(fmt::format("'type' {} is a kind no base is made with", type));
        else
            t->WheelType = *kind;
    }
    // A wheel wider than a cell would overlap its neighbours on a crawler; a tiny one falls through the track.
    t->Radius = r.Number("radius", true, t->Radius, 0.1f, 1.5f);
    t->Mass = r.Number("mass", true, t->Mass, 0.05f, 100.f);
    t->Friction = r.Number("friction", true, t->Friction, 0.f, 2.f);
    t->AngularDamping = r.Number("angularDamping", false, t->AngularDamping, 0.f, 10.f);
    t->Sprite = r.Text("sprite", true);
    if (!t->Sprite.empty() && !spritesDir.empty() && !fs::is_regular_file(spritesDir / t->Sprite))
        r.Error(fmt::format("sprite '{}' is not in {}", t->Sprite, spritesDir.string()));
    t->Note = r.Text("note", false);
    // Decided only after every field has been read, so one load reports all of an entry's problems
    // together.
    if (errors.size() != errorsBefore) return nullptr;
    return t;
}

}  // namespace

WheelsCatalogueLoader::Result WheelsCatalogueLoader::Load(const fs::path& catalogueDir, const fs::path& spritesDir) {
    Result result;
    auto items = Core::ReadCatalogueFolder<WheelTemplate>(
        catalogueDir, "wheel", "wheels", kMadeWheelTypes,
        [&](const Json& entry, const std::string& fileName, int index, std::vector<std::string>& errors) {
            return ReadEntry(entry, fileName, index, errors, spritesDir);
        },
        [](const WheelTemplate& t) { return t.WheelType; },
        [](const std::string& name) {
            // Names of kinds that exist but aren't made give nullopt here, just like unknown
            // names.
            auto kind = WheelTypeFromName(name);
            return kind && IsMadeWheelType(*kind) ? kind : std::nullopt;
        },
        [](WheelType t) { return ToString(t); }, result.Errors);
    if (result.Errors.empty()) result.Catalogue = std::make_unique<WheelsStaticRepository>(std::move(items));
    return result;
}

WheelsCatalogueLoader::Result WheelsCatalogueLoader::LoadFromAssets(const fs::path& assetsDir) {
    return Load(assetsDir / "catalogue" / "wheels", assetsDir / "sprites" / "wheels");
}

}  // namespace Crawler
