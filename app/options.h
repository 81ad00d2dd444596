// The command line of the `fps` binary. Kept stable: tests, scripts and the
// front-ends all drive the game through these options.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

// A picture of the frame at `seconds` of simulated time (none: the last frame).
struct ScreenshotRequest {
    std::string path;
    std::optional<double> seconds;
};
// A bare start runs a short demo from the splash; any other start runs this
// long unless --seconds says otherwise.
constexpr double kBareRunSeconds = 5.0;
constexpr double kDefaultSeconds = 10.0;

struct RunOptions {
    bool headless = false;
    bool noOptions = false;   // started bare: a short demo run that says what it did
    std::string scene = "0";  // name or build index
    std::optional<double> seconds;
    double fps = 60.0;
    unsigned long long seed = 0;
    std::string storePath;   // empty: the default under the user's data folder
    std::string contentDir;  // empty: the content folder found next to the build
    std::string logPath;
    std::string scriptPath;
    bool dumpStore = false;
    bool events = false;
    std::vector<std::string> sets;    // "TYPE.FIELD=VALUE"
    std::vector<std::string> prints;  // "TYPE.FIELD"
    bool help = false;
    std::vector<ScreenshotRequest> screenshots;  // --screenshot FILE or FILE@S
    int width = 1280;                            // --size WxH: window or offscreen picture
    int height = 720;
    int frameCap = 60;  // --frame-cap 30|60|120 (window only)
    // --autoplay [campaign|match|grenade]: "" plays the scenes the run reaches, a mode also the menus.
    std::optional<std::string> autoplay;
    std::string recordPath;  // --record FILE: the session as an input script
    // --frame-cap was given: it wins over the cap saved on the settings panel.
    bool frameCapGiven = false;
    std::string audioOutPath;  // --audio-out FILE.wav: the run's sound, rendered headless
    std::string tracePath;     // --trace FILE: what each level or match was like, as JSON lines
    bool onePlay = false;      // --one-play: the run ends once its first level or match is over
    int yard = 0;              // --yard N: the autopilot picks yard N (1 to 3) for a match; 0 leaves it

    double targetSeconds() const { return seconds ? *seconds : (noOptions ? kBareRunSeconds : kDefaultSeconds); }
    // Whole frames that fit in the target time; parseOptions refuses a run
    // whose count rounds to none or cannot be counted.
    long long frames() const;
};

struct ParsedOptions {
    RunOptions options;
    std::string error;  // empty when the command line is good
};

ParsedOptions parseOptions(const std::vector<std::string>& args);
// "1280x720" -> 1280, 720; false for anything else or a side outside 16..8192.
bool parseSize(const std::string& text, int& width, int& height);
// "shot.png@2.5" -> path and time; a path without '@' is taken at the end.
bool parseScreenshot(const std::string& text, ScreenshotRequest& out);
const char* usageLine();
std::string helpText();

// "$XDG_DATA_HOME/fps/progress.db", or under ~/.local/share when that is unset.
std::string defaultStorePath();
// The analytics event log sits beside the store: "progress.db" -> "progress.events.log".
std::string eventLogPathFor(const std::string& storePath);

}  // namespace app
