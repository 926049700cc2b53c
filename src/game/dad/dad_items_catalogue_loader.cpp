/*
 * Turns catalogue JSON into part templates and checks each entry on the way. Load hands ReadEntry
 * to the shared folder reader as a callback; ReadEntry goes through the fields with an EntryReader
 * and opens further readers for contacts, rope catch and sprites. They all write to one error
 * list, which decides the outcome: an entry that added errors gives no template, and a list that
 * is not empty gives no catalogue. Reading goes on after a bad field, with a stand-by value in its
 * place, so one run can report many problems.
 */
#include "game/dad/dad_items_catalogue_loader.hpp"

#include "game/core/catalogue_reader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace Dad {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Collects the problems of one entry, each prefixed with the file and the entry; also checks sprite names.
class EntryReader : public Core::CatalogueEntryReader {
public:
    // Only references to the error list and the sprite folder are taken, so both must outlive the
    // reader. An empty folder turns the sprite file check off.
    EntryReader(const Json& json, std::string where, std::vector<std::string>& errors, const fs::path& spritesDir)
        : CatalogueEntryReader(json, std::move(where), errors), _spritesDir(spritesDir) {}

    // Turns a JSON name into an enum value through fromName. A value that is not a string and a
    // name fromName does not know are both reported, and both give an empty result.
    template <typename E, typename FromName>
    std::optional<E> Enum(const Json& value, const char* field, FromName fromName) {
        if (!value.is_string()) {
            Error(fmt::format("'{}' must be a name", field));
            return std::nullopt;
        }
        auto e = fromName(value.get<std::string>());
        if (!e) Error(fmt::format("'{}' has an unknown value '{}'", field, value.get<std::string>()));
        return e;
    }

    // Looks the field up first and leaves the conversion to the overload above. An absent field
    // gives an empty result, so callers choose their default with value_or.
    template <typename E, typename FromName>
    std::optional<E> Enum(const char* field, bool required, FromName fromName) {
        const Json* v = Find(field, required);
        if (!v) return std::nullopt;
        return Enum<E>(*v, field, fromName);
    }

    // Flags given as an array of single flag names.
    template <typename E, typename FromName>
    E Flags(const char* field, FromName fromName) {
        const Json* v = Find(field, false);
        if (!v) return E(0);
        if (!v->is_array()) {
            Error(fmt::format("'{}' must be an array of names", field));
            return E(0);
        }
        int flags = 0;
        // Each name adds its bits with OR, so order and repeats do not matter. A bad name is
        // reported and skipped while the rest still count.
        for (const Json& name : *v)
            if (auto e = Enum<E>(name, field, fromName)) flags |= int(*e);
        return E(flags);
    }

    std::optional<int> Int(const Json& v, const std::string& field) {
        // The JSON library stores 5.0 as a floating-point number, so it is refused here although
        // its value is whole.
        if (!v.is_number_integer()) {
            Error(fmt::format("'{}' must be a whole number", field));
            return std::nullopt;
        }
        // The range is tested in 64 bits, before narrowing to int could change the value: 1000000
        // passes and 1000001 is refused.
        const auto n = v.get<int64_t>();
        if (n < -1000000 || n > 1000000) {
            Error(fmt::format("'{}' is out of range", field));
            return std::nullopt;
        }
        return int(n);
    }

    std::optional<int> Int(const char* field, bool required) {
        const Json* v = Find(field, required);
        return v ? Int(*v, field) : std::nullopt;
    }

