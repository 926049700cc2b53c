/*
 * Checks how a 2D camera maps pixels to world units and back, and how a scene picks the camera it
 * renders with. The mapping depends on the output size, the viewport, the orthographic size (half
 * the visible height) and the camera's position. Screen y grows downwards and world y upwards, so
 * the sign of y flips on the way.
 */
#include "engine/render/camera_2d.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/render_context.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"

namespace engine {
namespace {

class Camera2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::StartCapture();
        Entity& e = scene.CreateEntity("Camera");
        e.GetTransform().SetLocalPosition({0, 0, Camera2D::kDefaultZ});
        cam = &e.AddComponent<Camera2D>();
        // With the default half-height of 5 this gives 100 / (2 * 5) = 10 pixels per unit, the
        // scale several tests count on.
        cam->SetOutputSize(200, 100);
    }
    void TearDown() override { Log::StopCapture(); }
    Scene scene{"camera"};
    Camera2D* cam = nullptr;
};

TEST_F(Camera2DTest, ConvertsBetweenScreenPixelsAndWorldUnits) {
    struct Case {
        Vec3 camPos;
        float size;
        Vec2 screen;
        Vec2 world;
    };
    // In the last case the half-height 2.5 gives 20 pixels per unit, so pixel (120, 30) lies (120
    // - 100) / 20 = 1 right of the centre and (50 - 30) / 20 = 1 above it.
    const Case cases[] = {
        {{0, 0, -10}, 5, {100, 50}, {0, 0}},    {{0, 0, -10}, 5, {0, 0}, {-10, 5}},
        {{0, 0, -10}, 5, {200, 100}, {10, -5}}, {{3, 2, -10}, 5, {100, 50}, {3, 2}},
        {{0, 0, -10}, 2.5f, {120, 30}, {1, 1}},
    };
    for (const Case& c : cases) {
        cam->GetTransform().SetLocalPosition(c.camPos);
        cam->SetOrthographicSize(c.size);
        Vec3 w = cam->ScreenToWorldPoint(c.screen);
        EXPECT_EQ(w.xy(), c.world) << c.screen.ToString() << " -> " << w.ToString();
        EXPECT_EQ(w.z, 0.f);
        EXPECT_EQ(cam->WorldToScreenPoint({c.world.x, c.world.y, 4}), c.screen) << c.world.ToString();
    }
}

TEST_F(Camera2DTest, AspectAndVisibleRectFollowOutputAndViewport) {
    EXPECT_FLOAT_EQ(cam->Aspect(), 2.f);
    EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 10.f);
    WorldRect r = cam->VisibleWorldRect();
    EXPECT_EQ(r.Min, Vec2(-10, -5));
    EXPECT_EQ(r.Max, Vec2(10, 5));

    // The right half of the output is 100 by 100 pixels with its centre at x = 150, so pixel (100,
    // 0) maps to x = (100 - 150) / 10 = -5.
    cam->SetViewport({0.5f, 0, 0.5f, 1});
    EXPECT_FLOAT_EQ(cam->Aspect(), 1.f);
    EXPECT_EQ(cam->WorldToScreenPoint({0, 0, 0}), Vec2(150, 50));
    EXPECT_EQ(cam->ScreenToWorldPoint({100, 0}).xy(), Vec2(-5, 5));
}

TEST_F(Camera2DTest, RefusesSizesAndViewportsThatWouldBreakTheMapping) {
    for (float bad : {0.f, -1.f, NAN, INFINITY}) cam->SetOrthographicSize(bad);
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), Camera2D::kDefaultOrthographicSize);
    cam->SetViewport({0, 0, 0, 1});
    EXPECT_FLOAT_EQ(cam->Viewport().Width, 1.f);
    EXPECT_TRUE(Log::HasLineContaining("orthographic size"));
}

TEST_F(Camera2DTest, MainIsTheFirstActiveEnabledCamera) {
    Entity& second = scene.CreateEntity("Second");
    auto& other = second.AddComponent<Camera2D>();
    EXPECT_EQ(Camera2D::Main(scene), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera2D::Main(scene), &other);
    // A camera drops out either by its own enabled flag or through its inactive entity; with both
    // gone the result is null.
    second.SetActive(false);
    EXPECT_EQ(Camera2D::Main(scene), nullptr);
}

TEST_F(Camera2DTest, SceneRenderHandsTheMainCameraAndItsOutputToRenderers) {
    RenderContext ctx{nullptr, 400, 300, nullptr};
    scene.Render(ctx);
    EXPECT_EQ(ctx.Camera, cam);
    EXPECT_EQ(cam->OutputSize(), Vec2Int(400, 300));
    EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 30.f);

    // Without a camera the default view is half-height 5 at the origin.
    RenderContext bare{nullptr, 640, 360, nullptr};
    ScreenProjection p = Camera2D::ProjectionFor(bare);
    EXPECT_FLOAT_EQ(p.PixelsPerUnit, 36.f);
    EXPECT_EQ(p.ToScreen({0, 0}), Vec2(320, 180));
}

}  // namespace
}  // namespace engine
