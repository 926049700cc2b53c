#include <gtest/gtest.h>

#include "../../support/crane_rig.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/entity.hpp"

namespace {

using support::CraneRig;

TEST(CraneAssemblyDebug, Dump) {
    CraneRig rig(CraneRig::DefaultDesign());
    ASSERT_TRUE(rig.Runner().Ok());
    auto dump = [&] {
        for (auto* rb : rig.View->Owner().GetComponentsInChildren<engine::RigidBody>())
            printf("%-24s %-10s pos %.2f %.2f v %.3f %.3f\n", rb->Owner().Name().c_str(),
                   rb->Owner().Parent() ? rb->Owner().Parent()->Name().c_str() : "-", rb->Position().x, rb->Position().y,
                   rb->Velocity().x, rb->Velocity().y);
    };
    printf("parts %d joints %d ropes %zu\n", rig.Generator().PartsCnt(), rig.Generator().JointsCnt(),
           rig.Generator().Ropes().size());
    rig.Seconds(0.1f);
    dump();
    for (int i = 0; i < 14; ++i) {
        rig.Seconds(0.5f);
        float worst = 0; std::string who;
        for (auto* rb : rig.View->Owner().GetComponentsInChildren<engine::RigidBody>()) {
            auto u = rb->Velocity(); float v = std::sqrt(u.x*u.x+u.y*u.y);
            if (v > worst) { worst = v; who = rb->Owner().Name(); }
        }
        printf("t %.1f max speed %.3f (%s)\n", 0.1 + 0.5 * (i + 1), worst, who.c_str());
    }
    dump();
}

}  // namespace
