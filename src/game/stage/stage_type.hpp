// The stages of the game; the enumerator names are also the stages' keys in "StagesLocalizationTable".
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Stage {

enum class StageType {
    Undefined = 0,
    EasyLoading = 5,
    Potholes = 6,
    Floors = 7,
    Hill = 9,
    Industrial = 10,
    UpsAndDowns = 11,
    DiggingDown = 12,
    CarAccident = 13,
    CrossTheGorge = 14,
    PressToContinue = 15,
    MainMenu = 100,
    // Marks the end of the playable stages in lists. Its historical name, nine underscores, is kept as its
    // text; as an identifier it would be one reserved by C++.
    Separator = 199,
    EasyMoney = 200,
    FastDelivery = 201,
};

// The enumerator's name ("EasyLoading"); the number for values that are not enumerators.
inline std::string ToString(StageType t) {
    switch (t) {
        case StageType::Undefined:
            return "Undefined";
        case StageType::EasyLoading:
            return "EasyLoading";
        case StageType::Potholes:
            return "Potholes";
        case StageType::Floors:
            return "Floors";
        case StageType::Hill:
            return "Hill";
        case StageType::Industrial:
            return "Industrial";
        case StageType::UpsAndDowns:
            return "UpsAndDowns";
        case StageType::DiggingDown:
            return "DiggingDown";
        case StageType::CarAccident:
            return "CarAccident";
        case StageType::CrossTheGorge:
            return "CrossTheGorge";
        case StageType::PressToContinue:
            return "PressToContinue";
        case StageType::MainMenu:
            return "MainMenu";
        case StageType::Separator:
            return "_________";
        case StageType::EasyMoney:
            return "EasyMoney";
        case StageType::FastDelivery:
            return "FastDelivery";
    }
    return std::to_string(static_cast<int>(t));
}

// The stage of that name (as ToString prints it), or nothing.
inline std::optional<StageType> ParseStageType(std::string_view name) {
    constexpr StageType all[] = {
        StageType::Undefined,   StageType::EasyLoading,   StageType::Potholes,        StageType::Floors,
        StageType::Hill,        StageType::Industrial,    StageType::UpsAndDowns,     StageType::DiggingDown,
        StageType::CarAccident, StageType::CrossTheGorge, StageType::PressToContinue, StageType::MainMenu,
        StageType::Separator,   StageType::EasyMoney,     StageType::FastDelivery};
    for (StageType t : all)
        if (ToString(t) == name) return t;
    return std::nullopt;
}

}  // namespace Stage
