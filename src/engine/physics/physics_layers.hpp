// The named physics layers (at most 16, Box2D's category bits) and which pairs of them collide.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class PhysicsLayers {
public:
    static constexpr int kMaxLayers = 16;

    // Starts with "Default" at index 0; every pair collides until told otherwise.
    PhysicsLayers();

    // Index of `name`, adding it when new; -1 (and an error in the log) when the table is full or the name empty.
    int Add(const std::string& name);
    // -1 when unknown.
    int IndexOf(std::string_view name) const;
    // "" when there is no such layer.
    const std::string& NameOf(int index) const;
    int Count() const { return int(_names.size()); }
    bool IsValid(int index) const { return index >= 0 && index < Count(); }

    void SetCollides(int a, int b, bool collides);
    bool Collides(int a, int b) const;
    // The layers `layer` collides with, as Box2D's mask bits.
    uint16_t CollisionMask(int layer) const;
    // A query mask holding the named layers; unknown names are skipped with a warning.
    uint32_t Mask(std::initializer_list<std::string_view> names) const;

    // Bumped on every change, so the world knows when to re-filter its fixtures.
    uint64_t Version() const { return _version; }

    // {"layers": ["Default", "Cargo", ...], "ignore": [["Cargo", "Shatters"], ...]}: the names in index order and
    // the pairs that do not collide.
    nlohmann::json ToJson() const;
    static std::optional<PhysicsLayers> FromJson(const nlohmann::json& data, std::string& error);

private:
    std::vector<std::string> _names;
    std::array<uint16_t, kMaxLayers> _matrix{};
    uint64_t _version = 0;
};

}  // namespace engine
