/*
 * Paints the widgets' shapes and text into an ImGui draw list. RoundedRect snaps a shape to whole
 * pixels as a RoundBox, samples it row by row through BoxRow, and emits merged solid spans plus
 * single blended pixels at the curved ends. Box stacks such shapes from back to front: shadow,
 * fill, outline. WrapLines cuts a string into views that point into it and TextLines places them,
 * so that string has to live until its lines are drawn.
 */
#include "engine/ui/ui_draw.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace engine {

// ImGui multiplies in the style's alpha while packing, so a packed colour fits only the style
// current at the time of the call.
unsigned UiDraw::Col(Color c, float alpha) { return ImGui::GetColorU32(ImVec4(c.r, c.g, c.b, Clamp01(c.a * alpha))); }

namespace {

// A rounded rectangle on whole pixels, with each corner's radius (0 for a square corner).
struct RoundBox {
    float X0, Y0, X1, Y1;
    float TopLeft, TopRight, BottomRight, BottomLeft;

    RoundBox(const UiRect& r, float rounding, unsigned corners) {
        X0 = std::round(r.Min.x);
        Y0 = std::round(r.Min.y);
        X1 = std::round(r.Max.x);
        Y1 = std::round(r.Max.y);
        // A radius is at most half the shorter side, so opposite corners cannot overlap: a 100x20
        // box asked for 16 gets 10. The outer max turns the negative size of an inverted rectangle
        // into 0.
        const float rad = std::max(0.f, std::min({rounding, (X1 - X0) * 0.5f, (Y1 - Y0) * 0.5f}));
        TopLeft = corners & UiDraw::TopLeft ? rad : 0.f;
        TopRight = corners & UiDraw::TopRight ? rad : 0.f;
        BottomRight = corners & UiDraw::BottomRight ? rad : 0.f;
        BottomLeft = corners & UiDraw::BottomLeft ? rad : 0.f;
    }
    // Written as negated comparisons so that a NaN coordinate counts as empty too.
    bool Empty() const { return !(X1 > X0) || !(Y1 > Y0); }

    // How far a corner of radius `rad` pulls the edge in, `d` pixels into the corner's rows.
    static float Inset(float rad, float d) {
        // Here d is the height above (or below) the corner's centre, and the inset follows from
        // the circle: radius 10 at d = 6 gives 10 - sqrt(100 - 36) = 2.
        if (rad <= 0.f || d <= 0.f) return 0.f;
        d = std::min(d, rad);
        return rad - std::sqrt(std::max(0.f, rad * rad - d * d));
    }
    float Left(float y) const {
        if (y < Y0 + TopLeft) return X0 + Inset(TopLeft, Y0 + TopLeft - y);
        if (y > Y1 - BottomLeft) return X0 + Inset(BottomLeft, y - (Y1 - BottomLeft));
        return X0;
    }
    float Right(float y) const {
        if (y < Y0 + TopRight) return X1 - Inset(TopRight, Y0 + TopRight - y);
        if (y > Y1 - BottomRight) return X1 - Inset(BottomRight, y - (Y1 - BottomRight));
        return X1;
    }
};

// One pixel row of a rounded box: the edges at four heights inside the row (for smooth curved ends), and the
// pixels it covers fully.
struct BoxRow {
    static constexpr int kSamples = 4;
    float Left[kSamples], Right[kSamples];
    int Solid0 = 0, Solid1 = 0;  // fully covered pixels [Solid0, Solid1)
    int Edge0 = 0, Edge1 = 0;    // every touched pixel [Edge0, Edge1)