    std::optional<float> Number(const Json& v, const char* field) {
        // Whole numbers pass too, so a price may be written as 5 or 5.0.
        if (!v.is_number()) {
            Error(fmt::format("'{}' must be a number", field));
            return std::nullopt;
        }
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 1e9) {
            Error(fmt::format("'{}' is not a usable number", field));
            return std::nullopt;
        }
        return float(d);
    }

    std::optional<float> Number(const char* field, bool required) {
        const Json* v = Find(field, required);
        return v ? Number(*v, field) : std::nullopt;
    }

    std::optional<engine::Vec2Int> Vector(const Json& v, const char* field) {
        // The size test refuses extra keys. The contains tests must come before the lookups below,
        // because operator[] on a const JSON object requires the key to exist.
        if (!v.is_object() || v.size() != 2 || !v.contains("x") || !v.contains("y")) {
            Error(fmt::format("'{}' must be an object with exactly 'x' and 'y'", field));
            return std::nullopt;
        }
        // Both parts are read before either is tested, so a bad x does not hide a bad y. Their
        // errors name the part, as in 'size.x'.
        auto x = Int(v["x"], std::string(field) + ".x");
        auto y = Int(v["y"], std::string(field) + ".y");
        if (!x || !y) return std::nullopt;
        return engine::Vec2Int{*x, *y};
    }

    // The caller must have checked that sprites is an object. An absent optional sprite gives an
    // empty name without an error, which the template reads as no cap.
    std::string Sprite(const Json& sprites, const char* field, bool required) {
        auto it = sprites.find(field);
        if (it == sprites.end()) {
            if (required) Error(fmt::format("missing sprite '{}'", field));
            return {};
        }
        if (!it->is_string() || it->get<std::string>().empty()) {
            Error(fmt::format("sprite '{}' must be a file name", field));
            return {};
        }
        const std::string name = it->get<std::string>();
        // The disk is looked at only when a folder was given. A name whose file is absent is still
        // returned, but the error it adds makes ReadEntry drop the entry.
        if (!_spritesDir.empty() && !fs::is_regular_file(_spritesDir / name))
            Error(fmt::format("sprite '{}' names '{}', which is not in {}", field, name, _spritesDir.string()));
        return name;
    }

private:
    const fs::path& _spritesDir;
};

// Appends the entry's contacts to the template. An absent list is allowed and leaves the part
// without contacts. Problems are only reported here; ReadEntry drops the template afterwards by
// the error count.
void ReadContacts(EntryReader& r, const std::string& where, std::vector<std::string>& errors, DadItemTemplate& t) {
    const Json* list = r.Find("contacts", false);
    if (!list) return;
    if (!list->is_array()) {
        r.Error("'contacts' must be an array");
        return;
    }
    // The readers below keep a reference to this path, so it must be a variable that outlives
    // them. Being empty it also switches off the sprite check, which contacts have no use for.
    const fs::path noSprites;
    int index = 0;
    for (const Json& c : *list) {
        // The reader is made before the object test so that the error carries the contact's
        // number. Counting starts at 0 and includes the bad items.
        EntryReader cr(c, fmt::format("{}: contact {}", where, index++), errors, noSprites);
        if (!c.is_object()) {
            cr.Error("must be an object");
            continue;
        }
        cr.CheckKnownFields({"type", "surface", "interaction", "side", "with"});
        Contact::ContactDesc d;
        d.ContactType = cr.Enum<Contact::ContactType>("type", true, Contact::ContactTypeFromName)
                            .value_or(Contact::ContactType::Undefined);
        d.ContactSurfaceType =
            cr.Enum<Contact::ContactSurfaceType>("surface", true, Contact::ContactSurfaceTypeFromName)
                .value_or(Contact::ContactSurfaceType::Undefined);
        d.ContactInteractionType =
            cr.Enum<Contact::ContactInteractionType>("interaction", true, Contact::ContactInteractionTypeFromName)
                .value_or(Contact::ContactInteractionType::Undefined);
        d.ContactSideType = cr.Enum<Contact::ContactSideType>("side", false, Contact::ContactSideTypeFromName)
                                .value_or(Contact::ContactSideType::Undefined);
        d.ContactWith =
            cr.Enum<CranePartCategory>("with", true, CranePartCategoryFromName).value_or(CranePartCategory::Undefined);
        // The contains test keeps an absent field from being reported here. A present field that
        // ended as Undefined gets this message, which lists the accepted names.
        if (c.contains("type") && d.ContactType == Contact::ContactType::Undefined)
            cr.Error("'type' must be Hinge or Fixed");
        if (c.contains("interaction") && d.ContactInteractionType == Contact::ContactInteractionType::Undefined)
            cr.Error("'interaction' must be Cross or Touch");
        if (c.contains("surface") && d.ContactSurfaceType == Contact::ContactSurfaceType::Undefined)
            cr.Error("'surface' must be Point or Edge");
        // Side is optional on its own and is demanded only for Touch: a Cross contact without a
        // side passes, a Touch contact without one does not.
        if (d.ContactInteractionType == Contact::ContactInteractionType::Touch &&
            d.ContactSideType == Contact::ContactSideType::Undefined)
            cr.Error("a Touch contact needs a 'side' of Left, Right, Top or Bottom");
        if (c.contains("with") && d.ContactWith == CranePartCategory::Undefined)
            cr.Error("'with' must be a part category");
        t.ContactDescs.push_back(d);
    }
}

