/*
 * Turns the cargo JSON files into a catalogue of checked templates, or into a list of the problems
 * that prevent it. Load hands ReadEntry to Core::ReadCatalogueFolder; ReadEntry answers with a
 * filled template or null, and ReadCollider fills the collider part of the same template. The
 * readers write into one shared error list and carry on with a fallback after a bad value, so one
 * run can report several faults. That list also decides the outcome, for a single entry by its
 * growth and for the whole catalogue by its being empty.
 */
#include "game/cargo/cargo_catalogue_loader.hpp"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/config/tag_helper.hpp"
#include "game/core/catalogue_reader.hpp"

namespace Cargo {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Adds whole-number, flag and vector reads to the shared entry reader. A fallback returned after
// an error is just a value to carry on with, since ReadEntry then discards the template.
class EntryReader : public Core::CatalogueEntryReader {
public:
    using CatalogueEntryReader::CatalogueEntryReader;

    // Both `min` and `max` are allowed values: with 2..16 a count of 16 passes and 17 is an error.
    int Integer(const char* field, bool required, int fallback, int min, int max) {
        const Json* v = Find(field, required);
        if (!v) return fallback;
        // nlohmann tells 3 from 3.0 by how the number is written, so 3.0 is refused although its
        // value is whole.
        if (!v->is_number_integer()) {
            Error(fmt::format("'{}' must be a whole number", field));
            return fallback;
        }
        // Read as 64 bits so that the range is tested before narrowing: 3000000000 does not fit a
        // 32-bit int, yet is reported here as written.
        const auto i = v->get<int64_t>();
        if (i < min || i > max) {
            Error(fmt::format("'{}' is {}, outside {}..{}", field, i, min, max));
            return fallback;
        }
        return int(i);
    }

    bool Flag(const char* field, bool fallback) {
        const Json* v = Find(field, false);
        if (!v) return fallback;
        // Strict about the type: 1 and "true" are errors, not true.
        if (!v->is_boolean()) {
            Error(fmt::format("'{}' must be true or false", field));
            return fallback;
        }
        return v->get<bool>();
    }

