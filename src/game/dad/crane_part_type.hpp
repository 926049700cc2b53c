// The kinds of crane parts and the categories they belong to.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Dad {

enum class CranePartCategory {
    Undefined = 0,
    Base = 10,
    Tower = 11,
    Boom = 12,
    RotatingWheel = 13,
    LiftingEngine = 14,
};

// Numbered in tens by family; the catalogue sets each kind's category.
enum class CranePartType {
    Undefined = 0,
    BaseCrawler = 10,
    BaseWheelsStarter = 11,
    BaseWheelsFast = 12,
    BaseWheelsHeavy = 13,
    BaseWheelsFurious = 14,
    Tower = 30,
    ReinforcedTower = 31,
    Boom = 50,
    ReinforcedBoom = 51,
    RotatingWheel = 70,
    LightLiftingEngine = 90,
    LiftingEngine = 91,
    HeavyLiftingEngine = 92,
};

// Every real kind, in numeric order.
inline constexpr std::array<CranePartType, 13> kAllCranePartTypes{
    CranePartType::BaseCrawler,        CranePartType::BaseWheelsStarter,
    CranePartType::BaseWheelsFast,     CranePartType::BaseWheelsHeavy,
    CranePartType::BaseWheelsFurious,  CranePartType::Tower,
    CranePartType::ReinforcedTower,    CranePartType::Boom,
    CranePartType::ReinforcedBoom,     CranePartType::RotatingWheel,
    CranePartType::LightLiftingEngine, CranePartType::LiftingEngine,
    CranePartType::HeavyLiftingEngine};

std::string ToString(CranePartType type);
std::string ToString(CranePartCategory category);
std::optional<CranePartType> CranePartTypeFromName(std::string_view name);
std::optional<CranePartCategory> CranePartCategoryFromName(std::string_view name);
// The category a kind's family calls for (bases, towers, booms, wheels, engines).
CranePartCategory FamilyCategory(CranePartType type);

}  // namespace Dad
