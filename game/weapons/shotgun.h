// The pump shotgun: a spread of pellets per shot (its `projectilecount`), a
// pump stroke after every shot but the last in the tube, and a reload that
// loads one shell at a time into the tube, keeping the shells already there.
// Aimed it kicks the view by 1, at the hip by 5.
#pragma once
#include "game/weapons/bulletvariant.h"

class Shotgun : public BulletVariant {
    FPS_COMPONENT(Shotgun, "shotgun")
public:
    Shotgun();
    static const engine::FieldTable& publishedFields();

    void onEnable() override;
    void onstart() override;
    void fire() override;
    void reload() override;

    engine::Sequence setfire();
    engine::Sequence setreload();

    std::string pumpAnim = "pump";
    engine::AudioClip pumpSound;
    std::string toreloadAnim = "toReload";
    std::string reloadonceAnim = "reloadOnce";
    engine::AudioClip reloadonceSound;
    std::string reloadlastAnim = "reloadLast";
    engine::AudioClip reloadlastSound;
    // The shell held in the hand while one is loaded.
    engine::Ref<engine::SceneObject> handshell;

protected:
    // Twice 2 x step each frame.
    float retractStep() const override { return 4 * step; }
    void stanceRecoil(bool aimed) override { recoil = aimed ? 1.0f : 5.0f; }
    void afterAimOut() override { recoil = 5.0f; }
};
