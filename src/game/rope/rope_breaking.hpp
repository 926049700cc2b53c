// How a loaded rope is measured and where it breaks. A rope is read as eight segments of equal bone count; the
// load of a segment is the mean pull in its links. When the eight loads together pass the rope's strength it
// breaks at up to four of its most loaded segments.
#pragma once
#include <array>
#include <vector>

#include "engine/core/math.hpp"

namespace Rope {

inline constexpr int STRENGTH_SEGMENTS_CNT = 8;
using SegmentLoads = std::array<float, STRENGTH_SEGMENTS_CNT>;

// `linkLoads[j]` is the pull in bone j's link to the bone before it, negative for a bone without one (the first
// bone, a link already gone). Segment i averages bones i·b … i·b + b − 1 (b = bonesPerSegment) that have a link,
// 0 when none has; bones past the eighth segment are not read.
SegmentLoads MeasureSegments(const std::vector<float>& linkLoads, int bonesPerSegment);

// The strain colour of a segment: white when unloaded, turning red as its load nears its share of the strength.
engine::Color StrainColor(float load, float strengthPerSegment);

// The segments a rope breaks at, sorted, for `count` breaks (1…4): the most loaded segments (lower index on a
// tie, segment 0 never), then moved so that no two pieces collapse into one and the ends keep a piece each.
std::vector<int> ChooseBreaks(const SegmentLoads& loads, int count);

// One piece of a broken rope: bones [Begin, End).
struct BonesRange {
    int Begin = 0, End = 0;
    bool operator==(const BonesRange&) const = default;
};
// The c + 1 pieces for the sorted breaks; the segment just before each break is lost.
std::vector<BonesRange> BrokenPieces(const std::vector<int>& breaks, int bonesPerSegment);

}  // namespace Rope
