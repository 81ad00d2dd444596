/*
 * Works out clip time on demand from the game clock instead of adding it up per frame: a run
 * stores an anchor time and the clip time played by then, and played() extends that at the current
 * speed. The queries and the event sending in update() share this calculation. An entry's playing
 * flag stays set after a clip runs out, so it has to be read together with finished(). Starting,
 * stopping or replacing a clip raises its generation, which is how sendEvents() notices that the
 * run it was serving is over.
 */
#include "engine/animation/clipplayer.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/frameclock.h"
#include "engine/log/log.h"
#include "engine/messages/messages.h"
#include "engine/objects/sceneobject.h"

namespace engine {

const FieldTable& ClipPlayer::publishedFields() {
    using C = ClipPlayer;
    static const FieldTable table = publish<C>({
        FPS_FIELD(C, defaultClip),
        FPS_FIELD(C, playAutomatically),
    });
    return table;
}

void ClipPlayer::addClip(AnimationClip clip) {
    // dueEvents() walks the list as stored, so this sort is what gives clip-time order; being
    // stable, it keeps events of equal time in the order they were given.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    if (Entry* e = find(clip.name)) {
        e->clip = std::move(clip);
        // The run is left untouched, which keeps the position. The new generation discards
        // operations already collected from the old clip but not yet sent.
        ++e->generation;
        return;
    }
    // Growing the vector can move the entries, so pointers from clip() or find() must not be held
    // across an addClip().
    clips_.push_back({std::move(clip), false, {}, 0});
}

bool ClipPlayer::hasClip(const std::string& name) const { return find(name) != nullptr; }

const AnimationClip* ClipPlayer::clip(const std::string& name) const {
    const Entry* e = find(name);
    return e ? &e->clip : nullptr;
}

float ClipPlayer::length(const std::string& name) const {
    const Entry* e = find(name);
    return e ? e->clip.length : 0.0f;
}

void ClipPlayer::setSpeed(const std::string& name, float speed) {
    Entry* e = find(name);
    if (!e) return;
    // Must come before the new speed is stored, because played() applies the current speed to the
    // whole time since the anchor. After 1 s at speed 1, switching to 2 anchors 1.0; half a second
    // later the clip reads 1 + 0.5 * 2 = 2, where the old anchor would give 3.
    if (e->playing) {
        e->run.playedAtAnchor = played(*e);
        e->run.anchorTime = FrameClock::gameTime();
    }
    e->clip.speed = speed;
}

float ClipPlayer::speed(const std::string& name) const {
    const Entry* e = find(name);
    return e ? e->clip.speed : 0.0f;
}

std::vector<std::string> ClipPlayer::clipNames() const {
    std::vector<std::string> out;
    for (const Entry& e : clips_) out.push_back(e.clip.name);
    return out;
}

bool ClipPlayer::play(const std::string& name, PlayMode mode) {
    Entry* e = find(name);
    if (!e) {
        if (std::find(reportedMissing_.begin(), reportedMissing_.end(), name) == reportedMissing_.end()) {
            reportedMissing_.push_back(name);
            Log::error("The animation clip '" + name + "' could not be played because it is not on '" +
                       (alive() ? this->name() : std::string("?")) + "'");
        }
        return false;
    }
    // Hiding stops every clip, so a hidden player must not start one either:
    // it would still count as playing when the object comes back.
    if (!isActiveAndEnabled()) return false;
    // stop() clears this entry's flag too, so it has to run before the flag is set.
    if (mode == PlayMode::StopOthers) stop();
    e->playing = true;
    e->run = {FrameClock::gameTime(), 0.0, kNoEventsSent};
    ++e->generation;
    history_.push_back(name);
    // The history forgets names beyond its limit; the counts do not.
    if (history_.size() > kHistory) history_.pop_front();
    ++counts_[name];
    return true;
}

void ClipPlayer::stop() {
    for (Entry& e : clips_) {
        e.playing = false;
        ++e.generation;
    }
}

void ClipPlayer::stop(const std::string& name) {
    if (Entry* e = find(name)) {
        e->playing = false;
        ++e->generation;
    }
}

bool ClipPlayer::isPlaying() const {
    return std::any_of(clips_.begin(), clips_.end(), [this](const Entry& e) { return e.playing && !finished(e); });
}

bool ClipPlayer::isPlaying(const std::string& name) const {
    const Entry* e = find(name);
    return e && e->playing && !finished(*e);
}

float ClipPlayer::clipTime(const std::string& name) const {
    const Entry* e = find(name);
    if (!e || !e->playing || finished(*e)) return 0.0f;
    // For a looping clip this is the total over its passes, not wrapped: a 2 s loop after 5 s
    // gives 5, which normalizedTime() turns into 0.5.
    return static_cast<float>(played(*e));
}

