// A text bound to (table, key) that follows the selected language: it is looked up again, with its
// arguments, on every language change and on Refresh, and handed to the widget that shows it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/localization/localization.hpp"

namespace engine {

class LocalizedString {
public:
    using Apply = std::function<void(const std::string& text)>;
    // Read at every update, so an argument can come from live state (a day number on a list item).
    using Arguments = std::function<std::vector<std::string>()>;

    // `strings` must outlive the binding; `apply` runs at once and after every change.
    LocalizedString(Localization& strings, std::string table, std::string key, Apply apply, Arguments arguments = {});
    LocalizedString(const LocalizedString&) = delete;
    LocalizedString& operator=(const LocalizedString&) = delete;

    // Points the binding at another entry and shows it.
    void Bind(std::string table, std::string key);
    void SetArguments(Arguments arguments);
    // Reads the text again now (after the arguments' source changed).
    void Refresh();

    const std::string& Table() const { return _table; }
    const std::string& Key() const { return _key; }
    const std::string& Text() const { return _text; }

private:
    Localization& _strings;
    std::string _table;
    std::string _key;
    Apply _apply;
    Arguments _arguments;
    std::string _text;
    Subscription _onLocaleChanged;
};

}  // namespace engine
