// A component that writes each hook it receives, as "id.hook", into one shared
// journal, so a test can compare the order the loop called them in.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"

namespace testing_support {

class HookRecorder : public engine::Component {
    FPS_COMPONENT(HookRecorder)
public:
    std::string id = "?";
    bool recordFrameHooks = true;  // update
    bool recordLateHooks = false;  // fixedUpdate and lateUpdate: noisy, off unless asked
    // Runs after the hook is written down.
    std::function<void(HookRecorder&)> onUpdate;
    std::function<void(HookRecorder&)> onLateUpdate;
    std::function<void(HookRecorder&)> onDestroyed;

    static const engine::FieldTable& publishedFields() {
        static const engine::FieldTable table = engine::publish<HookRecorder>({FPS_FIELD(HookRecorder, id)});
        return table;
    }

    static std::vector<std::string>& journal() {
        static std::vector<std::string> lines;
        return lines;
    }

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void fixedUpdate() override {
        if (recordLateHooks) note("fixedUpdate");
    }
    void update() override {
        if (recordFrameHooks) note("update");
        if (onUpdate) onUpdate(*this);
    }
    void lateUpdate() override {
        if (recordLateHooks) note("lateUpdate");
        if (onLateUpdate) onLateUpdate(*this);
    }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override {
        note("onDestroy");
        if (onDestroyed) onDestroyed(*this);
    }

private:
    void note(const char* hook) { journal().push_back(id + "." + hook); }
};

// An object named `id` with one recorder, made as a template so the id is set
// before the recorder wakes. An inactive one is built inactive: no hooks yet.
inline HookRecorder* addRecorder(const std::string& id, engine::Transform* parent = nullptr, bool active = true) {
    HookRecorder* made = nullptr;
    engine::instantiate(engine::Template(id,
                                         [&](engine::SceneObject& root) {
                                             if (!active) root.setActive(false);
                                             made = root.addComponent<HookRecorder>();
                                             made->id = id;
                                         }),
                        {}, {}, parent);
    return made;
}

}  // namespace testing_support
