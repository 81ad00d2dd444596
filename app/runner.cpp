#include "app/runner.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/autopilot.h"
#include "app/benchfloors.h"
#include "app/contentfiles.h"
#include "app/frametimes.h"
#include "app/inputscript.h"
#include "app/keymap.h"
#include "app/loopbody.h"
#include "app/playtrace.h"
#include "app/resulttable.h"
#include "app/sceneservices.h"
#include "app/screenshots.h"
#include "app/scriptfingers.h"
#include "app/sessionrecorder.h"
#include "app/windowloop.h"
#include "engine/app/screencapture.h"
#include "engine/audio/audiosystem.h"
#include "engine/audio/wavwriter.h"
#include "engine/controls/controlstate.h"
#include "engine/log/storefiles.h"
#include "engine/objects/componenttypes.h"
#include "engine/reflection/fields.h"
#include "engine/reflection/textvalue.h"
#include "engine/store/keyvaluestore.h"
#include "engine/store/sqlitestore.h"
#include "engine/ui/pointerrouter.h"
#include "render/offscreenrenderer.h"
#include "scenes/contentfolder.h"

namespace app {

namespace {

// The --set and --print entries, each "TYPE.FIELD..." .
std::vector<const std::string*> namedTypes(const RunOptions& o) {
    std::vector<const std::string*> out;
    for (const auto& s : o.sets) out.push_back(&s);
    for (const auto& p : o.prints) out.push_back(&p);
    return out;
}

bool splitTypeField(const std::string& s, std::string& type, std::string& field) {
    auto dot = s.find('.');
    if (dot == std::string::npos) return false;
    type = s.substr(0, dot);
    field = s.substr(dot + 1);
    return true;
}

// One progress line on stderr, rewritten in place.
class ProgressLine {
public:
    explicit ProgressLine(std::ostream& err) : err_(err), tty_(isatty(STDERR_FILENO) != 0) {}
    void show(double t, double target, const std::string& scene) {
        // Built by appending: g++ 12 warns falsely (-Wrestrict) on "[" + text + ... in release builds.
        char head[64];
        std::snprintf(head, sizeof head, "[%.2f / %.2f s] ", t, target);
        last_ = head;
        last_ += scene;
        // Off a terminal a line cannot be rewritten: only the last one is written, at the end.
        // A new scene is shown at once, not at the next tenth of a second.
        if (!tty_ || (t + 1e-9 < next_ && scene == scene_)) return;
        next_ = t + 0.1;
        scene_ = scene;
        write();
    }
    void clear() {
        if (shown_) err_ << "\r\x1b[K" << std::flush;
        shown_ = false;
        next_ = 0;
    }
    void end() {
        if (tty_) {
            // The refreshes are a tenth of a second apart: the line must end on the last frame.
            if (!last_.empty()) write();
            if (shown_) err_ << "\n" << std::flush;
        } else if (!last_.empty()) {
            err_ << last_ << "\n";
        }
        shown_ = false;
    }

private:
    void write() {
        err_ << "\r" << last_ << "\x1b[K" << std::flush;
        shown_ = true;
    }
    std::ostream& err_;
    bool tty_;
    bool shown_ = false;
    double next_ = 0;
    std::string scene_;
    std::string last_;
};

// Returns the refusal of an argument the operation cannot take ("wants a finite number, not 'abc'").
std::string runCall(engine::Engine& eng, const ScriptCall& call) {
    engine::Component* c = eng.scene().findComponentByType(call.type);
    std::string where = "input script line " + std::to_string(call.line) + ": call " + call.type + " " + call.method;
    if (!c) {
        eng.log().write(where + ": no live component of that class", true);
        return {};
    }
    const engine::Operation* op = c->operations().find(call.method);
    if (!op) {
        eng.log().write(where + ": " + call.type + " has no operation of that name", true);
        return {};
    }
    engine::Operation f = *op;
    engine::Value arg = call.arg;
    arg.checked = true;
    std::string refused;
    // The operation reads its argument before it acts on it, so a refused one has done nothing.
    eng.guard(c, engine::Engine::kMessage, [&] {
        try {
            f(arg);
        } catch (const engine::BadArgument& bad) {
            refused = where + ": " + bad.what();
        }
    });
    return refused;
}

nlohmann::json storeAsJson(const engine::KeyValueStore& store) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& e : store.entries()) {
        switch (e.kind) {
            case engine::StoreKind::Int: j[e.key] = e.i; break;
            // Through the float's own shortest text, so 0.1f dumps as 0.1 (as --print shows it),
            // not as the double 0.10000000149011612; a whole float still dumps as 2.0.
            case engine::StoreKind::Float: j[e.key] = std::strtod(engine::formatFloat(e.f).c_str(), nullptr); break;
            case engine::StoreKind::String: j[e.key] = e.s; break;
        }
    }
    return j;
}

