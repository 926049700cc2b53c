/*
 * Lays bones along a path of straight legs. PlanBones either takes ready positions or measures the
 * path, derives one even spacing from its length and walks the legs in steps of that spacing,
 * turning at a bone rather than at the corner. Unusable input gives a layout without positions.
 */
#include "game/rope/rope_generation.hpp"

#include <cmath>

namespace Rope {

namespace {
constexpr float kNoLength = 1e-4f;
// Keeps a length that is a whole number of spacings up to float noise from counting one bone more.
constexpr float kRoundingSlack = 1e-4f;

float Dist(engine::Vec3 a, engine::Vec3 b) {
    const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
}  // namespace

float PathLength(const std::vector<engine::Vec3>& path) {
    float length = 0;
    for (size_t i = 1; i < path.size(); ++i) length += Dist(path[i - 1], path[i]);
    return length;
}

BoneLayout PlanBones(const std::vector<engine::Vec3>& path, float wanted,
                     const std::vector<engine::Vec3>& bonePositions) {
    BoneLayout out;
    if (path.size() < 2 && bonePositions.empty()) return out;
    if (!bonePositions.empty()) {
        if (bonePositions.size() < 2) return out;
        out.Positions = bonePositions;
        out.SegmentLength = PathLength(bonePositions) / float(bonePositions.size() - 1);
        return out;
    }
    const float length = PathLength(path);
    // The negated tests turn away NaN as well as values that are too small.
    if (!(length > kNoLength) || !(wanted > 0)) return out;
    const int m = int(std::ceil(length / wanted - kRoundingSlack));
    if (m <= 1) {
        // One spacing or less: the spacing rule has nothing to divide by; a bone at each end.
        out.SegmentLength = length;
        out.Positions = {path.front(), path.back()};
        return out;
    }
    // Length 10 and wanted 3 give m = 4, spacing = 10 / 3 = 3.33 and n = 3 + 1 = 4 bones.
    const float spacing = length / float(m - 1);
    const int n = int(std::ceil(length / spacing - kRoundingSlack)) + 1;
    out.SegmentLength = spacing;
    out.Positions.reserve(size_t(n));

    size_t leg = 0;
    engine::Vec3 start = path[0];
    float g = Dist(path[0], path[1]);
    engine::Vec3 u = g > 0 ? (path[1] - path[0]) * (1 / g) : engine::Vec3{0, -1, 0};
    float h = 0;
    int k = 0;
    for (int j = 0; j < n; ++j) {
        const engine::Vec3 pos = start + u * (float(k) * spacing);
        out.Positions.push_back(pos);
        // A bone can land past the corner, and the next leg starts there: with a first leg of 2.5
        // and a spacing of 1.67 the third bone is at 3.33, so the walk turns 0.83 beyond the
        // corner.
        if (h >= g) {
            if (leg + 2 >= path.size()) break;
            h = g > 0 ? std::fmod(h, g) : 0;
            ++leg;
            start = pos;
            const float next = Dist(pos, path[leg + 1]);
            if (next > kNoLength) u = (path[leg + 1] - pos) * (1 / next);
            g = next;
            k = 1;
        } else {
            ++k;
        }
        h += spacing;
    }
    return out;
}

}  // namespace Rope
