// A template is a recipe that builds an object tree under a fresh root; a
// copy is made at a position and rotation. Every component of the copy wakes
// after the whole tree exists, so their awake can see their siblings.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/math/quat.h"

namespace engine {

class SceneObject;
class Transform;

class Template {
public:
    using Builder = std::function<void(SceneObject& root)>;

    Template() = default;
    Template(std::string name, Builder build)
        : name_(std::move(name)), build_(std::make_shared<Builder>(std::move(build))) {}

    explicit operator bool() const { return static_cast<bool>(build_); }
    const std::string& name() const { return name_; }
    void build(SceneObject& root) const { (*build_)(root); }

private:
    std::string name_;
    std::shared_ptr<Builder> build_;
};

// Makes a copy of the template in the running scene. An empty template throws
// MissingReference, like any empty scene reference.
SceneObject* instantiate(const Template& t, Vec3 position = {}, Quat rotation = {}, Transform* parent = nullptr);

// Creates an object in the running scene (wakes at once unless inside a build).
SceneObject* createObject(const std::string& name, Transform* parent = nullptr);

}  // namespace engine
