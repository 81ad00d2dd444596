// Weak references into the scene. A Ref reads empty as soon as its target is
// destroyed (not only when it is freed at frame end), so it never dangles.
// Dereferencing an empty Ref throws MissingReference naming the field (a Ref
// a component publishes in its class table is named "Type.field"); the loop catches
// it at the hook or sequence step that hit it.
#pragma once
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

// Shared by an object or component and every Ref to it.
struct LifeToken {
    bool alive = true;
};
using LifePtr = std::shared_ptr<LifeToken>;

class Component;
class SceneObject;
class Transform;

namespace detail {
const LifePtr& lifeOf(const Component* c);
const LifePtr& lifeOf(const SceneObject* o);
const LifePtr& lifeOf(const Transform* t);
}  // namespace detail

class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& field)
        : std::runtime_error("missing reference: '" + field + "' is empty (never set, or its object was destroyed)"),
          field_(field) {}
    const std::string& field() const { return field_; }

private:
    std::string field_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    explicit Ref(const char* fieldName) : name_(fieldName) {}
    Ref(T* target) { reset(target); }  // NOLINT: converting on purpose, a Ref is set from a pointer
    Ref(const Ref& other) = default;

    // Assignment keeps this field's name and takes the other's target.
    Ref& operator=(const Ref& other) {
        if (this == &other) return *this;
        life_ = other.life_;
        ptr_ = other.ptr_;
        if (name_ == kUnnamed) name_ = other.name_;
        return *this;
    }
    Ref& operator=(T* target) {
        reset(target);
        return *this;
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { reset(other.get()); }

    void reset(T* target = nullptr) {
        ptr_ = target;
        if (target) life_ = detail::lifeOf(target);
        else life_.reset();
    }

    // The target, or nullptr when empty.
    T* get() const {
        if (!ptr_) return nullptr;
        auto l = life_.lock();
        return (l && l->alive) ? ptr_ : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return get() == nullptr; }

    T* operator->() const { return require(); }
    T& operator*() const { return *require(); }
    T* require() const {
        T* p = get();
        if (!p) throw MissingReference(name_);
        return p;
    }

    const char* name() const { return name_; }
    void setName(const char* n) { name_ = n; }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    static constexpr const char* kUnnamed = "reference";
    std::weak_ptr<LifeToken> life_;
    T* ptr_ = nullptr;
    const char* name_ = kUnnamed;
};

}  // namespace engine
