// The vertical parts panel at the right of the garage: the part kinds by category (bases, booms, towers, lifting
// engines, rotating wheels), each under its heading, scrolled by dragging or with the arrows at both ends.
#pragma once
#include <vector>

#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_panel.hpp"
#include "engine/ui/ui_scroll_list.hpp"
#include "game/dad/ui/crane_part_dad_item_ui.hpp"
#include "game/ui/a_scroll_rect_with_btns_view.hpp"

namespace DadUi {

namespace detail {
// The panel's widgets, made before the scroll behaviour that holds them.
struct PartsPanelWidgets {
    PartsPanelWidgets();
    engine::UiPanel Panel;
    engine::UiButton* PrevBtn = nullptr;
    engine::UiScrollList* List = nullptr;
    engine::UiButton* NextBtn = nullptr;
};
}  // namespace detail

class CranePartDadItemsListUi : private detail::PartsPanelWidgets, public Ui::ScrollRectWithBtnsVerticalView {
public:
    // Reference pixels at 1280 × 720: the panel's width and its margin from the screen's edges.
    static constexpr float kWidth = 300.f;
    static constexpr float kMargin = 16.f;
    // Categories in panel order.
    static const std::vector<Dad::CranePartCategory>& CategoryOrder();

    CranePartDadItemsListUi(const Dad::DadItemsStaticRepository& catalogue, Dad::DadModel& dad,
                            CranePartDadItemUi::StatsDlgLookup statsDlg);

    engine::UiPanel& Panel() { return detail::PartsPanelWidgets::Panel; }
    engine::UiScrollList& List() { return *detail::PartsPanelWidgets::List; }
    engine::UiButton& PrevBtn() { return *detail::PartsPanelWidgets::PrevBtn; }
    engine::UiButton& NextBtn() { return *detail::PartsPanelWidgets::NextBtn; }
    // The entries in panel order (headings not included).
    const std::vector<CranePartDadItemUi*>& Entries() const { return _entries; }
    CranePartDadItemUi* Entry(Dad::CranePartType type) const;

    // Fills the list, then starts the scroll behaviour.
    void OnStart() override;
    void OnGui() override;

private:
    void Fill();

    const Dad::DadItemsStaticRepository& _catalogue;
    Dad::DadModel& _dad;
    CranePartDadItemUi::StatsDlgLookup _statsDlg;
    std::vector<CranePartDadItemUi*> _entries;
    bool _filled = false;
};

}  // namespace DadUi
