// How well the autopilot plays: one skill from 0 (a first-time player) to 1
// (a practised one), which places each number between the novice's and the
// expert's rows of content/autopilot.json.
#pragma once

namespace app {

struct AutopilotSkill {
    float skill = 0.6f;
    float turnDegreesPerSecond = 260;
    float aimErrorDegrees = 3;  // how far a fresh aim lands from the chest, at most
    float reactionSeconds = 0.35f;
    float fireWithinDegrees = 4;  // the trigger is pulled once the aim is this close
    float grenadeEverySeconds = 25;
    float fightingDistance = 14;  // closer than this it stops walking at a target

    // The table of the running game (its built-in values where it has none).
    static AutopilotSkill fromContent();
};

}  // namespace app
