#include "game/weapons/viewmodelmotion.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/clipplayer.h"
#include "engine/math/quat.h"
#include "engine/objects/sceneobject.h"
#include "game/weapons/gunbase.h"

namespace {

constexpr float kPi = 3.14159265f;

float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

bool startsWith(const std::string& s, const std::string& prefix) { return !prefix.empty() && s.rfind(prefix, 0) == 0; }

}  // namespace

const engine::FieldTable& ViewModelMotion::publishedFields() {
    using C = ViewModelMotion;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, hold),
        FPS_FIELD(C, holdTurn),
        FPS_FIELD(C, kickBack),
        FPS_FIELD(C, kickPitch),
        FPS_FIELD(C, dipDrop),
        FPS_FIELD(C, dipPitch),
        FPS_FIELD(C, dipRoll),
        FPS_FIELD(C, lowerDrop),
        FPS_FIELD(C, lowerPitch),
    });
    return table;
}

void ViewModelMotion::awake() {
    if (engine::Transform* parent = transform().parent()) {
        clips_ = parent->object().getComponent<engine::ClipPlayer>();
        gun_ = parent->object().getComponent<GunBase>();
    }
}

ViewModelMotion::Amounts ViewModelMotion::measure() const {
    Amounts a;
    const engine::ClipPlayer* clips = clips_.get();
    const GunBase* gun = gun_.get();
    if (!clips || !gun) return a;
    // How far the gun has come from its hip place toward its aimed one.
    const engine::Vec3 toAim = gun->aimposition - gun->normalposition;
    const float span = engine::dot(toAim, toAim);
    if (span > 1e-6f)
        a.aimed =
            std::clamp(engine::dot(gun->transform().localPosition() - gun->normalposition, toAim) / span, 0.0f, 1.0f);
    for (const std::string& name : clips->clipNames()) {
        if (!clips->isPlaying(name)) continue;
        const float t = clips->normalizedTime(name);
        // The gun's clips by what they do to the model: its fire clip and those
        // named after it ("fireAim", "fireLeft") are shots; its reload clip and
        // the reload steps ("reloadOnce", "toReload") dip it.
        const bool shot = startsWith(name, gun->fireAnim);
        const bool reload = startsWith(name, gun->reloadAnim) || name.find("Reload") != std::string::npos;
        // A shot throws the model back at once and lets it settle over the clip.
        if (shot) a.kick = std::max(a.kick, (1 - t) * (1 - t));
        if (reload) a.dip = std::max(a.dip, std::sin(kPi * t));
        if (name == gun->hideAnim) a.lowered = std::max(a.lowered, smooth(t));
        if (name == gun->readyAnim) a.lowered = std::max(a.lowered, 1 - smooth(t));
    }
    return a;
}

void ViewModelMotion::lateUpdate() {
    amounts_ = measure();
    const Amounts& a = amounts_;
    const float held = 1 - a.aimed;
    const engine::Vec3 offset{0, -a.dip * dipDrop - a.lowered * lowerDrop, -a.kick * kickBack};
    // Pitch up is a turn about x towards negative angles.
    const engine::Vec3 motion{-a.kick * kickPitch + a.dip * dipPitch + a.lowered * lowerPitch, 0, a.dip * dipRoll};
    transform().setLocalPosition(hold * held + offset);
    transform().setLocalRotation(engine::Quat::euler(holdTurn * held + motion));
}