// A folder, the store or another SQLite file is never overwritten with sound.
std::string audioOutRefusal(const std::string& path, const std::string& storePath) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return "it is a folder";
    return engine::storeFileRefusal(path, storePath, eventLogPathFor(storePath));
}

// What the match paid into the two wallets, and where it is kept.
void printRewards(const nlohmann::json& before, const nlohmann::json& after, const std::string& storePath,
                  std::ostream& out) {
    for (const char* key : {"NumberOfCoins", "NumberOfDaimonds", "TOTAL_COINS", "TOTAL_DIAMONDS"}) {
        const long long was = before.value(key, 0LL), now = after.value(key, 0LL);
        out << "Rewards " << key << ": " << (now - was >= 0 ? "+" : "") << (now - was) << " (now " << now << ")\n";
    }
    out << "Progress saved in " << storePath << "\n";
}

bool loadStartScene(engine::Engine& eng, const std::string& scene) {
    if (const std::optional<int> index = engine::parseInt(scene)) {
        if (!eng.director().entry(*index)) return false;
        eng.loadSceneNow(*index);
    } else {
        if (!eng.director().entry(scene)) return false;
        eng.loadSceneNow(scene);
    }
    return true;
}

std::string sceneList(const engine::SceneDirector& d) {
    std::string s;
    for (const auto& e : d.entries()) {
        if (!s.empty()) s += ", ";
        s += std::to_string(e.buildIndex) + " \"" + e.name + "\"";
    }
    return s;
}

// A script's "print": "<seconds> s: TYPE.FIELD=value" of the first live component of TYPE.
void printField(engine::Engine& eng, const std::string& what, double simTime, std::ostream& out, std::ostream& err) {
    std::string type, field;
    splitTypeField(what, type, field);
    engine::Component* c = eng.scene().findComponentByType(type);
    const std::optional<engine::Field> fb = c ? c->fields().find(field) : std::nullopt;
    char at[32];
    std::snprintf(at, sizeof at, "%.2f s: ", simTime);
    if (!c) err << "fps: print " << what << " at " << at << "no live component of that class\n";
    else if (!fb) err << "fps: print " << what << ": " << type << " has no field of that name\n";
    else out << at << what << "=" << fb->get() << "\n";
}

