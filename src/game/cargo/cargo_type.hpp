// The kinds of cargo: the key of the cargo catalogue and of the stages' cargo objects.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Cargo {

enum class CargoType {
    Undefined = 0,
    CargoTest = 1,
    Box1 = 10,
    Box2 = 11,
    Box3 = 12,
    Box4 = 13,
    Box5 = 14,
    Box6 = 15,
    Fence1 = 30,
    Fence2 = 31,
    Fence3 = 32,
    Ladder1 = 40,
    Ladder2 = 41,
    Ladder3 = 42,
    Locker1 = 50,
    Locker2 = 51,
    Locker3 = 52,
    Locker4 = 53,
    Screen1 = 60,
    Screen2 = 61,
    Barrel1 = 70,
    Barrel2 = 71,
    Barrel3 = 72,
    Board1 = 80,
    Board2 = 81,
    Board3 = 82,
    Bench1 = 90,
    Bucket1 = 100,
    FireExtinguisher1 = 110,
    FireExtinguisher2 = 111,
    FireExtinguisher3 = 112,
    Mop1 = 120,
    Bugatti = 130,
    Jeep1 = 131,
    Jeep2 = 132,
    PassengerCar1 = 133,
    Lamborghini = 134,
    Beam1 = 150,
    Beam2 = 151,
    Beam3 = 152,
    Beam4 = 153,
    Beam5 = 154,
    UnderConstruction1 = 210,
};

// The kinds the shipped catalogue must describe: the cargo of the first stages. Other kinds may be added to the
// catalogue as stages need them.
inline constexpr std::array<CargoType, 17> kCataloguedCargoTypes{
    CargoType::Box1,    CargoType::Box2,          CargoType::Box3,    CargoType::Box4,    CargoType::Box5,
    CargoType::Box6,    CargoType::Barrel1,       CargoType::Barrel2, CargoType::Barrel3, CargoType::Board1,
    CargoType::Board2,  CargoType::Board3,        CargoType::Beam1,   CargoType::Beam2,   CargoType::Beam3,
    CargoType::Locker1, CargoType::PassengerCar1,
};

std::string ToString(CargoType type);
std::optional<CargoType> CargoTypeFromName(std::string_view name);

}  // namespace Cargo