    BoxRow(const RoundBox& b, int y) {
        float lmin = 1e30f, lmax = -1e30f, rmin = 1e30f, rmax = -1e30f;
        for (int k = 0; k < kSamples; ++k) {
            // Samples sit at the middle of each quarter of the row: y + 0.125, 0.375, 0.625 and
            // 0.875.
            const float yy = float(y) + (float(k) + 0.5f) / float(kSamples);
            Left[k] = b.Left(yy);
            Right[k] = b.Right(yy);
            lmin = std::min(lmin, Left[k]);
            lmax = std::max(lmax, Left[k]);
            rmin = std::min(rmin, Right[k]);
            rmax = std::max(rmax, Right[k]);
        }
        // A pixel is solid only if it lies inside the edges at all four heights. Left edges from
        // 2.3 to 3.6 give Solid0 = 4 and Edge0 = 2, so pixels 2 and 3 are left for blending.
        Solid0 = int(std::ceil(lmax));
        Solid1 = int(std::floor(rmin));
        // In a row too narrow for a whole pixel the span collapses to empty, which tells
        // RoundedRect to blend the row from end to end.
        if (Solid1 < Solid0) Solid1 = Solid0;
        Edge0 = int(std::floor(lmin));
        Edge1 = int(std::ceil(rmax));
    }
    // The share of pixel x the row covers.
    float Coverage(int x) const {
        // Averages the width covered at each sampled height; overlaps of 1, 0.5, 0.5 and 0 make
        // 0.5. The clamp turns the negative overlap of a pixel outside the edges into 0.
        float sum = 0;
        for (int k = 0; k < kSamples; ++k)
            sum += std::clamp(std::min(float(x + 1), Right[k]) - std::max(float(x), Left[k]), 0.f, 1.f);
        return sum / float(kSamples);
    }
};

// Scales only the alpha byte and keeps the colour bits: alpha 200 with a share of 0.25 becomes 50.
// The share has to stay within 0..1, as Coverage returns it, or the result no longer fits the
// byte.
unsigned WithAlpha(unsigned col, float share) {
    const unsigned a = (col >> IM_COL32_A_SHIFT) & 0xFF;
    const unsigned scaled = unsigned(std::lround(float(a) * share));
    return (col & ~IM_COL32_A_MASK) | (scaled << IM_COL32_A_SHIFT);
}

}  // namespace

void UiDraw::RoundedRect(ImDrawList* dl, const UiRect& r, unsigned col, float rounding, unsigned corners,
                         const Hole* hole) {
    if (!dl || ((col >> IM_COL32_A_SHIFT) & 0xFF) == 0) return;
    const RoundBox box(r, rounding, corners);
    if (box.Empty()) return;
    // The empty box only gives the conditional a value; hasHole keeps it from being read as a
    // hole.
    const RoundBox holeBox = hole ? RoundBox(hole->Rect, hole->Rounding, All) : RoundBox(UiRect{}, 0, 0);
    const bool hasHole = hole && !holeBox.Empty();

    // Rows that only fill whole pixels in the same places are merged into one rectangle.
    struct Run {
        int X0, X1, Y0, Y1;
    };
    // Two runs are enough, because a hole can split a row's solid span into a left and a right
    // part at most.
    Run pending[2];
    int pendingCount = 0;
    auto flush = [&] {
        for (int i = 0; i < pendingCount; ++i)
            dl->AddRectFilled(ImVec2(float(pending[i].X0), float(pending[i].Y0)),
                              ImVec2(float(pending[i].X1), float(pending[i].Y1)), col);
        pendingCount = 0;
    };
    const int y0 = int(box.Y0), y1 = int(box.Y1);
    for (int y = y0; y < y1; ++y) {
        const BoxRow row(box, y);
        // The hole's fully covered pixels in this row are left alone.
        int h0 = 0, h1 = 0;
        // The row check is needed because Left and Right still give a span for heights above or
        // below the box.
        if (hasHole && float(y) >= holeBox.Y0 && float(y) < holeBox.Y1) {
            const BoxRow holeRow(holeBox, y);
            h0 = holeRow.Solid0;
            h1 = holeRow.Solid1;
        }
        Run pieces[2];
        int count = 0;
        // Drops empty and reversed spans, so a hole that reaches past one end of the row, or lies
        // beside it, needs no case of its own.
        auto addSolid = [&](int a, int b) {
            if (b > a) pieces[count++] = {a, b, y, y + 1};
        };
        if (h1 > h0) {
            // A solid row 0..100 with a hole 10..90 leaves 0..10 and 90..100.
            addSolid(row.Solid0, std::min(row.Solid1, h0));
            addSolid(std::max(row.Solid0, h1), row.Solid1);
        } else {
            addSolid(row.Solid0, row.Solid1);
        }
        // A row joins the pending runs only when it has as many pieces, at the same x positions,
        // directly below them. The straight middle of a box thus becomes one tall rectangle
        // instead of one per row.
        bool same = count == pendingCount;
        for (int i = 0; same && i < count; ++i)
            same = pieces[i].X0 == pending[i].X0 && pieces[i].X1 == pending[i].X1 && pending[i].Y1 == y;
        if (same) {
            for (int i = 0; i < count; ++i) pending[i].Y1 = y + 1;
        } else {
            // The old runs have to be emitted before their slots are overwritten.
            flush();
            for (int i = 0; i < count; ++i) pending[i] = pieces[i];
            pendingCount = count;
        }
        // The partly covered pixels at both ends.
        auto edgePixels = [&](int from, int to) {
            for (int x = from; x < to; ++x) {
                // Only pixels the hole covers fully are skipped. Those its curved edge covers
                // partly are still painted, so there is colour behind the smoothed rim of the box
                // drawn on top.
                if (x >= h0 && x < h1) continue;
                const float c = row.Coverage(x);
                // This share is about one step of 8-bit alpha, so anything below it would be
                // invisible and only cost a rectangle.
                if (c > 0.004f)
                    dl->AddRectFilled(ImVec2(float(x), float(y)), ImVec2(float(x + 1), float(y + 1)),
                                      WithAlpha(col, c));
            }
        };
        if (row.Solid1 > row.Solid0) {
            edgePixels(row.Edge0, row.Solid0);
            edgePixels(row.Solid1, row.Edge1);
        } else {
            edgePixels(row.Edge0, row.Edge1);
        }
    }
    // The last runs have no following row to push them out; without this the bottom of the shape
    // would be missing.
    flush();
}

