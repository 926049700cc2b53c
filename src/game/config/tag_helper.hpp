// Names of the physics layers, the sorting layer and the localisation tables.
#pragma once
#include <string>

namespace Config {

struct TagHelper {
    TagHelper() = delete;

    // Physics layers.
    inline static const std::string Cargo = "Cargo";
    inline static const std::string Ground = "Ground";
    // Cargo that also serves as ground.
    inline static const std::string CargoGround = "CargoGround";
    // The crane's bounds object.
    inline static const std::string Crane = "Crane";
    inline static const std::string RopeBoneBroken = "RopeBoneBroken";
    // Pieces of broken cargo.
    inline static const std::string Shatters = "Shatters";
    // Given to a crane part when it is destroyed.
    inline static const std::string Default = "Default";

    // Sorting layer that lifts sprites above the tutorial dimming.
    inline static const std::string UiForeground = "UiForeground";

    // Localisation tables.
    inline static const std::string MainLocalizationTable = "MainLocalizationTable";
    inline static const std::string StagesLocalizationTable = "StagesLocalizationTable";
    inline static const std::string CranePartsLocalizationTable = "CranePartsLocalizationTable";
    inline static const std::string SpringsLocalizationTable = "SpringsLocalizationTable";
    inline static const std::string RopesLocalizationTable = "RopesLocalizationTable";
    inline static const std::string MsgSignsLocalizationTable = "MsgSignsLocalizationTable";
    inline static const std::string TutorialLocalizationTable = "TutorialLocalizationTable";
};

}  // namespace Config
