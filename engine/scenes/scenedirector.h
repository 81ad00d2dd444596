// The build list (index -> name -> builder) and the pending loads. Loads take
// effect at the end of the frame; a background load reports progress for a
// while first and the old scene lives until it is done.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Scene;

// A load started in the background: progress rises from 0 to 1, done when the
// new scene has replaced the old one.
struct LoadOperation {
    float progress = 0;
    bool isDone = false;
};

struct SceneEntry {
    int buildIndex = -1;
    std::string name;
    std::function<void(Scene&)> build;
};

class SceneDirector {
public:
    // A name already in the list is registered again: its index and builder are replaced.
    void add(int buildIndex, const std::string& name, std::function<void(Scene&)> build);
    const SceneEntry* entry(int buildIndex) const;
    const SceneEntry* entry(const std::string& name) const;
    const std::vector<SceneEntry>& entries() const { return entries_; }

    // Immediate loads replace the active scene at the end of this frame.
    // A name or index the build lacks logs an error and loads nothing.
    void loadScene(int buildIndex);
    void loadScene(const std::string& name);
    std::shared_ptr<LoadOperation> loadSceneAsync(const std::string& name);
    std::shared_ptr<LoadOperation> loadSceneAsync(int buildIndex);

    // How long a background load takes, in real seconds (progress rises over it).
    float backgroundLoadSeconds = 0.5f;

    // Used by the engine.
    struct Pending {
        SceneEntry entry;                   // a copy: the build list may grow while a load waits
        std::shared_ptr<LoadOperation> op;  // null: immediate
        double startedAt = 0;
    };
    std::optional<Pending>& pending() { return pending_; }
    // Advances the background load; true when the scene should be swapped this frame.
    bool advance(double realTime);

private:
    std::shared_ptr<LoadOperation> request(const SceneEntry* e, bool background);
    std::vector<SceneEntry> entries_;
    std::optional<Pending> pending_;
};

// Facade to the running engine's director and active scene.
struct Scenes {
    static void load(int buildIndex);
    static void load(const std::string& name);
    static std::shared_ptr<LoadOperation> loadAsync(const std::string& name);
    static std::shared_ptr<LoadOperation> loadAsync(int buildIndex);
    static std::string activeName();
    static int activeIndex();
    static Scene* active();
};

}  // namespace engine
