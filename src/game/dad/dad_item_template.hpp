// The catalogue entry of one part kind: the designer data a garage part is made from.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "game/contact/contact_desc.hpp"
#include "game/dad/action_principle.hpp"
#include "game/dad/crane_part_type.hpp"

namespace Dad {

// Sprite files under assets/sprites/parts. A stretchable part keeps its two end caps at its ends and tiles the
// main sprite between them; a part without caps shows the main sprite alone.
struct DadItemSprites {
    std::string Main;
    std::string Start;  // the cap at the left (X) or bottom (Y) end; empty for none
    std::string End;    // the cap at the right (X) or top (Y) end; empty for none
    int CapCount() const { return int(!Start.empty()) + int(!End.empty()); }
};

// Where ropes catch the part: a round body of `Radius` cells at the part's centre, moved by
// `ConnectionDisplace` cells.
struct RopeCatchSettings {
    float Radius = 0.5f;
    engine::Vec2Int ConnectionDisplace{0, 0};
};

struct DadItemTemplate {
    Dad::CranePartCategory CranePartCategory = Dad::CranePartCategory::Undefined;
    Dad::CranePartType CranePartType = Dad::CranePartType::Undefined;
    // Size in cells of a newly placed part.
    engine::Vec2Int Size{1, 1};
    Dad::WorkAxis WorkAxis = Dad::WorkAxis::None;
    // Limits of the size along the work axis.
    int MinSize = 1;
    int MaxSize = 10;
    Dad::ActionPrinciple ActionPrinciple = Dad::ActionPrinciple::None;
    RuleType Rules = RuleType::None;
    // Handed to the stage part; tension is impulse / strength, so it is always positive.
    float Strength = 1;
    // Price at MinSize, and of each cell of stretch beyond it.
    float InitPrice = 0;
    float ExtentPrice = 0;
    // Empty: the part makes no contacts.
    std::vector<Contact::ContactDesc> ContactDescs;
    // Springs may attach to the part.
    bool SpringItem = false;
    // Only for parts ropes start from or run over.
    std::optional<RopeCatchSettings> RopeCatch;
    DadItemSprites Sprites;
    // A line for designers on why the kind exists; the game does not show it.
    std::string Note;

    // The size along the work axis (Size.x for X, Size.y for Y, 0 without an axis).
    int WorkSizeOf(engine::Vec2Int size) const {
        return WorkAxis == Dad::WorkAxis::X ? size.x : WorkAxis == Dad::WorkAxis::Y ? size.y : 0;
    }
};

}  // namespace Dad
