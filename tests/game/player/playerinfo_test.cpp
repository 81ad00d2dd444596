/*
 * Checks the record kept for each participant of a match: its starting values, the two ways to
 * fill it, and how it is shared. The last test matters most to other code, since the team list and
 * the bot must hold the same record and not copies.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/player/playerinfo.h"
#include "packages/enemyai/attackerrecord.h"
#include "support/testgame.h"

using engine::Picture;
using testing_support::TestGame;

TEST(ParticipantRecord, ADefaultRecordIsAnUnnamedDeadAssignedBotWithStartingStrength) {
    const PlayerInfo r;
    EXPECT_EQ(r.playerName, "");
    EXPECT_EQ(r.playerKills, 0);
    EXPECT_EQ(r.playerDeaths, 0);
    EXPECT_EQ(r.playerHeadshots, 0);
    EXPECT_TRUE(r.isDead);
    EXPECT_TRUE(r.isAssigned);
    EXPECT_FLOAT_EQ(r.botsMaxHealth, 50.0f);
    EXPECT_FLOAT_EQ(r.botsMaxDamage, 3.0f);
    EXPECT_TRUE(r.countryFlag.empty());
}

TEST(ParticipantRecord, TheNamingConstructorKeepsTheDefaultsAndWritesItsLogLine) {
    // The game comes first, as its log has to be there when the constructor writes to it.
    TestGame g;
    const PlayerInfo r(7, "Raven");
    EXPECT_EQ(r.playerID, 7);
    EXPECT_EQ(r.playerName, "Raven");
    EXPECT_EQ(r.playerKills, 0);
    EXPECT_TRUE(r.isDead);
    EXPECT_FLOAT_EQ(r.botsMaxHealth, 50.0f);
    EXPECT_EQ(g.log().count("Raven Check 2"), 1);
}

TEST(ParticipantRecord, FillInfoPutsTheAvatarInTheIconAndTheFlagBesideTheName) {
    PlayerInfo r;
    // The two pictures are easy to swap: the avatar comes before the dead flag, the country flag
    // after it.
    r.FillInfo(3, "Kestrel", 5, 2, Picture("avatar3"), false, Picture("flag_nl"));
    EXPECT_EQ(r.playerID, 3);
    EXPECT_EQ(r.playerName, "Kestrel");
    EXPECT_EQ(r.playerKills, 5);
    EXPECT_EQ(r.playerDeaths, 2);
    EXPECT_EQ(r.PlayerIcon, Picture("avatar3"));
    EXPECT_EQ(r.countryFlag, Picture("flag_nl"));
    EXPECT_FALSE(r.isDead);
}

TEST(ParticipantRecord, AKillCountedThroughTheTeamListIsSeenOnceByTheBotAndItsShots) {
    auto record = std::make_shared<PlayerInfo>();
    record->playerID = 4;
    record->playerName = "Falcon";
    std::vector<PlayerInfoPtr> teamA{record};
    // The bot and its bullets know the record only as the package's attacker.
    const enemyai::AttackerRecordPtr botsRecord = record;

    teamA[0]->playerKills += 1;
    teamA[0]->playerName = "Falcon II";

    // The attacker type gives the name and the number; the kills are read by casting back to the
    // full record.
    const auto* seenByBot = dynamic_cast<const PlayerInfo*>(botsRecord.get());
    ASSERT_NE(seenByBot, nullptr);
    EXPECT_EQ(seenByBot->playerKills, 1);
    EXPECT_EQ(botsRecord->attackerName(), "Falcon II");
    EXPECT_EQ(botsRecord->attackerId(), 4);
}