// One catalogue entry; nullptr when it is unusable.
std::unique_ptr<DadItemTemplate> ReadEntry(const Json& json, const std::string& fileName, int index,
                                           std::vector<std::string>& errors, const fs::path& spritesDir) {
    std::string where = fmt::format("{}: entry {}", fileName, index);
    // The kind's name is added to the prefix only when it can be read as a string, so an entry
    // with a broken type is still found by its number.
    if (json.is_object() && json.contains("type") && json["type"].is_string())
        where += fmt::format(" ({})", json["type"].get<std::string>());
    EntryReader r(json, where, errors, spritesDir);
    if (!json.is_object()) {
        r.Error("must be an object");
        return nullptr;
    }
    // The error list is shared with earlier entries, so the count is remembered here and compared
    // at the end to see whether this entry added any.
    const size_t errorsBefore = errors.size();
    r.CheckKnownFields({"type", "category", "size", "workAxis", "minSize", "maxSize", "actionPrinciples", "rules",
                        "strength", "initPrice", "extentPrice", "contacts", "springItem", "ropeCatch", "sprites",
                        "note"});

    auto t = std::make_unique<DadItemTemplate>();
    t->CranePartType = r.Enum<CranePartType>("type", true, CranePartTypeFromName).value_or(CranePartType::Undefined);
    if (json.contains("type") && t->CranePartType == CranePartType::Undefined) r.Error("'type' must be a part kind");
    t->CranePartCategory =
        r.Enum<CranePartCategory>("category", true, CranePartCategoryFromName).value_or(CranePartCategory::Undefined);
    // The category must be the one the kind belongs to. The comparison waits for a known kind, as
    // an undefined one has nothing useful to compare with.
    if (t->CranePartType != CranePartType::Undefined && json.contains("category") &&
        t->CranePartCategory != FamilyCategory(t->CranePartType))
        r.Error(fmt::format("category {} does not fit the kind {}, which is a {}", ToString(t->CranePartCategory),
                            ToString(t->CranePartType), ToString(FamilyCategory(t->CranePartType))));

    if (const Json* size = r.Find("size", true))
        if (auto v = r.Vector(*size, "size")) {
            t->Size = *v;
            if (v->x < 1 || v->y < 1) r.Error(fmt::format("size {} must be at least one cell each way", v->ToString()));
        }
    t->WorkAxis = r.Enum<WorkAxis>("workAxis", false, WorkAxisFromName).value_or(WorkAxis::None);
    // The defaults take part in the checks: a minSize of 12 without a maxSize fails, because the
    // limit then stays at 10.
    t->MinSize = r.Int("minSize", false).value_or(1);
    t->MaxSize = r.Int("maxSize", false).value_or(10);
    if (t->MinSize < 1) r.Error(fmt::format("minSize {} must be at least 1", t->MinSize));
    if (t->MaxSize < t->MinSize) r.Error(fmt::format("maxSize {} is below minSize {}", t->MaxSize, t->MinSize));
    t->ActionPrinciple = r.Flags<ActionPrinciple>("actionPrinciples", ActionPrincipleFromName);
    t->Rules = r.Flags<RuleType>("rules", RuleTypeFromName);

    const bool stretches = HasAll(t->ActionPrinciple, ActionPrinciple::Scale);
    const bool mirrors = HasAll(t->ActionPrinciple, ActionPrinciple::Mirror);
    // Both actions need a direction. DadItemView also looks for Scale together with an axis before
    // it tiles the sprite and adds caps.
    if ((stretches || mirrors) && t->WorkAxis == WorkAxis::None)
        r.Error("Scale and Mirror act along the work axis: 'workAxis' must be X or Y");
    // Without an axis WorkSizeOf gives 0, which would fall below the minimum, so the limits are
    // skipped. They are inclusive: a 3x1 part along X with limits 3..10 measures 3 and passes.
    if (t->WorkAxis != WorkAxis::None) {
        const int work = t->WorkSizeOf(t->Size);
        if (work < t->MinSize || work > t->MaxSize)
            r.Error(fmt::format("size {} is outside its limits {}..{} along {}", t->Size.ToString(), t->MinSize,
                                t->MaxSize, ToString(t->WorkAxis)));
    }

    t->Strength = r.Number("strength", true).value_or(0);
    // Tested after the conversion to float, so a value such as 1e-50, which becomes 0, is refused
    // as well. An absent strength also reads as 0, and the contains test keeps it out of this
    // message.
    if (json.contains("strength") && !(t->Strength > 0))
        r.Error(fmt::format("strength {} must be positive (tension is impulse / strength)", t->Strength));
    t->InitPrice = r.Number("initPrice", true).value_or(0);
    t->ExtentPrice = r.Number("extentPrice", true).value_or(0);
    // Zero is a valid price; only negative ones are refused.
    if (t->InitPrice < 0) r.Error(fmt::format("initPrice {} must not be negative", t->InitPrice));
    if (t->ExtentPrice < 0) r.Error(fmt::format("extentPrice {} must not be negative", t->ExtentPrice));

    // The prefix is passed along so that contact errors name the same file and entry.
    ReadContacts(r, where, errors, *t);

    if (const Json* spring = r.Find("springItem", false)) {
        if (spring->is_boolean())
            t->SpringItem = spring->get<bool>();
        else
            r.Error("'springItem' must be true or false");
    }

    if (const Json* catchJson = r.Find("ropeCatch", false)) {
        EntryReader cr(*catchJson, where + ": ropeCatch", errors, spritesDir);
        if (!catchJson->is_object()) {
            cr.Error("must be an object");
        } else {
            cr.CheckKnownFields({"radius", "connectionDisplace"});
            RopeCatchSettings rc;
            // Radius must be given whenever ropeCatch is; the 0.5 in the settings struct is not
            // used as a fallback here.
            rc.Radius = cr.Number("radius", true).value_or(0);
            if (catchJson->contains("radius") && !(rc.Radius > 0)) cr.Error("'radius' must be positive");
            if (const Json* d = cr.Find("connectionDisplace", false))
                rc.ConnectionDisplace = cr.Vector(*d, "connectionDisplace").value_or(engine::Vec2Int{});
            // Set only when ropeCatch is an object, so a part without the field keeps an empty
            // optional.
            t->RopeCatch = rc;
        }
    }

    if (const Json* sprites = r.Find("sprites", true)) {
        EntryReader sr(*sprites, where + ": sprites", errors, spritesDir);
        if (!sprites->is_object()) {
            sr.Error("must be an object");
        } else {
            sr.CheckKnownFields({"main", "start", "end"});
            t->Sprites.Main = sr.Sprite(*sprites, "main", true);
            t->Sprites.Start = sr.Sprite(*sprites, "start", false);
            t->Sprites.End = sr.Sprite(*sprites, "end", false);
            // Caps are built only for stretching parts, so a cap named on another kind would never
            // appear.
            if (t->Sprites.CapCount() > 0 && !stretches) sr.Error("end caps are for stretchable parts only");
        }
    }

    if (const Json* note = r.Find("note", false)) {
        if (note->is_string())
            t->Note = note->get<std::string>();
        else
            r.Error("'note' must be a text");
    }

    // A changed count means that some check above failed, in this reader or a nested one, and the
    // partly filled template is dropped.
    if (errors.size() != errorsBefore) return nullptr;
    return t;
}

}  // namespace

