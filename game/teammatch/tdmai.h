// The team-match side of a bot: ties the enemy AI package's character to its
// `PlayerInfo` profile. It applies the profile's strength when the bot starts
// and when the match hands the profile over, and at the bot's death (its
// record, GameEvents::characterDied) it credits the kill to the record's
// attacker, counts the death, tells the match (MatchDeath: the team score, a
// replacement, the player's streak) and sends the kill-feed record.
#pragma once
#include <string>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "game/player/playerinfo.h"
#include "game/teammatch/botweapon.h"
#include "packages/enemyai/hitrecord.h"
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

class TdmAI : public engine::Component {
    FPS_COMPONENT(TdmAI, "tdmAI")
public:
    TdmAI();
    static const engine::FieldTable& publishedFields();

    void awake() override;
    void start() override;

    // Handles the bot's death once, credited to `otherInfo`.
    void Dead();
    // The published "Dead": the death of a bot whose health is not used up,
    // credited to the attacker its record names (the last one a reported hit
    // named; none: nobody's), not to whatever `otherInfo` held.
    void deadByName();
    void KilledBy(PlayerInfoPtr killerInfo);
    void ReduceBotHealth(float maxHealth, float currentHealth);
    void instantiateDeathParticle();

    // The match's hand-over: the profile this bot plays from now on, and how
    // it fights with the weapon the profile names (none: the template's gun).
    void takeProfile(const PlayerInfoPtr& profile, const BotWeapon* weapon = nullptr);
    // The record of this bot's death: its attacker is the one the death is
    // credited to (none: nobody's).
    void died(const enemyai::HitRecord& death);
    // The one the death is credited to (`otherInfo`).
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
    // The death goes to the roster's own player.
    bool creditsPlayer(const TDMPlayersHandlerScript& roster) const;
    void credit(KillFeed& feed, TDMPlayersHandlerScript& roster);
    void raisePlayerKillNotice(const TDMPlayersHandlerScript& roster);
};
