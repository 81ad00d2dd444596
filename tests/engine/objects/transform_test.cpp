/*
 * Checks Transform's conversions between local and world space, its moves and turns, its
 * reparenting and its searches by name. The fixture supplies a game and a helper that creates an
 * object and hands back its transform; expected values are either worked out by hand from quarter
 * turns and simple scales, or computed with the small matrix functions below. Yaw is about Y, and
 * a turn of 90 takes forward (+Z) to right (+X) and right to back (-Z), which explains most of the
 * expected vectors.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// Compares each axis on its own, so a failure shows which one is off. Angle checks pass a looser
// 1e-3, as their values are in degrees and run into the hundreds.
void expectVec(Vec3 got, Vec3 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol) << got << " vs " << want;
    EXPECT_NEAR(got.y, want.y, tol) << got << " vs " << want;
    EXPECT_NEAR(got.z, want.z, tol) << got << " vs " << want;
}

// Plain 4x4 matrices, to check the transform chain against the textbook product T * R * S.
using Mat = std::array<std::array<float, 4>, 4>;

Mat trs(Vec3 t, Quat r, Vec3 s) {
    // Scaling comes first and rotation second, so each column is one axis stretched by its own
    // scale and then turned. Translation goes in the last column, untouched by either.
    Vec3 cols[3] = {r * Vec3{s.x, 0, 0}, r * Vec3{0, s.y, 0}, r * Vec3{0, 0, s.z}};
    Mat m{};
    for (int c = 0; c < 3; ++c) {
        m[0][c] = cols[c].x;
        m[1][c] = cols[c].y;
        m[2][c] = cols[c].z;
    }
    m[0][3] = t.x;
    m[1][3] = t.y;
    m[2][3] = t.z;
    m[3][3] = 1;
    return m;
}

// Column-vector order: the result applies b first and then a, so a parent's matrix goes on the
// left. The sums rely on m starting at zero.
Mat mul(const Mat& a, const Mat& b) {
    Mat m{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) m[i][j] += a[i][k] * b[k][j];
    return m;
}

// Treats p as having a fourth component of 1, which is what lets the translation column take part.
Vec3 transformed(const Mat& m, Vec3 p) {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

class TransformChain : public ::testing::Test {
protected:
    TestGame g;
    Transform& make(const char* name, Transform* parent = nullptr) { return createObject(name, parent)->transform(); }
};

}  // namespace

TEST_F(TransformChain, WorldAndLocalValuesThroughARotatedScaledParent) {
    Transform& parent = make("parent");
    parent.setPosition({1, 2, 3});
    parent.setRotation(Quat::euler(0, 90, 0));
    parent.setLocalScale({2, 2, 2});
    Transform& child = make("child", &parent);
    child.setLocalPosition({1, 0, 0});
    child.setLocalRotation(Quat::euler(0, 90, 0));

    // Parent's right is world back; two units of it.
    expectVec(child.position(), {1, 2, 1});
    // Yaws add up along the chain: 90 from the parent and 90 from the child make 180, so the child
    // faces back.
    expectVec(child.forward(), Vec3::back());
    expectVec(child.eulerAngles(), {0, 180, 0}, 1e-3f);
    expectVec(child.lossyScale(), {2, 2, 2});

    child.setPosition({1, 6, 3});
    // The world offset from the parent is (0, 4, 0); the yaw leaves it alone and the parent's
    // scale of 2 halves it to (0, 2, 0).
    expectVec(child.localPosition(), {0, 2, 0});
    child.setRotation(Quat::identity());
    // To cancel the parent's yaw of 90 the child needs -90, which is read back as 270.
    expectVec(child.localEulerAngles(), {0, 270, 0}, 1e-3f);

    Vec3 p{0.5f, -1, 4};
    expectVec(child.inverseTransformPoint(child.transformPoint(p)), p);
    expectVec(child.transformDirection(Vec3::forward()), child.forward());
    expectVec(child.inverseTransformDirection(child.forward()), Vec3::forward());
}

TEST_F(TransformChain, DeepChainsMatchTheMatrixProduct) {
    // A non-uniform scale above a rotated child is where a single "lossy" scale goes wrong.
    Transform& a = make("a");
    Transform& b = make("b", &a);
    Transform& c = make("c", &b);
    a.setLocalPosition({1, 0, -2});
    a.setLocalRotation(Quat::euler(10, 20, 30));
    a.setLocalScale({1, 3, 0.5f});
    b.setLocalPosition({0, 1, 2});
    b.setLocalRotation(Quat::euler(0, 45, 60));
    b.setLocalScale({2, 1, 1});
    c.setLocalPosition({1, 1, 1});

    Mat ma = trs(a.localPosition(), a.localRotation(), a.localScale());
    Mat mb = mul(ma, trs(b.localPosition(), b.localRotation(), b.localScale()));
    Mat mc = mul(mb, trs(c.localPosition(), c.localRotation(), c.localScale()));
    // A local position is a point in the parent's space, so c's is carried by mb. Points given in
    // c's own space, like p below, need mc.
    expectVec(c.position(), transformed(mb, c.localPosition()));
    Vec3 p{0.3f, -2, 5};
    expectVec(c.transformPoint(p), transformed(mc, p));
    expectVec(c.inverseTransformPoint(transformed(mc, p)), p);

    // Setting a world position lands exactly there.
    c.setPosition({4, 5, 6});
    expectVec(c.position(), {4, 5, 6});
}

TEST_F(TransformChain, ReparentingKeepsTheWorldPoseOrTheLocalValuesAsAsked) {
    Transform& parent = make("parent");
    parent.setPosition({10, 0, 0});
    parent.setRotation(Quat::euler(0, 90, 0));
    parent.setLocalScale({2, 2, 2});
    Transform& kept = make("kept");
    kept.setPosition({1, 2, 3});
    kept.setRotation(Quat::euler(0, 30, 0));
    // Without a second argument the world pose is kept, so the local values must absorb the
    // parent's: a world scale of 1 under a scale of 2 means a local scale of 0.5.
    kept.setParent(&parent);
    expectVec(kept.position(), {1, 2, 3});
    expectVec(kept.eulerAngles(), {0, 30, 0}, 1e-3f);
    expectVec(kept.lossyScale(), {1, 1, 1});
    EXPECT_EQ(parent.childCount(), 1);

    Transform& local = make("local");
    local.setLocalPosition({1, 0, 0});
    local.setParent(&parent, false);
    expectVec(local.localPosition(), {1, 0, 0});
    // Local (1, 0, 0) doubles to (2, 0, 0), turns to (0, 0, -2) and is added to the parent's (10,
    // 0, 0).
    expectVec(local.position(), {10, 0, -2});
    EXPECT_EQ(local.siblingIndex(), 1);

    // A loop is refused.
    parent.setParent(&kept);
    EXPECT_EQ(parent.parent(), nullptr);
    kept.setParent(nullptr);
    expectVec(kept.position(), {1, 2, 3});
    // Only "local" is left under the parent once "kept" has become a root again.
    EXPECT_EQ(parent.childCount(), 1);
}

TEST_F(TransformChain, MovesTurnsAndLooks) {
    Transform& t = make("t");
    t.setRotation(Quat::euler(0, 90, 0));
    t.translate({0, 0, 1});  // along its own forward
    expectVec(t.position(), {1, 0, 0});
    t.translate({0, 0, 1}, Space::World);
    expectVec(t.position(), {1, 0, 1});

    t.setRotation(Quat::euler(0, 90, 0));
    t.rotate({30, 0, 0});  // pitch about its own right
    expectVec(t.eulerAngles(), {30, 90, 0}, 1e-3f);
    t.setRotation(Quat::euler(0, 90, 0));
    t.rotate({0, 0, 90}, Space::World);  // about the world's forward
    // After the yaw, forward lies along +X; a quarter turn about world Z carries +X to +Y.
    expectVec(t.forward(), Vec3::up());

    t.setPosition({0, 0, 0});
    t.lookAt({0, 0, -5});
    expectVec(t.forward(), Vec3::back());
    t.lookAt({0, 0, 0});  // onto itself: no change
    expectVec(t.forward(), Vec3::back());

    t.setPosition({1, 0, 0});
    t.setRotation(Quat::identity());
    // The orbit moves the position and turns the object by the same angle, so forward swings from
    // +Z to +X.
    t.rotateAround({0, 0, 0}, Vec3::up(), 90);
    expectVec(t.position(), {0, 0, -1});
    expectVec(t.forward(), Vec3::right());
}

TEST_F(TransformChain, FindsChildrenByNameAndPath) {
    Transform& rig = make("rig");
    Transform& arm = make("arm", &rig);
    Transform& hand = make("hand", &arm);
    EXPECT_EQ(rig.find("arm"), &arm);
    EXPECT_EQ(rig.find("arm/hand"), &hand);
    // A bare name is matched against direct children only; a grandchild needs the full path.
    EXPECT_EQ(rig.find("hand"), nullptr);
    EXPECT_EQ(rig.find(""), nullptr);
    EXPECT_EQ(hand.root(), &rig);
    EXPECT_TRUE(hand.isChildOf(&rig));
    EXPECT_EQ(g.scene().find("rig/arm/hand"), &hand.object());
    arm.object().setActive(false);
    EXPECT_EQ(rig.find("arm/hand"), &hand);              // a transform finds inactive children
    EXPECT_EQ(g.scene().find("rig/arm/hand"), nullptr);  // the scene finds active objects only
}

TEST_F(TransformChain, TheWorldStampRisesWithAnyAncestorsChange) {
    Transform& parent = make("parent");
    Transform& child = make("child", &parent);
    // The child is never touched itself, so a higher stamp can come only from the change to its
    // parent.
    auto before = child.worldStamp();
    parent.setPosition({0, 1, 0});
    EXPECT_GT(child.worldStamp(), before);
}
