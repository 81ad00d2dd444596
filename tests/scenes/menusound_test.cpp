// The menu's music and sound switches act on what the player hears, measured
// on the loopback render of the main menu.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audiosystem.h"
#include "game/core/prefkey.h"
#include "game/menus/gamesettings.h"
#include "game/menus/mainmenucontroller.h"
#include "scenes/buildlist.h"
#include "support/testgame.h"

using testing_support::TestGame;

namespace {

// RMS of both channels over the last `seconds` rendered.
double lastRms(const std::vector<int16_t>& pcm, double seconds) {
    const size_t n = std::min(pcm.size(), static_cast<size_t>(seconds * 48000) * 2);
    double sum = 0;
    for (size_t i = pcm.size() - n; i < pcm.size(); ++i) sum += double(pcm[i]) * pcm[i];
    return n ? std::sqrt(sum / n) / 32768.0 : 0.0;
}

}  // namespace

TEST(MenuSound, TheSwitchesActOnWhatIsHeard) {
    const struct {
        const char* what;
        std::function<void(engine::Scene&)> press;
        bool musicHeard;
    } cases[] = {
        {"nothing pressed", [](engine::Scene&) {}, true},
        {"the menu's music switch",
         [](engine::Scene& s) { s.findObjectOfType<MainMenuController>()->MusicMute_BtnClick(); }, false},
        // The music ignores the listener volume that the sound switch sets.
        {"the menu's sound switch",
         [](engine::Scene& s) { s.findObjectOfType<MainMenuController>()->SoundMute_BtnClick(); }, true},
        {"the settings' music switch", [](engine::Scene& s) { s.findObjectOfType<GameSettings>(true)->MusicButton(); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame g;
        std::string why;
        ASSERT_TRUE(g.engine().system<engine::AudioSystem>().startLoopback(why)) << why;
        registerScenes(g.engine().director());
        g.engine().loadSceneNow(PrefKey::MainMenuSceneName);
        g.runFor(1.0);
        const std::vector<int16_t>& pcm = g.engine().system<engine::AudioSystem>().rendered();
        EXPECT_GT(lastRms(pcm, 1.0), 0.01);
        c.press(g.scene());
        g.runFor(1.0);  // past the click
        if (c.musicHeard) {
            EXPECT_GT(lastRms(pcm, 0.5), 0.01);
        } else {
            EXPECT_EQ(lastRms(pcm, 0.5), 0.0);
        }
    }
}
