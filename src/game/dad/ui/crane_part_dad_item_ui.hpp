// One entry of the parts panel: a card with the part's name, price and picture. Dragging it sideways out of the
// panel takes a new part of its kind onto the grid; a tap opens (or closes) the kind's statistics; dragging it
// up or down scrolls the panel.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_widget.hpp"
#include "game/dad/crane_part_type.hpp"

namespace engine {
class UiScrollList;
}

namespace Dad {
class DadModel;
class DadItemsStaticRepository;
struct DadItemTemplate;
}  // namespace Dad

namespace DadUi {

class DadItemStatsDlg;

class CranePartDadItemUi : public engine::UiWidget {
public:
    // Reference pixels of one cell in the picture, and source pixels of one cell in the parts' sprites.
    static constexpr float _iconCellSize = 48.f;
    static constexpr float _originSpritePartSize = 18.f;
    // Reference pixels the pointer must move sideways before the entry lets go of the list and takes a part out.
    static constexpr float kDragOutDistance = 100.f;

    struct Settings {
        Dad::CranePartType CranePartType = Dad::CranePartType::Undefined;
        // The panel's list, whose scrolling ends when a part is taken out; may be null.
        engine::UiScrollList* ParentScrollRect = nullptr;
    };
    // The statistics dialog; made on first need when `create`, otherwise only when it already exists. Null when
    // the scene has none.
    using StatsDlgLookup = std::function<DadItemStatsDlg*(bool create)>;

    CranePartDadItemUi(const Settings& settings, const Dad::DadItemsStaticRepository& catalogue, Dad::DadModel& dad,
                       StatsDlgLookup statsDlg);

    Dad::CranePartType Type() const { return _settings.CranePartType; }
    const std::string& Name() const { return _name; }
    // The picture's box: one cell and a half-cell margin on each side per cell of the part at its smallest.
    engine::Vec2 IconSize() const { return _iconSize; }
    // The picture's sprites, in reference pixels around the box's centre (y down).
    struct IconPiece {
        std::string Sprite;
        engine::Vec2 Center;
        engine::Vec2 Size;
    };
    const std::vector<IconPiece>& Icon() const { return _icon; }

    // The gestures, in screen pixels (the drawing feeds them from the pointer; tests call them).
    void OnBeginDrag(engine::Vec2 pointer);
    void OnDrag(engine::Vec2 pointer);
    void OnEndDrag(engine::Vec2 pointer);
    void OnPointerClick();
    bool DragStarted() const { return _dragStarted; }

    engine::Vec2 Measure(float available) const override;

protected:
    void DrawContent(const engine::UiRect& rect) override;

private:
    void BuildIcon(const Dad::DadItemTemplate& origin);
    void LoadTextures();

    Settings _settings;
    Dad::DadModel& _dad;
    StatsDlgLookup _statsDlg;
    std::string _name;
    std::string _price;
    engine::Vec2 _iconSize{_iconCellSize, _iconCellSize};
    std::vector<IconPiece> _icon;
    std::vector<engine::UiTexture> _textures;
    bool _texturesLoaded = false;
    engine::UiTexture _coin;

    bool _dragStarted = false;
    engine::Vec2 _dragStart;
    // The pointer as the drawing follows it.
    bool _pressed = false;
    bool _moved = false;
    engine::Vec2 _pressPointer;
    engine::Vec2 _lastPointer;
};

}  // namespace DadUi
