/*
 * Turns a folder of JSON rope records into a repository, or into a list of error texts. Load hands
 * each entry to ReadEntry, which fills a template field by field and passes on to ReadLook for the
 * nested look object. They share one error vector and carry on after a bad field, so one run can
 * report several problems. That vector also decides the outcome: an entry that made it grow yields
 * no template, and the repository is built only if it is still empty at the end.
 */
#include "game/rope/ropes_catalogue_loader.hpp"

#include "game/core/catalogue_reader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Rope {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

using EntryReader = Core::CatalogueEntryReader;

void ReadLook(EntryReader& r, std::vector<std::string>& errors, RopeLook& look) {
    const Json* json = r.Find("look", true);
    if (!json) return;
    // The nested reader extends the entry's own prefix, so a problem in here is reported under a
    // place such as "a.json: entry 3 (X): look".
    EntryReader lr(*json, r.Where() + ": look", errors);
    if (!json->is_object()) {
        lr.Error("must be an object");
        return;
    }
    lr.CheckKnownFields({"width", "widthCurve", "color", "accent", "pattern", "patternLength"});
    look.Width = lr.Number("width", true, look.Width, 0.01f, 1.f);
    look.Color = lr.ColorField("color", look.Color);
    look.Accent = lr.ColorField("accent", look.Accent);
    look.PatternLength = lr.Number("patternLength", false, look.PatternLength, 0.05f, 5.f);
    const std::string pattern = lr.Text("pattern", false);
    // An empty pattern counts as Plain rather than as an error. The names are compared exactly, so
    // "plain" in lower case is refused.
    if (pattern == "Plain" || pattern.empty())
        look.Pattern = RopePattern::Plain;
    else if (pattern == "Twisted")
        look.Pattern = RopePattern::Twisted;
    else if (pattern == "Links")
        look.Pattern = RopePattern::Links;
    else
        lr.Error(fmt::format("'pattern' must be Plain, Twisted or Links, not '{}'", pattern));
    if (const Json* curve = lr.Find("widthCurve", false)) {
        std::vector<engine::CurveKey> keys;
        // An empty array is refused, while leaving the field out keeps the template's default
        // curve.
        bool ok = curve->is_array() && !curve->empty();
        if (ok)
            for (const Json& key : *curve) {
                if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number()) {
                    ok = false;
                    break;
                }
                const float t = key[0].get<float>(), v = key[1].get<float>();
                // Times must strictly rise, compared as floats: [[0, 1], [0.5, 2], [0.5, 1]] fails
                // at its third key because 0.5 <= 0.5. A width of 4 passes and a width of 0 does
                // not. The keys need not begin at 0 or end at 1.
                if (!(t >= 0 && t <= 1 && v > 0 && v <= 4) || (!keys.empty() && t <= keys.back().Time)) {
                    ok = false;
                    break;
                }
                keys.push_back({t, v});
            }
        // The curve is replaced whole or not at all: after one bad key the keys gathered so far
        // are discarded and a single message covers the field.
        if (ok)
            look.WidthCurve = engine::Curve(std::move(keys));
        else
            lr.Error("'widthCurve' must be [[time, width], ...] with rising times in 0..1 and widths in (0, 4]");
    }
}

std::unique_ptr<RopeTemplate> ReadEntry(const Json& json, const std::string& fileName, int index,
                                        std::vector<std::string>& errors, const fs::path& iconsDir) {
    std::string where = fmt::format("{}: entry {}", fileName, index);
    // The type is peeked at before the reader exists, so that messages can name it. The is_string
    // test is needed because get<std::string> throws on any other JSON type.
    if (json.is_object() && json.contains("type") && json["type"].is_string())
        where += fmt::format(" ({})", json["type"].get<std::string>());
    EntryReader r(json, where, errors);
    if (!json.is_object()) {
        r.Error("must be an object");
        return nullptr;
    }
    // The vector also holds problems of earlier entries, so this entry is judged by growth and not
    // by emptiness: 2 before and 2 after means it is good.
    const size_t errorsBefore = errors.size();
    r.CheckKnownFields({"type", "strength", "ratedLoad", "boneRadius", "boneMass", "segmentLen", "initPrice", "icon",
                        "label", "look", "note"});
    auto t = std::make_unique<RopeTemplate>();
    const std::string type = r.Text("type", true);
    if (!type.empty()) {
        // A name that converts to Undefined is refused like an unknown one, so no template is
        // returned with that kind.
        auto kind = RopeTypeFromName(type);
        if (!kind || *kind == RopeType::Undefined)
            r.Error(fmt::format("'type' has an unknown value '{}'", type));
        else
            t->RopeType = *kind;
    }
    // The strength check sums loads in newtons; a zero or negative strength would break every rope at once.
    t->Strength = r.Number("strength", true, t->Strength, 1, 1e7f);
    t->RatedLoad = r.Number("ratedLoad", true, 0, 0.1f, 1e5f);
    t->BoneRadius = r.Number("boneRadius", false, t->BoneRadius, 0.01f, 0.5f);
    t->BoneMass = r.Number("boneMass", false, t->BoneMass, 0.01f, 100.f);
    // The fallback 0 lies below the accepted range of 0.1 to 2, which keeps an omitted length
    // distinct from a given one.
    t->SegmentLen = r.Number("segmentLen", false, 0, 0.1f, 2.f);
    t->InitPrice = r.Number("initPrice", true, t->InitPrice, 0, 1e6f);
    t->Icon = r.Text("icon", true);
    // Without the test for an empty name, the joined path would be the icon folder itself and
    // would be reported as a missing icon.
    if (!t->Icon.empty() && !iconsDir.empty() && !fs::is_regular_file(iconsDir / t->Icon))
        r.Error(fmt::format("icon '{}' is not in {}", t->Icon, iconsDir.string()));
    t->Label = r.Text("label", false);
    t->Note = r.Text("note", false);
    ReadLook(r, errors, t->Look);
    if (errors.size() != errorsBefore) return nullptr;
    return t;
}

}  // namespace

RopesCatalogueLoader::Result RopesCatalogueLoader::Load(const fs::path& catalogueDir, const fs::path& iconsDir) {
    Result result;
    auto items = Core::ReadCatalogueFolder<RopeTemplate>(
        catalogueDir, "rope", "ropes", kAllRopeTypes,
        [&](const Json& entry, const std::string& fileName, int index, std::vector<std::string>& errors) {
            return ReadEntry(entry, fileName, index, errors, iconsDir);
        },
        [](const RopeTemplate& t) { return t.RopeType; }, RopeTypeFromName, [](RopeType t) { return ToString(t); },
        result.Errors);
    if (result.Errors.empty()) result.Catalogue = std::make_unique<RopesStaticRepository>(std::move(items));
    return result;
}

RopesCatalogueLoader::Result RopesCatalogueLoader::LoadFromAssets(const fs::path& assetsDir) {
    return Load(assetsDir / "catalogue" / "ropes", assetsDir / "sprites" / "ropes");
}

}  // namespace Rope
