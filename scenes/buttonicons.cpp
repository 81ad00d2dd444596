#include "scenes/buttonicons.h"

#include <vector>

#include "engine/objects/sceneobject.h"
#include "engine/ui/image.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/text.h"
#include "scenes/contenttable.h"

namespace buttonicons {

namespace {

constexpr const char* kTable = "icons";
// The grid fills this much of the button's width, from this high up; the label takes the bottom.
constexpr float kGridWidth = 0.5f;
constexpr float kGridTop = 0.9f;
constexpr float kLabelHeight = 0.32f;
constexpr int kLabelFontSize = 20;
constexpr engine::Colour kInk{1, 1, 1, 0.95f};

engine::RectTransform& span(engine::SceneObject& o, engine::Vec2 from, engine::Vec2 to) {
    auto* rect = o.addComponent<engine::RectTransform>();
    rect->anchorMin = from;
    rect->anchorMax = to;
    rect->sizeDelta = {0, 0};
    rect->setAnchoredPosition({0, 0});
    return *rect;
}

}  // namespace

bool add(engine::SceneObject& button, const std::string& picture) {
    const ContentTable icon = ContentTable::named(kTable).at("icons").at(picture);
    if (!icon.present()) return false;
    const std::vector<std::string> rows = icon.texts("rows", {});
    if (rows.empty()) {
        icon.report("has no rows");
        return false;
    }
    size_t columns = 0;
    for (const std::string& r : rows) columns = std::max(columns, r.size());
    // Square cells on a square button: the grid is as tall as it is wide.
    const float cell = kGridWidth / static_cast<float>(std::max(columns, rows.size()));
    const float grid0 = 0.5f - cell * static_cast<float>(columns) * 0.5f;
    engine::SceneObject* grid = engine::createObject("Icon", &button.transform());
    span(*grid, {0, 0}, {1, 1});
    // Each run of lit cells along a row is one square strip, and a strip goes on down
    // over the rows below that light the same run: a HUD full of icons stays a few
    // dozen widgets, not hundreds.
    std::vector<std::string> left = rows;
    for (size_t r = 0; r < left.size(); ++r)
        for (size_t c = 0; c < left[r].size(); ++c) {
            if (left[r][c] != '#') continue;
            size_t end = c;
            while (end < left[r].size() && left[r][end] == '#') ++end;
            const std::string run = left[r].substr(c, end - c);
            size_t bottom = r + 1;
            while (bottom < left.size() && left[bottom].size() >= end && left[bottom].substr(c, end - c) == run &&
                   (c == 0 || left[bottom][c - 1] != '#') && (end == left[bottom].size() || left[bottom][end] != '#'))
                ++bottom;
            for (size_t k = r; k < bottom; ++k) left[k].replace(c, end - c, end - c, '.');
            engine::SceneObject* lit = engine::createObject("Cell", &grid->transform());
            const float x = grid0 + cell * static_cast<float>(c);
            const float top = kGridTop - cell * static_cast<float>(r);
            span(*lit, {x, top - cell * static_cast<float>(bottom - r)}, {x + cell * static_cast<float>(end - c), top});
            lit->addComponent<engine::Image>()->colour = kInk;
            c = end;
        }
    const std::string label = icon.text("label", "");
    if (!label.empty()) {
        engine::SceneObject* caption = engine::createObject("Label", &button.transform());
        span(*caption, {0, 0}, {1, kLabelHeight});
        auto* text = caption->addComponent<engine::Text>();
        text->text = label;
        text->fontSize = kLabelFontSize;
        text->colour = kInk;
    }
    return true;
}

}  // namespace buttonicons
