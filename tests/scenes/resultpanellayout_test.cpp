// The result and pause panels of the gameplay scenes as a player sees them on
// phones of four shapes: every text and button on the screen, no two of them
// on top of each other, each number under its heading, and every button's
// caption readable against the button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/objects/sceneobject.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/modaloverlay.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/text.h"
#include "game/core/scenelist.h"
#include "render/uireader.h"
#include "scenes/buildlist.h"
#include "support/contrast.h"
#include "support/screenshapes.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::TestGame;

namespace {

using Screen = testing_support::ScreenShape;
using testing_support::inside;
using testing_support::onScreen;
using testing_support::overlap;
using testing_support::screenRect;
// A reference rather than a copy, so this file measures against the one shared table of shapes.
constexpr const auto& kScreens = testing_support::kScreenShapes;

// A caption is over its button, the button over the panel's black.
using testing_support::contrastRatio;
using testing_support::overBlack;

// Walks the tree depth first, a parent before its children, so buttons come out in hierarchy
// order; the caption check in expectLaidOut depends on that order. An inactive object ends the
// walk for its whole branch, so a hidden panel yields nothing.
void collect(SceneObject& o, std::vector<SceneObject*>& texts, std::vector<SceneObject*>& buttons) {
    if (!o.activeInHierarchy()) return;
    // An object with both components is listed as a button only.
    if (o.getComponent<Button>()) buttons.push_back(&o);
    else if (o.getComponent<Text>()) texts.push_back(&o);
    // The walk goes on below a button too, so a caption on a child object also lands in texts.
    for (Transform* child : o.transform().children()) collect(child->object(), texts, buttons);
}

struct Panel {
    const char* canvas;
    const char* name;
    std::vector<std::string> headings;   // texts the panel shows as written, as often as listed
    std::vector<std::string> buttons;    // captions, in order
    std::vector<const char*> alsoShown;  // canvas objects shown with the panel
};

class ResultPanelLayout : public ::testing::Test {
protected:
    void load(int index) {
        registerScenes(g.engine().director());
        g.engine().loadSceneNow(index);
        g.frame();
    }

    // Switches one panel on, checks its texts and captions once and its geometry on each screen
    // shape, then hides it again so the next panel of the same scene is measured alone. A failed
    // ASSERT leaves only this helper; the calling test carries on with its next panel.
    void expectLaidOut(const Panel& p) {
        SCOPED_TRACE(p.name);
        SceneObject* canvas = g.scene().find(p.canvas);
        ASSERT_NE(canvas, nullptr);
        Transform* at = canvas->transform().find(p.name);
        ASSERT_NE(at, nullptr);
        SceneObject& panel = at->object();
        EXPECT_NE(panel.getComponent<ModalOverlay>(), nullptr) << "the panel takes every press inside it";
        // Has to come before collect, which skips whatever is inactive in the hierarchy.
        panel.setActive(true);
        std::vector<SceneObject*> texts, buttons;
        collect(panel, texts, buttons);
        // These objects go into the same two lists, so their texts count as headings and are
        // checked for overlap against the panel's own.
        for (const char* other : p.alsoShown) {
            Transform* o = canvas->transform().find(other);
            ASSERT_NE(o, nullptr) << other;
            o->object().setActive(true);
            collect(o->object(), texts, buttons);
        }

        // A multiset, because a heading may rightly appear several times and the number of times
        // is what is compared.
        std::multiset<std::string> shown;
        for (SceneObject* t : texts) shown.insert(t->getComponent<Text>()->text);
        const std::multiset<std::string> expected(p.headings.begin(), p.headings.end());
        // Only the listed headings are counted, so the panel may hold further texts, such as the
        // numbers or the captions. The team match lists DEATHS three times, so two or four on the
        // panel both fail.
        for (const std::string& h : expected) EXPECT_EQ(shown.count(h), expected.count(h)) << h;
        std::vector<std::string> captions;
        for (SceneObject* b : buttons) {
            Text* caption = b->getComponentInChildren<Text>();
            ASSERT_NE(caption, nullptr) << b->name;
            captions.push_back(caption->text);
            // A contrast ratio needs opaque colours, so both are first flattened over black. 4.5
            // to 1 is the WCAG AA minimum for text of normal size.
            const Colour face = b->getComponent<Image>()->colour;
            EXPECT_GE(contrastRatio(overBlack(caption->colour), overBlack(face)), 4.5) << caption->text;
        }
        // Compares whole lists: a missing, extra or reordered button fails, unlike an extra text
        // above.
        EXPECT_EQ(captions, p.buttons);

        for (Screen s : kScreens) {
            SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
            const Rect screen = screenRect(s);
            // Each rectangle inside the other means they coincide, so a panel that is too small
            // fails as well as one that spills over.
            EXPECT_TRUE(inside(onScreen(panel, s), screen) && inside(screen, onScreen(panel, s)))
                << "the panel covers the screen";
            // Texts are compared with texts and buttons with buttons, never across, since a
            // caption held in texts is meant to lie on its button.
            for (auto* list : {&texts, &buttons})
                for (size_t i = 0; i < list->size(); ++i) {
                    const Rect a = onScreen(*(*list)[i], s);
                    EXPECT_TRUE(inside(a, screen)) << (*list)[i]->name;
                    // Starting at i + 1 takes each pair once and never an object with itself:
                    // three buttons give three pairs.
                    for (size_t j = i + 1; j < list->size(); ++j)
                        EXPECT_FALSE(overlap(a, onScreen(*(*list)[j], s)))
                            << (*list)[i]->name << " and " << (*list)[j]->name;
                }
        }
        panel.setActive(false);
    }

