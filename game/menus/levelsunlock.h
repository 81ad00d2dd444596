// The campaign's level map in the main menu: a scrolling strip of numbered
// level buttons, open up to the highest unlocked level. Picking one stores it
// as the level to play and loads the campaign scene. The campaign sizes its
// quota table from the level count here, so that count is the campaign's length.
#pragma once
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/objects/template.h"
#include "game/core/campaignlength.h"

namespace engine {
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine

class LevelsUnlock : public engine::Component {
    FPS_COMPONENT(LevelsUnlock)
public:
    // The campaign's length; readers outside the menu scene (where the map
    // and its instance are gone) use this constant.
    static constexpr int kLevelCount = CampaignLength::kLevelCount;
    // Each further ten unlocked levels move the strip this far.
    static constexpr int kScrollStep = -1800;
    static constexpr int kLevelsPerScreen = 10;
    static constexpr float kLoadDelaySeconds = 4.0f;

    // Children of a level button.
    static constexpr int kCurrentMarkChild = 0;
    static constexpr int kLockChild = 1;
    static constexpr int kOpenMarkChild = 2;
    static constexpr int kLabelChild = 3;  // holds the label text as its child 0


    LevelsUnlock();


    static const engine::FieldTable& publishedFields();

    void start() override;

    // Picks level `index` (zero-based); each button calls it with its own index.
    void LevelNumber(int index);

    engine::Template levelButton;
    engine::Ref<engine::Transform> scrollViewContent;
    int buttonCount = kLevelCount;
    std::vector<engine::Ref<engine::SceneObject>> LevelButtonArray;
    int levelUnlock = 0;
    engine::Ref<engine::SceneObject> loadingPanel;
    int levelNumber = 0;
    int valueToAdd = kScrollStep;
    engine::Ref<engine::RectTransform> contentTransform;
    // Distance between neighbouring buttons along the strip; 0 keeps the
    // template's own position for every button.
    float buttonSpacing = 0.0f;

private:
    void buildButtons();
    void openUpTo(int highest);
    void scrollTo(int highest);
    engine::SceneObject* button(int index) const;
    engine::Sequence loadCampaign();
};
