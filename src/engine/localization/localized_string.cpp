/*
 * Keeps one looked-up text current: the constructor, the setters and a language change lead to
 * Refresh, which fetches the entry, fills its placeholders, stores the result and hands it to the
 * callback.
 */
#include "engine/localization/localized_string.hpp"

namespace engine {

LocalizedString::LocalizedString(Localization& strings, std::string table, std::string key, Apply apply,
                                 Arguments arguments)
    : _strings(strings),
      _table(std::move(table)),
      _key(std::move(key)),
      _apply(std::move(apply)),
      _arguments(std::move(arguments)) {
    // The lambda holds this, so the object must stay at one address.
    _onLocaleChanged = _strings.OnLocaleChanged.Subscribe([this](const std::string&) { Refresh(); });
    Refresh();
}

void LocalizedString::Bind(std::string table, std::string key) {
    _table = std::move(table);
    _key = std::move(key);
    Refresh();
}

void LocalizedString::SetArguments(Arguments arguments) {
    _arguments = std::move(arguments);
    Refresh();
}

void LocalizedString::Refresh() {
    std::string text = _strings.Get(_table, _key);
    // Without an argument source, "{0}" stays in the text as written.
    if (_arguments) text = Localization::FormatArgs(text, _arguments());
    _text = std::move(text);
    if (_apply) _apply(_text);
}

}  // namespace engine
