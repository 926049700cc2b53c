/*
 * Converts cargo kinds to and from their names through one table, so both directions use the same
 * spelling. The names reach beyond logging: a kind without a label of its own is displayed by this
 * name, and the localization key is built from it. Changing a string here therefore changes those
 * results too.
 */
#include "game/cargo/cargo_type.hpp"

#include <utility>

#include "game/dad/enum_names.hpp"

namespace Cargo {

namespace {
using T = CargoType;
// One row per enumerator of CargoType. The compiler does not check this, so a new kind needs a row
// here as well as its value in the header. Each row carries its enumerator because the values have
// gaps (Box6 is 15, Fence1 is 30) and cannot serve as positions in the array.
const std::pair<T, const char*> kTypes[] = {{T::Undefined, "Undefined"},
                                            {T::CargoTest, "CargoTest"},
                                            {T::Box1, "Box1"},
                                            {T::Box2, "Box2"},
                                            {T::Box3, "Box3"},
                                            {T::Box4, "Box4"},
                                            {T::Box5, "Box5"},
                                            {T::Box6, "Box6"},
                                            {T::Fence1, "Fence1"},
                                            {T::Fence2, "Fence2"},
                                            {T::Fence3, "Fence3"},
                                            {T::Ladder1, "Ladder1"},
                                            {T::Ladder2, "Ladder2"},
                                            {T::Ladder3, "Ladder3"},
                                            {T::Locker1, "Locker1"},
                                            {T::Locker2, "Locker2"},
                                            {T::Locker3, "Locker3"},
                                            {T::Locker4, "Locker4"},
                                            {T::Screen1, "Screen1"},
                                            {T::Screen2, "Screen2"},
                                            {T::Barrel1, "Barrel1"},
                                            {T::Barrel2, "Barrel2"},
                                            {T::Barrel3, "Barrel3"},
                                            {T::Board1, "Board1"},
                                            {T::Board2, "Board2"},
                                            {T::Board3, "Board3"},
                                            {T::Bench1, "Bench1"},
                                            {T::Bucket1, "Bucket1"},
                                            {T::FireExtinguisher1, "FireExtinguisher1"},
                                            {T::FireExtinguisher2, "FireExtinguisher2"},
                                            {T::FireExtinguisher3, "FireExtinguisher3"},
                                            {T::Mop1, "Mop1"},
                                            {T::Bugatti, "Bugatti"},
                                            {T::Jeep1, "Jeep1"},
                                            {T::Jeep2, "Jeep2"},
                                            {T::PassengerCar1, "PassengerCar1"},
                                            {T::Lamborghini, "Lamborghini"},
                                            {T::Beam1, "Beam1"},
                                            {T::Beam2, "Beam2"},
                                            {T::Beam3, "Beam3"},
                                            {T::Beam4, "Beam4"},
                                            {T::Beam5, "Beam5"},
                                            {T::UnderConstruction1, "UnderConstruction1"}};
}  // namespace

// CargoTemplate::LabelKey puts "Cargo" in front of this result, so Box1 becomes the key
// "CargoBox1".
std::string ToString(CargoType type) { return Dad::detail::NameOf(kTypes, type); }
// The optional result leaves room for a name that matches no kind. Undefined cannot play that
// part, since it has a row of its own and is a name like the others.
std::optional<CargoType> CargoTypeFromName(std::string_view name) { return Dad::detail::ValueOf(kTypes, name); }

}  // namespace Cargo
