/*
 * Checks what a Ref reports once its target is destroyed or was never set, and how scene and
 * hierarchy lookups treat destroyed and inactive objects. Each test builds its own TestGame,
 * changes objects in it and reads the answers at once, before a frame has run. The first two tests
 * then run one frame to see that the answers still hold.
 */
#include <gtest/gtest.h>

#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "support/hookrecorder.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::addRecorder;
using testing_support::HookRecorder;
using testing_support::TestGame;

TEST(EngineRefs, AReferenceReadsEmptyAtOnceAfterDestroy) {
    TestGame g;
    auto* r = addRecorder("x");
    Ref<HookRecorder> ref(r);
    Ref<SceneObject> obj(&r->object());
    Ref<Transform> where(&r->transform());
    Ref<Component> base = ref;
    ASSERT_TRUE(ref && obj && where && base);
    destroy(&r->object());
    EXPECT_FALSE(ref);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(where);
    EXPECT_FALSE(base);
    // Using an emptied reference throws, while get() further down asks the same question without
    // throwing and yields a null pointer.
    EXPECT_THROW((void)ref->id, MissingReference);
    g.runFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(g.scene().find("x"), nullptr);
}

TEST(EngineRefs, DestroyingAComponentEmptiesOnlyReferencesToIt) {
    TestGame g;
    auto* r = addRecorder("x");
    Ref<HookRecorder> ref(r);
    Ref<SceneObject> obj(&r->object());
    // The component goes but its owner lives on, so obj stays set on both sides of the frame.
    destroy(r);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(obj);
    g.runFrames(1);
    EXPECT_TRUE(obj);
    EXPECT_EQ(obj->getComponent<HookRecorder>(), nullptr);
}

TEST(EngineRefs, AnEmptyReferenceNamesItsFieldWhenUsed) {
    struct Holder {
        Ref<SceneObject> target{"target"};
    } h;
    try {
        h.target->setActive(false);
        FAIL() << "no throw";
    } catch (const MissingReference& e) {
        EXPECT_EQ(e.field(), "target");
        EXPECT_NE(std::string(e.what()).find("'target'"), std::string::npos);
    }
    // Assigning a target keeps the field's own name.
    TestGame g;
    Ref<SceneObject> other(createObject("o"));
    h.target = other;
    EXPECT_STREQ(h.target.name(), "target");
    EXPECT_EQ(h.target, other);
    // Both references point at the object "o", so destroying it through one empties the other as
    // well.
    destroy(other.get());
    EXPECT_THROW(h.target.require(), MissingReference);
}

TEST(EngineRefs, EmptyTemplatesAreMissingReferencesToo) {
    TestGame g;
    EXPECT_THROW(instantiate(Template()), MissingReference);
}

TEST(EngineLookups, FindsSkipDestroyedAndInactiveUnlessAsked) {
    TestGame g;
    auto* a = addRecorder("a");
    auto* b = addRecorder("b");
    auto* c = addRecorder("c", &b->transform(), false);
    a->object().tag = b->object().tag = "Enemy";
    EXPECT_EQ(g.scene().findWithTag("Enemy"), &a->object());
    EXPECT_EQ(g.scene().findObjectsWithTag("Enemy").size(), 2u);
    destroy(&a->object());
    EXPECT_EQ(g.scene().findWithTag("Enemy"), &b->object());
    EXPECT_EQ(g.scene().findObjectOfType<HookRecorder>(), b);
    EXPECT_EQ(g.scene().findObjectsOfType<HookRecorder>().size(), 1u);
    // With a destroyed, b is active and c is inactive: the default search counts 1, and passing
    // true adds c to make 2.
    EXPECT_EQ(g.scene().findObjectsOfType<HookRecorder>(true).size(), 2u);
    EXPECT_EQ(b->getComponentsInChildren<HookRecorder>().size(), 1u);
    EXPECT_EQ(b->object().getComponentsInChildren<HookRecorder>(true).size(), 2u);
    // The upward search starts at c itself, and c counts although it is inactive.
    EXPECT_EQ(c->getComponentInParent<HookRecorder>(), c);
    EXPECT_EQ(g.scene().findComponentByType("HookRecorder"), b);
    // Inactive objects are still live, so b and c make 2.
    EXPECT_EQ(g.scene().liveObjectCount(), 2);
}
