/*
 * Reads the stage figures of crane parts from JSON and turns them into a repository looked up by
 * part kind. LoadOrEmpty picks the assets folder, LoadFromAssets adds the catalogue's subfolder,
 * and Load hands ReadEntry to the shared folder reader. One error list runs through the whole
 * load, and a single message in it withholds the repository. Wheel names and figures live here
 * too, since entries name their wheel and GroundSpeed needs its radius.
 */
#include "game/crane/crane_parts_catalogue.hpp"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "engine/app/application.hpp"
#include "engine/app/paths.hpp"
#include "engine/core/log.hpp"
#include "game/core/catalogue_reader.hpp"

namespace Crane {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

using EntryReader = Core::CatalogueEntryReader;

// Checks go on after a bad field, so one load can report several problems of an entry. Null means
// that at least one was added to `errors`.
std::unique_ptr<CranePartStageTemplate> ReadEntry(const Json& json, const std::string& fileName, int index,
                                                  std::vector<std::string>& errors) {
    std::string where = fmt::format("{}: entry {}", fileName, index);
    // The type is added to the label only after these tests: on a const object, operator[] with a
    // missing key is undefined behaviour.
    if (json.is_object() && json.contains("type") && json["type"].is_string())
        where += fmt::format(" ({})", json["type"].get<std::string>());
    EntryReader r(json, where, errors);
    if (!json.is_object()) {
        r.Error("must be an object");
        return nullptr;
    }
    // The list may already hold messages from earlier entries, so this entry's success is judged
    // by growth, not by emptiness.
    const size_t before = errors.size();
    r.CheckKnownFields({"type", "mass", "speed", "wheelType", "dampingRatio", "frequency", "motorTorque", "liftForce",
                        "winchTorque", "ratedLoad", "note"});
    auto t = std::make_unique<CranePartStageTemplate>();
    const std::string type = r.Text("type", true);
    if (!type.empty()) {
        auto kind = Dad::CranePartTypeFromName(type);
        if (!kind || *kind == Dad::CranePartType::Undefined)
            r.Error(fmt::format("'type' has an unknown value '{}'", type));
        else
            t->CranePartType = *kind;
    }
    t->Mass = r.Number("mass", true, t->Mass, 0.05f, 1000);
    // The family decides which fields below are required or refused, so the type has to be read
    // first.
    const Dad::CranePartCategory family = Dad::FamilyCategory(t->CranePartType);
    const bool base = family == Dad::CranePartCategory::Base;
    const bool engine = family == Dad::CranePartCategory::LiftingEngine;
    // A base without speed or torque could not move, an engine without them could not lift: required there.
    t->Speed = r.Number("speed", base, 0, 1, 3600);
    t->MotorTorque = r.Number("motorTorque", base, 0, 0.1f, 1e5f);
    t->DampingRatio = r.Number("dampingRatio", false, t->DampingRatio, 0, 5);
    t->Frequency = r.Number("frequency", false, t->Frequency, 0.5f, 60);
    const std::string wheel = r.Text("wheelType", base);
    if (!wheel.empty()) {
        if (auto w = WheelTypeFromName(wheel))
            t->Wheel = *w;
        else
            r.Error(fmt::format("'wheelType' has an unknown value '{}'", wheel));
    }
    t->LiftForce = r.Number("liftForce", engine, 0, 1, 3600);
    t->WinchTorque = r.Number("winchTorque", engine, 0, 0.1f, 1e5f);
    t->RatedLoad = r.Number("ratedLoad", engine, 0, 0.1f, 1e4f);
    // An optional field of the wrong family would otherwise be read and stored, so its mere
    // presence is reported.
    if (!base)
        for (const char* f : {"speed", "motorTorque", "wheelType", "dampingRatio", "frequency"})
            if (json.contains(f)) r.Error(fmt::format("'{}' is only for bases", f));
    if (!engine)
        for (const char* f : {"liftForce", "winchTorque", "ratedLoad"})
            if (json.contains(f)) r.Error(fmt::format("'{}' is only for lifting engines", f));
    t->Note = r.Text("note", false);
    if (errors.size() != before) return nullptr;
    return t;
}

}  // namespace

// These spellings are also what the JSON must use, because WheelTypeFromName compares against
// them. A value outside the enum gives its number.
std::string ToString(WheelType type) {
    switch (type) {
        case WheelType::SmallMetall:
            return "SmallMetall";
        case WheelType::StandardRubberized:
            return "StandardRubberized";
        case WheelType::HeavyRubberized:
            return "HeavyRubberized";
    }
    return std::to_string(int(type));
}

// Matches exactly, including case. A new wheel type must join this list, or its name stays unknown
// to the loader.
std::optional<WheelType> WheelTypeFromName(std::string_view name) {
    for (WheelType t : {WheelType::SmallMetall, WheelType::StandardRubberized, WheelType::HeavyRubberized})
        if (ToString(t) == name) return t;
    return std::nullopt;
}

// Figures are in WheelSpec's order: radius, mass, friction. A value outside the enum gets that
// struct's defaults.
WheelSpec WheelSpecOf(WheelType type) {
    switch (type) {
        case WheelType::SmallMetall:
            return {0.3f, 1.0f, 0.6f};
        case WheelType::StandardRubberized:
            return {0.45f, 2.0f, 1.0f};
        case WheelType::HeavyRubberized:
            return {0.6f, 4.0f, 1.2f};
    }
    return {};
}

// Degrees per second become radians per second, times the radius, for a wheel rolling without
// slip. At 360 on a StandardRubberized wheel: 6.28 * 0.45, about 2.83 units per second.
float CranePartStageTemplate::GroundSpeed() const {
    return Speed * std::numbers::pi_v<float> / 180.f * WheelSpecOf(Wheel).Radius;
}

CranePartsCatalogueLoader::Result CranePartsCatalogueLoader::Load(const fs::path& folder) {
    Result result;
    auto items = Core::ReadCatalogueFolder<CranePartStageTemplate>(
        folder, "stage part", "parts", Dad::kAllCranePartTypes, ReadEntry,
        [](const CranePartStageTemplate& t) { return t.CranePartType; }, Dad::CranePartTypeFromName,
        [](Dad::CranePartType t) { return Dad::ToString(t); }, result.Errors);
    // All or nothing: one bad entry leaves Catalogue null, even if the others were read well.
    if (result.Errors.empty()) result.Catalogue = std::make_unique<CranePartsStaticRepository>(std::move(items));
    return result;
}

CranePartsCatalogueLoader::Result CranePartsCatalogueLoader::LoadFromAssets(const fs::path& assetsDir) {
    return Load(assetsDir / "catalogue" / "crane_parts");
}

std::shared_ptr<CranePartsStaticRepository> CranePartsCatalogueLoader::LoadOrEmpty() {
    fs::path assets;
    if (auto* app = engine::Application::Current()) assets = app->Options().AssetsDir;
    // Reached without a running application, or when its options name no folder.
    if (assets.empty()) assets = engine::FindAssetsDir("");
    auto result = LoadFromAssets(assets);
    for (const std::string& e : result.Errors) engine::Log::Error("Stage part catalogue: {}", e);
    // An empty repository rather than null, so callers can look up kinds without testing the
    // pointer first.
    if (!result.Catalogue)
        return std::make_shared<CranePartsStaticRepository>(std::vector<std::unique_ptr<CranePartStageTemplate>>{});
    return std::shared_ptr<CranePartsStaticRepository>(std::move(result.Catalogue));
}

}  // namespace Crane
