// The ordered list of sorting layer names: renderers on a later layer draw over those on an earlier one.
#pragma once
#include <string>
#include <vector>

namespace engine {

class SortingLayers {
public:
    static constexpr const char* kDefault = "Default";
    static constexpr const char* kUiForeground = "UiForeground";

    // Replaces the order (designer data). "Default" is always present: when missing it goes first.
    static void Set(std::vector<std::string> namesBackToFront);
    static const std::vector<std::string>& Names();
    // Position of `name` in the order; an unknown name draws as "Default" (and is reported once).
    static int IndexOf(const std::string& name);
    static bool Has(const std::string& name);
    // Bumped on every Set, so renderers can cache their index.
    static unsigned Version();
    // Back to "Default", "UiForeground".
    static void Reset();
};

}  // namespace engine
