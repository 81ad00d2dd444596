// `--record FILE`: the played session as an input script that replays it exactly. The
// header ("#!" lines, comments to the script's reader) carries what the run started
// from: the build and content it ran on, the seed, the frame rate, the window size, the
// start scene, the --set values (the daily reward's clock among them), the log's setting
// and every saved key; the body every button and axis change, every finger and key of
// text and every call, at the time of the frame it came before.
#pragma once
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/inputscript.h"
#include "app/options.h"
#include "engine/loop/engine.h"

namespace app {

struct SessionHeader {
    std::string build, content;
    unsigned long long seed = 0;
    double fps = 60, seconds = 0;
    int width = 1280, height = 720;
    std::string scene;
    std::vector<std::string> sets;
    bool log = false;
    std::string store;  // the saved keys at the start, as one JSON object
    // A window's frames vary in length: each one's is in the script ("T frame DT").
    bool framesVary = false;
};

// The identity of this build (its program file) and of a content folder's tables.
std::string buildIdentity();
std::string contentIdentity(const std::string& contentDir);
// The local time now as the daily reward's clock reads it ("2026-12-24T21:30:00"): a window's
// session records the clock it starts from.
std::string localClockNow();
// The header of a session script, or none when the text is a hand-written script.
// `problem` says what is wrong with a header that is there but damaged.
std::optional<SessionHeader> readSessionHeader(const std::string& scriptText, std::string& problem);
// Writes the header's saved keys into the store; false with `problem` when they cannot be read.
bool restoreStore(const SessionHeader& h, engine::KeyValueStore& store, std::string& problem);

class SessionRecorder {
public:
    // Writes the header; the file is closed by finish.
    SessionRecorder(engine::Engine& eng, const RunOptions& o, const std::string& contentDir,
                    const std::string& storeJson, bool framesVary);
    bool ok() const { return static_cast<bool>(out_); }
    // Input is heard from now on, stamped with `t`, the time of the next frame.
    void openGap(double t);
    // The frame is running: what the game itself submits during it is no input. A window's
    // frame writes its length, which varies.
    void closeGap(std::optional<double> frameLength = std::nullopt);
    void call(const ScriptCall& c, double t);
    // The session ends before the frame at `t`.
    void finish(double t);

private:
    void line(const std::string& text);
    int scriptFinger(int routerId, bool down);

    engine::Engine& eng_;
    std::ofstream out_;
    bool open_ = false;
    double t_ = 0;
    std::map<int, int> fingers_;  // router id -> script finger
};

}  // namespace app
