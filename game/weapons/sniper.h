// The bolt-action sniper rifle: a bolt stroke after every shot but the last
// of the clip and at the end of every reload, the magazine hidden for the
// first half of a reload. It takes its spread into hit resolution only when
// drawn. Aimed it kicks the view by 1, at the hip by 5, and by 3 on the
// first shot after leaving the aimed stance.
#pragma once
#include "game/weapons/bulletvariant.h"

class Sniper : public BulletVariant {
    FPS_COMPONENT(Sniper, "sniper")
public:
    Sniper();
    static const engine::FieldTable& publishedFields();

    void onEnable() override;
    void onstart() override;
    void fire() override;
    void reload() override;

    engine::Sequence setfire();
    engine::Sequence setreload(float length);

    // The bolt stroke.
    std::string ejectshellAnim = "bolt";

protected:
    bool copiesSpreadEveryFrame() const override { return false; }
    void stanceRecoil(bool aimed) override { recoil = aimed ? 1.0f : 5.0f; }
    void afterAimOut() override { recoil = 3.0f; }
};
