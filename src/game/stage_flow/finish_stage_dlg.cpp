/*
 * Shows the result table of a finished stage and the buttons that lead on from it. The constructor
 * creates a fixed set of hidden row widgets and the four buttons; SetStageModel then decides which
 * buttons apply, and showing the dialog makes FillInStats turn the current stats into rows through
 * StatsRows and copy them into the widgets. Both steps end in FitHeight, since each changes what
 * is visible. StatsRows, DotsCount and TextLength are static and work without a dialog.
 */
#include "game/stage_flow/finish_stage_dlg.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include "game/app/translation.hpp"
#include "game/cargo/cargo_type.hpp"
#include "game/config/config_model.hpp"
#include "game/stage_flow/stage_dlg_style.hpp"

namespace StageFlow {

namespace {
// StatsRows returns at most this many rows, 1 + 6 + 1 = 8. FillInStats has no widget for a row
// beyond that, so the two must change together.
constexpr size_t kTableRows = FinishStageDlg::kMaxCargoRows + 2;  // header, cargo, money

std::string Money(float money) { return fmt::format("{:.2f}", money); }
}  // namespace

namespace {
// No dimming: the fireworks on either side of it are part of the moment.
Ui::DlgView::Options FinishOptions() {
    Ui::DlgView::Options o;
    o.DimBackground = false;
    return o;
}
}  // namespace

FinishStageDlg::FinishStageDlg(Settings settings) : DlgView(FinishOptions()), _settings(std::move(settings)) {
    using engine::UiButtonStyle;
    engine::UiPanel& panel = Panel();
    panel.Size = {StageDlgStyle::kWidth + 40.f, 400.f};
    panel.Spacing = 10.f;
    panel.Padding.x = 64.f;
    _title = &StageDlgStyle::Title(panel, App::Translation::__("StageFinished"));
    for (size_t i = 0; i < kTableRows; ++i) {
        // Left-aligned, so the labels stand in one column and the dots carry each row to the header's width.
        auto& row = panel.Add<engine::UiRow>();
        row.Align = engine::UiAlign::Start;
        row.Spacing = 4.f;
        // The order label, dots, value is fixed: FillInStats fetches the three by index and casts
        // each one to UiText.
        row.Add<engine::UiText>();
        auto& dots = row.Add<engine::UiText>();
        dots.TextColor = engine::UiTheme::TextMuted;
        row.Add<engine::UiText>();
        row.Visible = false;
        _rowWidgets.push_back(&row);
    }
    _nextBtn = &StageDlgStyle::Button(panel, App::Translation::__("NextStage"), "stage/next.svg",
                                      UiButtonStyle::Primary, [this] {
                                          if (!_next) return;
                                          // The stage is chosen before the reload, so that the
                                          // choice is already made when the scene starts again.
                                          if (_settings.Scenes.ChooseStage) _settings.Scenes.ChooseStage(*_next);
                                          if (_settings.Scenes.Reload) _settings.Scenes.Reload();
                                      });
    _continueGrindBtn = &StageDlgStyle::Button(panel, App::Translation::__("ContinueStage"), "stage/continue.svg",
                                               UiButtonStyle::Secondary, [this] { Hide(); });
    _carageBtn = &StageDlgStyle::Button(panel, App::Translation::__("Garage"), "stage/garage.svg",
                                        UiButtonStyle::Secondary, [this] {
                                            if (_settings.Scenes.Load)
                                                _settings.Scenes.Load(App::SceneType::Manufacture);
                                        });
    _mainMenuBtn = &StageDlgStyle::Button(panel, App::Translation::__("MainMenu"), "garage/home.svg",
                                          UiButtonStyle::Secondary, [this] {
                                              if (_settings.Scenes.Load)
                                                  _settings.Scenes.Load(App::SceneType::MainMenu);
                                          });
}

void FinishStageDlg::OnAwake() {
    // Filling on show, not in SetStageModel, reads the stats as they stand when the dialog opens.
    _onShow = OnShow.Subscribe([this](bool) { FillInStats(); });
}

void FinishStageDlg::SetStageModel(const Player::StageModel& model) {
    _stage = model;
    const bool event = _settings.IsSceduledEvent && _settings.IsSceduledEvent(model.StageType);
    // Cleared first, so an event or a missing NextStage callback cannot leave the previous stage's
    // successor behind the button.
    _next.reset();
    if (!event && _settings.NextStage) _next = _settings.NextStage(model.StageType);
    _nextBtn->Visible = _next.has_value();
    _continueGrindBtn->Visible = !event;
    // The garage stays for every stage: it is where the money just earned is spent.
    _carageBtn->Visible = true;
    FitHeight();
}

// Sums the visible parts only, so it has to run after every change of visibility. With a spacing
// of 10, three rows and four buttons give 40 + 50 + 3 × 34 + 4 × 70 = 472.
void FinishStageDlg::FitHeight() {
    // Reference pixels of the theme's title, text lines and buttons, with the panel's spacing after each.
    constexpr float kPadding = 20.f, kTitle = 50.f, kRow = 24.f, kButton = 60.f;
    const float spacing = Panel().Spacing;
    float h = 2 * kPadding + kTitle;
    for (const engine::UiRow* row : _rowWidgets)
        if (row->Visible) h += spacing + kRow;
    for (const engine::UiButton* btn : {_nextBtn, _continueGrindBtn, _carageBtn, _mainMenuBtn})
        if (btn->Visible) h += spacing + kButton;
    Panel().Size.y = h;
}

int FinishStageDlg::DotsCount(size_t headerLength, size_t labelLength, size_t valueLength) {
    // The lengths become doubles before the subtraction, because unsigned values would wrap when
    // label and value are longer than the header. For lengths 10, 8 and 1 the result is 6 × 2.25 =
    // 13.5, which rounds to 14; with a label of 12 it is 2 × 2.25 = 4.5, which rounds to 4.
    const double n = (double(headerLength) + 5.0 - double(labelLength) - double(valueLength)) * 2.25;
    if (n <= 0) return 0;
    return int(std::nearbyint(n));  // the default rounding mode: halves go to the even neighbour
}

size_t FinishStageDlg::TextLength(const std::string& utf8) {
    size_t n = 0;
    // In UTF-8 the continuation bytes have the form 10xxxxxx; skipping them counts code points, so
    // a character of three bytes adds one.
    for (unsigned char ch : utf8)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

std::vector<FinishStageDlg::Row> FinishStageDlg::StatsRows(const Player::StageStatsModel* stats,
                                                           const std::function<std::string(Cargo::CargoType)>& label) {
    std::vector<Row> rows;
    Row header;
    header.Label = App::Translation::__("MostDeliveredCargo") + ":";
    // The length includes the colon and is taken from the translated text, so the dots follow the
    // current language.
    const size_t headerLength = TextLength(header.Label);
    rows.push_back(header);

    std::vector<FinishCargoData> cargo;
    if (stats) {
        // A damaged record may hold fewer counts than kinds; only complete pairs are shown.
        const size_t n = std::min(stats->CargoTypes.size(), stats->CargoCnts.size());
        for (size_t i = 0; i < n; ++i) cargo.push_back({stats->CargoTypes[i], stats->CargoCnts[i]});
    }
    // Sorting before the cut keeps the largest counts. The sort is stable, so kinds with equal
    // counts stay in the order of the record.
    std::stable_sort(cargo.begin(), cargo.end(),
                     [](const FinishCargoData& a, const FinishCargoData& b) { return a.Cnt > b.Cnt; });
    if (cargo.size() > kMaxCargoRows) cargo.resize(kMaxCargoRows);
    // Needs Label and Value already set, since both lengths go into the number of dots.
    auto fill = [headerLength](Row& row) {
        row.Dots = std::string(size_t(DotsCount(headerLength, TextLength(row.Label), TextLength(row.Value))), '.');
    };
    for (const FinishCargoData& c : cargo) {
        Row row;
        row.Label = label ? label(c.CargoType) : Cargo::ToString(c.CargoType);
        row.Value = std::to_string(c.Cnt);
        fill(row);
        rows.push_back(std::move(row));
    }
    Row money;
    money.Label = App::Translation::__("TotalMoney");
    // Without stats the table is still complete: the header followed by a money row of 0.00.
    money.Value = Money(stats ? stats->TotalMoney : 0.f);
    money.Bold = true;
    fill(money);
    rows.push_back(std::move(money));
    return rows;
}

void FinishStageDlg::FillInStats() {
    const Player::StageStatsModel* stats = _settings.CurrentStageStats ? _settings.CurrentStageStats() : nullptr;
    _rows = StatsRows(stats, _settings.CargoLabel);
    for (size_t i = 0; i < _rowWidgets.size(); ++i) {
        engine::UiRow& w = *_rowWidgets[i];
        // Widgets left over from a longer table are hidden. Two kinds of cargo make four rows, so
        // the last four of the eight widgets disappear.
        w.Visible = i < _rows.size();
        if (!w.Visible) continue;
        const Row& r = _rows[i];
        auto& label = static_cast<engine::UiText&>(w.At(0));
        auto& dots = static_cast<engine::UiText&>(w.At(1));
        auto& value = static_cast<engine::UiText&>(w.At(2));
        label.Text = r.Label;
        dots.Text = r.Dots;
        value.Text = r.Value;
        // The header's Row does not set Bold, so its label is made bold by its index.
        label.SetBold(r.Bold || i == 0);
        value.SetBold(r.Bold);
    }
    FitHeight();
}

}  // namespace StageFlow
