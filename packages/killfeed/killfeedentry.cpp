#include "packages/killfeed/killfeedentry.h"

#include "engine/objects/sceneobject.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/text.h"
#include "packages/killfeed/killfeedhub.h"

namespace killfeed {

KillFeedEntry::KillFeedEntry() {
    field("Killer", Killer);
    field("Killed", Killed);
    field("GunID", GunID);
}

void KillFeedEntry::Initialise(const KillFeed& feed) {
    Killer = feed.Killer;
    Killed = feed.Killed;
    GunID = feed.GunID;
    if (killerText) killerText->text = feed.Killer;
    if (killedText) killedText->text = feed.Killed;
    if (weaponText) {
        KillFeedHub* hub = KillFeedHub::instance.get();
        weaponText->text = hub ? hub->weaponName(feed.GunID) : "#" + std::to_string(feed.GunID);
    }
    startSequence(removeAfter(feed.TimeToShow));
}

engine::Sequence KillFeedEntry::removeAfter(float seconds) {
    co_await engine::seconds(seconds);
    engine::destroy(&object());
}

std::string localKillLine(const KillInfo& info) {
    const std::string method = info.KillMethod.empty() ? "" : " (" + info.KillMethod + ")";
    if (info.Killer.empty()) return info.Killed + " was killed" + method;
    return info.Killer + " killed " + info.Killed + method;
}

LocalKillEntry::LocalKillEntry() {
    field("timeToShow", timeToShow);
    field("line", line);
}

void LocalKillEntry::Initialise(const KillInfo& info, bool headShotEntry) {
    line = headShotEntry ? kHeadShotLine : localKillLine(info);
    if (text) text->text = line;
    startSequence(removeAfter(timeToShow));
}

engine::Sequence LocalKillEntry::removeAfter(float seconds) {
    co_await engine::seconds(seconds);
    engine::destroy(&object());
}

LocalKillIndividual::LocalKillIndividual() {
    field("timeToShow", timeToShow);
    field("line", line);
}

void LocalKillIndividual::Show(const KillInfo& info) {
    line = localKillLine(info);
    if (text) {
        text->text = line;
        text->object().setActive(true);
    }
    if (hiding_) stopSequence(hiding_);
    hiding_ = startSequence(hideAfter(timeToShow));
}

engine::Sequence LocalKillIndividual::hideAfter(float seconds) {
    co_await engine::seconds(seconds);
    if (text) text->object().setActive(false);
}

}  // namespace killfeed

namespace killfeed {

StackedEntries::StackedEntries() { field("spacing", spacing); }

void StackedEntries::lateUpdate() {
    auto* panel = getComponent<engine::RectTransform>();
    const float top = panel ? panel->sizeDelta.y * 0.5f - spacing * 0.5f : 0.0f;
    int row = 0;
    for (engine::Transform* child : transform().children()) {
        if (!child->object().activeSelf()) continue;
        if (auto* rect = child->object().getComponent<engine::RectTransform>())
            rect->setAnchoredPosition({0, top - spacing * static_cast<float>(row)});
        ++row;
    }
}

}  // namespace killfeed