// What every run does at its end: the asked prints, dumps and the bare-run summary.
int finishRun(const RunOptions& o, engine::Engine& eng, SceneServices& services, const std::string& storePath,
              const std::vector<std::string>& visited, double simTime, std::ostream& out, std::ostream& err,
              const std::string& refusedCall, int code, bool windowed = false) {
    // Values a busy file refused during the run get their last, longer chance now.
    eng.store().flush();
    // A line still repeating gets its count now, while stderr still hears the error lines.
    eng.log().finish();
    if (!eng.log().fileError().empty()) {
        err << "fps: could not write the log file '" << eng.log().filePath() << "' (" << eng.log().fileError() << ")\n";
        code = 2;
    }
    if (!refusedCall.empty()) {
        err << o.scriptPath << ": " << refusedCall << "\n";
        return 2;
    }

    for (const auto& p : o.prints) {
        std::string type, field;
        splitTypeField(p, type, field);
        engine::Component* c = eng.scene().findComponentByType(type);
        const std::optional<engine::Field> fb = c ? c->fields().find(field) : std::nullopt;
        if (!c) err << "fps: --print " << p << ": no live component of that class\n";
        else if (!fb) err << "fps: --print " << p << ": " << type << " has no field of that name\n";
        else out << p << "=" << fb->get() << "\n";
    }
    // A text saved by an older build or edited by hand may not be UTF-8; such bytes dump as
    // U+FFFD rather than ending the run with an exception.
    if (o.dumpStore) {
        out << storeAsJson(eng.store()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        // The dump shows what the game holds; what the file lacks of it is said beside it.
        const std::vector<std::string> unsaved = eng.store().unsavedKeys();
        if (!unsaved.empty()) {
            err << "fps: --dump-store: these values are not in " << storePath << ", as saving them failed: ";
            for (size_t i = 0; i < unsaved.size(); ++i) err << (i ? ", " : "") << "\"" << unsaved[i] << "\"";
            err << "\n";
        }
    }
    if (o.events)
        for (const auto& name : services.events()) out << name << "\n";
    for (const auto& ov : eng.fieldOverrides())
        if (ov.fromCommandLine && !ov.met)
            err << "fps: --set " << ov.type << "." << ov.field << "=" << ov.value << ": no " << ov.type
                << " was created in this run, so nothing was set\n";

    if (o.noOptions && !windowed) {
        std::string path;
        for (const auto& s : visited) path += (path.empty() ? "" : " -> ") + ("\"" + s + "\"");
        err << "fps: ran " << simTime << " simulated seconds headless at " << o.fps << " frames a second: " << path
            << "; progress saved in " << storePath << ". Run fps --help for the options.\n";
    }
    // What was asked for at exit is the run's result: losing it (a full disk) is a failed run.
    errno = 0;
    out.flush();
    if (!out) {
        err << "fps: could not write the output" << (errno ? std::string(" (") + std::strerror(errno) + ")" : "")
            << "\n";
        return 2;
    }
    return code;
}

int runGame(const RunOptions& o, const std::optional<SessionHeader>& session, std::ostream& out, std::ostream& err);

// A recorded session's script: its header says what the run starts from. One recorded by
// another build or on other content cannot replay the same play, so it is refused.
int applySession(const RunOptions& given, RunOptions& o, std::optional<SessionHeader>& session, std::ostream& err) {
    std::string text, problem;
    if (given.scriptPath.empty() || !contentfolder::readFile(given.scriptPath, text, problem)) return 0;
    session = readSessionHeader(text, problem);
    const std::string where = "fps: " + given.scriptPath + ": ";
    if (!problem.empty()) {
        err << where << "cannot be replayed: " << problem << "\n";
        return 2;
    }
    if (!session) return 0;
    if (session->build != buildIdentity()) {
        err << where << "recorded by another build of the game (" << session->build << ", this one is "
            << buildIdentity() << "); it cannot be replayed exactly\n";
        return 2;
    }
    const std::string content = contentIdentity(resolveContentDir(given.contentDir));
    if (session->content != content) {
        err << where << "recorded on other content tables (" << session->content << ", these are " << content
            << "); it cannot be replayed exactly\n";
        return 2;
    }
    o.seed = session->seed;
    o.fps = session->fps;
    if (!given.seconds) o.seconds = session->seconds;
    o.width = session->width;
    o.height = session->height;
    o.scene = session->scene;
    o.sets = session->sets;
    for (const auto& s : given.sets) o.sets.push_back(s);
    o.noOptions = false;
    o.headless = true;
    return 0;
}

// A replay plays into a store of its own unless --store names one: the player's is never touched.
std::string scratchStorePath() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("fps-replay-" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    return (dir / "progress.db").string();
}

}  // namespace

int run(const RunOptions& given, std::ostream& out, std::ostream& err) {
    RunOptions o = given;
    std::optional<SessionHeader> session;
    if (int code = applySession(given, o, session, err); code != 0) return code;
    const bool scratchStore = session && given.storePath.empty();
    if (scratchStore) o.storePath = scratchStorePath();
    const int code = runGame(o, session, out, err);
    if (scratchStore) {
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(o.storePath).parent_path(), ec);
    }
    return code;
}

