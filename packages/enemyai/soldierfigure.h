// The jointed body a character of this package is seen as: a head under a
// helmet, a torso, upper and lower arms and legs, the gun in its hands and
// its side's marker over the head, all plain shapes under joint transforms.
// The character's animator picks the clip (idle, walk, run, crouch, aim,
// fire, hit flinch, death fall) from what the AI, the gun and the health set
// ("moving", "fire", "dead", and "crouch" when a scene asks for it); the
// figure adds "speed" (the ground speed it measures) and "hit" (a hit it
// hears), and turns the joints into the clip's pose every frame.
#pragma once
#include <array>
#include <string>

#include "engine/math/vec3.h"
#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "packages/enemyai/characterhooks.h"
#include "packages/enemyai/figurelooks.h"

namespace engine {
class Animator;
class SceneObject;
class Transform;
}  // namespace engine

namespace enemyai {

// The joints of a figure, by index.
enum class Joint {
    Body,  // the whole figure: turns it over when it falls
    Hips,
    Torso,
    Head,
    UpperArmLeft,
    LowerArmLeft,
    UpperArmRight,
    LowerArmRight,
    ThighLeft,
    ShinLeft,
    ThighRight,
    ShinRight,
    Gun,
    Count
};
inline constexpr size_t kJointCount = static_cast<size_t>(Joint::Count);

// Joint turns in degrees about each joint's own axes (x pitches a limb
// forward or back, z swings it out to the side), the hips' drop in metres of
// a 2 m figure, and how far over the whole body has fallen (0 standing, 1
// lying on its back).
struct FigurePose {
    std::array<engine::Vec3, kJointCount> turn{};
    float hipsDrop = 0;
    float fallen = 0;
};

class SoldierFigure : public engine::Component, public HitListener {
    FPS_COMPONENT(SoldierFigure)
public:
    static const engine::FieldTable& publishedFields();

    // The animator's clip names.
    static constexpr const char* kIdle = "idle";
    static constexpr const char* kWalk = "walk";
    static constexpr const char* kRun = "run";
    static constexpr const char* kCrouch = "crouch";
    static constexpr const char* kAim = "aim";
    static constexpr const char* kFire = "fire";
    static constexpr const char* kFlinch = "hit";
    static constexpr const char* kDeath = "death";

    // Builds the figure's joints and shapes under `root` for side `team`
    // (1 or 2), `size` times a 2 m soldier, and the clips on its animator.
    static SoldierFigure& build(engine::SceneObject& root, int team, float size);

    // The pose of `clip` at `seconds` into it, with the legs `stridePhase`
    // radians into their stride (walk and run), for clips as long as `motion` has them.
    static FigurePose pose(const std::string& clip, float seconds, float stridePhase, const FigureMotion& motion);

    engine::Transform* joint(Joint j) const;
    // The pose shown this frame.
    const FigurePose& shown() const { return shown_; }

    int team = 2;
    float size = 1.0f;

    void awake() override;
    void lateUpdate() override;
    void hitTaken(const HitRecord& hit) override;

private:
    void place(const FigurePose& p);

    std::array<engine::Ref<engine::Transform>, kJointCount> joints_;
    std::array<engine::Vec3, kJointCount> rest_{};
    engine::Ref<engine::Animator> animator_;
    engine::Ref<engine::SceneObject> marker_;
    FigurePose shown_;
    engine::Vec3 lastPosition_{};
    bool placed_ = false;
    float stridePhase_ = 0;
};

}  // namespace enemyai
