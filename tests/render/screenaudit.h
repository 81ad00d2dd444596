// Reads one drawn screen as a player meets it and lists what a player would
// trip over: pressable widgets that share a place a finger can reach, texts
// drawn over each other or out of their rectangles, labels that do not stand
// out from their buttons, widgets cut off by the screen's edge.
#pragma once
#include <string>
#include <vector>

#include "engine/app/screencapture.h"
#include "engine/objects/scene.h"
#include "render/fontatlas.h"
#include "render/uireader.h"

namespace screenaudit {

// Below this a label is hard to read on its button (the usual floor for large text).
inline constexpr double kLeastContrast = 3.0;

struct Findings {
    std::vector<std::string> problems;
};

// `ui` is what the renderer drew into `frame` for `scene`.
Findings inspect(const engine::Scene& scene, render::FontAtlas& atlas, const engine::ScreenFrame& frame,
                 const render::UiList& ui);

}  // namespace screenaudit
