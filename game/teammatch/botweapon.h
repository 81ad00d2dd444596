// How a bot fights with one weapon of the weapon table (by weapon number):
// its shots' damage, rate and stray, how far it reaches and from how far the
// bot likes to fight with it. Designer data from the bot table.
#pragma once
#include <string>

struct BotWeapon {
    std::string name;      // the weapon table's
    float damage = 10.0f;  // per shot, for a profile of the default strength
    float fireRate = 3.0f;
    float aimError = 5.0f;
    float reactionTime = 0.5f;
    float range = 60.0f;
    float fightingDistance = 9.0f;
    bool projectile = false;  // launchers fire a flying shot
};
