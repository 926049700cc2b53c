// Every tuning constant of the game, grouped by the feature that reads it, and the time and money formats.
#pragma once
#include <array>
#include <chrono>
#include <concepts>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "game/config/tag_helper.hpp"
#include "game/core/min_max.hpp"
#include "game/core/time_span.hpp"
#include "game/stage/stage_type.hpp"

namespace Config {

// The push a breaking cargo item gives its surroundings; the effect turns it into its own settings.
struct ExplosionSettings {
    float UpliftModifier = 0;
    float Force = 0;
    float Radius = 0;
    float Damage = 0;
    // The layer handed to the explosion's layer mask (which the explosion reads as layers to leave out).
    std::string LayerName;
};

struct ConfigModel {
    ConfigModel() = delete;

    // Developer switches.
    static constexpr bool TEST_MODE = false;
    static constexpr bool CINEMATIC_MODE = false;
    // When the on-screen joystick gives 0, the keyboard drives (horizontal axis) and winds (R up, F down).
    static constexpr bool ALLOW_KEYBOARD_CONTROLS = true;

    struct Ads {
        static constexpr bool EnbAds = !TEST_MODE && !CINEMATIC_MODE;
        // Real-time seconds after the ads manager starts before the advertising service is initialised.
        static constexpr float WaitTime = 45;
        // Placement and test device of the advertising service: configured per release; empty here, where the
        // banner is the game's own.
        inline static const std::string BannerUnitId = "";
        inline static const std::string TestDeviceId = "";
    };

    struct App {
        inline static const std::string PackageId = "org.winchworks.game";
        inline static const std::string Name = "Winchworks";
        // Store page of the rate-us buttons and the share sheet.
        inline static const std::string Url = "market://details?id=" + PackageId;
    };

    struct Camera {
        static constexpr float ZoomSpeed = 6;
        static constexpr float MoveSpeed = 0.2f;
        static constexpr float MoveDrag = 0.5f;
        static constexpr float MinZoom = 5;
        static constexpr float MaxZoom = 12;
        static constexpr float DefZoom = 7;
        static constexpr float DefZ = -10;
        static constexpr float FollowZoomReact = 0.2f;
        static constexpr float FollowZoomDamping = 5;
        static constexpr float FollowZoomDampDelay = 0.25f;
    };

    struct Cargo {
        inline static const Core::MinMaxFloat GenerationStaticPadding{0.25f, 0.85f};
        static constexpr int GenerationOneTimeBatch = 5;
        // TEST_MODE only: cargo health is multiplied by this at creation.
        static constexpr float HpTestReducer = 1;
        inline static const ExplosionSettings DieShattersInertion{0.2f, 200, 1, 0, TagHelper::Shatters};
        static constexpr float ShattersDelayTime = 11;
        static constexpr float ShattersFadeOutTime = 3;
        static constexpr bool ShowPrice = false;
    };

    struct Crane {
        // Build crane, wheels, ropes, hook and cargo as static bodies, to inspect a generated crane.
        static constexpr bool TestStaticGeneration = false;
        static constexpr float DefLiftForce = 200;
        static constexpr float DefWheelFrequency = 10;
    };

    struct DailyRewards {
        // Money per day index. Day 7 pays as day 6 and day 12 pays 1200: that is the designers' table.
        inline static const std::map<int, float> List = {{0, 5},    {1, 10},   {2, 20},   {3, 30}, {4, 40},
                                                         {5, 50},   {6, 60},   {7, 60},   {8, 80}, {9, 90},
                                                         {10, 100}, {11, 110}, {12, 1200}};
        static constexpr int RewardsPerRow = 4;
    };

    struct Door {
        static constexpr float OpenTime = 1;
    };

    struct Fx {
        struct Weld {
            static constexpr float LiveTime = 2;
            static constexpr int CirclesPerSecond = 2;
        };
    };

    struct Grid {
        static constexpr engine::Vec2Int Size{40, 30};
        static constexpr float CellSize = 1;
        static constexpr engine::Vec3 CellBound{1, 1, 0};
        // CellBound × 0.5: from a cell's corner to its centre.
        static constexpr engine::Vec3 CellHalfBound{CellBound.x * 0.5f, CellBound.y * 0.5f, CellBound.z * 0.5f};
    };

    struct Ground {
        static constexpr float BlinkTime = 0.5f;
        static constexpr engine::Color BlinkColor{0, 1, 0, 1};
        static constexpr engine::Color BlinkErrorColor{1, 0, 0, 1};
    };

    struct Helthable {
        // Seconds after creation without collision damage or hit sounds.
        static constexpr float DontHurtTime = 2;
        // Damage of a collision = length of the relative velocity × this.
        static constexpr float CollisionHitDecreaser = 0.05f;
        static constexpr bool ShowHelthbar = false;
    };

