/*
 * start captures the controls from its own object before the first, forced apply; update then
 * polls each frame and returns early while the router's screen size matches the set's and the
 * density matches dpi_.
 */
#include "game/player/touchcontrollayout.h"

#include "engine/app/application.h"
#include "engine/loop/engine.h"
#include "engine/ui/pointerrouter.h"

void TouchControlLayout::start() {
    set_.capture(object());
    follow(true);
}

void TouchControlLayout::update() { follow(false); }

void TouchControlLayout::follow(bool always) {
    engine::Engine* e = engine::Engine::running();
    if (!e) return;
    const engine::PointerRouter& router = e->system<engine::PointerRouter>();
    const float dpi = engine::App::displayDpi();
    if (!always && router.screenWidth() == set_.width() && router.screenHeight() == set_.height() && dpi == dpi_)
        return;
    dpi_ = dpi;
    set_.apply(router.screenWidth(), router.screenHeight(), dpi);
}
