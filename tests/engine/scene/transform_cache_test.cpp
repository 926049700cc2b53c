// The cached world pose must always equal the pose computed afresh from the local values up the parent chain,
// whatever was written, where, in which order, and which objects were read in between.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/entity.hpp"
#include "engine/scene/scene.hpp"

namespace {

using engine::Affine2;
using engine::Entity;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;

// The pose from scratch: every local matrix up the chain, nothing cached.
Affine2 FreshWorld(const Entity& e) {
    Affine2 m = e.GetTransform().LocalMatrix();
    // Each parent's matrix goes on the left, so a point passes through the object's own matrix
    // first and the root's last. Swapping the factors would give another pose as soon as a turn or
    // scale is involved.
    for (const Entity* p = e.Parent(); p; p = p->Parent()) m = p->GetTransform().LocalMatrix() * m;
    return m;
}

// Depth in z is a plain sum of the local values up the chain; turns, scales and tilts do not enter
// into it. For b in a new Tree it is 0.1 + 0.2 + 0.3 = 0.6.
float FreshZ(const Entity& e) {
    float z = 0;
    for (const Entity* p = &e; p; p = p->Parent()) z += p->GetTransform().LocalPosition().z;
    return z;
}

// Counts the parents only, so an object at the scene root has depth 0 and the leaf of a new Tree
// has 5.
int FreshDepth(const Entity& e) {
    int d = 0;
    for (const Entity* p = e.Parent(); p; p = p->Parent()) ++d;
    return d;
}

// Compares each cached result of one object with its fresh counterpart. The limits are absolute
// for values up to 1 and grow with larger ones: a wanted 250 may be off by 0.025.
void ExpectFresh(const Entity& e, const std::string& when) {
    SCOPED_TRACE(e.Name() + " after " + when);
    const Affine2 want = FreshWorld(e);
    const Affine2 got = e.GetTransform().WorldMatrix();
    const float want6[] = {want.a, want.b, want.c, want.d, want.tx, want.ty};
    const float got6[] = {got.a, got.b, got.c, got.d, got.tx, got.ty};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(got6[i], want6[i], 1e-4f * std::max(1.f, std::fabs(want6[i]))) << i;
    const Vec3 p = e.GetTransform().Position();
    EXPECT_NEAR(p.x, want.tx, 1e-4f * std::max(1.f, std::fabs(want.tx)));
    EXPECT_NEAR(p.y, want.ty, 1e-4f * std::max(1.f, std::fabs(want.ty)));
    EXPECT_NEAR(p.z, FreshZ(e), 1e-4f);
    // Uses the sign of the whole chain's determinant, so two mirrors above each other cancel out.
    EXPECT_EQ(e.GetTransform().IsMirrored(), want.Determinant() < 0);
    EXPECT_EQ(e.GetTransform().Depth(), FreshDepth(e));
    // Unequal coordinates of opposite sign, so that swapped axes or a lost sign change the result.
    const Vec2 probe{0.7f, -1.3f};
    const Vec2 world = e.GetTransform().TransformPoint(probe);
    EXPECT_NEAR(world.x, want.Apply(probe).x, 1e-3f * std::max(1.f, std::fabs(world.x)));
    EXPECT_NEAR(world.y, want.Apply(probe).y, 1e-3f * std::max(1.f, std::fabs(world.y)));
}

// root/a/b/c/d/leaf, a side branch root/a/side, and a second root "other".
struct Tree {
    // Members are initialised in the order they are declared: the scene must come first, and each
    // parent before its children, since every line uses a reference made above it.
    Scene scene{"transform-cache"};
    Entity& root = scene.CreateEntity("root");
    Entity& a = root.CreateChild("a");
    Entity& b = a.CreateChild("b");
    Entity& c = b.CreateChild("c");
    Entity& d = c.CreateChild("d");
    Entity& leaf = d.CreateChild("leaf");
    Entity& side = a.CreateChild("side");
    Entity& other = scene.CreateEntity("other");
    // Must stay below the references whose addresses it takes. Parents stand before their
    // children, so reading in this order goes from the top down.
    std::vector<Entity*> all{&root, &a, &b, &c, &d, &leaf, &side, &other};

