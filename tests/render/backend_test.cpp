// The back end drawing frame packets through the offscreen context: the
// sun's shadows, translucent surfaces, the bounded draw calls, and the
// shaders' one source for desktop GL and GLES.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/objects/sceneobject.h"
#include "engine/visual/environment.h"
#include "engine/visual/shape.h"
#include "render/framebuffertarget.h"
#include "render/glprogram.h"
#include "render/offscreencontext.h"
#include "render/renderer.h"
#include "render/shadersource.h"
#include "render/worldreader.h"
#include "rendersupport.h"
#include "support/testgame.h"

using namespace engine;
using render_support::Offscreen;
using render_support::Pixel;
using render_support::pixelAt;
using testing_support::TestGame;

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// Builds a scene in its own game, draws it through the offscreen context of the base class and
// reads pixels back at world positions. A test opens the context first, since the drawing and the
// projection both go through gl.
class RenderBackend : public Offscreen {
protected:
    // The two points must differ, as their difference gives the view direction. The tag is what
    // marks this camera as the main one.
    void camera(Vec3 at, Vec3 lookAt) {
        SceneObject* cam = g.scene().createObject("Main Camera");
        cam->tag = Camera::kMainCameraTag;
        cam->transform().setPosition(at);
        cam->transform().setRotation(Quat::lookRotation((lookAt - at).normalized()));
        cam->addComponent<Camera>();
    }
    Shape* shape(const char* name, ShapeKind kind, Vec3 at, Vec3 size, Colour colour) {
        SceneObject* o = g.scene().createObject(name);
        o->transform().setPosition(at);
        auto* s = o->addComponent<Shape>();
        s->kind = kind;
        s->size = size;
        s->colour = colour;
        return s;
    }
    // Uses the camera of the last world drawn, so f has to be the newest picture: a later draw
    // from another place would shift the pixel looked up.
    Pixel seen(const ScreenFrame& f, Vec3 world) {
        float x = 0, y = 0;
        EXPECT_TRUE(render::projectToPixel(gl->renderer().lastWorld().camera, world, f.width, f.height, x, y));
        // A point outside the picture is reported as such, so a badly placed camera is not taken
        // for a wrong colour.
        EXPECT_TRUE(x >= 0 && y >= 0 && x < static_cast<float>(f.width) && y < static_cast<float>(f.height))
            << world << " lands off the picture at " << x << ", " << y;
        // The cast drops the fraction, which picks the pixel the point falls in: 10.7 reads column
        // 10.
        return pixelAt(f, static_cast<int>(x), static_cast<int>(y));
    }
    // Runs from 0 to 765 with 8-bit channels.
    static int brightness(Pixel p) { return p.r + p.g + p.b; }

    TestGame g;
};

TEST_F(RenderBackend, ShadowsDarkenTheGroundOnTheSideAwayFromTheSun) {
    OPEN_OFFSCREEN_OR_SKIP(kWidth, kHeight);
    camera({0, 9, -12}, {0, 0, 0});
    auto* env = g.scene().createObject("Environment")->addComponent<Environment>();
    shape("Ground", ShapeKind::Box, {0, -0.5f, 0}, {60, 1, 60}, {0.6f, 0.6f, 0.6f, 1});
    shape("Tower", ShapeKind::Box, {0, 2, 0}, {2, 4, 2}, {0.6f, 0.6f, 0.6f, 1});
    struct Case {
        float sunTravelsX;  // the sunlight travels toward this side
    } cases[] = {{-1}, {1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sunTravelsX < 0 ? "sun from +x" : "sun from -x");
        // The vector points the way the light travels, not toward the sun. Equal parts sideways
        // and down make the 45 degrees that the distances below count on.
        env->sunDirection = Vec3{c.sunTravelsX, -1, 0}.normalized();
        auto f = picture(g.scene());
        // 3 m off the tower on either side: a 4 m tower under a 45 degree sun shades 4 m of ground.
        Pixel away = seen(f, {3 * c.sunTravelsX, 0, 0});
        Pixel toward = seen(f, {-3 * c.sunTravelsX, 0, 0});
        // Whole-number form of "less than 80 %": with 400 on the lit side, the shaded side must
        // stay below 320.
        EXPECT_LT(brightness(away) * 10, brightness(toward) * 8) << away << " in shade against " << toward;
        // Past the shadow's end the ground is lit again.
        Pixel beyond = seen(f, {7 * c.sunTravelsX, 0, 0});
        EXPECT_GT(brightness(beyond) * 10, brightness(toward) * 9) << beyond << " against " << toward;
    }
}

