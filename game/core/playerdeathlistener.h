// How a mode that brings the player back hears of the death on the player's
// own object: a component there implements this (the team match's kill
// notification), and the player controller finds it with getComponent.
#pragma once

class PlayerDeathListener {
public:
    virtual ~PlayerDeathListener() = default;
    // Called in this order, after the mode has started the respawn.
    virtual void OnDeath() = 0;
    virtual void OnRespawn() = 0;
};
