// One factory per key (part type, rope type, ...) and a dispatcher that picks by the key and answers nothing,
// with a log line, for a key that has no factory.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/log.hpp"

namespace engine {

template <typename TKey, typename TSettings, typename TResult>
class KeyedFactory {
public:
    using Factory = std::function<TResult*(const TSettings&)>;
    using KeyName = std::function<std::string(TKey)>;

    explicit KeyedFactory(KeyName keyName) : _keyName(std::move(keyName)) {}
    void Add(TKey key, Factory factory) { _factories[key] = std::move(factory); }
    bool Has(TKey key) const { return _factories.count(key) > 0; }

    TResult* Create(TKey key, const TSettings& settings) const {
        auto it = _factories.find(key);
        if (it == _factories.end()) {
            Log::Info("There are no Factory for {0}", _keyName ? _keyName(key) : std::string("?"));
            return nullptr;
        }
        return it->second(settings);
    }

private:
    KeyName _keyName;
    std::map<TKey, Factory> _factories;
};

}  // namespace engine
