// Where the in-match HUD's pieces sit, shared by the player rig and the
// gameplay scenes so they keep clear of each other on every screen shape (the
// canvas is 1663 to 2217 units wide and 935 to 1247 high between 4:3 and
// 21:9). The right thumb's buttons fill the bottom-right corner in rows; the
// left thumb has the movement stick in the bottom-left corner; the look area
// is what the buttons leave free. Banners stand in two columns above the
// crosshair, so any of them may show together.
#pragma once
#include <cstddef>
#include <iterator>

#include "engine/ui/vec2.h"

namespace engine {
class SceneObject;
}

namespace hudlayout {

using engine::Vec2;

// Anchors.
inline constexpr Vec2 kRightCorner{1, 0};
inline constexpr Vec2 kLeftTop{0, 1};
inline constexpr Vec2 kRightTop{1, 1};
inline constexpr Vec2 kTopMiddle{0.5f, 1};
inline constexpr Vec2 kMiddle{0.5f, 0.5f};

// The bottom-right buttons: columns 130 apart from the right edge, rows 125 apart.
inline constexpr Vec2 kButtonSize{110, 110};
inline constexpr Vec2 kFireSize{140, 140};
inline constexpr Vec2 kFire{-120, 200};
inline constexpr Vec2 kJump{-120, 345};
inline constexpr Vec2 kHighJump{-120, 470};
inline constexpr Vec2 kAim{-260, 185};
inline constexpr Vec2 kReload{-260, 310};
inline constexpr Vec2 kPeekFire{-260, 435};
inline constexpr Vec2 kCrouch{-390, 185};
inline constexpr Vec2 kCrouchAim{-390, 310};
inline constexpr Vec2 kScope{-390, 435};
inline constexpr Vec2 kGrenade{-520, 185};
inline constexpr Vec2 kMelee{-520, 310};
inline constexpr Vec2 kRun{-520, 435};
// Under the buttons: the ammunition, the gun's name, the grenades under their button.
inline constexpr Vec2 kAmmoText{-180, 40};
inline constexpr Vec2 kAmmoTextSize{320, 56};
inline constexpr Vec2 kGunName{-180, 96};
inline constexpr Vec2 kGunNameSize{320, 44};
inline constexpr Vec2 kGrenadeText{-520, 100};
inline constexpr Vec2 kGrenadeTextSize{110, 44};

// Bottom-left: the movement stick, its knob and the arrows lit on each side it leans to.
inline constexpr Vec2 kLeftCorner{0, 0};
inline constexpr Vec2 kStick{260, 260};
inline constexpr Vec2 kStickSize{300, 300};
inline constexpr Vec2 kStickKnobSize{120, 120};
inline constexpr float kStickArrowOffset = 130;
inline constexpr Vec2 kStickArrowSize{60, 60};

// The look area, in two parts that keep clear of every control: the middle of the screen from
// the bottom to the top between the stick and the right thumb's buttons, and the strip above
// those buttons, under the pause corner. Edges are insets from anchors, as `stretch` takes them.
struct Stretch {
    Vec2 anchorMin, anchorMax;
    Vec2 offsetMin, offsetMax;  // the lower-left and upper-right corners from their anchors
};
inline constexpr Stretch kLookMiddle{{0, 0}, {1, 1}, {430, 0}, {-595, 0}};
inline constexpr Stretch kLookRight{{1, 0}, {1, 1}, {-595, 545}, {0, -145}};

// Top-left: the weapons panel's button and the shop gun's icon under it.
inline constexpr Vec2 kWeaponsButton{100, -100};
inline constexpr Vec2 kWeaponsButtonSize{120, 120};
inline constexpr Vec2 kPrimaryIcon{100, -225};
inline constexpr Vec2 kPrimaryIconSize{140, 80};
// Top-right: pause in the corner, the auto-fire toggle beside it, the kill feed below.
inline constexpr Vec2 kPauseButton{-80, -70};
inline constexpr Vec2 kPauseButtonSize{110, 90};
inline constexpr Vec2 kAutoFire{-215, -70};
inline constexpr Vec2 kAutoFireSize{110, 110};
inline constexpr Vec2 kKillFeed{-40, -140};
inline constexpr Vec2 kKillFeedSize{480, 264};
// Under the score board (or the campaign's top line): the aimed enemy's name and health.
inline constexpr Vec2 kEnemyInfo{0, -190};

// Banners over the crosshair.
inline constexpr Vec2 kBannerSize{280, 50};
inline constexpr Vec2 kReloading{-150, 100};
inline constexpr Vec2 kHeadshot{150, 100};
inline constexpr Vec2 kKillTexts[] = {{-150, 160}, {150, 160}, {-150, 220}};
inline constexpr Vec2 kDoubleKill{150, 220};
inline constexpr Vec2 kTripleKill{150, 280};
inline constexpr Vec2 kApprication{-150, 280};
// A line for the whole screen (the end of a wave, of a match), just under the crosshair.
inline constexpr Vec2 kAnnouncement{0, -30};
inline constexpr Vec2 kAnnouncementSize{600, 100};
// The local-kill lines run down from below the announcement.
inline constexpr Vec2 kLocalKills{0, -170};
inline constexpr Vec2 kLocalKillsSize{500, 150};

// Kill text n's place (the list may be longer than the places; they are reused).
inline Vec2 killText(size_t n) { return kKillTexts[n % std::size(kKillTexts)]; }

// Gives a UI object its place and size, anchored to the middle of the screen.
void place(engine::SceneObject& o, Vec2 at, Vec2 size = kBannerSize);
// Gives a UI object edges that follow the screen's.
void stretch(engine::SceneObject& o, const Stretch& s);

}  // namespace hudlayout
