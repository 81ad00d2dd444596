#include "app/autopilotmenus.h"

#include <algorithm>
#include <cstdlib>

#include "engine/ui/hittest.h"
#include "engine/ui/pointerrouter.h"
#include "engine/ui/text.h"

namespace app {

namespace {

using engine::UiLayout;
using engine::UiNode;

// A player's pace through the menus.
constexpr double kPressEvery = 0.6;
// A new scene settles (its panels slide in) before the first press.
constexpr double kSettleSeconds = 1.0;
// The result panel counts its reward up before the way home is taken.
constexpr double kResultSeconds = 4.0;
// The grenade match's lock gives way after this many videos.
constexpr int kMostVideos = 12;
// The result panels' button back to the menu.
constexpr const char* kHomeButton = "HomeButton";

const UiNode* shown(const UiLayout& layout, const std::string& name) {
    for (const UiNode* n : engine::shownWidgetsNamed(layout, name))
        if (engine::takesPresses(*n->object)) return n;
    return nullptr;
}

bool visibleObject(const UiLayout& layout, const std::string& name) {
    for (const UiNode& n : layout.nodes)
        if (n.object->name == name && n.object->activeInHierarchy() && !n.visible().empty()) return true;
    return false;
}

// The first number a label shows ("5000", "PAY 40000 COINS").
std::optional<long> figureOf(const engine::SceneObject& o) {
    const engine::Transform& t = o.transform();
    if (const auto* text = o.getComponent<engine::Text>()) {
        const std::size_t digit = text->text.find_first_of("0123456789");
        if (digit != std::string::npos) return std::strtol(text->text.c_str() + digit, nullptr, 10);
    }
    for (int i = 0; i < t.childCount(); ++i)
        if (auto v = figureOf(t.child(i)->object())) return v;
    return std::nullopt;
}

}  // namespace

void AutopilotMenus::sceneChanged(double now) {
    nextPressAt_ = now + kSettleSeconds;
    resultSince_ = -1;
}

void AutopilotMenus::step(double now, bool inPlay, bool wantsShopGun, const std::function<void()>& shopGunAsked) {
    auto& router = eng_.system<engine::PointerRouter>();
    if (fingerDown_ && dragToX_) {
        fingerX_ = *dragToX_;
        dragToX_.reset();
        router.fingerMove(kFinger, fingerX_, fingerY_);
        return;
    }
    if (fingerDown_) {
        router.fingerUp(kFinger, fingerX_, fingerY_);
        fingerDown_ = false;
        return;
    }
    if (now < nextPressAt_) return;
    const bool weapons = inPlay && wantsShopGun;
    if (mode_ == AutoplayMode::Scenes && !weapons) return;
    // In play the only press looked for is a result panel's way home: with no such button
    // up, the screen is not laid out (laying out a match's HUD every frame cost the run more
    // than the bots' minds).
    if (inPlay && !weapons && !eng_.scene().find(kHomeButton)) {
        resultSince_ = -1;
        return;
    }
    const UiLayout layout = engine::layoutUi(eng_.scene(), router.screenWidth(), router.screenHeight());
    if (weapons) {
        if (shopGunPress(layout, shopGunAsked)) nextPressAt_ = now + kPressEvery;
        return;
    }
    if (nextPress(layout, inPlay, now)) nextPressAt_ = now + kPressEvery;
}

std::optional<std::string> AutopilotMenus::nextPress(const UiLayout& layout, bool inPlay, double now) {
    // A level or a match over: its result panel offers the way home.
    if (shown(layout, kHomeButton)) {
        if (resultSince_ < 0) resultSince_ = now;
        if (now - resultSince_ < kResultSeconds) return std::nullopt;
        if (tapNamed(layout, kHomeButton)) return kHomeButton;
        return std::nullopt;
    }
    resultSince_ = -1;
    if (inPlay) return std::nullopt;
    return mainMenuPress(layout);
}

std::optional<std::string> AutopilotMenus::mainMenuPress(const UiLayout& layout) {
    // A rewarded video plays to its end before anything else is pressed.
    if (visibleObject(layout, "VideoScreen")) return std::nullopt;
    // A question in the way (rate the game, leave it) is declined.
    if (visibleObject(layout, "Dialog") && tapNamed(layout, "No")) return "No";
    // The daily reward first, once a run: claimed when it is there to claim.
    for (const char* name : {"CloseReward", "ClaimButton"})
        if (tapNamed(layout, name)) return name;
    if (visibleObject(layout, "DailyReward") && tapNamed(layout, "CloseButton")) return "CloseButton";
    if (!rewardLooked_ && shown(layout, "DailyRewardButton")) {
        rewardLooked_ = true;
        if (tapNamed(layout, "DailyRewardButton")) return "DailyRewardButton";
    }
    switch (mode_) {
        case AutoplayMode::Campaign:
            if (tapCurrentLevel(layout)) return "LevelButton";
            if (swipeToCurrentLevel(layout)) return "Content";
            if (tapNamed(layout, "CampaignButton")) return "CampaignButton";
            break;
        case AutoplayMode::Match:
            if (pickYard(layout)) return "Yard";
            for (const char* name : {"BtnStart", "TeamDeathmatchEntry", "NextButton", "PlayButton"})
                if (tapNamed(layout, name)) return name;
            break;
        case AutoplayMode::Grenade:
            if (pickYard(layout)) return "Yard";
            if (tapNamed(layout, "BtnStart_GrenadeMode")) return "BtnStart_GrenadeMode";
            // A press on the locked entry opens the pop-up that unlocks it.
            if (visibleObject(layout, "GrenadeUnlockPopup")) return grenadeLockPress(layout);
            for (const char* name : {"GrenadeMatchEntry", "NextButton", "PlayButton"})
                if (tapNamed(layout, name)) return name;
            break;
        case AutoplayMode::Scenes: break;
    }
    return std::nullopt;
}

// An empty gun in a fight: the weapons panel's shop gun, which keeps ammunition of its own.
std::optional<std::string> AutopilotMenus::shopGunPress(const UiLayout& layout, const std::function<void()>& asked) {
    if (tapNamed(layout, "PrimaryButton")) {
        if (asked) asked();
        return "PrimaryButton";
    }
    if (tapNamed(layout, "WeaponsButton")) return "WeaponsButton";
    return std::nullopt;
}

// The lock on the grenade match: paid from the menu wallet when it holds the price shown
// on the button, else the free videos, else the reason it stays locked.
std::optional<std::string> AutopilotMenus::grenadeLockPress(const UiLayout& layout) {
    if (!visibleObject(layout, "GrenadeLocked")) {
        if (tapNamed(layout, "CloseButton")) return "CloseButton";
        return std::nullopt;
    }
    const UiNode* coins = shown(layout, "UnlockWithCoins");
    const engine::SceneObject* wallet = eng_.scene().find("MenuCoins");
    const std::optional<long> price = coins ? figureOf(*coins->object) : std::nullopt;
    const std::optional<long> balance = wallet ? figureOf(*wallet) : std::nullopt;
    if (price && balance && *balance >= *price && tapNamed(layout, "UnlockWithCoins")) return "UnlockWithCoins";
    if (videos_ < kMostVideos && tapNamed(layout, "UnlockWithVideo")) {
        ++videos_;
        return "UnlockWithVideo";
    }
    if (!saidLocked_) {
        saidLocked_ = true;
        say_("the grenade match stays locked: the menu wallet holds " + std::to_string(balance.value_or(0)) +
             " coins of the " + std::to_string(price.value_or(0)) + " it costs, and the videos did not unlock it");
    }
    return std::nullopt;
}

// The yard asked for, once, on the panel that starts the match (the choice lasts the run).
bool AutopilotMenus::pickYard(const UiLayout& layout) {
    if (yard_ == 0 || yardPicked_ || !tapNamed(layout, "Yard" + std::to_string(yard_))) return false;
    yardPicked_ = true;
    return true;
}

bool AutopilotMenus::tapNamed(const UiLayout& layout, const std::string& name) {
    const UiNode* n = shown(layout, name);
    if (!n) return false;
    const engine::PixelRect r = n->visible();
    tapAt(r.centreX(), r.centreY());
    return true;
}

// The level map marks the level to play next; a locked one shows its lock.
bool AutopilotMenus::tapCurrentLevel(const UiLayout& layout) {
    const UiNode* best = nullptr;
    for (const UiNode* n : engine::shownWidgetsNamed(layout, "LevelButton")) {
        const engine::Transform* current = n->object->transform().find("Current");
        if (current && current->object().activeInHierarchy() && engine::takesPresses(*n->object)) best = n;
    }
    if (!best) return false;
    const engine::PixelRect r = best->visible();
    tapAt(r.centreX(), r.centreY());
    return true;
}

// The marked level lies off the strip's window: the buttons in view show on which side (a
// locked one lies past it). Half a window's swipe brings it nearer.
bool AutopilotMenus::swipeToCurrentLevel(const UiLayout& layout) {
    const UiNode* first = nullptr;
    const UiNode* last = nullptr;
    for (const UiNode* n : engine::shownWidgetsNamed(layout, "LevelButton")) {
        const engine::PixelRect r = n->visible();
        if (r.empty()) continue;
        if (!first || r.centreX() < first->visible().centreX()) first = n;
        if (!last || r.centreX() > last->visible().centreX()) last = n;
    }
    if (!first) return false;
    const engine::Transform* lock = first->object->transform().find("Lock");
    const bool pastIt = lock && lock->object().activeInHierarchy();
    const engine::PixelRect from = first->visible(), to = last->visible();
    // At least the width of a button or two, however few are in view.
    const float half = std::max((to.centreX() - from.centreX()) * 0.5f, from.width * 2);
    const float startX = (from.centreX() + to.centreX()) * 0.5f;
    tapAt(startX, from.centreY());
    dragToX_ = startX + (pastIt ? half : -half);
    return true;
}

void AutopilotMenus::tapAt(float x, float y) {
    eng_.system<engine::PointerRouter>().fingerDown(kFinger, x, y);
    fingerDown_ = true;
    fingerX_ = x;
    fingerY_ = y;
}

}  // namespace app
