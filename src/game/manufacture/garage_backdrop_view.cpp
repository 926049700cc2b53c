/*
 * Builds the garage's background as flat, single-coloured meshes at fixed world coordinates.
 * OnAwake works out lists of four-corner shapes and hands each list to AddShape, which turns it
 * into one child entity with one mesh and one colour. Depth comes from the last argument alone: 0
 * to 9 is added to kSortingOrder, so the drawing runs from -1000 to -991. Shapes that share a
 * value do not overlap, so keep that true when adding or moving one. Wall, crates, light and floor
 * bands are measured from kFloorTop, while windows, tools and lamps have absolute heights.
 */
#include "game/manufacture/garage_backdrop_view.hpp"

#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/entity.hpp"

namespace Manufacture {

namespace {

using Quad = std::array<engine::Vec2, 4>;

// Corners run around the rectangle from (x0, y0) through (x1, y0), the order AddShape needs for
// its two triangles.
Quad Rect(float x0, float y0, float x1, float y1) { return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}; }

// The palette of the part sprites, darkened for the back.
constexpr engine::Color kWall{0.30f, 0.35f, 0.42f, 1};
constexpr engine::Color kWallSeam{0.25f, 0.29f, 0.35f, 1};
constexpr engine::Color kWainscot{0.26f, 0.30f, 0.36f, 1};
constexpr engine::Color kRail{0.20f, 0.23f, 0.28f, 1};
constexpr engine::Color kFrame{0.18f, 0.20f, 0.25f, 1};
constexpr engine::Color kGlass{0.47f, 0.60f, 0.72f, 1};
constexpr engine::Color kGlassShine{0.58f, 0.70f, 0.80f, 1};
constexpr engine::Color kBoard{0.45f, 0.34f, 0.23f, 1};
constexpr engine::Color kTool{0.62f, 0.66f, 0.72f, 1};
constexpr engine::Color kCrate{0.55f, 0.40f, 0.24f, 1};
constexpr engine::Color kCrateSlat{0.42f, 0.30f, 0.18f, 1};
constexpr engine::Color kLamp{0.96f, 0.62f, 0.12f, 1};
// The one colour that is not opaque: at 0.06 alpha the wall and windows stay visible through the
// cones.
constexpr engine::Color kLight{1.0f, 0.93f, 0.70f, 0.06f};
constexpr engine::Color kFloor{0.22f, 0.24f, 0.27f, 1};
constexpr engine::Color kFloorJoint{0.18f, 0.20f, 0.22f, 1};
constexpr engine::Color kFloorEdge{0.35f, 0.37f, 0.40f, 1};
constexpr engine::Color kHazardYellow{0.96f, 0.62f, 0.12f, 1};
constexpr engine::Color kHazardDark{0.14f, 0.15f, 0.18f, 1};

// The backdrop spans 96 by 70 units; with the floor at -3 the wall is 37 high and the floor 33
// deep.
constexpr float kLeft = -48, kRight = 48, kTop = 34, kBottom = -36;

}  // namespace

