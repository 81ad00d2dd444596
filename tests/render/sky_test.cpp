// The sky the world is drawn under: the environment's, else the one the scene
// was given (a level's or a yard's choice), else a day sky. A game part's own
// field is never read for it.
#include <gtest/gtest.h>

#include "engine/objects/component.h"
#include "engine/objects/sceneobject.h"
#include "engine/visual/environment.h"
#include "render/worldreader.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

class SkyPublisher : public Component {
    FPS_COMPONENT(SkyPublisher)
public:
    std::string sky;
    static const FieldTable& publishedFields() {
        static const FieldTable table = publish<SkyPublisher>({FPS_FIELD(SkyPublisher, sky)});
        return table;
    }
};

TEST(RenderSky, TheEnvironmentsSkyElseTheScenesElseDay) {
    struct Case {
        const char* environment;  // null: none in the scene
        const char* scene;
        const char* published;  // a game part's "sky" field
        const char* drawn;
    } cases[] = {
        {nullptr, "", nullptr, "day sky"},
        {nullptr, "night sky", nullptr, "night sky"},
        {"dusk sky", "night sky", nullptr, "dusk sky"},
        {nullptr, "", "night sky", "day sky"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        TestGame g;
        g.scene().skybox = c.scene;
        if (c.environment) g.scene().createObject("Environment")->addComponent<Environment>()->sky = c.environment;
        if (c.published) g.scene().createObject("Level Manager")->addComponent<SkyPublisher>()->sky = c.published;
        render::WorldReader reader;
        EXPECT_EQ(reader.read(g.scene(), 16.0f / 9.0f, 0).skyName, c.drawn);
    }
}

}  // namespace
