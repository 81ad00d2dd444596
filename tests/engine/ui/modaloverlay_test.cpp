// Whether some overlay shows follows every way one comes and goes.
#include "engine/ui/modaloverlay.h"

#include <gtest/gtest.h>

#include "engine/objects/sceneobject.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

TEST(UiModalOverlay, AnyShownFollowsOverlaysShownHiddenSwitchedOffAndDestroyed) {
    TestGame g;
    EXPECT_FALSE(ModalOverlay::anyShown());
    SceneObject* a = g.scene().createObject("PopUp");
    auto* overlay = a->addComponent<ModalOverlay>();
    SceneObject* b = g.scene().createObject("Panel");
    b->addComponent<ModalOverlay>();
    b->setActive(false);
    // Two overlays exist so that the answer has to take both into account: b is hidden, yet a
    // still shows.
    EXPECT_TRUE(ModalOverlay::anyShown());
    a->setActive(false);
    EXPECT_FALSE(ModalOverlay::anyShown()) << "both hidden";
    b->setActive(true);
    EXPECT_TRUE(ModalOverlay::anyShown());
    b->getComponent<ModalOverlay>()->setEnabled(false);
    EXPECT_FALSE(ModalOverlay::anyShown()) << "switched off";
    // Showing a again while b is switched off proves that the earlier changes left nothing
    // miscounted.
    a->setActive(true);
    EXPECT_TRUE(overlay->isActiveAndEnabled());
    EXPECT_TRUE(ModalOverlay::anyShown());
    destroy(a);
    // The answer is read after a frame, so the test does not rely on destroy taking effect at
    // once.
    g.frame();
    EXPECT_FALSE(ModalOverlay::anyShown()) << "destroyed";
}
