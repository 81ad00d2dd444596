#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/objects/scene.h"
#include "engine/objects/template.h"
#include "engine/sequences/sequence.h"
#include "support/hookrecorder.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::HookRecorder;
using testing_support::TestGame;
using Journal = std::vector<std::string>;

namespace {

// A recorder that also notes when it is freed, and keeps a sequence stepping
// once a frame.
class Mortal : public HookRecorder {
public:
    ~Mortal() override { journal().push_back(id + ".freed"); }
    void onEnable() override {
        HookRecorder::onEnable();
        startSequence(step());
    }

private:
    Sequence step() {
        for (;;) {
            co_await nextFrame();
            journal().push_back(id + ".step");
        }
    }
};

Mortal* mortal(const std::string& id, Transform* parent = nullptr) {
    Mortal* made = nullptr;
    instantiate(Template(id,
                         [&](SceneObject& root) {
                             made = root.addComponent<Mortal>();
                             made->id = id;
                             made->recordFrameHooks = false;
                         }),
                {}, {}, parent);
    return made;
}

Journal& journal() { return HookRecorder::journal(); }

}  // namespace

// Destroyed during a frame: at once no more hooks or sequence steps, and
// references read empty; at the frame's end each component in creation order
// gets onDisable then onDestroy, and only then is anything freed.
TEST(Teardown, ADestroyedTreeEndsItsSequencesAtOnceAndGetsItsFinalHooksAtTheFrameEnd) {
    TestGame g;
    journal().clear();
    Mortal* parent = mortal("parent");
    Mortal* child = mortal("child", &parent->transform());
    Mortal* killer = mortal("killer");
    g.runFrames(1);
    journal().clear();
    Ref<Mortal> childRef(child);
    bool emptyAtOnce = false;
    killer->onUpdate = [&](HookRecorder& self) {
        destroy(&parent->object());
        emptyAtOnce = !childRef;
        self.onUpdate = nullptr;
    };
    g.runFrames(1);
    EXPECT_TRUE(emptyAtOnce);
    const Journal want = {"killer.step",     "parent.onDisable", "parent.onDestroy", "child.onDisable",
                          "child.onDestroy", "parent.freed",     "child.freed"};
    EXPECT_EQ(journal(), want);
    g.runFrames(2);
    EXPECT_EQ(journal().size(), want.size() + 2);  // the killer's own steps go on
}

// A scene unload is the same teardown for everything not kept, finished before
// the next scene's builder runs; kept objects move over without a hook.
TEST(Teardown, ASceneUnloadTearsDownBeforeTheNextSceneIsBuilt) {
    TestGame g;
    g.engine().director().add(2, "Arena", [](Scene&) {
        journal().push_back("Arena built");
        mortal("arena");
    });
    g.loadScene(1, "Lobby", [](Scene&) {
        Mortal* lobby = mortal("lobby");
        mortal("table", &lobby->transform());
        mortal("kept")->object().keepAcrossScenes();
    });
    g.runFrames(1);
    journal().clear();
    g.engine().loadSceneNow(2);
    const Journal want = {"lobby.onDisable", "lobby.onDestroy", "table.onDisable", "table.onDestroy", "lobby.freed",
                          "table.freed",     "Arena built",     "arena.awake",     "arena.onEnable"};
    EXPECT_EQ(journal(), want);
    g.runFrames(1);
    EXPECT_NE(g.scene().find("kept"), nullptr);
}
