// The main-menu scene as the runner builds it (the build list and the shipped
// content), for tests that press through the menu.
#pragma once
#include <string>
#include <vector>

#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/scenes/scenedirector.h"
#include "engine/ui/button.h"
#include "scenes/buildlist.h"
#include "support/testgame.h"

namespace testing_support {

class MenuScene {
public:
    // `overrides`: scene values set as --set would, e.g. {"MainMenuController", "startingCoins", "1234"}.
    explicit MenuScene(std::vector<engine::FieldOverride> overrides = {}) {
        registerScenes(g.engine().director());
        g.engine().fieldOverrides() = std::move(overrides);
    }

    // Loads the main menu (build index 1) and runs its first frame.
    void open() {
        g.engine().loadSceneNow(1);
        g.frame();
    }

    template <class T>
    T* find() const {
        return g.scene().findObjectOfType<T>(true);
    }
    engine::SceneObject* object(const std::string& path) const { return g.scene().find(path); }
    bool shown(const std::string& path) const {
        engine::SceneObject* o = object(path);
        return o && o->activeInHierarchy();
    }
    // Presses the button at `path` as a finger would; false when it is not there or not usable.
    bool press(const std::string& path) {
        engine::SceneObject* o = object(path);
        engine::Button* b = o ? o->getComponent<engine::Button>() : nullptr;
        return b && b->click();
    }

    mutable TestGame g;
};

}  // namespace testing_support
