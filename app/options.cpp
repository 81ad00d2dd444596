/*
 * Turns the words of the command line into a RunOptions record, or into one error text when a word
 * cannot be used. parseOptions walks the words from left to right, stops at the first bad one,
 * then runs the checks that need several options together. Smaller parsers read the size and the
 * screenshot request, and frames() gives the frame count those last checks test. The usage line,
 * the help text and the error messages repeat option names and limits by hand, so a changed option
 * has to be changed in each of them.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>

#include "engine/reflection/textvalue.h"
#include "game/core/savedkeys.h"

namespace app {

const char* usageLine() {
    return "usage: fps [--headless] [--scene NAME|INDEX] [--seconds S] [--fps N] [--seed N] [--store PATH] "
           "[--content DIR] [--log FILE] [--script FILE] [--dump-store] [--events] [--set TYPE.FIELD=VALUE]... "
           "[--print TYPE.FIELD]... [--screenshot FILE[@S]]... [--size WxH] [--frame-cap 30|60|120] "
           "[--autoplay [campaign|match|grenade]] [--yard 1|2|3] [--one-play] [--trace FILE] [--record FILE] "
           "[--audio-out FILE.wav] [--help]";
}

std::string helpText() {
    // The first piece has to be a std::string: two char pointers cannot be added, and the rest of
    // the chain builds on this one. The store path is worked out at the time of the call, so the
    // help shows the path for the current environment.
    return std::string(usageLine()) +
           "\n"
           "  --headless            run without a window (implied where there is no display)\n"
           "  --scene NAME|INDEX    scene to start in (default 0, the splash)\n"
           "  --seconds S           simulated seconds to run, then exit\n"
           "  --fps N               fixed frame rate of the simulation (default 60)\n"
           "  --seed N              seed of the random source\n"
           "  --store PATH          saved-progress file (default " +
           defaultStorePath() +
           ")\n"
           "  --content DIR         folder of the content tables\n"
           "  --log FILE            write the engine log to FILE\n"
           "  --script FILE         input script: lines of '<seconds> <verb> <args>'\n"
           "  --dump-store          at exit print every saved key as one JSON object\n"
           "  --events              at exit print the analytics events, one a line\n"
           "  --set TYPE.FIELD=V    set a field on every component of TYPE before it wakes\n"
           "  --print TYPE.FIELD    at exit print TYPE.FIELD=value of the first live TYPE\n"
           "  --screenshot FILE[@S] write the frame at S simulated seconds (default: the last) as PNG;\n"
           "                        drawn offscreen, so no display is needed\n"
           "  --size WxH            window or picture size (default 1280x720)\n"
           "  --frame-cap N         the window's frame-rate cap: 30, 60 or 120 (default 60)\n"
           "  --autoplay [MODE]     the autopilot plays every match and level; with campaign, match or\n"
           "                        grenade it also presses through the menus to that mode\n"
           "  --yard N              with --autoplay match or grenade: the autopilot picks yard N (1 to 3)\n"
           "  --one-play            end the run once the first level or match is over and left\n"
           "  --trace FILE          write each level or match as JSON lines: its outcome, the player's\n"
           "                        hit points each second, every death and where, stuck characters\n"
           "  --record FILE         write the session as an input script that replays it exactly\n"
           "  --audio-out FILE.wav  run headless and write what it sounded like (16-bit stereo, 48 kHz)\n";
}

std::string defaultStorePath() {
    namespace fs = std::filesystem;
    fs::path base;
    // A variable that is set but empty counts as unset. Without the test of the first character,
    // an empty XDG_DATA_HOME would give the relative path "fps/progress.db" in the working
    // directory.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) base = x;
    else if (const char* h = std::getenv("HOME"); h && *h) base = fs::path(h) / ".local" / "share";
    else base = fs::temp_directory_path();
    // The path is put together as text; no folder is created here.
    return (base / "fps" / "progress.db").string();
}

std::string eventLogPathFor(const std::string& storePath) {
    std::filesystem::path p(storePath);
    // Just the last extension is swapped: "a.b.db" becomes "a.b.events.log", and a name without an
    // extension gets the new one appended.
    p.replace_extension(".events.log");
    return p.string();
}

namespace {
// Both limits are inclusive. The error text of --size spells out the same two numbers.
constexpr int kSmallestSide = 16;
constexpr int kLargestSide = 8192;

// Summed frame times fall a hair short of a whole count: 0.1 s at 60 frames a
// second is 6 frames, not 5.
constexpr double kFrameTolerance = 1e-6;
// Beyond this a frame count no longer holds every whole number.
constexpr double kMostFrames = 9007199254740992.0;  // 2^53

// Needs at least one character on both sides of the first dot, so ".hp" and "Gun." are refused.
// Later dots are not looked at: "A.b.c" passes.
bool isTypeField(const std::string& s) {
    auto dot = s.find('.');
    return dot != std::string::npos && dot > 0 && dot + 1 < s.size();
}

// Returns the reason why the run's length cannot be used, or an empty string when it can, which
// parseOptions stores directly as its error.
std::string frameProblem(const RunOptions& o) {
    const double wanted = o.targetSeconds() * o.fps;
    // Written as a negated "<=" so that a NaN product, which fails every ordered comparison, is
    // refused as well.
    if (!(wanted <= kMostFrames))
        return "--seconds " + engine::formatDouble(o.targetSeconds()) + " at --fps " + engine::formatDouble(o.fps) +
               " is more frames than a run can count";
    // 0.01 s at 60 frames a second is 0.6 of a frame, which frames() rounds down to 0, so it is
    // refused. An explicit --seconds 0 gets past this test and gives a run of 0 frames.
    if (o.targetSeconds() > 0 && o.frames() == 0)
        return "--seconds " + engine::formatDouble(o.targetSeconds()) + " is shorter than one frame at --fps " +
               engine::formatDouble(o.fps);
    return {};
}

}  // namespace

bool parseSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    const std::optional<int> pw = engine::parseInt(text.substr(0, x));
    const std::optional<int> ph = engine::parseInt(text.substr(x + 1));
    if (!pw || !ph) return false;
    // The sides are held in locals until both have passed, because parseOptions hands in its own
    // width and height: "1280x9000" leaves both as they were.
    int w = *pw, h = *ph;
    if (w < kSmallestSide || h < kSmallestSide || w > kLargestSide || h > kLargestSide) return false;
    width = w;
    height = h;
    return true;
}

bool parseScreenshot(const std::string& text, ScreenshotRequest& out) {
    auto at = text.rfind('@');
    ScreenshotRequest r;
    // Without an '@' the position is npos, and substr then takes the whole text as the path; the
    // seconds stay unset, which means the last frame.
    r.path = text.substr(0, at);
    if (at != std::string::npos) {
        const std::optional<float> s = engine::parseFloat(text.substr(at + 1));
        if (!s || *s < 0) return false;
        r.seconds = *s;
    }
    if (r.path.empty()) return false;
    out = r;
    return true;
}

long long RunOptions::frames() const {
    const double wanted = targetSeconds() * fps;
    // Converting a double that long long cannot hold is undefined behaviour, so negative, NaN and
    // too large products leave here as 0 before the cast.
    if (!(wanted >= 0 && wanted <= kMostFrames)) return 0;
    // The tolerance goes in before rounding down: 5.9999999 becomes 6, while 5.9 stays 5.
    return static_cast<long long>(std::floor(wanted + kFrameTolerance));
}

// The words must not include the program's name, since the first one is already read as an option.
// When a single-value option is repeated the last one wins, while --set, --print and --screenshot
// add up. On an error the options hold what was read up to that point, so the caller has to look
// at the error first.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    RunOptions& o = out.options;
    // Feeds targetSeconds(): a bare start runs 5 s, which is 300 frames at the default rate, and
    // any other start 10 s or 600 frames.
    o.noOptions = args.empty();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Fetches the word after the option and moves the loop's index onto it, so the loop does
        // not read it again as an option. On failure it sets the error and returns false, and the
        // caller breaks out of the loop. The name `a` still refers to the option itself after the
        // index has moved, which keeps the messages right.
        auto value = [&](std::string& dst) {
            if (i + 1 >= args.size()) {
                out.error = "option " + a + " needs a value";
                return false;
            }
            dst = args[++i];
            // An empty path would quietly mean the default one.
            if (dst.empty()) {
                out.error = "option " + a + " needs a value, not an empty one";
                return false;
            }
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--dump-store") o.dumpStore = true;
        else if (a == "--events") o.events = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--scene") {
            if (!value(o.scene)) break;
        } else if (a == "--store") {
            if (!value(o.storePath)) break;
        } else if (a == "--content") {
            if (!value(o.contentDir)) break;
        } else if (a == "--log") {
            if (!value(o.logPath)) break;
        } else if (a == "--script") {
            if (!value(o.scriptPath)) break;
        } else if (a == "--audio-out") {
            if (!value(o.audioOutPath)) break;
        } else if (a == "--seconds" || a == "--fps") {
            if (!value(v)) break;
            const std::optional<double> given = engine::parseDouble(v);
            const double f = given.value_or(0.0);
            // The test of `given` tells text that is no number from a real 0, as both leave f at
            // 0. Zero is accepted for --seconds but not for --fps.
            if (!given || f < 0 || (a == "--fps" && f <= 0)) {
                out.error = "option " + a + " needs a positive number, not '" + v + "'";
                break;
            }
            if (a == "--seconds") o.seconds = f;
            else o.fps = f;
        } else if (a == "--seed") {
            if (!value(v)) break;
            unsigned long long s = 0;
            // from_chars takes no leading sign or space for an unsigned number, so "-1" fails here
            // instead of wrapping round to a huge seed.
            auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
            if (ec == std::errc::result_out_of_range) {
                out.error = "option --seed needs a whole number from 0 to 18446744073709551615, not '" + v + "'";
                break;
            }
            // The end pointer has to reach the end of the text; otherwise "12abc" would pass as
            // 12.
            if (ec != std::errc() || ptr != v.data() + v.size()) {
                out.error = "option --seed needs a whole number, not '" + v + "'";
                break;
            }
            o.seed = s;
        } else if (a == "--set") {
            if (!value(v)) break;
            auto eq = v.find('=');
            // The part before the first '=' is tested alone. Tested whole, "Gun=1.5" would pass
            // because of the dot in its value. The value itself may be empty or contain further
            // '=' signs.
            if (eq == std::string::npos || !isTypeField(v.substr(0, eq))) {
                out.error = "option --set needs TYPE.FIELD=VALUE, not '" + v + "'";
                break;
            }
            o.sets.push_back(v);
        } else if (a == "--print") {
            if (!value(v)) break;
            if (!isTypeField(v)) {
                out.error = "option --print needs TYPE.FIELD, not '" + v + "'";
                break;
            }
            o.prints.push_back(v);
        } else if (a == "--screenshot") {
            if (!value(v)) break;
            ScreenshotRequest r;
            if (!parseScreenshot(v, r)) {
                out.error = "option --screenshot needs FILE or FILE@SECONDS, not '" + v + "'";
                break;
            }
            o.screenshots.push_back(r);
        } else if (a == "--size") {
            if (!value(v)) break;
            // Writes straight into the options, which parseSize leaves untouched when it fails.
            if (!parseSize(v, o.width, o.height)) {
                out.error = "option --size needs WIDTHxHEIGHT between 16 and 8192, not '" + v + "'";
                break;
            }
        } else if (a == "--autoplay") {
            // The mode is optional: a following word that is no option is taken as it.
            o.autoplay = std::string();
            if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
                const std::string& mode = args[++i];
                if (mode != "campaign" && mode != "match" && mode != "grenade") {
                    out.error = "option --autoplay takes campaign, match or grenade, not '" + mode + "'";
                    break;
                }
                o.autoplay = mode;
            }
        } else if (a == "--record") {
            if (!value(o.recordPath)) break;
        } else if (a == "--trace") {
            if (!value(o.tracePath)) break;
        } else if (a == "--one-play") {
            o.onePlay = true;
        } else if (a == "--yard") {
            if (!value(v)) break;
            const std::optional<int> yard = engine::parseInt(v);
            if (!yard || *yard < 1 || *yard > 3) {
                out.error = "option --yard needs 1, 2 or 3, not '" + v + "'";
                break;
            }
            o.yard = *yard;
        } else if (a == "--frame-cap") {
            if (!value(v)) break;
            const std::optional<int> cap = engine::parseInt(v);
            // The allowed caps come from the list in SavedKeys, whereas the message below names
            // them by hand.
            if (!cap || std::find(std::begin(SavedKeys::kFrameRateCaps), std::end(SavedKeys::kFrameRateCaps), *cap) ==
                            std::end(SavedKeys::kFrameRateCaps)) {
                out.error = "option --frame-cap needs 30, 60 or 120, not '" + v + "'";
                break;
            }
            o.frameCap = *cap;
            // The default cap is 60 too, so the number alone cannot tell whether --frame-cap 60
            // was asked for.
            o.frameCapGiven = true;
        } else {
            out.error = "unknown option '" + a + "'";
            break;
        }
    }
    // Waits until the loop is done because --seconds and --fps may come in either order. An error
    // from the loop is kept, and a call for help skips this check.
    if (out.error.empty() && !o.help) out.error = frameProblem(o);
    // A yard of 0 means none was given. Checked after the loop, so --yard 2 may stand before or
    // after --autoplay match; --autoplay without a mode is refused along with a yard.
    if (out.error.empty() && o.yard && (!o.autoplay || (*o.autoplay != "match" && *o.autoplay != "grenade")))
        out.error = "option --yard picks the autopilot's yard: it needs --autoplay match or --autoplay grenade";
    return out;
}

}  // namespace app
