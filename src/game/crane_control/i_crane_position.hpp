// Where the crane stands, for the main menu's driver: the world x of the crane's bounds object.
#pragma once

namespace CraneControl {

class ICranePosition {
public:
    virtual ~ICranePosition() = default;
    virtual float CraneX() const = 0;
};

}  // namespace CraneControl
