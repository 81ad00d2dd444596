/*
 * Loads one scene, lets it run, and prints what it holds: object counts, canvases, cameras,
 * images, the figures of one rendered frame and the items of the user interface. It asserts
 * nothing, so its results are the printed text and the picture it writes. The scene is registered,
 * loaded and run before anything is counted or drawn.
 */
#include <gtest/gtest.h>
#include <iostream>
#include "engine/objects/sceneobject.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/image.h"
#include "engine/camera/camera.h"
#include "engine/physics/collider.h"
#include "render/uireader.h"
#include "render/worldreader.h"
#include "scenes/buildlist.h"
#include "support/testgame.h"
#include "render/offscreenrenderer.h"
using namespace engine;
TEST(ZzDebug, Dump) {
    testing_support::TestGame g;
    registerScenes(g.engine().director());
    // The SCENE environment variable names the scene to load, and MainMenu is used when it is
    // unset.
    const char* name = std::getenv("SCENE");
    g.engine().loadSceneNow(std::string(name ? name : "MainMenu"));
    g.runFor(3);
    int objs = 0, active = 0, cols = 0;
    // An object under an inactive parent counts only in the total. The last figure is the number
    // of active objects that have a collider, not the number of colliders.
    for (auto& o : g.scene().objects()) { ++objs; if (o->activeInHierarchy()) ++active; if (o->activeInHierarchy() && o->getComponent<Collider>()) ++cols; }
    std::cout << "scene " << g.scene().name() << " objects " << objs << " active " << active << " colliders " << cols << "\n";
    for (auto* c : g.scene().findObjectsOfType<Canvas>(true)) {
        std::cout << "canvas " << c->object().name << " active " << c->object().activeInHierarchy() << " enabled " << c->enabled() << " children " << c->transform().childCount() << "\n";
        // This prints the child's own flag, while the canvas line prints the state through the
        // hierarchy, so a child can show 1 under an inactive canvas.
        for (auto* ch : c->transform().children()) std::cout << "   " << ch->object().name << " " << ch->object().activeSelf() << "\n";
    }
    for (auto* c : g.scene().findObjectsOfType<Camera>(true)) std::cout << "camera " << c->object().name << " tag " << c->tag() << " active " << c->object().activeInHierarchy() << " pos " << c->transform().position() << "\n";
    std::string why;
    auto gl = render::OffscreenRenderer::create(1280, 720, why);
    gl->draw(g.scene(), 3);
    engine::ScreenFrame f; gl->read(f);
    engine::ScreenCapture::writePng(f, "/tmp/shots/debug.png");
    std::cout << "draw calls " << gl->renderer().stats().drawCalls << " quads " << gl->renderer().stats().uiQuads << " glyphs " << gl->renderer().stats().glyphs << "\n";
    for (auto* im : g.scene().findObjectsOfType<Image>()) std::cout << "image " << im->object().name << " pic '" << im->picture.name() << "'\n";
    // The same 1280 by 720 as the renderer, so the printed rectangles can be compared with the
    // picture.
    auto ui = render::readUi(g.scene(), 1280, 720);
    std::cout << "ui items " << ui.items.size() << "\n";
    for (auto& it : ui.items) std::cout << (it.kind == render::UiItem::Kind::Text ? "T " : "Q ") << it.rect.x << "," << it.rect.y << " " << it.rect.width << "x" << it.rect.height << " a=" << it.colour.a << " clip " << it.clip.width << "x" << it.clip.height << (it.spans.empty() ? "" : " " + it.spans[0].text) << "\n";
}