    // {"x": .., "y": ..} with each coordinate within [min, max].
    engine::Vec2 Vector(const Json& v, const std::string& what, engine::Vec2 fallback, float min, float max) {
        // The order of the tests matters: `[]` on a const nlohmann object needs an existing key,
        // so contains() must come first. A size of exactly 2 leaves no room for additional keys.
        if (!v.is_object() || v.size() != 2 || !v.contains("x") || !v.contains("y") || !v["x"].is_number() ||
            !v["y"].is_number()) {
            Error(fmt::format("'{}' must be {{\"x\": number, \"y\": number}}", what));
            return fallback;
        }
        const double x = v["x"].get<double>(), y = v["y"].get<double>();
        if (!std::isfinite(x) || !std::isfinite(y) || x < min || x > max || y < min || y > max) {
            Error(fmt::format("'{}' ({}, {}) is outside {}..{}", what, x, y, min, max));
            return fallback;
        }
        return {float(x), float(y)};
    }
};

// Twice the signed area: positive for a counter-clockwise outline.
float SignedArea2(const std::vector<engine::Vec2>& p) {
    // Sums the cross products of the edges: (0,0), (1,0), (1,1) gives 0 + 1 + 0 = 1, twice the
    // triangle's 0.5, and the reverse order gives -1.
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        // The modulo joins the last point to the first; without it p[i + 1] would run past the
        // end.
        const engine::Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a;
}

// Reports through a reader of its own, whose place name extends the entry's, but into the same
// `errors`, so that ReadEntry notices a collider fault and refuses the entry.
void ReadCollider(EntryReader& r, std::vector<std::string>& errors, CargoTemplate& t) {
    const Json* json = r.Find("collider", false);
    // Looked up as optional so that the message below can say why cargo needs a collider.
    if (!json) {
        r.Error("has no collider: cargo needs a 'collider' of shape Box or Polygon for the hook to sling it by");
        return;
    }
    EntryReader cr(*json, r.Where() + ": collider", errors);
    if (!json->is_object()) {
        cr.Error("must be an object");
        return;
    }
    // The fields of both shapes are known names here, so each branch below has to refuse the field
    // that belongs to the other shape.
    cr.CheckKnownFields({"shape", "size", "offset", "points", "radius"});
    const std::string shape = cr.Text("shape", true);
    if (shape == "Box") {
        t.Shape = CargoColliderShape::Box;
        if (const Json* size = cr.Find("size", true)) t.BoxSize = cr.Vector(*size, "size", t.BoxSize, 0.05f, 20.f);
        if (json->contains("points")) cr.Error("a Box has a 'size', not 'points'");
    } else if (shape == "Polygon") {
        t.Shape = CargoColliderShape::Polygon;
        const Json* points = cr.Find("points", true);
        if (points) {
            // The count is checked before any point is read, so a list that is too long or too
            // short leaves Points untouched.
            bool ok = points->is_array() && points->size() >= 3 && points->size() <= 16;
            if (ok)
                for (const Json& p : *points) {
                    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number() ||
                        !std::isfinite(p[0].get<double>()) || !std::isfinite(p[1].get<double>())) {
                        ok = false;
                        break;
                    }
                    t.Points.push_back({p[0].get<float>(), p[1].get<float>()});
                }
            if (!ok) {
                cr.Error("'points' must be 3 to 16 points [x, y]");
                // Points read before the bad one are already in the template and must go.
                t.Points.clear();
            } else if (SignedArea2(t.Points) < 0.01f) {
                // One test catches both faults, as a clockwise outline has a negative sum: a unit
                // square gives 2 counter-clockwise and -2 clockwise. The limit of 0.01 is on the
                // doubled area, so it stands for 0.005 square units.
                cr.Error("'points' must go round counter-clockwise and enclose an area");
            } else {
                // The polygon's bounds stand in for the box where the game needs one (row lay-out, fragments).
                engine::Vec2 lo = t.Points[0], hi = t.Points[0];
                for (auto p : t.Points) {
                    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
                }
                // Keeps the extent and not the position of the bounds: (0,0), (2,0), (1,1) gives a
                // size of (2, 1).
                t.BoxSize = hi - lo;
            }
        }
        if (json->contains("size")) cr.Error("a Polygon has 'points', not a 'size'");
    } else if (!shape.empty()) {
        cr.Error(fmt::format("shape '{}' cannot be slung: the hook needs a Box or Polygon collider", shape));
    }
    if (const Json* offset = cr.Find("offset", false)) t.Offset = cr.Vector(*offset, "offset", {}, -20.f, 20.f);
}

