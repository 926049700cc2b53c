/*
 * Keeps one process-wide list of layer names, back to front, and turns a name into its position by
 * a linear search. Replacing the list also forgets which unknown names were reported and raises
 * the version. A renderer that cached an index compares versions to learn that it is stale.
 */
#include "engine/render/sorting_layers.hpp"

#include <algorithm>
#include <set>

#include "engine/core/log.hpp"

namespace engine {

namespace {
struct State {
    std::vector<std::string> names{SortingLayers::kDefault, SortingLayers::kUiForeground};
    std::set<std::string> reported;
    // Starts at 1, so a renderer's cached version of 0 forces a lookup.
    unsigned version = 1;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
    std::vector<std::string> unique;
    // The first of equal names keeps its place: {A, B, A} ends as {Default, A, B}.
    for (auto& n : names)
        if (std::find(unique.begin(), unique.end(), n) == unique.end()) unique.push_back(std::move(n));
    if (std::find(unique.begin(), unique.end(), kDefault) == unique.end()) unique.insert(unique.begin(), kDefault);
    S().names = std::move(unique);
    S().reported.clear();
    ++S().version;
}

const std::vector<std::string>& SortingLayers::Names() { return S().names; }

int SortingLayers::IndexOf(const std::string& name) {
    auto& names = S().names;
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return int(it - names.begin());
    if (S().reported.insert(name).second)
        Log::Warning("Sorting layer '{}' is not in the layer list; drawing it as '{}'", name, kDefault);
    return int(std::find(names.begin(), names.end(), kDefault) - names.begin());
}

bool SortingLayers::Has(const std::string& name) {
    auto& names = S().names;
    return std::find(names.begin(), names.end(), name) != names.end();
}

unsigned SortingLayers::Version() { return S().version; }

void SortingLayers::Reset() { Set({kDefault, kUiForeground}); }

}  // namespace engine
