// Every screen and panel of the game, drawn at four aspect ratios and read
// back: no two shown widgets that take presses overlap where a finger can
// reach them, no two texts overlap, every text fits its rectangle and every
// button's label stands out from what is drawn behind it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "render/fontatlas.h"
#include "rendersupport.h"
#include "screenaudit.h"
#include "support/gamescreens.h"
#include "support/screenshapes.h"
#include "support/testgame.h"

using render_support::Offscreen;
using testing_support::ScreenCase;
using testing_support::TestGame;

namespace {

using Size = testing_support::ScreenShape;
constexpr const auto& kSizes = testing_support::kScreenShapes;

class ScreenAudit : public Offscreen, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenAudit, WidgetsAndTextsKeepApartFitAndStandOut) {
    OPEN_OFFSCREEN_OR_SKIP(1280, 720);
    std::string why;
    std::unique_ptr<render::FontAtlas> atlas = render::FontAtlas::create(why);
    ASSERT_TRUE(atlas) << why;
    TestGame g;
    const std::string refused = testing_support::playScreen(g, GetParam());
    ASSERT_EQ(refused, "");
    std::ostringstream problems;
    for (Size size : kSizes) {
        gl->resize(size.width, size.height);
        engine::ScreenFrame frame = picture(g.scene(), g.engine().time().time);
        screenaudit::Findings f = screenaudit::inspect(g.scene(), *atlas, frame, gl->renderer().lastUi());
        for (const std::string& p : f.problems) problems << "\n  " << size.aspect << ": " << p;
    }
    EXPECT_TRUE(problems.str().empty()) << GetParam().name << ":" << problems.str();
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenAudit, ::testing::ValuesIn(testing_support::gameScreens()),
                         [](const auto& p) { return testing_support::testNameOf(p.param.name); });

}  // namespace
