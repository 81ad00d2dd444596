// The settings panel's touch layout editor: a preview of the HUD's controls over the panel,
// each dragged to where the player wants it (it stays on the screen) and resized and faded
// with the two sliders after a tap picks it; a reset to the scene's layout and the
// left-handed mirror. Every change is saved at once (touchlayout.h), and the gameplay scenes
// lay their HUD out by it.
#pragma once
#include <string>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "game/core/touchlayout.h"

namespace engine {
class SceneObject;
class Slider;
class Text;
}  // namespace engine

class TouchLayoutEditor : public engine::Component {
    FPS_COMPONENT(TouchLayoutEditor)
public:
    TouchLayoutEditor();
    static const engine::FieldTable& publishedFields();

    void start() override;
    void update() override;

    void ResetLayout();
    void LeftHandedButton();

    // The object whose children are the previewed controls, laid over the whole screen.
    engine::Ref<engine::SceneObject> preview;
    engine::Ref<engine::Slider> sizeSlider;
    engine::Ref<engine::Slider> opacitySlider;
    engine::Ref<engine::Text> selectedName;           // names the control the sliders act on
    engine::Ref<engine::SceneObject> leftHandedTick;  // shown while mirrored

    const touchlayout::ControlSet& controls() const { return set_; }
    // The control the sliders act on, empty before the first tap.
    const std::string& selected() const { return selected_; }

private:
    void select(const std::string& name);
    void drag(const std::string& name, engine::Vec2 delta);
    void settle(const std::string& name);
    void resize(float size);
    void fade(float opacity);
    const touchlayout::ControlSet::Control* control(const std::string& name) const;
    void showMirror();
    void follow(bool always);

    touchlayout::ControlSet set_;
    std::string selected_;
    // A tap only picks the control; a drag moves it, and it is kept where it is let go.
    bool dragged_ = false;
    float dpi_ = 0;
};