DadItemsCatalogueLoader::Result DadItemsCatalogueLoader::Load(const fs::path& catalogueDir,
                                                              const fs::path& spritesDir) {
    Result result;
    // The callbacks tell the shared reader how to read an entry, get its kind and convert kinds to
    // and from names. Problems are gathered in result.Errors.
    auto items = Core::ReadCatalogueFolder<DadItemTemplate>(
        catalogueDir, "part", "parts", kAllCranePartTypes,
        [&](const Json& entry, const std::string& fileName, int index, std::vector<std::string>& errors) {
            return ReadEntry(entry, fileName, index, errors, spritesDir);
        },
        [](const DadItemTemplate& t) { return t.CranePartType; }, CranePartTypeFromName,
        [](CranePartType t) { return ToString(t); }, result.Errors);
    // One error anywhere leaves Catalogue null, so callers must test it before use and can show
    // Errors instead.
    if (result.Errors.empty()) result.Catalogue = std::make_unique<DadItemsStaticRepository>(std::move(items));
    return result;
}

DadItemsCatalogueLoader::Result DadItemsCatalogueLoader::LoadFromAssets(const fs::path& assetsDir) {
    // The sprite folder is never empty on this path, so the sprite files are checked on disk.
    return Load(assetsDir / "catalogue" / "parts", assetsDir / "sprites" / "parts");
}

}  // namespace Dad
