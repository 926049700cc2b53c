/*
 * Keeps an ordered list of layer names beside a symmetric 16 by 16 bit matrix, where a name's
 * position in the list is both its row and its bit. Add raises the version for a new name and
 * SetCollides for each pair in range, so a reader can spot a change by comparing numbers. FromJson
 * fills a separate table and hands it back only when every check has passed. Collides,
 * CollisionMask and Mask read the state back as single bits or whole masks.
 */
#include "engine/physics/physics_layers.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"

namespace engine {

PhysicsLayers::PhysicsLayers() {
    _names.push_back("Default");
    // Rows without a name are filled too, so a layer added later collides with everything unless
    // its pairs were cleared beforehand.
    _matrix.fill(0xFFFF);
}

int PhysicsLayers::Add(const std::string& name) {
    if (name.empty()) {
        Log::Error("A physics layer needs a name");
        return -1;
    }
    // Looked up before the capacity check, so a known name still gets its index when the table is
    // full.
    if (int i = IndexOf(name); i >= 0) return i;
    if (Count() >= kMaxLayers) {
        Log::Error("Physics layer \"{}\" does not fit: at most {} layers", name, kMaxLayers);
        return -1;
    }
    _names.push_back(name);
    ++_version;
    return Count() - 1;
}

int PhysicsLayers::IndexOf(std::string_view name) const {
    for (int i = 0; i < Count(); ++i)
        if (_names[size_t(i)] == name) return i;
    return -1;
}

const std::string& PhysicsLayers::NameOf(int index) const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    return IsValid(index) ? _names[size_t(index)] : none;
}

void PhysicsLayers::SetCollides(int a, int b, bool collides) {
    // Checked against kMaxLayers rather than Count(), so a pair can be set before its layers have
    // names.
    if (a < 0 || a >= kMaxLayers || b < 0 || b >= kMaxLayers) {
        Log::Error("Physics layer pair ({}, {}) is out of range", a, b);
        return;
    }
    // Writing both (a, b) and (b, a) keeps the matrix symmetric. Clearing the pair (1, 3) in a
    // full matrix turns row 1 into 0xFFF7 and row 3 into 0xFFFD.
    auto set = [&](int row, int col) {
        if (collides)
            _matrix[size_t(row)] |= uint16_t(1u << col);
        else
            _matrix[size_t(row)] &= uint16_t(~(1u << col));
    };
    set(a, b);
    set(b, a);
    ++_version;
}

bool PhysicsLayers::Collides(int a, int b) const {
    if (a < 0 || a >= kMaxLayers || b < 0 || b >= kMaxLayers) return false;
    return (_matrix[size_t(a)] >> b) & 1u;
}

uint16_t PhysicsLayers::CollisionMask(int layer) const {
    return layer >= 0 && layer < kMaxLayers ? _matrix[size_t(layer)] : 0;
}

uint32_t PhysicsLayers::Mask(std::initializer_list<std::string_view> names) const {
    // Names at indices 0 and 2 give 1 | 4 = 5; an empty list gives 0, which selects no layer.
    uint32_t mask = 0;
    for (auto n : names) {
        int i = IndexOf(n);
        if (i < 0)
            Log::Warning("Unknown physics layer \"{}\" in a layer mask", std::string(n));
        else
            mask |= 1u << i;
    }
    return mask;
}

nlohmann::json PhysicsLayers::ToJson() const {
    nlohmann::json ignore = nlohmann::json::array();
    // Starting b at a writes each pair once and includes a layer that ignores itself.
    for (int a = 0; a < Count(); ++a)
        for (int b = a; b < Count(); ++b)
            if (!Collides(a, b)) ignore.push_back({_names[size_t(a)], _names[size_t(b)]});
    return {{"layers", _names}, {"ignore", ignore}};
}

std::optional<PhysicsLayers> PhysicsLayers::FromJson(const nlohmann::json& data, std::string& error) {
    if (!data.is_object() || !data.contains("layers") || !data["layers"].is_array()) {
        error = "physics layers: \"layers\" must be a list of names";
        return std::nullopt;
    }
    for (auto& [key, value] : data.items())
        if (key != "layers" && key != "ignore") {
            error = "physics layers: unknown key \"" + key + "\"";
            return std::nullopt;
        }
    PhysicsLayers out;
    // The constructor has already added "Default", which would make the list's own "Default" look
    // like a duplicate.
    out._names.clear();
    for (auto& n : data["layers"]) {
        if (!n.is_string() || n.get<std::string>().empty()) {
            error = "physics layers: a layer name must be a non-empty string, got " + n.dump();
            return std::nullopt;
        }
        if (out.IndexOf(n.get<std::string>()) >= 0) {
            error = "physics layers: \"" + n.get<std::string>() + "\" is listed twice";
            return std::nullopt;
        }
        if (out.Count() >= kMaxLayers) {
            error = "physics layers: more than 16 layers";
            return std::nullopt;
        }
        out._names.push_back(n.get<std::string>());
    }
    // Keeps "Default" at index 0, as the constructor does, and also refuses an empty list.
    if (out._names.empty() || out._names.front() != "Default") {
        error = "physics layers: the first layer must be \"Default\"";
        return std::nullopt;
    }
    if (data.contains("ignore")) {
        if (!data["ignore"].is_array()) {
            error = "physics layers: \"ignore\" must be a list of name pairs";
            return std::nullopt;
        }
        for (auto& pair : data["ignore"]) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                error = "physics layers: bad ignore entry " + pair.dump();
                return std::nullopt;
            }
            int a = out.IndexOf(pair[0].get<std::string>()), b = out.IndexOf(pair[1].get<std::string>());
            if (a < 0 || b < 0) {
                error = "physics layers: ignore entry " + pair.dump() + " names an unknown layer";
                return std::nullopt;
            }
            // The constructor left every pair colliding, so only the listed ones need clearing.
            out.SetCollides(a, b, false);
        }
    }
    return out;
}

}  // namespace engine