void UiDraw::Box(ImDrawList* dl, const UiRect& r, Color fill, float rounding, bool shadow, bool edge) {
    const float s = Ui::ScaleFactor();
    const ImVec2 a(r.Min.x, r.Min.y), b(r.Max.x, r.Max.y);
    if (shadow) {
        const float o = 6.f * s;
        // Two soft layers read as a blurred shadow without a blur pass. Under a (nearly) opaque box only the
        // rim that shows is drawn.
        const Hole under{r, rounding};
        // A more transparent box lets the shadow show through, so there it is drawn whole; a hole
        // would appear as a lighter patch.
        const Hole* hole = fill.a >= 0.9f ? &under : nullptr;
        // Shadow alpha follows the fill's, so a fading box takes its shadow along: a fill alpha of
        // 0.5 gives 0.11 here.
        RoundedRect(dl, {{a.x, a.y + o}, {b.x, b.y + o}}, Col(Color{0, 0, 0, 0.22f * fill.a}), rounding, All, hole);
        RoundedRect(dl, {{a.x - 1, a.y + o * 0.5f}, {b.x + 1, b.y + o * 0.5f + 1}}, Col(Color{0, 0, 0, 0.18f * fill.a}),
                    rounding + 1, All, hole);
    }
    RoundedRect(dl, r, Col(fill), rounding);
    // The outline is left out when the rounded ends take up the full height, as on pills and
    // discs.
    if (edge && r.Height() > 2 * rounding) {
        dl->AddRect(a, b, Col(Color{1, 1, 1, 0.07f * fill.a}), rounding, 0, std::max(1.f, s));
    }
}

// The returned views point into text and do not copy it.
std::vector<std::string_view> UiDraw::WrapLines(UiFont font, float size, std::string_view text, float width) {
    std::vector<std::string_view> lines;
    WrapLines(font, size, text, width, lines);
    return lines;
}

void UiDraw::WrapLines(UiFont font, float size, std::string_view text, float width,
                       std::vector<std::string_view>& lines) {
    lines.clear();
    ImFont* f = Ui::Font(font);
    size_t start = 0;
    // The comparison includes the end, so an empty text yields one empty line and "a\n" yields "a"
    // followed by an empty line.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!f || width <= 0.f || para.empty()) {
            lines.push_back(para);
        } else {
            // ImGui wants the scale relative to the font's own size: 33 on a 22 pixel font is 1.5.
            const float scale = size / f->FontSize;
            const char* p = para.data();
            const char* end = para.data() + para.size();
            while (p < end) {
                const char* brk = f->CalcWordWrapPositionA(scale, p, end, width);
                if (brk <= p) brk = p + 1;  // a single glyph wider than the box still advances
                // Never split a UTF-8 sequence.
                while (brk < end && (static_cast<unsigned char>(*brk) & 0xC0) == 0x80) ++brk;
                // Spaces at a break are dropped on both sides, from the end of this line and the
                // start of the next, so they do not shift centred or right-aligned text. Spaces
                // that open a paragraph stay.
                std::string_view line(p, size_t(brk - p));
                while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
                lines.push_back(line);
                p = brk;
                while (p < end && *p == ' ') ++p;
            }
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
}

