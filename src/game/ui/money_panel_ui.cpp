/*
 * Animates a money amount, a warning pulse and flying change labels from timers. A money change or
 * Pulse resets a timer and ShowDelta adds a label; Tick advances them and drops finished labels,
 * and OnGui turns their progress into colour, offset and alpha. A count or pulse timer at its full
 * length means that animation is idle.
 */
#include "game/ui/money_panel_ui.hpp"

#include <algorithm>
#include <cmath>

#include "engine/localization/localization.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/ui_theme.hpp"
#include "game/app/translation.hpp"
#include "game/config/config_model.hpp"
#include "game/player/player_model.hpp"

namespace Ui {

namespace {
// Fast at first, then slowing: t = 0.5 already gives 0.75.
float EaseOut(float t) { return 1.f - (1.f - t) * (1.f - t); }
}  // namespace

MoneyPanelUi::MoneyPanelUi(Player::PlayerModel& player, engine::Vec2 offset)
    : _player(player), _panel(engine::UiAnchor::TopLeft, {kWidth, kHeight}, offset), _offset(offset) {
    _panel.Padding = {16.f, 18.f};
    _text = &_panel.Add<engine::UiText>("", engine::UiFont::Bold);
    _text->TextColor = engine::UiTheme::Accent;
    _text->Align = engine::UiAlign::Center;
    _text->Width = kWidth - 32.f;
    _text->TextAlign = engine::UiAlign::Center;
    _shown = _from = _to = player.Money();
    Refresh();
    _onMoney = _player.OnMoneyChange.Subscribe([this](float money) { OnMoney(money); });
}

void MoneyPanelUi::OnStart() {
    // Takes up money changed between construction and the first frame without counting over to it.
    _shown = _from = _to = _player.Money();
    Refresh();
}

void MoneyPanelUi::OnDestroy() { _onMoney.Reset(); }

void MoneyPanelUi::OnMoney(float money) {
    // A change during a count starts from what is shown, so the number never jumps back.
    _from = _shown;
    _to = money;
    // Restarts the count, which Tick then carries out.
    _count = 0;
}

void MoneyPanelUi::ShowDelta(float delta, engine::Vec2 screen) {
    if (delta == 0) return;
    const float s = engine::Ui::ScaleFactor();
    Flying f;
    f.Panel = std::make_unique<engine::UiPanel>(engine::UiAnchor::Center, engine::Vec2{160.f, 44.f});
    f.Panel->Background = false;
    f.Panel->Shadow = false;
    f.Panel->BlocksPointer = false;
    f.Panel->Padding = {0.f, 0.f};
    // The string tables hold the signs (a true minus), so the font has their glyphs.
    const std::string amount = Config::ConfigModel::Money::FormatMoney0(std::abs(delta));
    const std::string pattern = App::Translation::__(delta < 0 ? "MoneySpent" : "MoneyGained");
    // A pattern without {0} has no place for the amount, so a plain sign is put before it instead.
    const std::string text = pattern.find("{0}") != std::string::npos ? engine::Localization::Format(pattern, amount)
                                                                      : (delta < 0 ? "-" : "+") + amount;
    auto& label = f.Panel->Add<engine::UiText>(text, engine::UiFont::Title);
    label.Align = engine::UiAlign::Center;
    label.TextAlign = engine::UiAlign::Center;
    label.Width = 160.f;
    label.Shadow = true;
    label.TextColor = delta < 0 ? engine::UiTheme::Danger : engine::UiTheme::Success;
    // On a 1920 by 1080 screen at scale 2, the point (1500, 200) becomes (270, -170).
    const engine::Vec2 screenSize = engine::Ui::ScreenSize();
    // Centre-anchored offsets are reference pixels from the screen's centre.
    f.Start = {(screen.x - screenSize.x * 0.5f) / s, (screen.y - screenSize.y * 0.5f) / s};
    f.Panel->Offset = f.Start;
    _flying.push_back(std::move(f));
}

void MoneyPanelUi::Pulse() { _pulse = 0; }

void MoneyPanelUi::Tick(float) {
    // Real time: the garage's pause stops the game clock, not the interface.
    const float dt = 1.f / 60.f;
    if (_count < kCountTime) {
        _count = std::min(kCountTime, _count + dt);
        // Counting from 100 to 70, half the time gives 100 - 30 * 0.75 = 77.5.
        _shown = _from + (_to - _from) * EaseOut(_count / kCountTime);
        // Lands on the exact amount, free of rounding from the interpolation.
        if (_count >= kCountTime) _shown = _to;
        Refresh();
    }
    if (_pulse < kPulseTime) _pulse = std::min(kPulseTime, _pulse + dt);
    for (Flying& f : _flying) f.Age += dt;
    // Labels go once their age reaches kFlyTime, so OnGui draws them with t below 1 and alpha
    // above 0.
    std::erase_if(_flying, [](const Flying& f) { return f.Age >= kFlyTime; });
}

void MoneyPanelUi::Refresh() { _text->Text = Config::ConfigModel::Money::FormatMoney2(_shown); }

void MoneyPanelUi::OnGui() {
    // The pulse: three swells of the border colour and a small shake that fade out.
    const float p = _pulse / kPulseTime;
    if (p < 1.f) {
        // The sine has three humps over the pulse, and the last factor shrinks them: the first, at
        // p = 1/6, reaches about 0.83.
        const float wave = std::abs(std::sin(p * 3.f * 3.14159265f)) * (1.f - p);
        _panel.BackgroundColor = engine::Color::Lerp(engine::UiTheme::Panel, engine::UiTheme::Danger, wave * 0.85f);
        // Ten side-to-side swings of at most 6 reference pixels, measured from the designed offset
        // so they do not add up.
        _panel.Offset = {_offset.x + std::sin(p * 10.f * 2.f * 3.14159265f) * 6.f * (1.f - p), _offset.y};
    } else {
        _panel.BackgroundColor = engine::UiTheme::Panel;
        _panel.Offset = _offset;
    }
    _panel.Draw();
    for (Flying& f : _flying) {
        const float t = f.Age / kFlyTime;
        // Screen y grows downwards, so the rise is subtracted.
        f.Panel->Offset = {f.Start.x, f.Start.y - kFlyRise * EaseOut(t)};
        // Opaque for the first 60% of the flight, then a linear fade: t = 0.8 gives 0.5.
        f.Panel->Alpha = t < 0.6f ? 1.f : 1.f - (t - 0.6f) / 0.4f;
        f.Panel->Draw();
    }
}

}  // namespace Ui
