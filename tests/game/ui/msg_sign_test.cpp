// Message signs: the crane's first visit and every tap show the sign's prompt, texts looked up in the tables;
// and the pointer arrow.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../../support/log_capture.hpp"
#include "../../support/temp_dir.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/localization/localization.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/app/scene_model.hpp"
#include "game/core/mouse_action_views.hpp"
#include "game/ui/flying_prompt_view.hpp"
#include "game/ui/msg_sign_controller.hpp"
#include "game/ui/msg_sign_installer.hpp"
#include "game/ui/msg_sign_view.hpp"
#include "game/ui/pointer_view.hpp"
#include "game/ui/ui_installer.hpp"
#include "game/ui/ui_static_repository.hpp"

namespace {

namespace fs = std::filesystem;

// Sets up a scene with physics, string tables and prompts, in which a sign can be visited by
// bodies or tapped. The folder's JSON files feed the localization, the repository supplies the
// prompts, and a controller joins a sign to both: a trigger contact or a tap makes it build prompt
// settings and show them. The tests move bodies and step the world by hand, then count the prompts
// found in the scene. The last test needs none of this and checks the pointer arrow in a scene of
// its own.
class GameUiMsgSign : public ::testing::Test {
protected:
    void SetUp() override {
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // completely written before the folder is loaded.
        std::ofstream(_folder / "en.json") << R"({"MainLocalizationTable":{"GoToGarage":"Go to garage"},
            "MsgSignsLocalizationTable":{"Sign1":"Mind the gap"}})";
        std::ofstream(_folder / "zh-Hans.json") << R"({"MainLocalizationTable":{"GoToGarage":"前往车库"}})";
        _strings.Load(_folder);
        engine::Localization::SetCurrent(&_strings);

        // The layer has to exist before a body asks for its index by name.
        world.Layers().Add("Crane");
        // Without gravity, bodies stay where a test puts them and do not fall into or out of a
        // sign between steps.
        world.SetGravity({0, 0});
        repo = std::make_shared<Ui::UiStaticRepository>();
        Ui::UiInstaller::AddStandardOrigins(*repo);
        repo->Compose(scene, container);
        container.BindInstance<Ui::UiStaticRepository>(repo);
    }
    void TearDown() override {
        // The scene is emptied while the strings are still current, so that its objects do not
        // outlive the localization they may look up.
        scene.Clear();
        engine::Localization::SetCurrent(nullptr);
    }

    // The view type is a parameter so that the garage sign can be built the same way as the plain
    // one.
    template <typename TView = Ui::MsgSignView>
    TView& Sign(const std::string& msg, engine::Vec2 at) {
        auto& e = scene.CreateEntity("Sign");
        e.GetTransform().SetPosition({at.x, at.y, 0});
        // A trigger reports bodies that enter it but does not push them away.
        e.AddComponent<engine::BoxCollider>(engine::Vec2{2, 2}).SetTrigger(true);
        return e.AddComponent<TView>(msg);
    }
    engine::Entity& Body(const std::string& layer, engine::Vec2 at) {
        auto& e = scene.CreateEntity(layer + " body");
        e.SetLayer(world.Layers().IndexOf(layer));
        e.GetTransform().SetPosition({at.x, at.y, 0});
        e.AddComponent<engine::RigidBody>(engine::BodyType::Dynamic);
        e.AddComponent<engine::BoxCollider>(engine::Vec2{1, 1});
        return e;
    }
    std::vector<Ui::FlyingPromptView*> Prompts() { return scene.FindAll<Ui::FlyingPromptView>(true); }

    support::LogCapture _log;
    support::TempDir _folder{"signs"};
    engine::Localization _strings;
    engine::Scene scene{"signs"};
    // This refers to the scene's own physics world, so the scene has to be declared first.
    engine::PhysicsWorld& world = engine::PhysicsWorld::Of(scene);
    engine::Container container{nullptr, "signs"};
    std::shared_ptr<Ui::UiStaticRepository> repo;
};

TEST_F(GameUiMsgSign, TheCraneTriggersItOnceOtherBodiesNeverTapsEveryTime) {
    auto& view = Sign("Sign1", {0, 0});
    auto& controller = Ui::MsgSignInstaller::Install(view.Owner(), container);
    auto& other = Body("Default", {10, 0});
    auto& crane = Body("Crane", {20, 0});
    // One step with both bodies well away from the sign, so that each later contact counts as a
    // new entry.
    world.Step(0.02f);

    // This body is left standing on the sign, so the crane's visits are also noticed while
    // something else is there.
    other.GetTransform().SetPosition({0, 0, 0});
    world.Step(0.02f);
    EXPECT_TRUE(Prompts().empty());
    EXPECT_FALSE(controller.WasTriggered());

    // Each position needs its own step, or the world would not see the crane enter and leave. Two
    // full visits must still give a single prompt.
    for (int visit = 0; visit < 2; ++visit) {
        crane.GetTransform().SetPosition({0, 0.5f, 0});
        world.Step(0.02f);
        crane.GetTransform().SetPosition({20, 0, 0});
        world.Step(0.02f);
    }
    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_TRUE(controller.WasTriggered());
    Ui::FlyingPromptView* p = Prompts()[0];
    EXPECT_EQ(p->Msg(), "Mind the gap");
    EXPECT_FALSE(p->HasActionBtn());
    EXPECT_EQ(p->Owner().Parent()->Name(), Ui::UiStaticRepository::kWorldUisParent);

    // Taps go through the sign's pointer-up receiver, any number of times.
    auto* tap = view.Owner().GetComponent<Core::MouseUpView>();
    ASSERT_NE(tap, nullptr);
    tap->TriggerMouseAction();
    tap->TriggerMouseAction();
    // One prompt from the crane and two from the taps; having been triggered once does not block
    // the taps.
    EXPECT_EQ(Prompts().size(), 3u);
}

