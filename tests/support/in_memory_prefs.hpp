// A preference store in memory, in use as the game's store for the holder's lifetime.
#pragma once
#include <memory>

#include "engine/prefs/prefs.hpp"

namespace support {

class InMemoryPrefs {
public:
    InMemoryPrefs() : _prefs(engine::Prefs::OpenInMemory()) { engine::Prefs::SetCurrent(_prefs.get()); }
    ~InMemoryPrefs() { engine::Prefs::SetCurrent(nullptr); }
    InMemoryPrefs(const InMemoryPrefs&) = delete;
    InMemoryPrefs& operator=(const InMemoryPrefs&) = delete;

    engine::Prefs& operator*() const { return *_prefs; }
    engine::Prefs* operator->() const { return _prefs.get(); }
    engine::Prefs* get() const { return _prefs.get(); }

private:
    std::unique_ptr<engine::Prefs> _prefs;
};

}  // namespace support
