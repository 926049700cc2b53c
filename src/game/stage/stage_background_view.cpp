/*
 * Draws a layered industrial skyline behind the stage and slides its layers with the camera for a
 * sense of depth. OnAwake generates the scenery once: shapes are collected as lists of quads, and
 * AddShape turns each list into one single-coloured mesh on a band entity. OnRender then just
 * moves the bands, by the offset BandOffset derives from the camera's position. A band's index
 * ties it to its entry in kFollow, so the order in which bands are created matters. Background
 * types other than Industrial create no bands and draw nothing.
 */
#include "game/stage/stage_background_view.hpp"

#include <cmath>
#include <cstdint>

#include "engine/render/camera_2d.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/entity.hpp"

namespace Stage {

namespace {

using Quad = std::array<engine::Vec2, 4>;

// Corners run anticlockwise from the lower left when x0 < x1 and y0 < y1, with y pointing up.
Quad Rect(float x0, float y0, float x1, float y1) { return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}; }
// The last corner is repeated so a triangle fits the quad format: AddShape's second triangle
// becomes a, c, c, which has no area.
Quad Triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c) { return {{a, b, c, c}}; }

// An eight-sided puff as three quads.
void Puff(std::vector<Quad>& out, engine::Vec2 c, float r) {
    // Corners are 45 degrees apart, starting at 22.5, which gives the puff flat top, bottom and
    // sides. The quads are its upper, middle and lower slices; they share edges without
    // overlapping, so the translucent smoke does not thicken inside one puff.
    std::array<engine::Vec2, 8> p;
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * 0.785398f + 0.392699f;
        p[size_t(i)] = {c.x + r * std::cos(a), c.y + r * std::sin(a)};
    }
    out.push_back({{p[0], p[1], p[2], p[3]}});
    out.push_back({{p[0], p[3], p[4], p[7]}});
    out.push_back({{p[7], p[4], p[5], p[6]}});
}

// The same scenery every run: a small generator of its own, so the skyline never depends on the game's seed.
class Dice {
public:
    explicit Dice(uint32_t seed) : _s(seed) {}
    float Next() {
        // Unsigned arithmetic wraps at 32 bits, which is well defined, so the sequence is the same
        // on every platform.
        _s = _s * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly, so the result runs from 0 up to 16777215/16777216
        // and never reaches 1.
        return float(_s >> 8) / float(1u << 24);
    }
    // Each call uses up one number, so adding, removing or reordering calls changes all the
    // scenery generated after them in that band.
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t _s;
};

// The garage's palette washed towards the sky, more for the farther bands.
constexpr engine::Color kFar{0.72f, 0.81f, 0.89f, 1};
constexpr engine::Color kFarChimneyBand{0.80f, 0.86f, 0.92f, 1};
constexpr engine::Color kMid{0.62f, 0.71f, 0.80f, 1};
constexpr engine::Color kMidDetail{0.56f, 0.65f, 0.74f, 1};
constexpr engine::Color kMidChimneyBand{0.82f, 0.62f, 0.56f, 1};
constexpr engine::Color kCrane{0.84f, 0.71f, 0.47f, 1};
constexpr engine::Color kCraneLine{0.50f, 0.56f, 0.64f, 1};
constexpr engine::Color kSmoke{0.92f, 0.94f, 0.96f, 0.55f};
constexpr engine::Color kNear{0.53f, 0.61f, 0.69f, 1};
constexpr engine::Color kNearRoof{0.47f, 0.54f, 0.62f, 1};
constexpr engine::Color kWindow{0.66f, 0.73f, 0.80f, 1};
constexpr engine::Color kLitWindow{0.93f, 0.84f, 0.60f, 1};
// The earth the scenery stands on, where the stage has no ground of its own (beyond its ends).
constexpr engine::Color kEarth{0.54f, 0.42f, 0.29f, 1};

// Everything reaches this far below the horizon, so a band that rises with the camera never shows its foot.
constexpr float kFoot = 30;

}  // namespace

