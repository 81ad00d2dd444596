/*
 * Writes a running account of each level or match as JSON lines. step() is meant to be called
 * again and again with the simulated time; it notices a change of scene, closes the old play,
 * opens a new one if the scene has a player, and then watches the outcome, the player and the
 * other characters. finish() closes a play that is still open when the run ends. Game state is
 * read partly through published fields looked up by name, so a renamed type or field silently
 * drops out of the trace.
 */
#include "app/playtrace.h"

#include <cmath>
#include <cstdio>

#include "app/resulttable.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/boxcollider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflection/textvalue.h"
#include "game/core/savedkeys.h"
#include "game/player/playernames.h"
#include "packages/enemyai/characterai.h"
#include "packages/enemyai/characterdamage.h"

namespace app {

namespace {

// One sample of the player a second is enough for a curve of hit points.
constexpr double kSampleEvery = 1.0;
// A character that wants to walk and has come less than this far in
// `kStuckSeconds` stands stuck (a fight's strafing covers more).
constexpr float kStuckDistance = 0.5f;
constexpr double kStuckSeconds = 5.0;

// The value of a published field of the first live component of a type, as text.
std::optional<std::string> published(const engine::Scene& scene, const std::string& type, const std::string& field) {
    engine::Component* c = scene.findComponentByType(type);
    // A missing component and a missing field both end as no value, so callers need a single test.
    const std::optional<engine::Field> f = c ? c->fields().find(field) : std::nullopt;
    if (!f) return std::nullopt;
    return f->get();
}

std::optional<double> publishedNumber(const engine::Scene& scene, const std::string& type, const std::string& field) {
    const std::optional<std::string> text = published(scene, type, field);
    return text ? engine::parseDouble(*text) : std::nullopt;
}

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// Gives bare members without braces, to be joined into a line's object. Height is left out, as the
// trace is a view from above.
std::string place(engine::Vec3 p) { return "\"x\":" + number(p.x) + ",\"z\":" + number(p.z); }

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        // Control characters are dropped, not escaped. The cast matters where char is signed:
        // bytes of UTF-8 letters would be negative there and vanish as well.
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out += c;
    }
    return out + "\"";
}

engine::SceneObject* playerBody(const engine::Scene& scene) {
    engine::SceneObject* body = scene.findWithTag(playernames::kPlayerTag);
    return body && body->activeInHierarchy() ? body : nullptr;
}

}  // namespace

// `rest` must be ready-made JSON members without a leading comma, and `event` goes in unescaped. A
// stuck line reads {"t":17.00,"event":"stuck","x":3.00,"z":4.50}.
void PlayTrace::line(double t, const std::string& event, const std::string& rest) {
    out_ << "{\"t\":" << number(t) << ",\"event\":\"" << event << "\"" << (rest.empty() ? "" : ",") << rest << "}\n";
    // Flushed line by line, so what was written before a crash is still in the file.
    out_.flush();
}

std::string PlayTrace::outcome() const {
    const engine::Scene& scene = eng_.scene();
    if (mode_ == "campaign") {
        // A field that is not there compares unequal to "true", so it counts as undecided. Won is
        // tested before lost.
        if (published(scene, "CampaignModeManager", "checkCompletor") == "true") return "won";
        if (published(scene, "CampaignModeManager", "CheckDead") == "true") return "lost";
        return {};
    }
    const std::string table = resultTable(scene);
    if (table.empty()) return {};
    // A result table without the word VICTORY counts as lost, whatever else it says.
    return table.find("VICTORY") != std::string::npos ? "won" : "lost";
}

void PlayTrace::startPlay(double t) {
    inPlay_ = true;
    ++plays_;
    started_ = t;
    // Makes the first sample due at once.
    nextSample_ = t;
    // Keeps the last hit points of the previous play from being read as a death in this one.
    lastHitPoints_.reset();
    deaths_ = 0;
    stuckEpisodes_ = 0;
    layoutWritten_ = false;
    coinsAtStart_ = SavedKeys::NumberOfCoins.read();
    gemsAtStart_ = SavedKeys::NumberOfDaimonds.read();
    // The keys are pointers to characters of the old scene; a new character at the same address
    // would inherit the old one's record.
    walkers_.clear();
    const engine::Scene& scene = eng_.scene();
    mode_ = scene.findComponentByType("CampaignModeManager") ? "campaign" : "match";
    std::string rest = "\"scene\":" + quoted(scene.name()) + ",\"mode\":\"" + mode_ + "\"";
    if (mode_ == "campaign") {
        // The field counts from 0 and the trace from 1: a stored 4 is written as level 5.
        if (auto level = publishedNumber(scene, "CampaignModeManager", "currentLevelNumber"))
            rest += ",\"level\":" + std::to_string(static_cast<long>(*level) + 1);
    }
    line(t, "play", rest);
}

void PlayTrace::endPlay(double t, const char* how) {
    // Cleared so that a later finish() does not write a second end line.
    inPlay_ = false;
    // Coins and gems are differences from the start of the play, and negative if more was spent
    // than earned. The deaths counted are the player's; those of other characters get lines of
    // their own.
    line(t, "end",
         "\"how\":\"" + std::string(how) + "\",\"seconds\":" + number(t - started_) +
             ",\"deaths\":" + std::to_string(deaths_) + ",\"stuck\":" + std::to_string(stuckEpisodes_) +
             ",\"coins\":" + std::to_string(static_cast<long long>(SavedKeys::NumberOfCoins.read()) - coinsAtStart_) +
             ",\"gems\":" + std::to_string(static_cast<long long>(SavedKeys::NumberOfDaimonds.read()) - gemsAtStart_));
}