std::unique_ptr<CargoTemplate> ReadEntry(const Json& json, const std::string& fileName, int index,
                                         std::vector<std::string>& errors, const fs::path& spritesDir) {
    std::string where = fmt::format("{}: entry {}", fileName, index);
    // The type is added to the place name only when it is a string, because get<std::string>()
    // throws on other kinds of value. A message then starts like "boxes.json: entry 3 (Box1)".
    if (json.is_object() && json.contains("type") && json["type"].is_string())
        where += fmt::format(" ({})", json["type"].get<std::string>());
    EntryReader r(json, where, errors);
    if (!json.is_object()) {
        r.Error("must be an object");
        return nullptr;
    }
    // `errors` can already hold faults of earlier entries, so this entry is judged by whether the
    // list grows, not by whether it is empty.
    const size_t errorsBefore = errors.size();
    r.CheckKnownFields({"type", "label", "initialPrice", "size", "mass", "hp", "surface", "layer", "friction", "sprite",
                        "spriteSize", "collider", "fragments", "isFinalStageCargo", "finalStageTriggerSize", "note"});
    auto t = std::make_unique<CargoTemplate>();
    const std::string type = r.Text("type", true);
    if (!type.empty()) {
        // "Undefined" is refused along with unknown names, even if the look-up recognises it.
        auto kind = CargoTypeFromName(type);
        if (!kind || *kind == CargoType::Undefined)
            r.Error(fmt::format("'type' has an unknown value '{}'", type));
        else
            t->Type = *kind;
    }
    t->Label = r.Text("label", false);
    t->InitialPrice = r.Integer("initialPrice", true, 1, 0, 1000000);
    t->Size = r.Number("size", false, 1, 0.1f, 10.f);
    t->Mass = r.Number("mass", true, 1, 0.05f, 10000.f);
    t->Hp = r.Number("hp", true, 0, 0, 1e6f);
    const std::string surface = r.Text("surface", false);
    if (!surface.empty()) {
        if (auto s = Health::SurfaceTypeFromName(surface))
            t->Surface = *s;
        else
            r.Error(fmt::format("'surface' has an unknown value '{}'", surface));
    }
    const std::string layer = r.Text("layer", false);
    if (!layer.empty()) {
        // CargoFactory puts every layer name other than CargoGround on the Cargo layer, so a
        // misspelt name has to be caught here.
        if (layer == Config::TagHelper::Cargo || layer == Config::TagHelper::CargoGround)
            t->Layer = layer;
        else
            r.Error(fmt::format("'layer' must be {} or {}, not '{}'", Config::TagHelper::Cargo,
                                Config::TagHelper::CargoGround, layer));
    }
    // The template's own default is the fallback, so an absent field leaves it unchanged;
    // `fragments` works the same way.
    t->Friction = r.Number("friction", false, t->Friction, 0, 5);
    t->Sprite = r.Text("sprite", true);
    // An empty `spritesDir` turns this check off, which lets a catalogue be read without its
    // pictures.
    if (!t->Sprite.empty() && !spritesDir.empty() && !fs::is_regular_file(spritesDir / t->Sprite))
        r.Error(fmt::format("sprite '{}' is not in {}", t->Sprite, spritesDir.string()));
    if (const Json* s = r.Find("spriteSize", true))
        t->SpriteSize = r.Vector(*s, "spriteSize", t->SpriteSize, 0.05f, 20);
    ReadCollider(r, errors, *t);
    t->Fragments = r.Integer("fragments", false, t->Fragments, 2, 16);
    t->IsFinalStageCargo = r.Flag("isFinalStageCargo", false);
    if (const Json* s = r.Find("finalStageTriggerSize", false))
        t->FinalStageTriggerSize = r.Vector(*s, "finalStageTriggerSize", {}, 0, 100);
    t->Note = r.Text("note", false);
    if (errors.size() != errorsBefore) return nullptr;
    return t;
}

}  // namespace

// `required` goes on to the folder reader, which also gets the functions that tell a template's
// type and convert types to and from names.
CargoCatalogueLoader::Result CargoCatalogueLoader::Load(const fs::path& catalogueDir, const fs::path& spritesDir,
                                                        std::span<const CargoType> required) {
    Result result;
    auto items = Core::ReadCatalogueFolder<CargoTemplate>(
        catalogueDir, "cargo", "cargo", required,
        [&](const Json& entry, const std::string& fileName, int index, std::vector<std::string>& errors) {
            return ReadEntry(entry, fileName, index, errors, spritesDir);
        },
        [](const CargoTemplate& t) { return t.Type; }, CargoTypeFromName, [](CargoType t) { return ToString(t); },
        result.Errors);
    // A single faulty entry withholds the good ones too, so a caller must test Catalogue for null
    // and look in Errors for the reasons.
    if (result.Errors.empty()) result.Catalogue = std::make_unique<CargosStaticRepository>(std::move(items));
    return result;
}

CargoCatalogueLoader::Result CargoCatalogueLoader::LoadFromAssets(const fs::path& assetsDir) {
    return Load(assetsDir / "catalogue" / "cargo", assetsDir / "sprites" / "cargo");
}

}  // namespace Cargo
