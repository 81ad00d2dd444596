// The team-match side of a bot: ties the enemy AI package's character to its
// `PlayerInfo` profile. It applies the profile's strength when the bot starts
// and when the match hands the profile over, remembers who hit the bot last
// (every hit's record names its attacker), and at the bot's death (the
// killing hit's record, or the package's report) it credits the kill, counts
// the death, raises the team score, asks the match manager for a replacement
// and sends the kill-feed record.
#pragma once
#include <string>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "game/player/playerinfo.h"
#include "game/teammatch/botweapon.h"
#include "packages/enemyai/characterhooks.h"
#include "packages/killfeed/killrecords.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine
namespace enemyai {
class CharacterDamage;
class CharacterGun;
}  // namespace enemyai
class TDMPlayersHandlerScript;

class TdmAI : public engine::Component, public enemyai::DeathListener, public enemyai::HitListener {
    FPS_COMPONENT(TdmAI, "tdmAI")
public:
    TdmAI();

    void start() override;

    // Handles the bot's death once; the package reports it twice.
    void Dead() override;
    void KilledBy(PlayerInfoPtr killerInfo);
    void ReduceBotHealth(float maxHealth, float currentHealth);
    void instantiateDeathParticle();

    // The match's hand-over: the profile this bot plays from now on, and how
    // it fights with the weapon the profile names (none: the template's gun).
    void takeProfile(const PlayerInfoPtr& profile, const BotWeapon* weapon = nullptr);
    // Every hit on this bot: its attacker becomes the one the death is
    // credited to, and the hit that kills counts the death at once.
    void hitTaken(const enemyai::HitRecord& hit) override;
    // The attacker of the last recorded hit (`otherInfo`).
    void rememberAttacker(const enemyai::AttackerRecordPtr& attacker);

    bool grenadeFlag = false;
    int weaponId = 0;
    std::string weaponName = "SMG";
    bool isEnemy = false;
    bool isDead = false;
    engine::Ref<engine::SceneObject> healthCanvas;
    engine::Ref<engine::Text> botName;
    engine::Ref<engine::Image> healthFiller;
    PlayerInfoPtr currentInfo = std::make_shared<PlayerInfo>();
    PlayerInfoPtr otherInfo = std::make_shared<PlayerInfo>();
    float maxDamage = 5.0f;
    float maxHealth = 50.0f;
    std::string botNameText;
    int botID = 0;
    int botWeaponID = 0;
    engine::Ref<engine::Text> playerIDShow;
    engine::Ref<TDMPlayersHandlerScript> playerStatsHolder;
    engine::Ref<enemyai::CharacterDamage> healthScript;
    engine::Ref<enemyai::CharacterGun> gunScript;

private:
    void applyProfile();
    void credit(KillFeed& feed, TDMPlayersHandlerScript& roster);
    void raisePlayerKillNotice(const TDMPlayersHandlerScript& roster);
};
