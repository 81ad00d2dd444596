// The offline advertising service's rewarded video: a full-screen count-down
// over the menu while a rewarded video plays. It ends the video as watched
// when the count reaches zero and as closed when the player closes it first;
// the service then answers the offer that asked. The count runs on unscaled
// time, so a frozen game does not hold it.
#pragma once
#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class RewardedVideoScreen : public engine::Component {
    FPS_COMPONENT(RewardedVideoScreen)
public:
    RewardedVideoScreen();
    static const engine::FieldTable& publishedFields();

    void update() override;
    // The close button: the video ends unwatched.
    void CloseVideo();

    // How long a video plays.
    float seconds = 5.0f;
    engine::Ref<engine::SceneObject> screen;
    engine::Ref<engine::Text> countdown;

private:
    bool playing_ = false;
    double endsAt_ = 0;
};