void UiDraw::Text(ImDrawList* dl, UiFont font, float size, const std::vector<std::string_view>& lines, const UiRect& r,
                  UiAlign align, Color color, bool centreY, bool shadow) {
    TextLines(dl, font, size, lines.data(), lines.size(), r, align, color, centreY, shadow);
}

void UiDraw::Text(ImDrawList* dl, UiFont font, float size, std::initializer_list<std::string_view> lines,
                  const UiRect& r, UiAlign align, Color color, bool centreY, bool shadow) {
    // The list's array lives until the caller's statement ends, which is long enough because
    // TextLines keeps no pointer to it.
    TextLines(dl, font, size, lines.begin(), lines.size(), r, align, color, centreY, shadow);
}

void UiDraw::TextLines(ImDrawList* dl, UiFont font, float size, const std::string_view* lines, size_t count,
                       const UiRect& r, UiAlign align, Color color, bool centreY, bool shadow) {
    ImFont* f = Ui::Font(font);
    if (!f) return;
    const float lineH = size;
    float y = r.Min.y;
    // One line of size 22 in a height of 56 starts 17 below the top. A block taller than the box
    // gives a negative offset and sticks out equally above and below.
    if (centreY) y = r.Min.y + (r.Height() - lineH * float(count)) * 0.5f;
    for (size_t i = 0; i < count; ++i) {
        const std::string_view line = lines[i];
        // The huge width limit and zero wrap width measure the line as it stands; wrapping has
        // been done by then.
        const ImVec2 ts = f->CalcTextSizeA(size, 1e9f, 0.f, line.data(), line.data() + line.size());
        float x = r.Min.x;
        if (align == UiAlign::Center) x = r.Min.x + (r.Width() - ts.x) * 0.5f;
        if (align == UiAlign::End) x = r.Max.x - ts.x;
        // Whole-pixel positions keep the glyphs sharp. Only the drawn copy of y is floored, so
        // rounding errors do not add up from line to line.
        x = std::floor(x);
        const float yy = std::floor(y);
        if (shadow)
            dl->AddText(f, size, ImVec2(x + 1.5f, yy + 2.f), Col(Color{0, 0, 0, 0.55f * color.a}), line.data(),
                        line.data() + line.size());
        dl->AddText(f, size, ImVec2(x, yy), Col(color), line.data(), line.data() + line.size());
        y += lineH;
    }
}

// With h = 11 in a 50x100 box, the tip lies 11 from the centre, the base 7.7 behind it and each
// base corner 13.2 to the side. All four cases list their points clockwise on screen, which
// ImGui's smoothed edges rely on; keep that order when changing one.
void UiDraw::ArrowHead(ImDrawList* dl, const UiRect& r, Arrow dir, Color color) {
    const Vec2 c = r.Center();
    const float h = std::min(r.Width(), r.Height()) * 0.22f;
    ImVec2 p1, p2, p3;
    switch (dir) {
        case Arrow::Up:
            p1 = {c.x, c.y - h};
            p2 = {c.x + h * 1.2f, c.y + h * 0.7f};
            p3 = {c.x - h * 1.2f, c.y + h * 0.7f};
            break;
        case Arrow::Down:
            p1 = {c.x, c.y + h};
            p2 = {c.x - h * 1.2f, c.y - h * 0.7f};
            p3 = {c.x + h * 1.2f, c.y - h * 0.7f};
            break;
        case Arrow::Left:
            p1 = {c.x - h, c.y};
            p2 = {c.x + h * 0.7f, c.y - h * 1.2f};
            p3 = {c.x + h * 0.7f, c.y + h * 1.2f};
            break;
        case Arrow::Right:
            p1 = {c.x + h, c.y};
            p2 = {c.x - h * 0.7f, c.y + h * 1.2f};
            p3 = {c.x - h * 0.7f, c.y - h * 1.2f};
            break;
    }
    dl->AddTriangleFilled(p1, p2, p3, Col(color));
}

}  // namespace engine
