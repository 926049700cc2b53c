/*
 * Works out, from the pull in each link, how strained a rope's segments are and which bones remain
 * in each piece after a break. MeasureSegments produces the loads that ChooseBreaks ranks, and
 * BrokenPieces turns the chosen segments into bone ranges. The functions keep no state, and the
 * last two must use the same bones per segment as the measurement.
 */
#include "game/rope/rope_breaking.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Rope {

SegmentLoads MeasureSegments(const std::vector<float>& linkLoads, int bonesPerSegment) {
    SegmentLoads loads{};
    if (bonesPerSegment <= 0) return loads;
    for (int i = 0; i < STRENGTH_SEGMENTS_CNT; ++i) {
        float sum = 0;
        int links = 0;
        for (int j = i * bonesPerSegment; j < (i + 1) * bonesPerSegment && j < int(linkLoads.size()); ++j) {
            // Written as a negated test so that a NaN load is skipped along with the negative
            // ones.
            if (!(linkLoads[size_t(j)] >= 0)) continue;
            sum += linkLoads[size_t(j)];
            ++links;
        }
        loads[size_t(i)] = links > 0 ? sum / float(links) : 0.f;
    }
    return loads;
}

engine::Color StrainColor(float load, float strengthPerSegment) {
    const float t = strengthPerSegment > 0 ? engine::Clamp01(load / strengthPerSegment) : 1.f;
    return {1, 1 - t, 1 - t, 1};
}

std::vector<int> ChooseBreaks(const SegmentLoads& loads, int count) {
    count = std::clamp(count, 1, 4);
    // The list starts filled with 0, so the search below finds segment 0 already taken and never
    // picks it. A round that finds no loaded segment also leaves 0, which later becomes 1.
    std::vector<int> e(size_t(count), 0);
    for (int n = 0; n < count; ++n) {
        int best = 0;
        float bestLoad = 0;
        for (int i = 0; i < STRENGTH_SEGMENTS_CNT; ++i) {
            const float load = loads[size_t(i)];
            if (!(load > 0) || load <= bestLoad) continue;
            if (std::find(e.begin(), e.end(), i) != e.end()) continue;
            best = i;
            bestLoad = load;
        }
        e[size_t(n)] = best;
    }
    std::sort(e.begin(), e.end());
    // The first piece keeps the start; the last segment is never the only one left over.
    for (int& v : e) {
        if (v == 7) v = 6;
        if (v == 0) v = 1;
    }
    // Two breaks at one place, or side by side, would leave a piece of no segments: spread them.
    for (size_t k = 0; k < e.size(); ++k)
        for (size_t l = 0; l < e.size(); ++l) {
            if (k == l) continue;
            if (e[k] == e[l]) e[l] = e[l] > 4 ? std::max(e[l] - 2, 1) : 6;
            if (std::abs(e[k] - e[l]) == 1) e[l] = e[l] > 4 ? std::max(e[l] - 1, 1) : 6;
        }
    // Spreading can break the order, as when {1, 2, 4} becomes {1, 6, 4}, and BrokenPieces needs
    // ascending breaks.
    std::sort(e.begin(), e.end());
    return e;
}

std::vector<BonesRange> BrokenPieces(const std::vector<int>& breaks, int bonesPerSegment) {
    std::vector<BonesRange> pieces;
    const size_t c = breaks.size();
    for (size_t p = 0; p <= c; ++p) {
        const int start = p == 0 ? 0 : breaks[p - 1];
        // Breaks {3, 6} with two bones per segment give [0, 4), [6, 10) and [12, 16). The floor of
        // 1 lets the first piece keep segment 0 when the break is at 1.
        const int end = p < c ? std::max(breaks[p] - 1, 1) : STRENGTH_SEGMENTS_CNT;
        const int begin = start * bonesPerSegment, stop = std::max(begin, end * bonesPerSegment);
        pieces.push_back({begin, stop});
    }
    return pieces;
}

}  // namespace Rope