float ClipPlayer::normalizedTime(const std::string& name) const {
    const Entry* e = find(name);
    if (!e || e->clip.length <= 0.0f) return 0.0f;
    float t = clipTime(name) / e->clip.length;
    return e->clip.loop ? t - std::floor(t) : std::min(t, 1.0f);
}

int ClipPlayer::playCount(const std::string& name) const {
    auto it = counts_.find(name);
    return it == counts_.end() ? 0 : it->second;
}

void ClipPlayer::onEnable() {
    // hasClip() is asked first so that a default clip that is absent is passed over without the
    // error play() would log.
    if (playAutomatically && !defaultClip.empty() && hasClip(defaultClip)) play(defaultClip);
}

// A clip on a hidden object does not go on by itself; what comes back shows
// its starting pose, as a freshly drawn gun should.
void ClipPlayer::onDisable() { stop(); }

void ClipPlayer::update() {
    // By index: an event may add clips to this player.
    for (size_t i = 0; i < clips_.size(); ++i) sendEvents(i);
}

void ClipPlayer::sendEvents(size_t index) {
    Entry& e = clips_[index];
    if (!e.playing || e.clip.events.empty()) return;
    // The generation and the due operations are copied out because a message may add clips and
    // move the entries; `e` must not be used once sending has begun.
    const unsigned generation = e.generation;
    const std::vector<std::string> due = dueEvents(e);
    for (const std::string& op : due) {
        // What an earlier event did may have ended this run or hidden the player.
        if (!alive() || !isActiveAndEnabled()) return;
        // Fetched again for each operation, since the previous message may have reallocated
        // clips_.
        const Entry& now = clips_[index];
        if (!now.playing || now.generation != generation) return;
        sendMessage(object(), op);
    }
}

// Collects events in the window from `from` (excluded) to `upTo` (included), and moves the mark
// before anything is sent, so operations dropped by an interrupted run are not retried. The mark
// never goes back, even when a shorter replacement clip puts `upTo` below it.
std::vector<std::string> ClipPlayer::dueEvents(Entry& e) {
    std::vector<std::string> due;
    const double length = e.clip.length;
    const double from = e.run.eventsSentUpTo;
    // The tolerance keeps rounding in the clock from pushing an event that lies right on this
    // frame to the next one.
    double upTo = played(e) + FrameClock::kTolerance;
    if (!e.clip.loop) {
        // Capped at the length, so an event exactly at the end is sent on the ending frame;
        // afterwards the window is empty although the entry still counts as playing.
        upTo = std::min(upTo, length);
        for (const AnimationEvent& ev : e.clip.events)
            if (ev.time > from && ev.time <= upTo) due.push_back(ev.operation);
    } else if (length > 0.0) {
        // Pass p of a looping clip covers clip time p * length to (p + 1) * length.
        const double firstPass = std::max(0.0, std::floor(from / length));
        // One long frame may span several passes. With length 2, an event at 0.5 and a window from
        // 1.9 to 4.6, passes 1 and 2 put it at 2.5 and 4.5, so it is due twice.
        for (double pass = firstPass; pass * length <= upTo; ++pass)
            for (const AnimationEvent& ev : e.clip.events) {
                // Without this, an event beyond the length would land inside the following pass.
                if (ev.time > length) continue;
                const double at = pass * length + ev.time;
                if (at > from && at <= upTo) due.push_back(ev.operation);
            }
    }
    // Windows of successive frames meet, so each event falls in exactly one.
    e.run.eventsSentUpTo = std::max(from, upTo);
    return due;
}

const ClipPlayer::Entry* ClipPlayer::find(const std::string& name) const {
    for (const Entry& e : clips_)
        if (e.clip.name == name) return &e;
    return nullptr;
}

ClipPlayer::Entry* ClipPlayer::find(const std::string& name) {
    for (Entry& e : clips_)
        if (e.clip.name == name) return &e;
    return nullptr;
}

double ClipPlayer::played(const Entry& e) const {
    // The speed's sign is ignored, so a negative speed also moves clip time forward; speed 0 holds
    // it.
    return e.run.playedAtAnchor + (FrameClock::gameTime() - e.run.anchorTime) * std::fabs(e.clip.speed);
}

bool ClipPlayer::finished(const Entry& e) const {
    if (e.clip.loop) return false;
    // A non-looping clip of length 0 is finished as soon as it starts, yet its event at time 0 is
    // still sent by the next update.
    return played(e) + FrameClock::kTolerance >= e.clip.length;
}

}  // namespace engine
