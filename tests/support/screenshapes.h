// The four screen shapes the game is laid out for, and where a widget lands on one: in canvas
// units, laid out from its canvas down as the engine lays it out for the renderer and the hit
// test.
#pragma once
#include "engine/objects/sceneobject.h"
#include "engine/ui/canvas.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/uilayout.h"

namespace testing_support {

struct ScreenShape {
    int width;
    int height;
    const char* aspect = "";
};
inline constexpr ScreenShape kScreenShapes[] = {{1280, 720, "16:9"},
                                                {2340, 1080, "19.5:9"},
                                                {1024, 768, "4:3"},
                                                {2560, 1080, "21:9"}};

// The whole screen, in the canvas units of a canvas of the default reference size.
inline engine::Rect screenRect(ScreenShape s) {
    const float k = engine::canvasScale(engine::Canvas::kDefaultReferenceSize, s.width, s.height);
    return {0, 0, static_cast<float>(s.width) / k, static_cast<float>(s.height) / k};
}

inline engine::Rect onScreen(const engine::SceneObject& o, ScreenShape s) {
    const engine::Transform* parent = o.transform().parent();
    auto* rt = o.getComponent<engine::RectTransform>();
    if (!parent || !rt) return screenRect(s);
    return engine::layoutRect(*rt, onScreen(parent->object(), s));
}

inline bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

inline bool inside(const engine::Rect& r, const engine::Rect& screen) {
    return r.x >= screen.x && r.y >= screen.y && r.x + r.width <= screen.x + screen.width &&
           r.y + r.height <= screen.y + screen.height;
}

}  // namespace testing_support
