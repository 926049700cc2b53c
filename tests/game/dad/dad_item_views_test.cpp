// A part's engine side in the running garage: the dispatching factory, the layout of stretchable parts, the
// views each principle brings, rotation, mirroring and the highlight blink.
#include "game/dad/dad_item_view.hpp"

#include <gtest/gtest.h>

#include "../manufacture/garage_scene_fixture.hpp"
#include "engine/app/paths.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/mouse_action_views.hpp"
#include "game/dad/dad_item_composition.hpp"
#include "game/dad/dad_item_highlight_view.hpp"
#include "game/dad/dad_item_mirror_view.hpp"
#include "game/dad/dad_item_rotate_view.hpp"
#include "game/dad/dad_item_scale_view.hpp"
#include "game/ui/highlight_model.hpp"

namespace {

using namespace GarageSceneTest;
using Dad::DadItemView;

// One factory call has to pick the right template for each kind and tie the controller and the
// view to each other. The parts are given no cell, so they cannot get in each other's way.
TEST(DadItemViewFactory, MakesEveryKindFromItsTemplateAndRefusesTheRest) {
    GarageScene garage;
    ASSERT_TRUE(garage.Ok());
    auto& factory = garage.Get<Dad::IDadItemFactory>();
    auto& catalogue = garage.Get<Dad::DadItemsStaticRepository>();
    for (CranePartType type : Dad::kAllCranePartTypes) {
        Dad::DadItemInstaller::Settings settings;
        settings.DadItem.CranePartType = type;
        // Fills the record from the catalogue first; it holds nothing but its type up to this
        // point.
        Dad::DadItem::SupplementOrigin(settings.DadItem, *catalogue.Get(type));
        Dad::DadItemController* part = factory.Create(settings);
        ASSERT_NE(part, nullptr) << Dad::ToString(type);
        EXPECT_EQ(part->Type(), type);
        DadItemView* view = part->GetView<DadItemView>();
        ASSERT_NE(view, nullptr) << Dad::ToString(type);
        EXPECT_EQ(view->Template().CranePartType, type);
        EXPECT_EQ(view->Controller(), part);
        EXPECT_TRUE(view->Collider().IsTrigger());
    }
    // Each part made above has entered the repository once. The same count is expected again at
    // the end, which shows that the refused kinds left nothing behind.
    EXPECT_EQ(garage.Get<Dad::DadItemsRepository>().Cnt(), int(Dad::kAllCranePartTypes.size()));

    // The capture must be open before the factory is called, since the refusal is reported in the
    // log as well as by the null result.
    engine::Log::StartCapture();
    // Undefined is a named value, while 99 lies outside the names; both must be refused by the
    // same path, and Dad::ToString has to cope with both to build the message.
    for (CranePartType bad : {CranePartType::Undefined, CranePartType(99)}) {
        Dad::DadItemInstaller::Settings settings;
        settings.DadItem.CranePartType = bad;
        EXPECT_EQ(factory.Create(settings), nullptr);
        EXPECT_TRUE(engine::Log::HasLine("There are no Factory for " + Dad::ToString(bad))) << Dad::ToString(bad);
    }
    engine::Log::StopCapture();
    EXPECT_EQ(garage.Get<Dad::DadItemsRepository>().Cnt(), int(Dad::kAllCranePartTypes.size()));
}

// Along its work axis a part of length n has a middle of n - 2 cells, caps at plus and minus (n -
// 1) / 2 from its centre, and a collider over the full size. For n = 7 that is a middle of 5 and
// caps at -3 and 3.
TEST(DadItemViews, StretchedPartsKeepTheirCapsAtTheEndsAndTileTheMiddle) {
    struct Case {
        CranePartType Type;
        Vec2Int Size;
        // The collider's offset and the work body's position are both half the size, since the
        // part's origin is its lower-left corner. The caps' positions are relative to the centred
        // work body.
        engine::Vec2 MainSize, ColliderSize, ColliderOffset;
        engine::Vec3 StartCap, EndCap, WorkBody;
    };
    const Case cases[] = {
        // Width 4 with both caps: a middle two cells wide, caps at -1.5 and +1.5, collider 4 x 1 at offset 2.
        {CranePartType::BaseWheelsStarter,
         {4, 1},
         {2, 1},
         {4, 1},
         {2, 0.5f},
         {-1.5f, 0, 0},
         {1.5f, 0, 0},
         {2, 0.5f, 0}},
        {CranePartType::Boom, {7, 1}, {5, 1}, {7, 1}, {3.5f, 0.5f}, {-3, 0, 0}, {3, 0, 0}, {3.5f, 0.5f, 0}},
        // Shortest boom: the caps meet and the middle draws nothing.
        {CranePartType::Boom, {2, 1}, {0, 1}, {2, 1}, {1, 0.5f}, {-0.5f, 0, 0}, {0.5f, 0, 0}, {1, 0.5f, 0}},
        {CranePartType::Tower, {1, 6}, {1, 4}, {1, 6}, {0.5f, 3}, {0, -2.5f, 0}, {0, 2.5f, 0}, {0.5f, 3, 0}},
    };
    GarageScene garage;
    ASSERT_TRUE(garage.Ok());
    // Each part starts one empty row above the previous one, so the four stand at rows 1, 3, 5 and
    // 7 and do not touch.
    int row = 1;
    for (const Case& c : cases) {
        auto& part = garage.Place(c.Type, {2, row});
        row += c.Size.y + 1;
        // The part is placed at its usual size and resized afterwards, so the views must follow
        // the change and not just read the size once when they are made.
        part.SizeModel().SetSize(c.Size);
        DadItemView& view = GarageScene::ViewOf(part);
        const std::string what =
            Dad::ToString(c.Type) + " " + std::to_string(c.Size.x) + "x" + std::to_string(c.Size.y);
        EXPECT_EQ(view.MainSr().DrawMode(), engine::SpriteDrawMode::Tiled) << what;
        EXPECT_TRUE(view.MainSr().Size() == c.MainSize) << what;
        EXPECT_TRUE(view.Collider().Size() == c.ColliderSize) << what;
        EXPECT_TRUE(view.Collider().Offset() == c.ColliderOffset) << what;
        // Fatal checks, because both caps are dereferenced right below.
        ASSERT_NE(view.StartView(), nullptr);
        ASSERT_NE(view.EndView(), nullptr);
        EXPECT_TRUE(view.StartView()->LocalPosition() == c.StartCap) << what;
        EXPECT_TRUE(view.EndView()->LocalPosition() == c.EndCap) << what;
        EXPECT_TRUE(view.WorkBody().LocalPosition() == c.WorkBody) << what;
    }
}

// Checks presence and absence alike: each expected flag is compared with whether the component
// exists, so a view too many fails just like one missing.
TEST(DadItemViews, EachPrincipleBringsItsViewsAndNoOthers) {
    // A tower kind that may also be mirrored, to see the Y mirror view beside the Y scale view.
    GarageScene garage([](engine::Scene&, engine::Container& c) {
        // Replaces the garage's catalogue with one loaded from the same assets and then altered,
        // so the part is built through the normal path with the changed template.
        c.BindSingle<Dad::DadItemsStaticRepository>([](engine::Container&) {
            auto loaded = Dad::DadItemsCatalogueLoader::LoadFromAssets(engine::FindAssetsDir(""));
            EXPECT_TRUE(loaded.Catalogue) << (loaded.Errors.empty() ? "" : loaded.Errors.front());
            // The principles are bit flags, so a kind can hold two at once. The template has to be
            // changed before any part is made from it.
            loaded.Catalogue->Go([](Dad::DadItemTemplate& t) {
                if (t.CranePartType == CranePartType::ReinforcedTower)
                    t.ActionPrinciple = Dad::ActionPrinciple::Scale | Dad::ActionPrinciple::Mirror;
            });
            // Hands the loaded catalogue over from its single owner to a shared one, which leaves
            // loaded empty; it is not used afterwards.
            return std::shared_ptr<Dad::DadItemsStaticRepository>(std::move(loaded.Catalogue));
        });
    });
    ASSERT_TRUE(garage.Ok());
    struct Case {
        CranePartType Type;
        bool ScaleX, ScaleY, Rotate, MirrorX, MirrorY;
    };
    const Case cases[] = {
        {CranePartType::ReinforcedTower, false, true, false, false, true},
        {CranePartType::Boom, true, false, false, false, false},
        {CranePartType::RotatingWheel, false, false, true, false, false},
        {CranePartType::LightLiftingEngine, false, false, false, true, false},
    };
    // Eight columns from one part to the next, at 1, 9, 17 and 25, so no part stands in another's
    // cells.
    int column = 1;
    for (const Case& c : cases) {
        auto& part = garage.Place(c.Type, {column, 3});
        column += 8;
        engine::Entity& e = GarageScene::ObjectOf(part);
        const std::string what = Dad::ToString(c.Type);
        EXPECT_EQ(e.GetComponent<Dad::DadItemScaleXView>() != nullptr, c.ScaleX) << what;
        EXPECT_EQ(e.GetComponent<Dad::DadItemScaleYView>() != nullptr, c.ScaleY) << what;
        EXPECT_EQ(e.GetComponent<Dad::DadItemRotateView>() != nullptr, c.Rotate) << what;
        EXPECT_EQ(e.GetComponent<Dad::DadItemMirrorXView>() != nullptr, c.MirrorX) << what;
        EXPECT_EQ(e.GetComponent<Dad::DadItemMirrorYView>() != nullptr, c.MirrorY) << what;
        EXPECT_EQ(part.RotateModel() != nullptr, c.Rotate) << what;
        auto* scale = part.ScaleModel();
        // A scale model exists exactly when one of the two scale views does; a part never has both
        // in this table.
        EXPECT_EQ(scale != nullptr, c.ScaleX || c.ScaleY) << what;
        // A dynamic_cast of a null pointer gives null, so this also holds for the wheel and the
        // engine, which have no scale model at all.
        EXPECT_EQ(dynamic_cast<Dad::DadItemScaleYModel*>(scale) != nullptr, c.ScaleY) << what;
        // Every part has the routing views and the highlight.
        EXPECT_NE(e.GetComponent<Core::MouseDownView>(), nullptr) << what;
        EXPECT_NE(e.GetComponent<Core::MouseUpView>(), nullptr) << what;
        EXPECT_NE(e.GetComponent<Core::MouseDragView>(), nullptr) << what;
        EXPECT_NE(e.GetComponent<Dad::DadItemHighlightView>(), nullptr) << what;
    }
}

// The body's angle is set from the model's value and not added to, and mirroring changes the sign
// of one scale component.
TEST(DadItemViews, RotationIsAbsoluteAndMirroringTwiceRestoresTheScale) {
    GarageScene garage;
    ASSERT_TRUE(garage.Ok());
    // A stored angle is shown as soon as the part exists, without any rotation by the player.
    auto& wheel = garage.Place(CranePartType::RotatingWheel, {5, 5}, {0, 0}, 270);
    engine::Transform& wheelBody = GarageScene::ViewOf(wheel).WorkBody();
    EXPECT_FLOAT_EQ(wheelBody.LocalAngle(), 270);
    wheel.RotateModel()->Rotate();
    // 270 plus a quarter turn is shown as 360, without wrapping to 0.
    EXPECT_FLOAT_EQ(wheelBody.LocalAngle(), 360);
    wheel.AngleModel().SetAngle(90);
    // Adding to the present angle would give 450 here; the body must read 90.
    EXPECT_FLOAT_EQ(wheelBody.LocalAngle(), 90);

    auto& engineLight = garage.Place(CranePartType::LightLiftingEngine, {10, 5});
    engine::Transform& body = GarageScene::ViewOf(engineLight).WorkBody();
    // Taken as a copy, so it keeps the scale from before the mirroring. The kind's scale need not
    // be 1, hence the comparison with this value and not with fixed numbers.
    const engine::Vec3 before = body.LocalScale();
    engineLight.MirrorModel().Mirror();
    EXPECT_TRUE(body.LocalScale() == (engine::Vec3{-before.x, before.y, before.z}));
    engineLight.MirrorModel().Mirror();
    // Changing a sign twice loses nothing in floating point, so exact equality is right here.
    EXPECT_EQ(body.LocalScale().x, before.x);
    EXPECT_EQ(body.LocalScale().y, before.y);

    // The final argument stores the part as already mirrored. No Mirror() call follows, so the
    // sign must come from the record.
    auto& stored = garage.Place(CranePartType::LightLiftingEngine, {14, 5}, {0, 0}, 0, true);
    EXPECT_LT(GarageScene::ViewOf(stored).WorkBody().LocalScale().x, 0) << "a stored mirror flag shows at once";
}

// Goes through on and off once and compares each sprite's colour with the one it had just before
// the blink.
TEST(DadItemViews, HighlightBlinksEverySpriteAndGivesTheColoursBack) {
    GarageScene garage;
    ASSERT_TRUE(garage.Ok());
    auto& boom = garage.Place(CranePartType::Boom, {5, 5}, {4, 1});
    DadItemView& view = GarageScene::ViewOf(boom);
    // Fatal, because the loops and the direct access to sprite 1 below rely on three sprites being
    // there.
    ASSERT_EQ(view.AllSprites().size(), 3u) << "middle and two caps";
    std::vector<engine::Color> origin;
    for (auto* sr : view.AllSprites()) origin.push_back(sr->GetColor());
    // Recolours one cap after the part was built. The highlight has to give back the colour found
    // when it is switched on, not the one from construction, so the expected value is changed to
    // match.
    view.AllSprites()[1]->SetColor({0.5f, 0.5f, 0.5f, 1});
    origin[1] = {0.5f, 0.5f, 0.5f, 1};

    boom.GetModel<Ui::HighlightModel>()->SetHighlighted(true);
    // Lets the application run a quarter of a second; at that moment all three sprites must be
    // away from their own colours.
    garage.App().Seconds(0.25f);
    for (size_t i = 0; i < origin.size(); ++i)
        EXPECT_FALSE(view.AllSprites()[i]->GetColor() == origin[i]) << "sprite " << i << " blinks";
    EXPECT_TRUE(GarageScene::ObjectOf(boom).GetComponent<Dad::DadItemHighlightView>()->IsBlinking());

    // The colours are compared right after this call with no frame in between, so switching off
    // must restore them itself and not leave it to the next update.
    boom.GetModel<Ui::HighlightModel>()->SetHighlighted(false);
    for (size_t i = 0; i < origin.size(); ++i)
        EXPECT_TRUE(view.AllSprites()[i]->GetColor() == origin[i]) << "sprite " << i << " restored";
    // More time passes to catch a blink that goes on after being switched off and would tint the
    // sprites again.
    garage.App().Seconds(0.2f);
    for (size_t i = 0; i < origin.size(); ++i) EXPECT_TRUE(view.AllSprites()[i]->GetColor() == origin[i]) << i;
}

}  // namespace
