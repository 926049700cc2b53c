// What a stage map holds, read and checked, in world units (one tile = one unit, y up, the map's bottom-left
// corner at the origin). The stage builder makes the grounds and the player start from it; the furniture's
// records are there for the controllers that build platforms, doors, checkpoints, cargo and the rest.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "game/stage/stage_type.hpp"

namespace Stage {

enum class GroundType { Undefined = 0, Dust = 10, Sand = 11, Rocks = 12, Metall = 13 };
std::string ToString(GroundType t);
std::optional<GroundType> ParseGroundType(std::string_view name);

enum class BgType { Undefined = 0, Industrial = 10 };
std::string ToString(BgType t);
std::optional<BgType> ParseBgType(std::string_view name);

// The stage's own fields (the map's properties).
struct StageInfo {
    std::string Name;  // the map's file name without ".tmj"
    StageType Type = StageType::Undefined;
    BgType Bg = BgType::Undefined;
    std::string Id;  // a GUID
    float TimeLimit = -1;
    float MoneyPrize = 0;
    bool UseInStagesList = true;
    bool HasTimeLimit() const { return TimeLimit > 0; }
    bool HaveMoneyPrize() const { return MoneyPrize > 0; }
};

// Where an object of the map is: its centre (a point's own position; a polygon's or polyline's origin), its
// size and its turn (degrees, counter-clockwise).
struct Placed {
    int ObjectId = 0;
    std::string Name;
    std::string Layer;
    engine::Vec2 Position;
    engine::Vec2 Size;
    float Rotation = 0;
};

struct GroundCell {
    engine::Vec2Int Cell;  // (0, 0) is the map's bottom-left tile
    std::string Image;     // the tile's picture (a path the texture cache reads)
    bool FlipH = false, FlipV = false, FlipD = false;
    // No shapes of its own: the whole cell is solid. Otherwise the tile's collision shapes, cell-local (0..1),
    // flips applied; none of either when the tile says `solid` false.
    bool Full = true;
    std::vector<std::vector<engine::Vec2>> Shapes;
};

struct GroundLayer {
    std::string Name;
    GroundType Type = GroundType::Undefined;
    int Width = 0, Height = 0;
    std::vector<GroundCell> Cells;
};

struct CargoRecord : Placed {
    std::string CargoType;  // checked against the cargo catalogue's names when the reader is given them
    float Size = 1;
    bool IsFinalStageCargo = false;
};

struct PlatformRecord : Placed {
    float FillMoneyThreshold = 0;
    bool FillToFinishStage = false;
    engine::Color Color{0.25f, 0.75f, 0.35f, 1};
};

struct DoorRecord : Placed {
    std::vector<int> Platforms;  // object ids of the platforms whose mean fill opens it
    engine::Color Color{0.85f, 0.55f, 0.15f, 1};
};

struct CheckpointRecord : Placed {
    int Id = 0;
    bool IsTestTeleport = false;
};

struct MoneyRecord : Placed {
    float Money = 0;
};

struct CargoAreaRecord : Placed {
    std::vector<std::string> CargoTypes;
    int Count = 0;                                       // pieces laid out once at the start
    float GenerationFreqMin = 0, GenerationFreqMax = 0;  // seconds between later pieces; 0 and 0: none
    float SizeMin = 1, SizeMax = 1;
    bool UniformDistribution = false;
    bool GenerateOnTrigger = false;
    float Delay = 0;
    float DontHurtTime = -1;
};

struct MsgSignRecord : Placed {
    std::string Msg;     // a key of "MsgSignsLocalizationTable", or the text itself
    std::string BtnTxt;  // empty: no button
    bool GarageButton = false;
};

enum class SwitchSide { Undefined = 0, Top = 3, Bottom = 4 };

struct GroundSwitchRecord : Placed {
    std::string TopGround, BottomGround;  // ground layer names
    bool TopTriggerable = false, BottomTriggerable = true;
    SwitchSide DefaultSide = SwitchSide::Undefined;
};

struct HillRecord : Placed {
    std::string Ground;                 // the hill's ground layer
    std::vector<engine::Vec2> Outline;  // world points of its trigger area
};

struct LiveSpringRecord : Placed {
    std::string SpringType;
    int From = 0, To = 0, Damper = 0;      // object ids; To 0: fixed to the world at the second point
    engine::Vec2 Anchor, ConnectedAnchor;  // the polyline's two points, world
};

struct DamperRecord : Placed {
    std::string SpringType;
    float DampingRatio = -1, Frequency = -1;
};

struct StageLayout {
    std::filesystem::path File;
    StageInfo Info;
    std::optional<engine::Color> Background;
    engine::Vec2 Size;  // the map in world units
    engine::Vec2 PlayerStart;
    std::vector<GroundLayer> Grounds;
    std::vector<CargoRecord> Cargo;
    std::vector<PlatformRecord> Platforms;
    std::vector<DoorRecord> Doors;
    std::vector<CheckpointRecord> Checkpoints;
    std::vector<MoneyRecord> Money;
    std::vector<CargoAreaRecord> CargoAreas;
    std::vector<MsgSignRecord> MsgSigns;
    std::vector<GroundSwitchRecord> GroundSwitches;
    std::vector<HillRecord> Hills;
    std::vector<LiveSpringRecord> LiveSprings;
    std::vector<DamperRecord> Dampers;

    const GroundLayer* FindGround(std::string_view name) const;
};

}  // namespace Stage
