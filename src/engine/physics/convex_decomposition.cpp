/*
 * Works on point indices rather than copies of points. Split cleans the outline and turns it
 * counter-clockwise, since Triangulate, Merge and IsConvex all rely on that order. Ears are then
 * cut into index triangles, and pairs that share an edge are joined back as long as the union
 * stays convex and within the limit. PointsOf turns indices into points at the end, and also for
 * each convexity test.
 */
#include "engine/physics/convex_decomposition.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Twice the signed area of triangle o, a, b: above 0 for a left turn, 0 when collinear. For (0,0),
// (1,0), (0,1) it gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Drops repeated and collinear points, which would make zero-area ears.
std::vector<Vec2> Clean(const std::vector<Vec2>& in) {
    std::vector<Vec2> p;
    // Each point is compared with the last one kept, and dropped within 1e-6 units (1e-12
    // squared). The loop after it does the same across the seam, for outlines that repeat their
    // first point at the end.
    for (Vec2 v : in)
        if (std::isfinite(v.x) && std::isfinite(v.y) && (p.empty() || (v - p.back()).SqrMagnitude() > 1e-12f))
            p.push_back(v);
    while (p.size() > 1 && (p.front() - p.back()).SqrMagnitude() <= 1e-12f) p.pop_back();
    bool removed = true;
    // Removing a point gives its neighbours new corners, so passes repeat until one removes
    // nothing.
    while (removed && p.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            // The tolerance grows with the longer edge squared, as the cross product does, so the
            // test doesn't depend on the outline's size.
            float scale = std::max((b - a).SqrMagnitude(), (c - b).SqrMagnitude());
            if (std::fabs(Cross(a, b, c)) <= 1e-7f * scale) {
                p.erase(p.begin() + long(i));
                removed = true;
            }
        }
    }
    return p;
}

// Needs a, b, c counter-clockwise. Points on the border count as inside, so a vertex touching an
// ear's edge blocks that ear.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

using Piece = std::vector<int>;

// Indices of the triangles of a counter-clockwise simple polygon.
std::vector<Piece> Triangulate(const std::vector<Vec2>& p) {
    std::vector<int> idx(p.size());
    for (size_t i = 0; i < p.size(); ++i) idx[i] = int(i);
    std::vector<Piece> tris;
    // A cut removes one index, so n points need n - 3 cuts; the guard is only a ceiling (24 for 4
    // points).
    size_t guard = p.size() * p.size() + 8;
    while (idx.size() > 3 && guard-- > 0) {
        bool cut = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            Vec2 a = p[size_t(ia)], b = p[size_t(ib)], c = p[size_t(ic)];
            if (Cross(a, b, c) <= 0) continue;  // reflex corner
            bool empty = true;
            for (int j : idx) {
                if (j == ia || j == ib || j == ic) continue;
                if (InTriangle(p[size_t(j)], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            tris.push_back({ia, ib, ic});
            // The ear's tip leaves the outline while ia and ic stay, now joined by the diagonal
            // that Merge can later remove.
            idx.erase(idx.begin() + long(i));
            cut = true;
            break;
        }
        if (!cut) break;  // not simple: keep what could be cut
    }
    if (idx.size() == 3 && Cross(p[size_t(idx[0])], p[size_t(idx[1])], p[size_t(idx[2])]) > 0) tris.push_back(idx);
    return tris;
}

std::vector<Vec2> PointsOf(const Piece& piece, const std::vector<Vec2>& p) {
    std::vector<Vec2> out;
    for (int i : piece) out.push_back(p[size_t(i)]);
    return out;
}

// Joins `a` and `b` along a shared edge (u -> v in a, v -> u in b); empty when they share none.
Piece Merge(const Piece& a, const Piece& b) {
    // With a = {0,1,2} and b = {0,2,3}, the edge 2 -> 0 in a meets 0 -> 2 in b, giving {0,1,2,3}.
    for (size_t i = 0; i < a.size(); ++i) {
        int u = a[i], v = a[(i + 1) % a.size()];
        for (size_t j = 0; j < b.size(); ++j) {
            if (b[j] != v || b[(j + 1) % b.size()] != u) continue;
            Piece out;
            // a from v round to u, then b's points strictly between u and v.
            for (size_t k = 0; k < a.size(); ++k) out.push_back(a[(i + 1 + k) % a.size()]);
            for (size_t k = 2; k < b.size(); ++k) out.push_back(b[(j + k) % b.size()]);
            return out;
        }
    }
    return {};
}

}  // namespace

float ConvexDecomposition::SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 u = p[i], v = p[(i + 1) % p.size()];
        // Shoelace sum; the unit square, counter-clockwise, adds up to 2 and halves to 1.
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

bool ConvexDecomposition::IsConvex(const std::vector<Vec2>& p) {
    // Only right turns beyond the small tolerance fail, so straight corners pass. A clockwise
    // square fails, as its corners give -1.
    if (p.size() < 3) return false;
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < -1e-6f) return false;
    return true;
}

std::vector<std::vector<Vec2>> ConvexDecomposition::Split(const std::vector<Vec2>& outline, int maxVertices) {
    // No piece can have fewer than 3 points, so smaller limits are raised.
    maxVertices = std::max(3, maxVertices);
    std::vector<Vec2> p = Clean(outline);
    if (p.size() < 3) return {};
    float area = SignedArea(p);
    if (std::fabs(area) < 1e-9f) return {};
    if (area < 0) std::reverse(p.begin(), p.end());  // mirrored or clockwise outlines
    if (int(p.size()) <= maxVertices && IsConvex(p)) return {p};

    std::vector<Piece> pieces = Triangulate(p);
    // Greedy merging across shared diagonals while the union stays convex and small enough.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < pieces.size() && !merged; ++i)
            for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
                // The two ends of the shared edge are in both pieces: two triangles make 3 + 3 - 2
                // = 4 points.
                if (int(pieces[i].size() + pieces[j].size()) - 2 > maxVertices) continue;
                Piece m = Merge(pieces[i], pieces[j]);
                if (m.empty() || !IsConvex(PointsOf(m, p))) continue;
                pieces[i] = std::move(m);
                // j is above i, so the erase leaves the merged piece in place. The search then
                // restarts, and it ends because every merge leaves one piece fewer.
                pieces.erase(pieces.begin() + long(j));
                merged = true;
            }
    }
    std::vector<std::vector<Vec2>> out;
    for (auto& piece : pieces) out.push_back(PointsOf(piece, p));
    return out;
}

}  // namespace engine