namespace {

// One run of the game with its options settled.
int runGame(const RunOptions& o, const std::optional<SessionHeader>& session, std::ostream& out, std::ostream& err) {
    if (o.help) {
        out << helpText();
        return 0;
    }

    int code = 0;
    // A type no component of the game carries is a typing mistake: said before anything runs.
    for (const std::string* entry : namedTypes(o)) {
        const std::string type = entry->substr(0, entry->find('.'));
        if (engine::ComponentTypes::known(type)) continue;
        err << "fps: " << (entry->find('=') == std::string::npos ? "--print " : "--set ") << *entry
            << ": the game has no component type '" << type << "'\n";
        return 2;
    }
    std::error_code contentError;
    if (!o.contentDir.empty() && !std::filesystem::is_directory(o.contentDir, contentError)) {
        err << "fps: the content folder '" << o.contentDir << "' is not a folder\n";
        return 2;
    }

    std::vector<ScriptCommand> commands;
    if (!o.scriptPath.empty()) {
        std::string text;
        std::string problem;
        if (!contentfolder::readFile(o.scriptPath, text, problem)) {
            err << "fps: cannot read the input script '" << o.scriptPath << "' (" << problem << ")\n";
            return 2;
        }
        InputScript script = parseInputScript(text);
        if (!script.ok()) {
            for (const auto& e : script.errors) err << o.scriptPath << ": " << e.text() << "\n";
            return 2;
        }
        // A button the game never reads would be held without a word, and the run would prove nothing.
        for (const ScriptCommand& c : script.commands) {
            const bool button =
                c.verb == ScriptVerb::Hold || c.verb == ScriptVerb::Release || c.verb == ScriptVerb::Press;
            if (!button || keymap::isButton(c.name)) continue;
            err << o.scriptPath << ": line " << c.line << ": the game has no button \"" << c.name << "\"\n";
            return 2;
        }
        commands = std::move(script.commands);
    }
    std::vector<double> frameLengths;
    for (const ScriptCommand& c : commands)
        if (c.verb == ScriptVerb::Frame) frameLengths.push_back(c.frameSeconds);

    engine::Engine eng;
    eng.rand().reseed(o.seed);
    ProgressLine progress(err);
    // Error lines reach the terminal as they happen; the progress line steps aside for them.
    eng.log().setListener([&](const engine::LogLine& l) {
        if (!l.error) return;
        progress.clear();
        err << "ERROR " << l.text << "\n";
    });
    std::string storePath = o.storePath.empty() ? defaultStorePath() : o.storePath;
    // A picture is renamed over its name: what is there must be a picture we may replace.
    for (const ScreenshotRequest& shot : o.screenshots) {
        std::string why = engine::storeFileRefusal(shot.path, storePath, eventLogPathFor(storePath));
        if (why.empty()) why = engine::ScreenCapture::refusalFor(shot.path);
        if (why.empty()) continue;
        err << "fps: --screenshot will not replace '" << shot.path << "': " << why << "\n";
        return 2;
    }
    if (!o.logPath.empty()) {
        std::error_code ec;
        auto parent = std::filesystem::path(o.logPath).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        std::string why;
        if (!eng.log().openFile(o.logPath, storePath, why, eventLogPathFor(storePath))) {
            err << "fps: cannot write the log file '" << o.logPath << "': " << why << "\n";
            return 2;
        }
    }

    // The trace goes where a log may go, and nowhere a log may not.
    std::ofstream traceFile;
    if (!o.tracePath.empty()) {
        std::string why = engine::storeFileRefusal(o.tracePath, storePath, eventLogPathFor(storePath));
        if (why.empty()) {
            traceFile.open(o.tracePath, std::ios::trunc);
            if (!traceFile) why = std::string("it cannot be written (") + std::strerror(errno) + ")";
        }
        if (!why.empty()) {
            err << "fps: cannot write the trace file '" << o.tracePath << "': " << why << "\n";
            return 2;
        }
    }
    std::ostream traceOut(traceFile.is_open() ? traceFile.rdbuf() : nullptr);
    // Only a run that asks for the trace or for one play pays for watching it each frame.
    std::optional<PlayTrace> trace;
    if (!o.tracePath.empty() || o.onePlay) trace.emplace(eng, traceOut);

    // Refused before the store opens or a frame plays, as a bad --log is.
    engine::WavWriter wav;
    if (!o.audioOutPath.empty()) {
        std::string why = audioOutRefusal(o.audioOutPath, storePath);
        std::error_code ec;
        auto parent = std::filesystem::path(o.audioOutPath).parent_path();
        if (why.empty() && !parent.empty()) std::filesystem::create_directories(parent, ec);
        if (why.empty() && !wav.open(o.audioOutPath, why)) why = "it cannot be written (" + why + ")";
        if (why.empty() && !eng.system<engine::AudioSystem>().startLoopback(why)) why = "no sound can be mixed: " + why;
        if (!why.empty()) {
            err << "fps: cannot write the audio file '" << o.audioOutPath << "': " << why << "\n";
            return 2;
        }
        eng.system<engine::AudioSystem>().setSink(
            [&wav](const int16_t* samples, size_t frames) { wav.write(samples, frames); });
    }

    eng.setStore(engine::SqliteStore::open(storePath, [&](const std::string& line) { eng.log().write(line, true); }));

    std::vector<std::string> problems;
    std::string contentDir = resolveContentDir(o.contentDir);
    for (auto& ov : readTunables(contentDir, problems)) eng.fieldOverrides().push_back(ov);
    for (const auto& p : problems) eng.log().write(p, true);
    const bool windowed = o.screenshots.empty() && o.audioOutPath.empty() && !o.headless && hasDisplay();
    RunOptions recorded = o;
    // A window's daily reward runs on the local clock: a recording fixes where it starts.
    const bool clockGiven = std::any_of(o.sets.begin(), o.sets.end(),
                                        [](const std::string& s) { return s.starts_with("DailyRewards.clock="); });
    if (!o.recordPath.empty() && windowed && !clockGiven)
        recorded.sets.push_back("DailyRewards.clock=" + localClockNow());
    for (const auto& s : recorded.sets) {
        auto eq = s.find('=');
        std::string type, field;
        splitTypeField(s.substr(0, eq), type, field);
        eng.fieldOverrides().push_back({type, field, s.substr(eq + 1), true});
    }

    SceneServices services(eng, storePath, contentDir);
    if (session) {
        std::string why;
        if (!restoreStore(*session, eng.store(), why)) {
            err << "fps: " << o.scriptPath << ": cannot be replayed: " << why << "\n";
            return 2;
        }
    }
    // The store as the session starts, before the first scene's components read or write it.
    std::unique_ptr<SessionRecorder> recorder;
    if (!o.recordPath.empty()) {
        recorder = std::make_unique<SessionRecorder>(
            eng, recorded, contentDir,
            storeAsJson(eng.store()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), windowed);
        if (!recorder->ok()) {
            err << "fps: cannot write the recording '" << o.recordPath << "'\n";
            return 2;
        }
        recorder->openGap(0);
    }
    // The device is open before the first scene wakes, so its music is heard from the start.
    if (windowed) eng.system<engine::AudioSystem>().openDevice();
    if (!loadStartScene(eng, o.scene)) {
        err << "fps: no scene '" << o.scene << "' in the build; scenes: " << sceneList(eng.director()) << "\n";
        return 2;
    }

    ScreenshotPlan shots(o.screenshots);
    std::unique_ptr<render::OffscreenRenderer> offscreen;
    if (!shots.empty()) {
        std::string why;
        offscreen = render::OffscreenRenderer::create(o.width, o.height, why);
        if (!offscreen) {
            err << "fps: --screenshot needs an offscreen GL context, and none can be made here: " << why << "\n";
            return 2;
        }
        eng.system<engine::ScreenCapture>().source = [&] {
            engine::ScreenFrame frame;
            offscreen->draw(eng.scene(), eng.time().time);
            offscreen->read(frame);
            return frame;
        };
    }

    InputScriptPlayer player(std::move(commands));
    // The headless screen is as large as the pictures; a window sets its own size each frame.
    eng.system<engine::PointerRouter>().setScreen(o.width, o.height);
    ScriptFingers fingers(eng);
    std::optional<Autopilot> autopilot;
    ResultWatch results;
    // The rewards of a match are what it paid since its scene began.
    std::string resultScene;
    nlohmann::json storeAtSceneStart;
    if (o.autoplay)
        autopilot.emplace(eng, autoplayModeNamed(*o.autoplay).value_or(AutoplayMode::Scenes), o.seed, o.yard,
                          [&](const std::string& line) { err << "fps: autopilot: " << line << "\n"; });
    // A call whose argument its operation refused, or a click with nothing to press, ends the run.
    std::string refusedCall;
    auto refuse = [&](std::string why) {
        if (why.empty()) return;
        refusedCall = std::move(why);
        eng.requestQuit();
    };
    auto playScript = [&](double t) {
        if (trace) trace->step(t);
        if (o.onePlay && trace && trace->playOver()) {
            eng.requestQuit();
            return;
        }
        fingers.step(t);
        player.advance(
            t, eng.controls(),
            [&](const ScriptCall& c) {
                if (recorder) recorder->call(c, t);
                if (refusedCall.empty()) refuse(runCall(eng, c));
            },
            [&] { eng.requestQuit(); }, [&](const std::string& what) { printField(eng, what, t, out, err); },
            [&](const ScriptCommand& c) {
                if (refusedCall.empty()) refuse(fingers.apply(c, t));
            });
        if (autopilot) {
            if (eng.scene().name() != resultScene) {
                resultScene = eng.scene().name();
                storeAtSceneStart = storeAsJson(eng.store());
            }
            autopilot->step(t);
            // A match played by the autopilot ends on its table.
            if (const std::string table = results.step(eng.scene(), t); !table.empty()) {
                out << table;
                printRewards(storeAtSceneStart, storeAsJson(eng.store()), storePath, out);
            }
        }
    };
    std::vector<std::string> visited{eng.scene().name()};
    double simTime = 0;

    LoopBody body(eng);
    body.playScript = playScript;
    FrameTimes frameTimes;
    if (o.benchFrames) body.times = &frameTimes;

    if (windowed) {
        WindowRun window{o, body};
        if (recorder) {
            body.beforeFrame = [&](double frameLength) { recorder->closeGap(frameLength); };
            body.afterFrame = [&] { recorder->openGap(body.simulatedSeconds); };
        }
        int windowCode = runWindow(window, err);
        if (trace) trace->finish(body.simulatedSeconds);
        if (recorder) recorder->finish(body.simulatedSeconds);
        if (windowCode >= 0)
            return finishRun(o, eng, services, storePath, visited, body.simulatedSeconds, out, err, refusedCall,
                             windowCode, true);
        // No window could be opened: the run goes on headless, and silent.
        eng.system<engine::AudioSystem>().closeMixer();
        body.beforeFrame = nullptr;
        body.afterFrame = nullptr;
    }

    double target = o.targetSeconds();
    // Pictures without --seconds: the run lasts until the latest one (at least a frame).
    if (!o.seconds && !shots.empty()) target = std::max(shots.latestTime(), 1.0 / o.fps);
    RunOptions timed = o;
    timed.seconds = target;
    const double dt = 1.0 / o.fps;
    // A window's session replays on the frames it was played on.
    const std::vector<double> windowFrames = session && session->framesVary ? frameLengths : std::vector<double>{};
    const long long frames = windowFrames.empty() ? timed.frames() : static_cast<long long>(windowFrames.size());
    double endsAt = 0;
    body.simulatedSeconds = simTime;
    body.beforeFrame = [&](double) {
        shots.beforeFrame(eng, endsAt);
        if (recorder) recorder->closeGap();
    };
    body.afterFrame = [&] {
        if (recorder) recorder->openGap(body.simulatedSeconds);
        if (visited.back() != eng.scene().name()) visited.push_back(eng.scene().name());
        progress.show(body.simulatedSeconds, target, eng.scene().name());
    };
    for (long long f = 0; f < frames && !eng.quitRequested(); ++f) {
        const double frameLength = windowFrames.empty() ? dt : windowFrames[static_cast<size_t>(f)];
        if (windowFrames.empty()) body.simulatedSeconds = static_cast<double>(f) * dt;
        endsAt = windowFrames.empty() ? static_cast<double>(f + 1) * dt : body.simulatedSeconds + frameLength;
        if (!body.step(frameLength, endsAt, offscreen ? o.width : 0, offscreen ? o.height : 0)) break;
    }
    simTime = body.simulatedSeconds;
    progress.end();
    if (trace) trace->finish(simTime);
    if (recorder) recorder->finish(simTime);
    if (!o.audioOutPath.empty()) {
        std::string why;
        if (!wav.close(why)) {
            err << "fps: could not write the audio file '" << o.audioOutPath << "' (" << why << ")\n";
            code = 2;
        }
    }
    if (!shots.empty()) {
        shots.afterRun(eng, err);
        // The reason of each picture not written is on its error line.
        if (!shots.allWritten(eng)) code = 2;
    }
    if (o.benchFrames) {
        frameTimes.print(out);
        printFloors(out,
                    (std::filesystem::temp_directory_path() / ("fps-floors-" + std::to_string(getpid()))).string());
    }
    return finishRun(o, eng, services, storePath, visited, simTime, out, err, refusedCall, code);
}

}  // namespace

int runCommandLine(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParsedOptions p = parseOptions(args);
    if (!p.error.empty()) {
        std::cerr << "fps: " << p.error << "\n" << usageLine() << "\n";
        return 2;
    }
    return run(p.options, std::cout, std::cerr);
}

}  // namespace app