    Tree() {
        float i = 1;
        for (Entity* e : all) {
            // The counter runs from 1 to 8, so no two objects share a pose: the root gets (1, 0.5,
            // 0.1), 10 degrees and a scale of (1.1, 0.95), while "other" gets 80 degrees and (1.8,
            // 0.6). The y scale stays above 0, so the tree starts without mirrors.
            e->GetTransform().SetLocalPosition({i, 0.5f * i, 0.1f * i});
            e->GetTransform().SetLocalAngle(10 * i);
            e->GetTransform().SetLocalScale({1 + 0.1f * i, 1 - 0.05f * i, 1});
            i += 1;
        }
        // Fills the caches before a test writes anything. Without this, a write that failed to
        // reach some object could go unnoticed, as its first read would compute the pose anyway.
        ReadAll();
    }
    void ReadAll() {
        for (Entity* e : all) (void)e->GetTransform().WorldMatrix();
    }
    void ExpectAllFresh(const std::string& when) {
        for (Entity* e : all) ExpectFresh(*e, when);
    }
};

TEST(TransformCache, EveryKindOfWriteReachesTheWholeSubtreeAndNothingElse) {
    struct Case {
        const char* Name;
        std::function<void(Tree&)> Write;
        std::function<std::vector<Entity*>(Tree&)> Written;  // the objects whose version must change
    };
    // Collects breadth first while the list grows. The outer loop goes by index because push_back
    // may move the storage; the inner one walks the entity's own children, which do not change.
    auto subtree = [](Entity& top) {
        std::vector<Entity*> out{&top};
        for (size_t i = 0; i < out.size(); ++i)
            for (auto& ch : out[i]->Children()) out.push_back(ch.get());
        return out;
    };
    // Written runs after Write, so its subtrees follow the new parent links. Reparenting counts as
    // a write for the whole moved subtree even when the world pose is kept.
    const std::vector<Case> cases = {
        {"root moved",
         [](Tree& t) {
             t.root.GetTransform().SetLocalPosition({-3, 4, 1});
         },
         [&](Tree& t) { return subtree(t.root); }},
        {"middle turned", [](Tree& t) { t.b.GetTransform().SetLocalAngle(-135); },
         [&](Tree& t) { return subtree(t.b); }},
        {"middle mirrored",
         [](Tree& t) {
             t.c.GetTransform().SetLocalScale({-1, 1, 1});
         },
         [&](Tree& t) { return subtree(t.c); }},
        {"mirror undone",
         [](Tree& t) {
             t.c.GetTransform().SetLocalScale({-1, 1, 1});
             // Lets the mirrored state reach the caches first, so that undoing it has something
             // stale to replace.
             t.ReadAll();
             t.c.GetTransform().SetLocalScale({1, 1, 1});
         },
         [&](Tree& t) { return subtree(t.c); }},
        {"flipped upside down",
         [](Tree& t) {
             // Mirrors through y alone, so the sign of the x scale is not enough to tell.
             t.a.GetTransform().SetLocalScale({1, -2, 1});
         },
         [&](Tree& t) { return subtree(t.a); }},
        {"root tilted",
         [](Tree& t) {
             t.root.GetTransform().SetLocalTilt({30, 60});
         },
         [&](Tree& t) { return subtree(t.root); }},
        {"leaf placed in the world",
         [](Tree& t) {
             t.leaf.GetTransform().SetPosition({5, -7, 2});
         },
         [&](Tree& t) { return subtree(t.leaf); }},
        {"leaf turned in the world under a mirror",
         [](Tree& t) {
             // The world angle is set right after a write further up, with no read between, so it
             // has to be worked out against the new mirrored parent pose.
             t.b.GetTransform().SetLocalScale({-1, 1, 1});
             t.leaf.GetTransform().SetAngle(33);
         },
         [&](Tree& t) { return subtree(t.b); }},
        {"middle placed in the world",
         [](Tree& t) {
             t.c.GetTransform().SetPosition({1, 1, 0});
         },
         [&](Tree& t) { return subtree(t.c); }},
        {"two writes, one read between",
         [](Tree& t) {
             t.a.GetTransform().SetLocalAngle(90);
             (void)t.d.GetTransform().Position();
             // By now d has been read since a was turned, but leaf and side have not, so this
             // write meets a mix of fresh and stale objects and must reach them all.
             t.root.GetTransform().SetLocalPosition({0, 0, 0});
         },
         [&](Tree& t) { return subtree(t.root); }},
        {"middle moved to the other root keeping its world pose", [](Tree& t) { t.b.SetParent(&t.other, true); },
         [&](Tree& t) { return subtree(t.b); }},
        {"middle moved to the other root as it is", [](Tree& t) { t.b.SetParent(&t.other, false); },
         [&](Tree& t) { return subtree(t.b); }},
        {"leaf moved to the scene root", [](Tree& t) { t.leaf.SetParent(nullptr, false); },
         [&](Tree& t) { return subtree(t.leaf); }},
        {"branch hung under the side branch, then the side moved",
         [](Tree& t) {
             t.c.SetParent(&t.side, false);
             t.side.GetTransform().SetLocalPosition({9, 9, 0});
         },
         [&](Tree& t) { return subtree(t.side); }},
        {"old parent moved after the move",
         [](Tree& t) {
             t.c.SetParent(&t.other, true);
             t.ReadAll();
             // Since c now hangs under "other", this turn must change b alone.
             t.b.GetTransform().SetLocalAngle(77);
         },
         [&](Tree& t) {
             // Here b is written by the turn, and c, d and leaf by the move; subtree(b) no longer
             // includes them.
             auto out = subtree(t.b);
             for (Entity* e : subtree(t.c)) out.push_back(e);
             return out;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets its own tree, so writes do not add up and the versions start from filled
        // caches.
        Tree t;
        std::map<Entity*, uint64_t> before;
        for (Entity* e : t.all) before[e] = e->GetTransform().Version();
        c.Write(t);
        std::vector<Entity*> writtenList = c.Written(t);
        std::set<Entity*> written(writtenList.begin(), writtenList.end());
        // Read bottom up once, then check everything: a stale parent under a fresh child would show here.
        (void)t.leaf.GetTransform().WorldMatrix();
        t.ExpectAllFresh(c.Name);
        // Checks both directions: a written object must get a new version and the others must keep
        // theirs. Turning b changes b, c, d and leaf, but not root, a, side or other.
        for (Entity* e : t.all)
            EXPECT_EQ(e->GetTransform().Version() != before[e], written.count(e) > 0) << e->Name() << " version";
    }
}

TEST(TransformCache, RandomWritesAndReadsInAnyOrderNeverLeaveAStalePose) {
    Tree t;
    // The seed is fixed, so a step named in a failure comes up again on the next run.
    std::mt19937 rng(1234);
    // Gives 0 to n - 1, so n must be above 0.
    auto pick = [&](int n) { return int(rng() % uint32_t(n)); };
    const float angles[] = {0, 15, -90, 180, 33.3f};
    // Covers a mirror in x, one in y, and both at once, which has a positive determinant and so is
    // a half turn rather than a mirror. No scale is zero, as that would flatten everything below
    // it.
    const Vec3 scales[] = {{1, 1, 1}, {2, 2, 1}, {-1, 1, 1}, {0.5f, -1.5f, 1}, {-2, -1, 1}};
    const Vec2 tilts[] = {{0, 0}, {30, 0}, {0, -60}, {45, 45}};
    for (int step = 0; step < 600; ++step) {
        Entity& e = *t.all[size_t(pick(int(t.all.size())))];
        std::string what;
        // Cases 0 to 5 write one value each, 6 and 7 make reparenting twice as likely, and 8
        // writes nothing.
        switch (pick(9)) {
            case 0:
                e.GetTransform().SetLocalPosition({float(pick(11) - 5), float(pick(11) - 5), float(pick(3))});
                what = "local position";
                break;
            case 1:
                e.GetTransform().SetLocalAngle(angles[pick(5)]);
                what = "local angle";
                break;
            case 2:
                e.GetTransform().SetLocalScale(scales[pick(5)]);
                what = "local scale";
                break;
            case 3:
                e.GetTransform().SetLocalTilt(tilts[pick(4)]);
                what = "tilt";
                break;
            case 4:
                e.GetTransform().SetPosition({float(pick(21) - 10), float(pick(21) - 10), 0});
                what = "world position";
                break;
            case 5:
                e.GetTransform().SetAngle(angles[pick(5)]);
                what = "world angle";
                break;
            case 6:
            case 7: {
                // One pick in four goes to the scene root. Otherwise the target may be the object
                // itself or one below it, and the poses must still be right after such a refusal.
                Entity* to = pick(4) == 0 ? nullptr : t.all[size_t(pick(int(t.all.size())))];
                e.SetParent(to, pick(2) == 0);  // refused when it would make a loop
                what = "reparent";
                break;
            }
            default:
                break;
        }
        // Read a few objects, so that the caches are partly fresh and partly stale in ever new ways.
        for (int r = pick(3); r > 0; --r) (void)t.all[size_t(pick(int(t.all.size())))]->GetTransform().Angle();
        // The full check reads every object and so freshens the caches; doing it only every fifth
        // step lets stale states build up between checks.
        if (step % 5 == 0) {
            t.ExpectAllFresh("step " + std::to_string(step) + " (" + what + " of " + e.Name() + ")");
            // Stops at the first bad step, so the message names where things went wrong and is not
            // buried under later ones.
            if (::testing::Test::HasFailure()) return;
        }
        // Keep the numbers sane: a long run of kept-world reparenting under scaled parents grows them.
        if (step % 50 == 49)
            for (Entity* x : t.all)
                x->GetTransform().SetLocalScale({x->GetTransform().LocalScale().x > 0 ? 1.f : -1.f, 1, 1});
    }
}

}  // namespace
