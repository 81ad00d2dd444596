// A bare canvas on a 1920 x 1080 screen for tests of the UI's layout, hit test and presses: at
// the canvas's reference size one canvas unit is one pixel, and widgets are placed by their top
// left corner in pixels from the top left of their parent.
#pragma once
#include "engine/objects/sceneobject.h"
#include "engine/ui/canvas.h"
#include "engine/ui/recttransform.h"
#include "support/testgame.h"

namespace testing_support {

class UiScreen {
public:
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;

    explicit UiScreen(TestGame& g, int sortingOrder = 0) : g_(g) {
        canvas = g.scene().createObject("Canvas");
        canvas->addComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    }

    engine::SceneObject* place(const char* name, float x, float y, float w, float h,
                               engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = g_.scene().createObject(name, &(parent ? parent : canvas)->transform());
        auto* rt = o->addComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
        rt->sizeDelta = {w, h};
        rt->setAnchoredPosition({x, -y});
        return o;
    }
    template <class T>
    T* widget(const char* name, float x, float y, float w, float h, engine::SceneObject* parent = nullptr) {
        return place(name, x, y, w, h, parent)->addComponent<T>();
    }

    engine::SceneObject* canvas = nullptr;

private:
    TestGame& g_;
};

}  // namespace testing_support
