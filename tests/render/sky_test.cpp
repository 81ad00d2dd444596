// The sky the world is drawn under: the environment's, else the one a level
// manager publishes as its "sky" field, else a day sky.
#include <gtest/gtest.h>

#include "engine/objects/component.h"
#include "engine/objects/sceneobject.h"
#include "engine/visual/environment.h"
#include "render/worldreader.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

// Stands in for a level manager. Registering the string under the field name "sky" is its only tie
// to the lookup, so under another name the reader would stay on the day sky.
class SkyPublisher : public Component {
    FPS_COMPONENT(SkyPublisher)
public:
    std::string sky;
    SkyPublisher() { field("sky", sky); }
};

TEST(RenderSky, ThePublishedSkyFollowsItsPublisherFrameByFrameAndEndsWithIt) {
    TestGame g;
    render::WorldReader reader;
    // One reader serves the whole test while the scene is read afresh on every call, so a name
    // kept from an earlier read would show up as a stale answer.
    auto sky = [&] { return reader.read(g.scene(), 16.0f / 9.0f, 0).skyName; };
    EXPECT_EQ(sky(), "day sky");

    SceneObject* first = g.scene().createObject("Level Manager");
    auto* publisher = first->addComponent<SkyPublisher>();
    EXPECT_EQ(sky(), "day sky") << "a publisher with no sky chosen yet";
    publisher->sky = "night sky";
    EXPECT_EQ(sky(), "night sky");
    publisher->sky = "dusk sky";
    EXPECT_EQ(sky(), "dusk sky") << "the sky is read again every frame";

    SceneObject* second = g.scene().createObject("Other Manager");
    second->addComponent<SkyPublisher>()->sky = "sunset sky";
    // With the first manager inactive only one active publisher remains, so the check does not
    // depend on which of two would be preferred.
    first->setActive(false);
    EXPECT_EQ(sky(), "sunset sky") << "an inactive publisher gives way to another";
    first->setActive(true);
    // A frame runs between the destroy and the read, so nothing is pinned about a read in the same
    // frame.
    destroy(second);
    g.runFrames(1);
    EXPECT_EQ(sky(), "dusk sky") << "a destroyed publisher is not read";
    destroy(first);
    g.runFrames(1);
    EXPECT_EQ(sky(), "day sky");

    g.scene().createObject("Environment")->addComponent<Environment>()->sky = "night sky";
    g.scene().createObject("Level Manager")->addComponent<SkyPublisher>()->sky = "dusk sky";
    EXPECT_EQ(sky(), "night sky") << "the environment's sky comes first";
}

}  // namespace