TEST_F(RenderBackend, ATranslucentQuadBlendsInFrontOfAnOpaqueOneAndIsHiddenBehindIt) {
    OPEN_OFFSCREEN_OR_SKIP(kWidth, kHeight);
    camera({0, 1, -5}, {0, 1, 0});
    Shape* wall = shape("Red wall", ShapeKind::Quad, {0, 1, 5}, {8, 8, 1}, {1, 0, 0, 1});
    // Both quads glow, and the bounds below follow from their colours alone. At alpha 0.5, blue
    // over red leaves about 128 of each, inside 100 to 160.
    wall->glow = true;
    Shape* pane = shape("Blue pane", ShapeKind::Quad, {0, 1, 3}, {2, 2, 1}, {0, 0, 1, 0.5f});
    pane->glow = true;
    struct Case {
        float paneZ;
        int minRed, maxRed, minBlue, maxBlue;
    } cases[] = {
        {3, 100, 160, 100, 160},  // in front: half and half
        {8, 240, 255, 0, 15},     // behind: the wall alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pane at z " + std::to_string(c.paneZ));
        pane->transform().setPosition({0, 1, c.paneZ});
        auto f = picture(g.scene());
        // The point stays on the camera's axis wherever the pane is, so both cases read the middle
        // of the picture.
        Pixel p = seen(f, {0, 1, c.paneZ});
        EXPECT_GE(p.r, c.minRed) << p;
        EXPECT_LE(p.r, c.maxRed) << p;
        EXPECT_GE(p.b, c.minBlue) << p;
        EXPECT_LE(p.b, c.maxBlue) << p;
    }
}

TEST_F(RenderBackend, DrawCallsStayFlatFrom100To5000ObjectsAndWithin24) {
    OPEN_OFFSCREEN_OR_SKIP(kWidth, kHeight);
    camera({0, 12, -40}, {0, 0, 10});
    Transform& eye = g.scene().find("Main Camera")->transform();
    // A child of the main camera, as the gun is, so both keep their place in front of the eye.
    SceneObject* weaponCam = g.scene().createObject("Weapon Camera", &eye);
    weaponCam->tag = Camera::kWeaponCameraTag;
    weaponCam->addComponent<Camera>();
    SceneObject* gun = g.scene().createObject("Gun", &eye);
    gun->transform().setLocalPosition({0.2f, -0.2f, 0.5f});
    gun->addComponent<Shape>()->size = {0.05f, 0.1f, 0.4f};
    // A second shape on the same object, with alpha 0.4, gives the gun a translucent part. The gun
    // is there before the first count, so it weighs the same in both.
    gun->addComponent<Shape>()->colour = {1, 1, 1, 0.4f};

    const ShapeKind kinds[] = {ShapeKind::Box,  ShapeKind::Sphere, ShapeKind::Capsule, ShapeKind::Cylinder,
                               ShapeKind::Quad, ShapeKind::Line,   ShapeKind::Soldier};
    const char* materials[] = {"concrete", "brick", "wood",  "metal", "painted metal",
                               "grass",    "sand",  "cloth", "skin",  "glass"};
    // Lives outside the lambda, so fill(n) tops the scene up to n things: the second call adds
    // 4900, not 5000.
    int made = 0;
    auto fill = [&](int n) {
        for (; made < n; ++made) {
            // Rows of 70 run across x from -35 to 34, with z creeping up by 1/70 per thing: number
            // 75 stands at x -30, z 1.07. Since 7 and 10 share no factor, the first 70 things
            // already hold every pair of kind and material, so the later ones add numbers and no
            // new pairs.
            Shape* s = shape("Thing", kinds[made % 7], {static_cast<float>(made % 70) - 35, 0.5f, made / 70.0f},
                             {0.6f, 0.6f, 0.6f}, {0.5f, 0.5f, 0.5f, made % 5 == 0 ? 0.5f : 1.0f});
            s->material = materials[made % 10];
            s->glow = made % 11 == 0;
        }
    };
    fill(100);
    gl->draw(g.scene(), 0);
    // Taken before the next draw, as the stats are read for the latest frame.
    const int at100 = gl->renderer().stats().drawCalls;
    // The lower bound makes sure that a flat count of draw calls is not reached by leaving things
    // out.
    EXPECT_GE(gl->renderer().stats().instances, 100);
    fill(5000);
    gl->draw(g.scene(), 0);
    EXPECT_GE(gl->renderer().stats().instances, 5000);
    EXPECT_EQ(gl->renderer().stats().drawCalls, at100);
    EXPECT_LE(gl->renderer().stats().drawCalls, 24);
}