    struct Highlight {
        static constexpr engine::Color HighlightColor{0, 1, 0, 1};
        static constexpr float HightlightBlinkTime = 1;
        static constexpr float HightlightBlinkTimeHalf = 0.5f;
    };

    struct MainMenu {
        static constexpr float AnimUiItemDuration = 0.5f;
        static constexpr bool AllStagesOpened = false;
    };

    struct Manufacture {
        // Squared pointer travel in pixels (50 px) after which pressing a placed part starts dragging it.
        static constexpr float DragDiffSqr = 2500;
    };

    struct Money {
        inline static const std::string Format0 = "F0";
        inline static const std::string Format2 = "F2";
        inline static const Core::MinMaxFloat UiSizePriceRange{1, 75};
        inline static const Core::MinMaxFloat UiSizeRange{1, 15};

        // Fixed point with no or two decimals, always "." as the separator; halves round away from zero on the
        // shortest decimal form of the float, so 2.675 shows 2.68 and 0.5 shows 1.
        static std::string FormatMoney0(float money);
        static std::string FormatMoney2(float money);
    };

    struct Payments {
        inline static const std::string Prod100Dollars = "100_dollars";
        inline static const std::string Prod1000Dollars = "1000_dollars";
        inline static const std::string Prod10000Dollars = "10000_dollars";
    };

    struct Rope {
        static constexpr float DefSegmentLen = 0.25f;
        static constexpr float PickUpSegmentLen = 0.25f;
        static constexpr float PickUpLength = 0.75f;
        static constexpr float PickUpDistToCargoMultiplier = 0.25f;
        static constexpr float MinifiedMultiplier = 0.5f;
        // A garage rope only has to hang: damping lets it come to rest and sleep, so an idle garage is a still
        // picture (the window then skips drawing it). Stage ropes keep their free swing.
        static constexpr float GarageLinearDamping = 2.f;
    };

    struct SceduledEvents {
        static constexpr int ItemsPerRow = 3;
        static constexpr Core::TimeSpan EventAvailableTime = std::chrono::days(3);
        // From the player's events start time until the event of that stage opens.
        inline static const std::map<::Stage::StageType, Core::TimeSpan> TimeToEvent = {
            {::Stage::StageType::EasyMoney, std::chrono::hours(1)},
            {::Stage::StageType::FastDelivery, std::chrono::days(1)}};
    };

    struct Stage {
        // Playing order of the regular stages.
        static constexpr std::array<::Stage::StageType, 10> StagesSortOrder = {
            ::Stage::StageType::EasyLoading,   ::Stage::StageType::CarAccident, ::Stage::StageType::Hill,
            ::Stage::StageType::CrossTheGorge, ::Stage::StageType::Potholes,    ::Stage::StageType::PressToContinue,
            ::Stage::StageType::Floors,        ::Stage::StageType::Industrial,  ::Stage::StageType::DiggingDown,
            ::Stage::StageType::UpsAndDowns};
        // Stages added into the order later; one not finished while the stage after it is, moves to the end.
        static constexpr std::array<::Stage::StageType, 3> AddStages = {
            ::Stage::StageType::CarAccident, ::Stage::StageType::CrossTheGorge, ::Stage::StageType::PressToContinue};
    };

    struct Tutorial {
        static constexpr bool EnbTutorial = true;
        static constexpr bool AlwaysTriggerFromStart = false;
    };

    struct Ui {
        static constexpr float DlgAnimTime = 0.5f;
        static constexpr engine::Color WhiteSemiTransparent{1, 1, 1, 0.2f};
        static constexpr engine::Color Turquoise = engine::Color::FromRgb8(18, 238, 238);

        struct FlyingPrompt {
            // Seconds a flying prompt takes to rise and fade.
            static constexpr float FadeTime = 7;
        };
    };

    struct DateTime {
        // A compact countdown: "03:04:05:06", "01:01", "59". Components print only while the total is
        // strictly above one unit, so exactly one minute gives "00" and a span of zero or less gives "".
        static std::string FormatShort(Core::TimeSpan t);
        // The whole seconds, fraction dropped.
        static std::string FormatShort(float seconds);
        static std::string FormatShort(std::integral auto seconds) { return FormatShortSeconds(int64_t(seconds)); }
        static std::string FormatShortSeconds(int64_t seconds);
        // `seconds` in a custom span format such as "mm':'ss".
        static std::string Format(std::string_view format, float seconds);
        // Spelled out in the player's language: "3 Days 4 Hours " (a trailing space unless seconds end it).
        static std::string FormatLong(Core::TimeSpan t);
    };
};

}  // namespace Config
