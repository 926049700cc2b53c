/*
 * Builds the parts panel and fills it from the catalogue. Construction lays out an arrow, the
 * scroll list and a second arrow, and hands these widgets to the scroll behaviour. The entries
 * come later: OnStart adds them category by category, and only then lets the base class start.
 * From there the widgets are owned by the panel, while this class keeps plain pointers to the
 * entries for lookup by part type.
 */
#include "game/dad/ui/crane_part_dad_items_list_ui.hpp"

#include "engine/ui/ui.hpp"
#include "engine/ui/ui_theme.hpp"
#include "game/dad/dad_items_static_repository.hpp"
#include "game/dad/ui/delimiter_label.hpp"
#include "game/dad/ui/garage_icons.hpp"

namespace DadUi {

namespace {
constexpr float kArrowHeight = 48.f;
constexpr float kPadding = 14.f;
constexpr float kSpacing = 10.f;
}  // namespace

namespace detail {

PartsPanelWidgets::PartsPanelWidgets()
    : Panel(engine::UiAnchor::Right,
            {CranePartDadItemsListUi::kWidth, engine::Ui::kReferenceHeight - 2 * CranePartDadItemsListUi::kMargin},
            {-CranePartDadItemsListUi::kMargin, 0.f}) {
    Panel.Padding = {kPadding, kPadding};
    Panel.Spacing = kSpacing;
    const float inner = CranePartDadItemsListUi::kWidth - 2 * kPadding;
    // The list takes what the fixed pieces leave. With a reference height of 720 the panel is 720
    // - 32 = 688 high, and minus 28 of padding, 96 of arrows and 20 for the two gaps that leaves
    // 544.
    const float listHeight = Panel.Size.y - 2 * kPadding - 2 * kArrowHeight - 2 * kSpacing;
    auto arrow = [&](const char* icon) {
        auto& btn = Panel.Add<engine::UiButton>();
        btn.Style = engine::UiButtonStyle::Secondary;
        btn.Size = {inner, kArrowHeight};
        btn.Icon = GarageIcons::Icon(icon, kArrowHeight);
        return &btn;
    };
    // The order of the Add calls is the order in the panel, so the list has to be added between
    // the two arrows.
    PrevBtn = arrow("arrow_up.svg");
    List = &Panel.Add<engine::UiScrollList>(engine::UiDirection::Vertical, engine::Vec2{inner, listHeight});
    List->Spacing = kSpacing;
    NextBtn = arrow("arrow_down.svg");
}

}  // namespace detail

const std::vector<Dad::CranePartCategory>& CranePartDadItemsListUi::CategoryOrder() {
    static const std::vector<Dad::CranePartCategory> order{
        Dad::CranePartCategory::Base, Dad::CranePartCategory::Boom, Dad::CranePartCategory::Tower,
        Dad::CranePartCategory::LiftingEngine, Dad::CranePartCategory::RotatingWheel};
    return order;
}

// PartsPanelWidgets is the first base, so its list and buttons exist by the time the scroll base
// receives them. Swapping the two bases would pass on pointers not yet set.
CranePartDadItemsListUi::CranePartDadItemsListUi(const Dad::DadItemsStaticRepository& catalogue, Dad::DadModel& dad,
                                                 CranePartDadItemUi::StatsDlgLookup statsDlg)
    : ScrollRectWithBtnsVerticalView(*detail::PartsPanelWidgets::List, detail::PartsPanelWidgets::PrevBtn,
                                     detail::PartsPanelWidgets::NextBtn),
      _catalogue(catalogue),
      _dad(dad),
      _statsDlg(std::move(statsDlg)) {}

// Gives null for a type without an entry, and for every type until Fill has run.
CranePartDadItemUi* CranePartDadItemsListUi::Entry(Dad::CranePartType type) const {
    for (CranePartDadItemUi* e : _entries)
        if (e->Type() == type) return e;
    return nullptr;
}

void CranePartDadItemsListUi::Fill() {
    // Guards against a second OnStart adding all headings and entries again.
    _filled = true;
    engine::UiScrollList& list = List();
    for (Dad::CranePartCategory category : CategoryOrder()) {
        // The heading is added before the category is walked, so a category without parts still
        // shows one.
        list.Add<DelimiterLabel>(DelimiterLabel::Settings{Dad::ToString(category) + "s"});
        _catalogue.GoCategory(category, [&](const Dad::DadItemTemplate& t) {
            CranePartDadItemUi::Settings settings;
            settings.CranePartType = t.CranePartType;
            settings.ParentScrollRect = &list;
            _entries.push_back(&list.Add<CranePartDadItemUi>(settings, _catalogue, _dad, _statsDlg));
        });
    }
}

void CranePartDadItemsListUi::OnStart() {
    if (!_filled) Fill();
    ScrollRectWithBtnsVerticalView::OnStart();
}

void CranePartDadItemsListUi::OnGui() { Panel().Draw(); }

}  // namespace DadUi
