// The stage side of each part kind: what a part weighs, how fast its wheels or winch turn, how strong its motors
// are. The garage catalogue keeps sizes, prices, contacts and sprites; both are looked up by CranePartType.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/scriptable_repository.hpp"
#include "game/dad/crane_part_type.hpp"

namespace Crane {

// The wheel a wheeled base runs on. The wheel catalogue replaces the figures below when it comes.
enum class WheelType { SmallMetall, StandardRubberized, HeavyRubberized };

std::string ToString(WheelType type);
std::optional<WheelType> WheelTypeFromName(std::string_view name);

struct WheelSpec {
    float Radius = 0.4f;  // world units
    float Mass = 1;       // kg
    float Friction = 0.9f;
};
// TODO(wheel catalogue): these stand-in figures go when the wheel catalogue is merged.
WheelSpec WheelSpecOf(WheelType type);

struct CranePartStageTemplate {
    Dad::CranePartType CranePartType = Dad::CranePartType::Undefined;
    // kg per cell along the work axis for stretchable parts, kg for the others.
    float Mass = 1;
    // Bases: wheel motor speed at full drive, degrees per second; the wheel, its suspension and motor torque.
    float Speed = 0;
    WheelType Wheel = WheelType::StandardRubberized;
    float DampingRatio = 0.7f;
    float Frequency = 5;
    float MotorTorque = 0;
    // Lifting engines: drum speed at full winch input (degrees per second), the drum motor's torque and the
    // load (cargo and hook, kg) the engine is sold to wind at full speed.
    float LiftForce = 0;
    float WinchTorque = 0;
    float RatedLoad = 0;
    std::string Note;

    // Speed of the base over flat ground at full drive, world units per second.
    float GroundSpeed() const;
};

class CranePartsStaticRepository : public Core::ScriptableRepository<Dad::CranePartType, CranePartStageTemplate> {
public:
    explicit CranePartsStaticRepository(std::vector<std::unique_ptr<CranePartStageTemplate>> items)
        : ScriptableRepository("CranePartsStaticRepository", std::move(items)) {}
    bool IsEqual(Dad::CranePartType type, const CranePartStageTemplate& e) const override {
        return e.CranePartType == type;
    }
};

struct CranePartsCatalogueLoader {
    struct Result {
        std::unique_ptr<CranePartsStaticRepository> Catalogue;  // null when any entry has a problem
        std::vector<std::string> Errors;
    };
    static Result Load(const std::filesystem::path& folder);
    static Result LoadFromAssets(const std::filesystem::path& assetsDir);
    // The catalogue of the game's assets, or an empty one (with the problems logged): a stage without figures
    // still opens, its parts taking the defaults above.
    static std::shared_ptr<CranePartsStaticRepository> LoadOrEmpty();
};

}  // namespace Crane
