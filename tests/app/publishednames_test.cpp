// The names the scenes, scripts and saved runs use reach our members and
// lookups: `--print` and `--set` by the published name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fpsrun.h"
#include "support/scratchfolder.h"

namespace {

// Both pointers refer to string literals written in the tests below, so copying a Printed into a
// vector leaves nothing to own or free.
struct Printed {
    const char* field;  // TYPE.FIELD as published
    const char* value;  // as printed
};

// Builds one shell command line, so args is split at its spaces by the shell and can hold several
// options. The game's stderr is thrown away: a name that fails to resolve shows only through what
// stdout has or lacks.
testing_support::FpsRun runScene(const std::string& scene, const std::string& args,
                                 const testing_support::ScratchFolder& dir) {
    return testing_support::runFps(std::string(FPS_BINARY) + " --scene \"" + scene + "\" --seconds 1 --store " +
                                   dir.file("p.db") + " " + args + " 2>/dev/null");
}

// Puts every case of a scene into one run: the extra options come first, then one --print for each
// case, and afterwards each field is looked up in that run's output. A failure names the scene and
// the field.
void expectPrinted(const std::string& scene, const std::vector<Printed>& cases, const std::string& extra = "") {
    testing_support::ScratchFolder dir{"fps-published"};
    std::string prints = extra;
    // Each piece brings its own leading space, so it can follow extra whether that is empty or
    // ends in a --set.
    for (const Printed& c : cases) prints += std::string(" --print ") + c.field;
    const testing_support::FpsRun r = runScene(scene, prints, dir);
    for (const Printed& c : cases) EXPECT_EQ(r.printed(c.field), c.value) << scene << ": " << c.field;
}

}  // namespace

// Each shared instance prints the object that holds it.
TEST(PublishedNames, TheSharedInstancesReadByTheirPublishedNames) {
    expectPrinted("FpsGamePlay", {
                                     {"GameManager.instance", "GameManager"},
                                     {"CampaignModeManager.instance", "CampaignModeManager"},
                                     {"BossSpawning.insatance", "BossSpawning"},
                                     {"raycastfire.instance", "Main Camera"},
                                     {"killEffects.instance", "KillEffects"},
                                 });
    expectPrinted("Gameplay 1", {
                                    {"SpawnManager.instance", "SpawnManager"},
                                    {"KillFeedHub.instance", "KillFeed"},
                                });
    expectPrinted("MainMenu", {
                                  {"MainMenuController.Instance", "MainMenuController"},
                              });
}

// Renamed classes and members answer to the data model's names: --set writes
// the member, --print reads it back.
TEST(PublishedNames, SetAndPrintReachRenamedClassesAndMembersByThePublishedNames) {
    // Only dissabletime is set here. The other three fields are read as the scene and one second
    // of play leave them.
    expectPrinted("FpsGamePlay",
                  {
                      {"disableobj.dissabletime", "3"},
                      {"CampaignModeManager._map1SkyBox", "day sky"},
                      {"pickup._selectedGun", "WeaponsPanel"},
                      {"playercontroller.hitpoints", "1000"},
                  },
                  "--set disableobj.dissabletime=3");
    // The first two values are the ones given to --set; currentammo is not set and comes from the
    // scene.
    expectPrinted("corridors",
                  {
                      {"genericShooter.projectilecount", "3"},
                      {"playerrotate.maximumX", "50"},
                      {"weaponselector.currentammo", "12"},
                  },
                  "--set genericShooter.projectilecount=3 --set playerrotate.maximumX=50");
    expectPrinted("Gameplay 1", {
                                    {"SpawnManager._SelectedGuns", "WeaponsPanel"},
                                });
}
