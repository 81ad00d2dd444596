// The daily-reward panel of the main menu: one tile per day of the cycle, the
// claim button, the grant of each day into the shop wallet, the reward pop-up
// and the count-down to the next reward. The state and the clock are the
// run-long DailyRewards component's; the panel finds it by its instance.
#pragma once
#include <string>
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class DailyRewards;

class DailyRewardPanel : public engine::Component {
    FPS_COMPONENT(DailyRewardPanel)
public:
    // Children of a tile.
    static constexpr int kNextDayMarkChild = 0;
    static constexpr int kClaimedPictureChild = 1;
    static constexpr int kAvailableMarkChild = 2;

    struct Grant {
        int coins;
        int diamonds;
    };
    // What day k (from 1) pays into the shop wallet; nothing past the table.
    static Grant grantFor(int day);
    // "1,000 COINS", "10 GEMS + 2,000 COINS".
    static std::string grantText(Grant g);

    DailyRewardPanel();

    static const engine::FieldTable& publishedFields();

    void onEnable() override;
    void start() override;
    void update() override;

    void ClaimReward();
    void CloseRewardPanel();
    void CloseDailyReward();
    void RefreshTiles();

    std::vector<engine::Ref<engine::SceneObject>> tiles;
    engine::Ref<engine::SceneObject> claimButton;
    engine::Ref<engine::SceneObject> rewardPanel;
    engine::Ref<engine::Text> rewardText;
    std::vector<engine::Ref<engine::SceneObject>> popUpPictures;
    // Shown when the panel opens: the one at "Day" (0 before the first claim).
    std::vector<engine::Ref<engine::SceneObject>> rewardPictures;
    engine::Ref<engine::Text> countdownText;

private:
    DailyRewards* rewards() const;
    void showRewardPicture();
};
