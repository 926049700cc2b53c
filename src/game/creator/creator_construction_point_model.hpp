// A point on a built crane part in a stage (a spring's end).
#pragma once
#include <string>

#include "game/creator/creator_sketch_point_model.hpp"
#include "game/dad/crane_part_type.hpp"

namespace CranePart {
class CranePartController;
}

namespace Creator {

class CreatorConstructionPointModel : public ACreatorPointModel {
public:
    // `type` is the crane part's kind, for log lines; the part is not owned.
    CreatorConstructionPointModel(CranePart::CranePartController* part, Dad::CranePartType type, engine::Vec2Int cell)
        : ACreatorPointModel(cell), CranePart(part), _type(type) {}

    CranePart::CranePartController* CranePart = nullptr;
    Dad::CranePartType Type() const { return _type; }

    std::string ToString() const override;

    // Makes the points of crane parts.
    class Factory {
    public:
        CreatorConstructionPointModel Create(CranePart::CranePartController* part, Dad::CranePartType type,
                                             engine::Vec2Int cell) const {
            return {part, type, cell};
        }
    };

private:
    Dad::CranePartType _type;
};

}  // namespace Creator