// The still boxes of the scene as seen from above (walls, buildings, cover, the ground),
// for pictures drawn over the map: min x, min z, max x, max z and the top's height.
void PlayTrace::layout(double t) {
    std::string boxes;
    for (engine::BoxCollider* box : eng_.scene().findObjectsOfType<engine::BoxCollider>()) {
        // Triggers and boxes attached to a rigid body are left out, which leaves the parts that
        // stand still.
        if (box->isTrigger() || box->attachedRigidbody()) continue;
        const engine::Bounds b = box->bounds();
        const engine::Vec3 size = b.size();
        if (!(size.x > 0 && size.z > 0)) continue;
        boxes += std::string(boxes.empty() ? "" : ",") + "[" + number(b.min.x) + "," + number(b.min.z) + "," +
                 number(b.max.x) + "," + number(b.max.z) + "," + number(b.max.y) + "]";
    }
    line(t, "layout", "\"boxes\":[" + boxes + "]");
}

void PlayTrace::sample(double t) {
    const engine::Scene& scene = eng_.scene();
    const engine::SceneObject* body = playerBody(scene);
    const std::optional<double> hp = publishedNumber(scene, "playercontroller", "hitpoints");
    if (!hp) return;
    const float now = static_cast<float>(*hp);
    // A death the moment the hit points run out, wherever the sample clock stands.
    if (lastHitPoints_ && *lastHitPoints_ > 0 && now <= 0) {
        ++deaths_;
        line(t, "death", "\"who\":\"player\"" + (body ? "," + place(body->transform().position()) : std::string()));
    }
    lastHitPoints_ = now;
    // The small allowance keeps a time summed from frames, such as 0.9999999999, from missing its
    // second by a whole frame.
    if (t + 1e-9 < nextSample_) return;
    // The physics world has placed every box by the second sample.
    if (nextSample_ > started_) {
        if (!layoutWritten_) layout(t);
        layoutWritten_ = true;
    }
    // Steps on from the planned time, not from t, so late frames do not add up: samples due at 10,
    // 11 and 12 stay on those marks.
    nextSample_ += kSampleEvery;
    std::string rest = "\"hp\":" + number(now);
    if (body) rest += "," + place(body->transform().position());
    if (mode_ == "campaign") {
        if (auto kills = publishedNumber(scene, "CampaignModeManager", "totalkilling"))
            rest += ",\"kills\":" + std::to_string(static_cast<long>(*kills));
        if (auto heads = publishedNumber(scene, "CampaignModeManager", "totalHeadShot"))
            rest += ",\"headShots\":" + std::to_string(static_cast<long>(*heads));
    }
    line(t, "hp", rest);
}

void PlayTrace::watchCharacters(double t) {
    for (enemyai::CharacterAI* ai : eng_.scene().findObjectsOfType<enemyai::CharacterAI>(true)) {
        const auto* health = ai->object().getComponent<enemyai::CharacterDamage>();
        const engine::Vec3 at = ai->object().transform().position();
        // try_emplace leaves an existing record alone. A character seen for the first time starts
        // with its present place and time, and is not reported as dead even if it already is.
        auto [it, fresh] = walkers_.try_emplace(ai, Walker{at, t});
        Walker& w = it->second;
        // Being switched off counts as not alive, so a living character that is deactivated gets a
        // death line too.
        const bool alive = health && health->hasHitPointsLeft() && ai->object().activeInHierarchy();
        if (!fresh && w.alive && !alive)
            line(t, "death",
                 "\"who\":\"" + std::string(ai->faction == enemyai::CharacterAI::kPlayerFaction ? "friend" : "enemy") +
                     "\"," + place(at));
        w.alive = alive;
        // Only a character on its way can be stuck: one fighting or holding cover stands on purpose.
        const bool onItsWay = alive && ai->enabled() && !ai->seesTarget() && !ai->inCover() && !ai->walker().arrived();
        const engine::Vec3 d = at - w.at;
        // The distance is taken from the last anchor point, not from the previous step, so a slow
        // but steady walk still reaches 0.5 and moves the anchor. Height is ignored.
        if (!onItsWay || std::sqrt(d.x * d.x + d.z * d.z) >= kStuckDistance) {
            w.at = at;
            w.since = t;
            w.stuck = false;
            continue;
        }
        // A walker anchored at 12 s that is still within 0.5 of that point at 17 s gets one line;
        // the flag holds back more until it moves on or stops wanting to walk.
        if (!w.stuck && t - w.since >= kStuckSeconds) {
            w.stuck = true;
            ++stuckEpisodes_;
            line(t, "stuck", place(at));
        }
    }
}

void PlayTrace::step(double t) {
    const engine::Scene& scene = eng_.scene();
    // A new scene, even one of the same name (a level restarted), ends the play in the old.
    if (&scene != scene_) {
        // Must come before lastOutcome_ is cleared, since the old play's result is its reason for
        // ending; without a result it was left early.
        if (inPlay_) endPlay(t, lastOutcome_.empty() ? "left" : lastOutcome_.c_str());
        scene_ = &scene;
        lastOutcome_.clear();
        if (playerBody(scene) && scene.findComponentByType("playercontroller")) startPlay(t);
    }
    if (!inPlay_) return;
    // The first result found stands and is written once. Sampling goes on after it until the scene
    // changes.
    if (lastOutcome_.empty()) {
        lastOutcome_ = outcome();
        if (!lastOutcome_.empty()) line(t, "outcome", "\"result\":\"" + lastOutcome_ + "\"");
    }
    sample(t);
    watchCharacters(t);
}

void PlayTrace::finish(double t) {
    if (inPlay_) endPlay(t, lastOutcome_.empty() ? "unfinished" : lastOutcome_.c_str());
}

}  // namespace app