TEST_F(RenderBackend, EveryShaderBuildsFromItsOneSourceForDesktopGlAndGles) {
    OPEN_OFFSCREEN_OR_SKIP(kWidth, kHeight);
    struct Case {
        const char* name;
        const char* vertex;
        const char* fragment;
    } cases[] = {
        {"world", render::kWorldVertexBody, render::kWorldFragmentBody},
        {"shadow", render::kWorldVertexBody, render::kShadowFragmentBody},
        {"sky", render::kSkyVertexBody, render::kSkyFragmentBody},
        {"ui", render::kUiVertexBody, render::kUiFragmentBody},
    };
    // A desktop context takes GLES 3.0 shaders where it offers GLES 3 compatibility (GL 4.3 and later).
    const bool es = epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_ES3_compatibility");
    for (const Case& c : cases) {
        for (render::GlslDialect d : {render::GlslDialect::Desktop330, render::GlslDialect::Es300}) {
            // Only the GLES dialect may be passed over; the desktop one is built on every context.
            if (d == render::GlslDialect::Es300 && !es) continue;
            SCOPED_TRACE(std::string(c.name) + (d == render::GlslDialect::Es300 ? " (GLES 3.0)" : " (GL 3.3)"));
            // The dialect's prefix must come ahead of the body, because GLSL accepts a version
            // line only before all other code.
            const std::string prefix = render::glslPrefix(d);
            const std::string vs = prefix + c.vertex, fs = prefix + c.fragment;
            std::string why;
            GLuint p = render::buildProgram(vs.c_str(), fs.c_str(), why);
            EXPECT_NE(p, 0u) << why;
            // GL ignores program 0, so this also holds after a failed build.
            glDeleteProgram(p);
        }
    }
}

// The browser's dialect drawn by the renderer itself: every program builds
// and links on a GLES 3.0 context, and the sun's shadow falls.
TEST(RenderGles, TheRendererDrawsAShadowedWorldUnderItsSkyThroughAGles3Context) {
    std::string why;
    auto context = render::OffscreenContext::create(why, render::OffscreenContext::Api::Gles3);
    // A machine without such a context skips the test instead of failing it.
    if (!context) GTEST_SKIP() << "no GLES 3 context (EGL surfaceless) on this machine: " << why;
    // Makes sure the current context really is GLES, or the test would only repeat the desktop
    // drawing.
    ASSERT_FALSE(epoxy_is_desktop_gl());
    TestGame g;
    SceneObject* cam = g.scene().createObject("Main Camera");
    cam->tag = Camera::kMainCameraTag;
    cam->transform().setPosition({0, 9, -12});
    // The direction from the camera to the origin: {0, 0, 0} - {0, 9, -12}.
    cam->transform().setRotation(Quat::lookRotation(Vec3{0, -9, 12}.normalized()));
    cam->addComponent<Camera>();
    g.scene().createObject("Environment")->addComponent<Environment>()->sunDirection = Vec3{1, -1, 0}.normalized();
    for (auto [name, at, size] : {std::tuple{"Ground", Vec3{0, -0.5f, 0}, Vec3{60, 1, 60}},
                                  std::tuple{"Tower", Vec3{0, 2, 0}, Vec3{2, 4, 2}}}) {
        SceneObject* o = g.scene().createObject(name);
        o->transform().setPosition(at);
        auto* s = o->addComponent<Shape>();
        s->kind = ShapeKind::Box;
        s->size = size;
        s->colour = {0.6f, 0.6f, 0.6f, 1};
    }
    // Created once the context exists, since building its programs needs one.
    auto renderer = render::Renderer::create(why);
    ASSERT_TRUE(renderer) << why;
    {
        render::FramebufferTarget target;
        target.resize(kWidth, kHeight);
        // The draw call is given a size but no target, so the target has to be bound first.
        // GL_FRAMEBUFFER binds for reading as well, which the read-back below relies on.
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
        renderer->draw(g.scene(), kWidth, kHeight, 0);
        // RGBA is the one read-back format GLES promises.
        std::vector<std::uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
        // Rows of 320 x 4 = 1280 bytes meet GL's default 4-byte alignment, so no padding is
        // written and the buffer needs no spare room.
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        // GL keeps an error until it is asked for, so this catches one raised while drawing too.
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        // Sums the three colour channels at a world point. Projected rows count from the top, so
        // pixel (160, 90) is read from row 180 - 1 - 90 = 89, at byte (89 x 320 + 160) x 4 =
        // 114560.
        auto at = [&](Vec3 world) {
            float x = 0, y = 0;
            EXPECT_TRUE(render::projectToPixel(renderer->lastWorld().camera, world, kWidth, kHeight, x, y));
            // GL rows run bottom up.
            const size_t i =
                (static_cast<size_t>(kHeight - 1 - static_cast<int>(y)) * kWidth + static_cast<int>(x)) * 4;
            return rgba[i] + rgba[i + 1] + rgba[i + 2];
        };
        // The sunlight travels toward +x: 3 m off the tower that side lies in its shadow.
        const int shade = at({3, 0, 0}), lit = at({-3, 0, 0});
        EXPECT_LT(shade * 10, lit * 8) << shade << " in shade against " << lit;
        // The ratio alone would let a nearly black picture pass, such as 10 against 20, so the lit
        // ground needs a brightness of its own.
        EXPECT_GT(lit, 150) << "the lit ground";
        // Frees the renderer first; the target follows at the end of the block, and the context
        // outlives both because GL objects have to be deleted while it is there.
        renderer.reset();
    }
}

}  // namespace
