// Kinds owned by other features that the progress record stores as their numbers. Declared here without
// their enumerators so that the record does not depend on the tutorial and cargo code; those features
// define the full enumerations (scoped, underlying type int) in their own headers.
#pragma once

namespace Tutorial {
enum class TutorialStep;
}

namespace Cargo {
enum class CargoType;
}