// The two ends may come in either order; they are sorted here because the generating loops run
// from left to right.
StageBackgroundView::StageBackgroundView(BgType type, float horizon, float left, float right)
    : _type(type), _horizon(horizon), _left(std::min(left, right)), _right(std::max(left, right)) {}

// A share of 0 leaves the band fixed in the world, and one near 1 makes it travel with the camera
// and look far away. With a share of 0.5, a camera at x = 100 puts the band at x = 50. The
// vertical shift is zero when the camera is kEyeHeight above the horizon. An index past kFollow
// counts as share 0.
engine::Vec2 StageBackgroundView::BandOffset(size_t i, engine::Vec2 camera) const {
    const float f = i < kFollow.size() ? kFollow[i] : 0;
    return {camera.x * f, (camera.y - _horizon - kEyeHeight) * f};
}

void StageBackgroundView::AddShape(engine::Entity& band, const char* name, engine::Color color,
                                   const std::vector<Quad>& quads, int order) {
    // An empty list, such as no lit windows, creates no entity at all.
    if (quads.empty()) return;
    std::vector<engine::MeshVertex> vertices;
    std::vector<int> indices;
    vertices.reserve(quads.size() * 4);
    indices.reserve(quads.size() * 6);
    for (const Quad& q : quads) {
        // Indices count from the quad's first vertex: the second quad starts at 4 and yields 4, 5,
        // 6 and 4, 6, 7.
        const int base = int(vertices.size());
        for (const engine::Vec2& p : q) vertices.push_back({p, {}});
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
    auto& mesh = band.CreateChild(name).AddComponent<engine::MeshRenderer>();
    mesh.SetMesh(std::move(vertices), std::move(indices));
    mesh.SetColor(color);
    // Orders are offsets within the background: 0 to 2 for the far band, 10 to 13 for the middle,
    // 20 to 22 for the near one and 30 for the earth. Details get a higher order than the shapes
    // they lie on.
    mesh.SetSortingOrder(kSortingOrder + order);
}

void StageBackgroundView::OnAwake() {
    if (_type == BgType::Industrial) BuildIndustrial();
}

void StageBackgroundView::OnRender(engine::RenderContext&) {
    engine::Camera2D* camera = engine::Camera2D::Main(Owner().GetScene());
    // Without a main camera the bands keep their last position.
    if (!camera) return;
    const engine::Vec3 at = camera->Position();
    for (size_t i = 0; i < _bands.size(); ++i) {
        // The offset is computed afresh from the camera's position and replaces the old one, so no
        // error builds up over time.
        const engine::Vec2 o = BandOffset(i, {at.x, at.y});
        _bands[i]->GetTransform().SetLocalPosition({o.x, o.y, 0});
    }
}

void StageBackgroundView::BuildIndustrial() {
    const float h = _horizon, foot = _horizon - kFoot;
    // The stretch of band `i` the camera can see: its share of the camera's way, and a screen and more either side.
    auto span = [&](size_t i) {
        // A camera at x sees the band's own coordinate x - x * share, hence the factor. With a
        // share of 0.5 and stage ends at 0 and 200, the band is filled from -40 to 140.
        const float rest = 1 - kFollow[i];
        return std::array<float, 2>{_left * rest - 40, _right * rest + 40};
    };
    // The order must match kFollow and the _bands indices used below.
    for (const char* name : {"FarBand", "MidBand", "NearBand"}) _bands.push_back(&Owner().CreateChild(name));
    // Attached to the owner and not to a band, so the earth stays fixed in the world while the
    // bands move.
    AddShape(Owner(), "Earth", kEarth, {Rect(_left - 60, foot, _right + 60, h)}, 30);

    {  // Far: hazy blocks of the works, tall chimneys with a pale ring and their smoke.
        // Each band has its own generator and seed, so changing one band's scenery leaves the
        // others as they were.
        Dice d(17);
        std::vector<Quad> blocks, rings, smoke;
        const auto [x0, x1] = span(0);
        for (float x = x0; x < x1;) {
            const float w = d.Range(2.5f, 6), top = h + d.Range(1.5f, 4.5f);
            blocks.push_back(Rect(x, foot, x + w, top));
            if (d.Next() < 0.45f) {
                const float cx = x + d.Range(0.6f, w - 0.6f), ctop = top + d.Range(2.5f, 4.5f);
                blocks.push_back(Rect(cx - 0.22f, top - 0.1f, cx + 0.22f, ctop));
                rings.push_back(Rect(cx - 0.22f, ctop - 0.8f, cx + 0.22f, ctop - 0.5f));
                for (int k = 0; k < 3; ++k)
                    Puff(smoke, {cx + 0.7f * float(k) + 0.2f, ctop + 0.5f + 0.6f * float(k)}, 0.35f + 0.2f * float(k));
            }
            // The gap may be negative, so blocks can overlap into one mass; with a width of at
            // least 2.5 the step is still at least 2 and the loop ends.
            x += w + d.Range(-0.5f, 1.5f);
        }
        AddShape(*_bands[0], "Blocks", kFar, blocks, 0);
        AddShape(*_bands[0], "ChimneyRings", kFarChimneyBand, rings, 1);
        AddShape(*_bands[0], "Smoke", kSmoke, smoke, 2);
    }

    {  // Middle: factory halls with sawtooth roofs, banded chimneys, gas holders and tower cranes.
        Dice d(29);
        std::vector<Quad> halls, details, bands, cranes, lines;
        const auto [x0, x1] = span(1);
        for (float x = x0; x < x1;) {
            // One draw picks the building: 55% halls, 20% gas holders, 25% cranes.
            const float kind = d.Next();
            if (kind < 0.55f) {  // a hall
                const float w = d.Range(5, 9), top = h + d.Range(1.4f, 2.6f);
                halls.push_back(Rect(x, foot, x + w, top));
                // Teeth are about 1.2 wide and then stretched to fill the roof: a hall 5 wide gets
                // 4 teeth of 1.25. The least width of 5 keeps the count above zero for the
                // division.
                const int teeth = int(w / 1.2f);
                const float tw = w / float(teeth);
                for (int t = 0; t < teeth; ++t) {
                    const float tx = x + tw * float(t);
                    halls.push_back(Triangle({tx, top}, {tx + tw, top}, {tx + tw, top + 0.7f}));
                    details.push_back(Rect(tx + tw - 0.1f, top, tx + tw, top + 0.7f));
                }
                if (d.Next() < 0.5f) {  // a chimney at its back
                    const float cx = x + d.Range(1, w - 1), ctop = top + d.Range(3, 5);
                    halls.push_back(Rect(cx - 0.35f, top, cx + 0.35f, ctop));
                    bands.push_back(Rect(cx - 0.35f, ctop - 0.9f, cx + 0.35f, ctop - 0.5f));
                    bands.push_back(Rect(cx - 0.35f, ctop - 2.1f, cx + 0.35f, ctop - 1.7f));
                }
                x += w + d.Range(0.5f, 2.5f);
            } else if (kind < 0.75f) {  // a gas holder in its frame
                const float r = d.Range(1.2f, 2), top = h + d.Range(1.8f, 3);
                halls.push_back(Rect(x, foot, x + 2 * r, top));
                halls.push_back(Triangle({x, top}, {x + 2 * r, top}, {x + r, top + 0.6f}));
                // Hoops sit every 0.7 and stop short of the top: a holder 1.8 high gets them at
                // 0.6 and 1.3.
                for (float y = h + 0.6f; y < top - 0.2f; y += 0.7f) details.push_back(Rect(x, y, x + 2 * r, y + 0.12f));
                for (float fx : {x - 0.15f, x + r - 0.07f, x + 2 * r})
                    details.push_back(Rect(fx, h, fx + 0.15f, top + 0.8f));
                x += 2 * r + d.Range(1, 3);
            } else {  // a tower crane over the works
                // The short arm reaches back to x - 1, so it can hang over the building before it.
                const float mast = x + 1.5f, top = h + d.Range(6, 8), jib = d.Range(5, 7);
                cranes.push_back(Rect(mast - 0.25f, foot, mast + 0.25f, top));
                for (float y = h; y < top - 1; y += 1.0f)  // the mast's lattice
                    lines.push_back({{{mast - 0.25f, y}, {mast - 0.1f, y}, {mast + 0.25f, y + 0.85f},
                                      {mast + 0.1f, y + 0.85f}}});
                cranes.push_back(Rect(mast - 2.5f, top, mast + jib, top + 0.35f));
                cranes.push_back(Triangle({mast - 0.25f, top + 0.35f}, {mast + 0.25f, top + 0.35f}, {mast, top + 1.6f}));
                cranes.push_back(Rect(mast - 2.5f, top - 0.6f, mast - 1.4f, top));  // counterweight
                cranes.push_back(Rect(mast + 0.25f, top - 0.8f, mast + 1.0f, top));  // cab
                // The jib is at least 5 long, so the hook always has room between 3 from the mast
                // and 0.5 from the jib's tip.
                const float hookX = mast + d.Range(3, jib - 0.5f), hookY = top - d.Range(3, 6);
                lines.push_back(Rect(hookX - 0.04f, hookY, hookX + 0.04f, top));
                lines.push_back(Rect(hookX - 0.2f, hookY - 0.25f, hookX + 0.2f, hookY));
                lines.push_back(Rect(mast - 0.05f, top + 0.35f, mast + jib * 0.6f, top + 0.42f));  // the jib's stay
                x += jib + d.Range(2, 5);
            }
        }
        AddShape(*_bands[1], "Halls", kMid, halls, 10);
        AddShape(*_bands[1], "HallDetails", kMidDetail, details, 11);
        AddShape(*_bands[1], "ChimneyBands", kMidChimneyBand, bands, 11);
        AddShape(*_bands[1], "Cranes", kCrane, cranes, 12);
        AddShape(*_bands[1], "CraneLines", kCraneLine, lines, 13);
    }

    {  // Near: a row of sheds with gable roofs and windows, a few of them lit.
        Dice d(43);
        std::vector<Quad> sheds, roofs, windows, lit;
        const auto [x0, x1] = span(2);
        for (float x = x0; x < x1;) {
            const float w = d.Range(3, 6), top = h + d.Range(0.9f, 1.6f);
            sheds.push_back(Rect(x, foot, x + w, top));
            // The eaves overhang each wall by 0.15, and the ridge is 0.3 wide. The least gap
            // between sheds is 0.3, so neighbouring roofs can meet but not cross.
            roofs.push_back({{{x - 0.15f, top}, {x + w + 0.15f, top}, {x + w * 0.5f + 0.15f, top + 0.6f},
                              {x + w * 0.5f - 0.15f, top + 0.6f}}});
            // Windows are 0.5 wide, every 0.9, and end more than 0.3 before the right wall: a shed
            // 4 wide gets four, starting at 0.4, 1.3, 2.2 and 3.1. Each has a 20% chance of being
            // lit.
            for (float wx = x + 0.4f; wx + 0.5f < x + w - 0.3f; wx += 0.9f)
                (d.Next() < 0.2f ? lit : windows).push_back(Rect(wx, top - 0.7f, wx + 0.5f, top - 0.3f));
            x += w + d.Range(0.3f, 3.0f);
        }
        AddShape(*_bands[2], "Sheds", kNear, sheds, 20);
        AddShape(*_bands[2], "Roofs", kNearRoof, roofs, 21);
        AddShape(*_bands[2], "Windows", kWindow, windows, 22);
        // Lit windows can share order 22 with the dark ones because a window goes into just one of
        // the two lists.
        AddShape(*_bands[2], "LitWindows", kLitWindow, lit, 22);
    }
}

}  // namespace Stage
