// What the files of the team-match manager share: the numbers of its result
// and reward rules, its texts, and the small helpers its jobs use alike.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/objects/ref.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/objects/transform.h"
#include "engine/rand/rand.h"
#include "engine/scenes/scenedirector.h"
#include "engine/ui/text.h"
#include "game/core/loading.h"
#include "game/core/showobject.h"

namespace matchparts {

using engine::Colour;
using engine::LoadOperation;
using engine::Rand;
using engine::Ref;
using engine::SceneObject;
using engine::Template;
using engine::Text;
using engine::Transform;

inline constexpr int kCoinsPerWinPoint = 100;
inline constexpr int kCoinsPerPoint = 3;
inline constexpr int kDiamondsMin = 5;
inline constexpr int kDiamondsMax = 9;
inline constexpr int kResultKillPoints = 10;  // a row's score: kills x 10
inline constexpr int kObjectiveBonusPerKill = 2;
inline constexpr int kShownRewardPerKill = 20;
// The team-B row whose kills also show the player's deaths.
inline constexpr size_t kPlayerDeathsRow = 2;

// A result row: child 0 the flag image, 1 name, 2 kills, 3 deaths, 4 score.
inline constexpr int kRowFlag = 0;
inline constexpr int kRowName = 1;
inline constexpr int kRowKills = 2;
inline constexpr int kRowDeaths = 3;
inline constexpr int kRowScore = 4;

inline const char* const kScreenshotFile = "shared img.png";
inline const char* const kRespawningHeading = "Player Respawning...";
inline const char* const kLosingText = "<color=red>LOSING</color>";
inline const char* const kWinningText = "WINNING";
inline const char* const kVictoryText = "VICTORY";
inline const char* const kDefeatText = "DEFEAT";
inline constexpr Colour kWinningColour{0, 0, 1, 1};

inline Text* rowText(SceneObject& row, int child) {
    Transform* t = row.transform().child(child);
    return t ? t->object().getComponent<Text>() : nullptr;
}

inline void setText(const Ref<Text>& t, const std::string& value) {
    if (t) t->text = value;
}

inline std::string shownText(const Ref<Text>& t) { return t ? t->text : std::string(); }

// Any one entry of a list, drawn from the game's random numbers; none from an empty list.
template <typename T>
const T* anyOf(const std::vector<T>& from) {
    if (from.empty()) return nullptr;
    return &from[static_cast<size_t>(Rand::range(0, static_cast<int>(from.size())))];
}

// Makes one entry of a feed panel from its template, as the panel's first child
// so the newest entry shows on top; none without a template or panel.
inline SceneObject* newestEntry(const Template& prefab, const Ref<Transform>& panel) {
    if (!prefab || !panel) return nullptr;
    SceneObject* entry = engine::instantiate(prefab, panel->position(), panel->rotation(), panel.get());
    if (entry) entry->transform().setAsFirstSibling();
    return entry;
}

// Shows the loading screen and hands it the load of `op`.
inline void showLoading(const Ref<SceneObject>& screen, std::shared_ptr<LoadOperation> op) {
    show(screen, true);
    if (Loading* bar = screen ? screen->getComponent<Loading>() : nullptr) bar->LoadScene(std::move(op));
}

}  // namespace matchparts