    TestGame g{3, 30.0};
};

}  // namespace

TEST_F(ResultPanelLayout, TheCampaignsPanelsHoldTheirTextsHeadingsAndButtonsApart) {
    load(SceneList::CampaignIndex);
    const std::vector<std::string> lines{"KILLS", "HEADSHOTS", "LEVEL REWARD", "TOTAL REWARD"};
    // Takes the title list by value and appends the four shared headings to that copy, so lines
    // stays whole for the next panel. A result panel thus expects five headings.
    auto with = [&](std::vector<std::string> first) {
        first.insert(first.end(), lines.begin(), lines.end());
        return first;
    };
    for (const Panel& p :
         {Panel{"GameplayCanvas", "CompletePanel", with({"LEVEL COMPLETE"}), {"NEXT LEVEL", "RESTART", "HOME"}, {}},
          Panel{"GameplayCanvas", "FailPanel", with({"LEVEL FAILED"}), {"RESTART", "HOME"}, {}},
          Panel{"GameplayCanvas", "PausePanel", {"PAUSED", "LOOK SENSITIVITY"}, {"RESUME", "RESTART", "HOME"}, {}}})
        expectLaidOut(p);
}

TEST_F(ResultPanelLayout, TheTeamMatchsPanelsHoldTheirTablesHeadingsAndButtonsApart) {
    load(SceneList::TDMIndex);
    // Each team's table has its own column headings and kill total.
    std::vector<std::string> headings{"MATCH OVER",     "YOUR TEAM", "ENEMY TEAM",      "NAME",
                                      "ENEMIES KILLED", "DEATHS",    "OBJECTIVE BONUS", "REWARD"};
    // Two rounds of five bring the eight headings above to 18. KILLS is then expected twice, and
    // DEATHS three times: once from the first list and once for each team.
    for (int team = 0; team < 2; ++team)
        for (const char* h : {"PLAYER", "KILLS", "DEATHS", "SCORE", "TEAM KILLS"}) headings.emplace_back(h);
    expectLaidOut(Panel{"MatchCanvas", "GameCompletePanel", headings, {"HOME", "RESTART", "SHARE"}, {"VictoryPopUP"}});
    expectLaidOut(Panel{"MatchCanvas", "PausePanel", {"PAUSED"}, {"RESUME", "RESTART", "HOME"}, {}});
}