// Each quad is split along the diagonal from corner 0 to corner 2, so its corners must go around a
// convex outline; a crossed order would draw a folded shape.
void GarageBackdropView::AddShape(const char* name, engine::Color color, const std::vector<Quad>& quads, int order) {
    std::vector<engine::MeshVertex> vertices;
    std::vector<int> indices;
    for (const Quad& q : quads) {
        // Taken before the corners are added, so indices point at this quad's own vertices: the
        // second quad has base 4 and gives 4, 5, 6, 4, 6, 7.
        const int base = int(vertices.size());
        for (const engine::Vec2& p : q) vertices.push_back({p, {}});
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
    auto& mesh = Owner().CreateChild(name).AddComponent<engine::MeshRenderer>();
    mesh.SetMesh(std::move(vertices), std::move(indices));
    mesh.SetColor(color);
    mesh.SetSortingOrder(kSortingOrder + order);
}

void GarageBackdropView::OnAwake() {
    const float floor = kFloorTop;

    // The wall, its panel seams and a darker wainscot with a rail.
    AddShape("Wall", kWall, {Rect(kLeft, floor, kRight, kTop)}, 0);
    std::vector<Quad> seams;
    // Both ends are included: 96 / 4 + 1 = 25 seams, each 0.12 wide and centred on its x.
    for (float x = kLeft; x <= kRight; x += 4) seams.push_back(Rect(x - 0.06f, floor, x + 0.06f, kTop));
    AddShape("WallSeams", kWallSeam, seams, 1);
    // Drawn over the seams, so they seem to end at the rail: the wainscot covers -3 to 0.5 and the
    // rail 0.5 to 0.8.
    AddShape("Wainscot", kWainscot, {Rect(kLeft, floor, kRight, floor + 3.5f)}, 2);
    AddShape("Rail", kRail, {Rect(kLeft, floor + 3.5f, kRight, floor + 3.8f)}, 3);

    // Two high windows with mullions and a pale shine.
    std::vector<Quad> frames, glass, shine;
    for (float cx : {-11.f, 13.f}) {
        frames.push_back(Rect(cx - 4.4f, 5.6f, cx + 4.4f, 10.4f));
        // Four panes per window. The columns span -4.1 to -0.15 and 0.15 to 4.1 around the centre,
        // the rows 5.9 to 7.9 and 8.2 to 10.2; the mullions are the 0.3 gaps where the frame
        // behind shows.
        for (float gx : {-4.1f, 0.15f})
            for (float gy : {5.9f, 8.2f}) {
                glass.push_back(Rect(cx + gx, gy, cx + gx + 3.95f, gy + 2.0f));
                // A slanted strip 0.7 wide that moves 1.2 to the right over its height of 1.4 and
                // stays inside the 3.95 by 2 pane.
                shine.push_back({{{cx + gx + 0.5f, gy + 0.3f},
                                  {cx + gx + 1.2f, gy + 0.3f},
                                  {cx + gx + 2.4f, gy + 1.7f},
                                  {cx + gx + 1.7f, gy + 1.7f}}});
            }
    }
    AddShape("WindowFrames", kFrame, frames, 4);
    AddShape("WindowGlass", kGlass, glass, 5);
    AddShape("WindowShine", kGlassShine, shine, 6);

    // Tool boards under the windows: wrenches and a saw as simple bars.
    std::vector<Quad> boards, tools;
    // Uses the same centres as the windows, so a window that moves needs its board moved too.
    for (float cx : {-11.f, 13.f}) {
        boards.push_back(Rect(cx - 3.5f, 1.4f, cx + 3.5f, 4.4f));
        for (float tx : {-2.6f, -1.6f, -0.6f}) tools.push_back(Rect(cx + tx - 0.18f, 1.9f, cx + tx + 0.18f, 3.9f));
        tools.push_back(Rect(cx + 0.6f, 3.3f, cx + 2.9f, 3.8f));
        // The saw's blade, 0.5 high at its left end and 1.0 at its right.
        tools.push_back({{{cx + 0.6f, 1.9f}, {cx + 2.9f, 1.9f}, {cx + 2.9f, 2.9f}, {cx + 0.6f, 2.4f}}});
    }
    AddShape("ToolBoards", kBoard, boards, 4);
    AddShape("Tools", kTool, tools, 5);

    // Crates stacked by the wall on the floor.
    std::vector<Quad> crates, slats;
    // Each entry is the left edge, the bottom and the side length. The third crate stands on the
    // first, so its offset of 2.2 must equal the first crate's size.
    for (auto [x, y, size] : {std::array<float, 3>{-15.5f, floor, 2.2f},
                              {-13.1f, floor, 1.8f},
                              {-15.0f, floor + 2.2f, 1.6f},
                              {15.0f, floor, 2.4f}}) {
        crates.push_back(Rect(x, y, x + size, y + size));
        // The level slat takes the middle tenth of the height: a 2.2 crate on the floor gets it
        // from -2.01 to -1.79. The second slat runs from the lower left to the upper right corner.
        slats.push_back(Rect(x + 0.15f, y + size * 0.45f, x + size - 0.15f, y + size * 0.55f));
        slats.push_back({{{x + 0.15f, y + 0.15f},
                          {x + 0.45f, y + 0.15f},
                          {x + size - 0.15f, y + size - 0.45f},
                          {x + size - 0.15f, y + size - 0.15f}}});
    }
    AddShape("Crates", kCrate, crates, 6);
    AddShape("CrateSlats", kCrateSlat, slats, 7);

    // Lamps hanging from the ceiling and their soft cones.
    std::vector<Quad> lamps, cords, light;
    for (float cx : {-24.f, 1.f, 26.f}) {
        cords.push_back(Rect(cx - 0.06f, 13.2f, cx + 0.06f, kTop));
        lamps.push_back({{{cx - 1.4f, 12.f}, {cx + 1.4f, 12.f}, {cx + 0.5f, 13.2f}, {cx - 0.5f, 13.2f}}});
        // The cone widens from 2.6 at the lamp to 14 at the floor. With lamps 25 apart the cones
        // never overlap, so their faint light does not add up.
        light.push_back({{{cx - 7.f, floor}, {cx + 7.f, floor}, {cx + 1.3f, 12.f}, {cx - 1.3f, 12.f}}});
    }
    AddShape("LampCords", kFrame, cords, 7);
    AddShape("LampLight", kLight, light, 8);
    AddShape("Lamps", kLamp, lamps, 9);

    // The floor: concrete slabs, a worn edge and a hazard band along it.
    AddShape("Floor", kFloor, {Rect(kLeft, kBottom, kRight, floor)}, 0);
    std::vector<Quad> joints;
    // Upright joints stop at -4.2, the lower edge of the hazard band.
    for (float x = kLeft; x <= kRight; x += 6) joints.push_back(Rect(x - 0.05f, kBottom, x + 0.05f, floor - 1.2f));
    // Rows lie at -9, -15, -21, -27 and -33; the next, -39, would be below the floor's bottom.
    for (float y = floor - 6; y > kBottom; y -= 6) joints.push_back(Rect(kLeft, y - 0.05f, kRight, y + 0.05f));
    AddShape("FloorJoints", kFloorJoint, joints, 1);
    AddShape("FloorEdge", kFloorEdge, {Rect(kLeft, floor - 0.25f, kRight, floor)}, 2);
    AddShape("HazardBand", kHazardDark, {Rect(kLeft, floor - 1.2f, kRight, floor - 0.25f)}, 2);
    std::vector<Quad> stripes;
    // Each stripe is 0.8 wide and leans 0.8 to the right; with a step of 1.6, equal dark gaps
    // remain between stripes.
    for (float x = kLeft; x < kRight; x += 1.6f)
        stripes.push_back(
            {{{x, floor - 1.2f}, {x + 0.8f, floor - 1.2f}, {x + 1.6f, floor - 0.25f}, {x + 0.8f, floor - 0.25f}}});
    AddShape("HazardStripes", kHazardYellow, stripes, 3);
}

}  // namespace Manufacture
