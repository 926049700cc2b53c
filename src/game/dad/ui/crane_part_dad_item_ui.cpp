/*
 * Draws one kind of part as a card in the parts list and tells a tap, which toggles the statistics
 * dialog, from a sideways pull, which creates a part and drags it. The constructor prepares the
 * name, price and picture layout; textures wait for the first draw. DrawContent follows the
 * pointer and posts calls to the handlers, which drive DadModel and the dialog. The drawing side
 * keeps _pressed and _moved, while _dragStarted belongs to the handlers and says whether this card
 * has opened a drag.
 */
#include "game/dad/ui/crane_part_dad_item_ui.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/render/texture_cache.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_draw.hpp"
#include "engine/ui/ui_scroll_list.hpp"
#include "engine/ui/ui_theme.hpp"
#include "game/app/translation.hpp"
#include "game/dad/action_principle.hpp"
#include "game/dad/dad_items_static_repository.hpp"
#include "game/dad/dad_model.hpp"
#include "game/dad/ui/dad_item_stats_dlg.hpp"
#include "game/dad/ui/garage_icons.hpp"

namespace DadUi {

namespace {

constexpr const char* kCranePartsTable = "CranePartsLocalizationTable";
constexpr float kCardPad = 10.f;   // reference pixels inside the card
constexpr float kHeaderGap = 4.f;  // between the name line and the picture
constexpr float kTapSlop = 10.f;   // reference pixels a tap may wander and still be a tap
constexpr float kCoinSize = 18.f;

// Size in cells of a sprite drawn at the parts' 18 pixels per cell; one cell when the file cannot be read.
engine::Vec2 SpriteCells(const std::string& file) {
    // At 18 pixels per cell, a 36 by 18 image covers 2 by 1 cells.
    const engine::Vec2Int px = engine::TextureCache::ImageSize(std::string(GarageIcons::kPartsDir) + file);
    if (px.x <= 0 || px.y <= 0) return {1.f, 1.f};
    return {float(px.x) / CranePartDadItemUi::_originSpritePartSize,
            float(px.y) / CranePartDadItemUi::_originSpritePartSize};
}

}  // namespace

CranePartDadItemUi::CranePartDadItemUi(const Settings& settings, const Dad::DadItemsStaticRepository& catalogue,
                                       Dad::DadModel& dad, StatsDlgLookup statsDlg)
    : _settings(settings), _dad(dad), _statsDlg(std::move(statsDlg)) {
    _name = App::Translation::__(kCranePartsTable, Dad::ToString(settings.CranePartType));
    // A kind missing from the catalogue still gets a card with its name, but no price or picture
    // is set.
    if (const Dad::DadItemTemplate* origin = catalogue.Get(settings.CranePartType)) {
        // Shown rounded to whole units; what the player pays is the dropped part's FullPrice,
        // taken in DadModel::EndDrag.
        _price = fmt::format("{:.0f}", origin->InitPrice);
        BuildIcon(*origin);
    }
}

// The part as a designer laid it out at its smallest, one piece per sprite: the picture is made from the
// template's sprites rather than from a temporary part, which would join the garage's design while it lived.
void CranePartDadItemUi::BuildIcon(const Dad::DadItemTemplate& origin) {
    engine::Vec2Int size = origin.Size;
    // Both conditions are needed: a part with the Scale principle but no X or Y work axis has no
    // direction to tile along and is drawn as a single sprite.
    const bool stretches = Dad::HasAll(origin.ActionPrinciple, Dad::ActionPrinciple::Scale) &&
                           (origin.WorkAxis == Dad::WorkAxis::X || origin.WorkAxis == Dad::WorkAxis::Y);
    if (stretches) {
        // At least one cell, so a template with a minimum of 0 still yields a tile.
        const int minSize = std::max(1, origin.MinSize);
        (origin.WorkAxis == Dad::WorkAxis::X ? size.x : size.y) = minSize;
    }
    size = {std::max(1, size.x), std::max(1, size.y)};
    // The extra cell on each axis leaves half a cell of margin around the box: a 3 by 1 part gets
    // a picture area of 4 by 2 cells.
    _iconSize = {_iconCellSize * float(size.x + 1), _iconCellSize * float(size.y + 1)};

    // Cells around the box's centre, y up as in the world; turned to y down below.
    auto add = [&](const std::string& file, engine::Vec2 centerCells, engine::Vec2 sizeCells) {
        // Lets a template leave a sprite out without adding a piece that has no image.
        if (file.empty()) return;
        _icon.push_back({file,
                         {centerCells.x * _iconCellSize, -centerCells.y * _iconCellSize},
                         {sizeCells.x * _iconCellSize, sizeCells.y * _iconCellSize}});
    };
    const auto& sprites = origin.Sprites;
    if (!stretches) {
        // Takes the image's own size rather than the box's, so the sprite may reach beyond the
        // cells the part occupies.
        add(sprites.Main, {0.f, 0.f}, SpriteCells(sprites.Main));
        return;
    }
    const bool alongX = origin.WorkAxis == Dad::WorkAxis::X;
    const int work = alongX ? size.x : size.y;
    // Each tile spans the whole box across the work axis and one cell along it.
    const float across = float(alongX ? size.y : size.x);
    auto at = [&](float along) { return alongX ? engine::Vec2{along, 0.f} : engine::Vec2{0.f, along}; };
    auto cell = [&](float alongCells) {
        return alongX ? engine::Vec2{alongCells, across} : engine::Vec2{across, alongCells};
    };
    // Centre of the first cell, measured from the middle of the box. With work = 4 it is -1.5, so
    // the cells sit at -1.5, -0.5, 0.5 and 1.5; with both end sprites present, the main one fills
    // only -0.5 and 0.5.
    const float first = -(float(work) - 1.f) * 0.5f;
    int from = 0, to = work;  // the cells the main sprite tiles
    // A part one cell long has no room for end pieces and shows the main sprite alone.
    if (!sprites.Start.empty() && work > 1) {
        add(sprites.Start, at(first), cell(1.f));
        from = 1;
    }
    if (!sprites.End.empty() && work > 1) {
        add(sprites.End, at(-first), cell(1.f));
        to = work - 1;
    }
    for (int i = from; i < to; ++i) add(sprites.Main, at(first + float(i)), cell(1.f));
}

void CranePartDadItemUi::LoadTextures() {
    // Set before loading, so an image that fails is not tried again on each draw.
    _texturesLoaded = true;
    // One texture per piece, in the same order, because DrawContent pairs the two lists by index.
    for (const IconPiece& piece : _icon)
        _textures.push_back(GarageIcons::Load(std::string(GarageIcons::kPartsDir) + piece.Sprite,
                                              std::max(piece.Size.x, piece.Size.y)));
    _coin = GarageIcons::Icon("coin.svg", kCoinSize);
}

void CranePartDadItemUi::OnBeginDrag(engine::Vec2 pointer) {
    // A press only notes where it began; no part exists until OnDrag sees the pointer pulled far
    // enough sideways.
    _dragStarted = false;
    _dragStart = pointer;
}

void CranePartDadItemUi::OnDrag(engine::Vec2 pointer) {
    if (_dragStarted) {
        _dad.Drag(pointer);
        return;
    }
    // Only the horizontal distance counts, to either side, so vertical movement stays with the
    // scrolling list. The limit is in reference pixels: at a scale of 2 the pointer must travel
    // twice as many screen pixels.
    if (std::abs(pointer.x - _dragStart.x) <= kDragOutDistance * engine::Ui::ScaleFactor()) return;
    // A kind that cannot be made starts nothing; the list keeps scrolling then.
    if (!_dad.BeginDrag(_settings.CranePartType, pointer)) return;
    _dragStarted = true;
    // The same press may already be scrolling the list; ending that keeps further moves from
    // driving both the list and the part.
    if (_settings.ParentScrollRect) _settings.ParentScrollRect->EndDrag();
}

void CranePartDadItemUi::OnEndDrag(engine::Vec2 pointer) {
    // Runs on taps too, hence the test. If the drag was already settled elsewhere,
    // DadModel::EndDrag finds none open and returns.
    if (_dragStarted) _dad.EndDrag(pointer);
    _dragStarted = false;
}

void CranePartDadItemUi::OnPointerClick() {
    DadItemStatsDlg* dlg = _statsDlg ? _statsDlg(true) : nullptr;
    if (!dlg) return;
    // A second tap on the same card closes the dialog; a tap on another card switches the open
    // dialog to that kind.
    if (dlg->IsOpened() && dlg->CranePart() == _settings.CranePartType) {
        dlg->Hide();
        return;
    }
    dlg->SetCranePart(_settings.CranePartType);
    dlg->Show();
}

engine::Vec2 CranePartDadItemUi::Measure(float available) const {
    const float s = engine::Ui::ScaleFactor();
    const float header = engine::Ui::TextSize(engine::UiFont::Bold, "Ag").y;
    // Text is measured in screen pixels already, so only the padding and the picture are scaled.
    // "Ag" stands in for the name to give cards the same header height whatever their text.
    return {available, header + (2 * kCardPad + kHeaderGap + _iconSize.y) * s};
}

void CranePartDadItemUi::DrawContent(const engine::UiRect& rect) {
    if (!_texturesLoaded) LoadTextures();
    const float s = engine::Ui::ScaleFactor();
    const bool hovered = HitArea(rect);

    // The pointer: a press on the card, then every move while it is held, then its release, wherever it is.
    const engine::UiPointer input = engine::Ui::Pointer();
    const engine::Vec2 pointer = input.Position;
    if (hovered && input.Pressed) {
        _pressed = true;
        _moved = false;
        _pressPointer = _lastPointer = pointer;
        // Handlers are posted rather than called here, so creating a part or opening a dialog does
        // not happen in the middle of this card's drawing.
        Post([this, pointer] { OnBeginDrag(pointer); });
    } else if (_pressed) {
        if (input.Down) {
            const engine::Vec2 d = pointer - _pressPointer;
            // Compares squares to avoid a root: at scale 2 the slop is 20 pixels, so a move of
            // (12, 16) still counts as a tap. Once set, _moved stays set until the next press,
            // even if the pointer comes back.
            if (d.x * d.x + d.y * d.y > kTapSlop * kTapSlop * s * s) _moved = true;
            if (!(pointer == _lastPointer)) Post([this, pointer] { OnDrag(pointer); });
            _lastPointer = pointer;
        } else {
            _pressed = false;
            const bool tap = !_moved && rect.Contains(pointer);
            Post([this, pointer, tap] {
                // Read inside the posted call, after the moves posted earlier, and before
                // OnEndDrag clears it; otherwise a release that drops a part could also count as a
                // tap.
                const bool tookPart = _dragStarted;
                OnEndDrag(pointer);
                if (tap && !tookPart) OnPointerClick();
            });
        }
    }

    DadItemStatsDlg* dlg = _statsDlg ? _statsDlg(false) : nullptr;
    const bool selected = dlg && dlg->IsOpened() && dlg->CranePart() == _settings.CranePartType;
    engine::UiCanvas canvas;
    // The pressed shade goes away once the part has left the card, though the button is still
    // down.
    const bool held = _pressed && !_dragStarted;
    const engine::Color fill =
        held ? engine::UiTheme::SurfaceHover
             : (hovered ? engine::UiDraw::Lighten(engine::UiTheme::Surface, 0.04f) : engine::UiTheme::Surface);
    canvas.Box(rect, fill, engine::UiTheme::ControlRounding * s, false);
    if (selected) canvas.Outline(rect, engine::UiTheme::Turquoise, engine::UiTheme::ControlRounding * s, 3.f * s);

    // The name along the top, clipped to the card; the price with a coin in the bottom-right corner.
    const float fontSize = engine::Ui::FontSize(engine::UiFont::Bold);
    const float headerH = engine::Ui::TextSize(engine::UiFont::Bold, "Ag").y;
    const engine::UiRect header{{rect.Min.x + kCardPad * s, rect.Min.y + kCardPad * s},
                                {rect.Max.x - kCardPad * s, rect.Min.y + kCardPad * s + headerH}};
    canvas.PushClip(header);
    canvas.Text(engine::UiFont::Bold, fontSize, {_name}, header, engine::UiAlign::Start, engine::UiTheme::Text, true);
    canvas.PopClip();
    // The picture, centred under the header; shrunk only if the card is narrower than the part.
    const engine::Vec2 box = _iconSize * s;
    // Never above 1, so the picture is not enlarged: 200 pixels of room for a 250 pixel box gives
    // 0.8. The inner maximum avoids dividing by zero when there is no picture.
    const float fit = std::min(1.f, (rect.Width() - 2 * kCardPad * s) / std::max(1.f, box.x));
    const engine::Vec2 center{rect.Center().x, header.Max.y + kHeaderGap * s + box.y * 0.5f};
    for (size_t i = 0; i < _icon.size() && i < _textures.size(); ++i) {
        const IconPiece& piece = _icon[i];
        const engine::UiTexture& tex = _textures[i];
        const engine::Vec2 c = center + piece.Center * (s * fit);
        const engine::Vec2 half = piece.Size * (s * fit * 0.5f);
        const engine::UiRect at{c - half, c + half};
        if (tex.Valid())
            canvas.Image(tex, at);
        else
            canvas.Fill(at, engine::UiTheme::SurfaceHover, 4.f * s);
    }
    const float priceW = engine::Ui::TextSize(engine::UiFont::Bold, _price).x;
    // Without a coin image the price keeps its place at the right edge and is drawn alone.
    const float coin = _coin.Valid() ? kCoinSize * s : 0.f;
    const engine::UiRect price{{rect.Max.x - kCardPad * s - priceW, rect.Max.y - kCardPad * s - headerH},
                               {rect.Max.x - kCardPad * s, rect.Max.y - kCardPad * s}};
    canvas.Text(engine::UiFont::Bold, fontSize, {_price}, price, engine::UiAlign::Start, engine::UiTheme::Accent, true);
    if (_coin.Valid()) {
        const float cy = price.Center().y;
        const float cx = price.Min.x - 6.f * s - coin;
        canvas.Image(_coin, {{cx, cy - coin * 0.5f}, {cx + coin, cy + coin * 0.5f}});
    }
    Reserve(rect);
}

}  // namespace DadUi
