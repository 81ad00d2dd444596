// The intro and outro of a UI panel or button (a pop-in, a slide-out). It
// only animates the look: playing the outro does not hide the object, the
// caller does that when it wants. Runs on unscaled time, as menus animate
// while the game is frozen. The renderer multiplies in alpha() and scale().
#pragma once
#include <string>

#include "engine/objects/component.h"

namespace engine {

struct PanelMotion {
    float duration = 0.3f;
    float fromAlpha = 0, toAlpha = 1;
    float fromScale = 0.8f, toScale = 1;
};

class PanelAnimation : public Component {
    FPS_COMPONENT(PanelAnimation)
public:
    static constexpr const char* kIntro = "Intro";
    static constexpr const char* kOutro = "Outro";

    PanelAnimation();

    static const FieldTable& publishedFields();

    PanelMotion intro{0.3f, 0, 1, 0.8f, 1};
    PanelMotion outro{0.3f, 1, 0, 1, 0.8f};

    void playIntro();
    void playOutro();
    // By name: kIntro or kOutro; false for any other name.
    bool play(const std::string& name);

    // kIntro, kOutro, or empty before the first play.
    const std::string& current() const { return current_; }
    bool isPlaying() const;
    float progress() const;  // 0..1 of the current motion
    float alpha() const;
    float scale() const;
    int introCount() const { return intros_; }
    int outroCount() const { return outros_; }

private:
    const PanelMotion* motion() const;
    std::string current_;
    double startedAt_ = 0;
    int intros_ = 0;
    int outros_ = 0;
};

}  // namespace engine