TEST_F(GameUiMsgSign, TextsComeFromTheTablesWhenTheyHaveThemAndAsWrittenOtherwise) {
    struct Case {
        std::string msg, btn, shownMsg, shownBtn;
    };
    // The first row finds its message in the sign table and its button text in the main table. The
    // second has keys that neither table knows, so they are shown as they are. The third has no
    // button text, and it stays empty.
    const Case cases[] = {{"Sign1", "GoToGarage", "Mind the gap", "Go to garage"},
                          {"Drive slowly", "Unknown key", "Drive slowly", "Unknown key"},
                          {"Sign1", "", "Mind the gap", ""}};
    for (const auto& c : cases) {
        // Placed away from the origin so that the prompt's position can be seen to come from the
        // sign.
        auto& view = Sign(c.msg, {3, 4});
        view.BtnTxt = c.btn;
        Ui::MsgSignController controller(view, *repo);
        const auto s = controller.PromptSettings();
        EXPECT_EQ(s.Msg, c.shownMsg);
        EXPECT_EQ(s.BtnTxt, c.shownBtn);
        EXPECT_FLOAT_EQ(s.Delay, 5.f);
        EXPECT_EQ(s.Pos, (engine::Vec3{3, 4, 0}));
    }
}

TEST_F(GameUiMsgSign, TheGarageSignOffersTheWayToTheGarage) {
    engine::Container project;
    engine::SceneManager scenes(project);
    // Gives the scene request a target; the composer is empty because only the start of the load
    // is checked.
    scenes.Register("Manufacture", [](engine::Scene&, engine::Container&) {});
    App::SceneModel sceneModel(scenes);
    auto& view = Sign<Ui::MsgSignGarageBtnView>("Sign1", {0, 0});
    view.Construct(sceneModel);
    EXPECT_EQ(view.BtnTxt, "GoToGarage");
    Ui::MsgSignController controller(view, *repo);
    // Calls the controller directly, without an installer or a physics contact.
    controller.OnMouseUp({}, nullptr);
    ASSERT_EQ(Prompts().size(), 1u);
    ASSERT_TRUE(Prompts()[0]->HasActionBtn());
    EXPECT_EQ(Prompts()[0]->ActionBtn()->Label, "Go to garage");
    EXPECT_FALSE(scenes.Loading());
    Prompts()[0]->ActionBtn()->Press();
    // The press only has to request the scene. Nothing advances the manager here, so the load is
    // still pending when it is checked.
    EXPECT_TRUE(scenes.Loading());
}

TEST(GameUiPointerView, SitsAtTheCameraAndTurnsTowardItsTarget) {
    engine::Scene scene("pointer");
    auto& cam = scene.CreateEntity("Camera");
    cam.AddComponent<engine::Camera2D>();
    cam.GetTransform().SetPosition({3, 4, -10});
    auto& target = scene.CreateEntity("Cargo");
    Ui::PointerView::Factory factory(scene);
    // The angle is that of target minus camera, with the camera at (3, 4). (3, 10) gives (0, 6),
    // straight up, 90 degrees; (10, 4) gives (7, 0), 0 degrees; (0, 1) gives (-3, -3), which is
    // -135 and not 225.
    const std::pair<engine::Vec3, float> cases[] = {{{3, 10, 0}, 90.f}, {{10, 4, 0}, 0.f}, {{0, 1, 0}, -135.f}};
    for (auto [at, angle] : cases) {
        target.GetTransform().SetPosition(at);
        Ui::PointerView& p = factory.Create({&target});
        // The new pointer has to be started before the late tick can place and turn it.
        scene.StartPending();
        scene.LateTick(0.02f);
        EXPECT_NEAR(p.GetTransform().Position().x, 3.f, 1e-5f);
        EXPECT_NEAR(p.GetTransform().Position().y, 4.f, 1e-5f);
        EXPECT_NEAR(p.GetTransform().Angle(), angle, 1e-3f) << at.x << "," << at.y;
        p.Die();
        // Removes the pointer of this case before the next one is created.
        scene.FlushDestroyQueue();
    }
    // The target going away leaves the pointer where it was, pointing the last way.
    Ui::PointerView& p = factory.Create({&target});
    scene.StartPending();
    scene.LateTick(0.02f);
    target.Destroy();
    scene.FlushDestroyQueue();
    // Once the destroy queue has run, the pointer reports no target instead of keeping the address
    // of a destroyed entity.
    EXPECT_EQ(p.PointTo(), nullptr);
    cam.GetTransform().SetPosition({0, 0, -10});
    // With the target gone the pointer still follows the camera: its x goes from 3 to 0.
    scene.LateTick(0.02f);
    EXPECT_NEAR(p.GetTransform().Position().x, 0.f, 1e-5f);
    scene.Clear();
}

}  // namespace
