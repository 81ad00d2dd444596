/*
 * Writes a run's starting state and input as a script, and reads that starting state back for a
 * replay. The constructor writes the header and hooks listeners into the controls and the pointer
 * router; what they hear becomes timed lines, but only while a gap between frames is open. The
 * caller opens the gap before a frame, closes it as the frame runs, and calls finish at the end,
 * which unhooks the listeners. On replay, readSessionHeader parses the marked lines and
 * restoreStore refills the store from them.
 */
#include "app/sessionrecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/controls/controlstate.h"
#include "engine/reflection/textvalue.h"
#include "engine/store/keyvaluestore.h"
#include "engine/ui/pointerrouter.h"

namespace app {

namespace {

constexpr const char* kMark = "#! ";
constexpr int kVersion = 1;

// FNV-1a steps: each byte is mixed in by xor, then a multiplication that wraps at 64 bits. Passing
// an earlier result as h continues that hash, which is how several strings are chained into one.
std::uint64_t fnv(std::uint64_t h, const std::string& bytes) {
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string hex(std::uint64_t h) {
    char b[20];
    std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(h));
    return b;
}

// A file that cannot be opened gives an empty string, not an error.
std::string fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// 17 significant digits are enough for any finite double to read back as exactly the same value.
std::string timeText(double t) {
    char b[40];
    std::snprintf(b, sizeof b, "%.17g", t);
    return b;
}

// Puts a backslash before quotes and backslashes, so a"b is written as "a\"b".
std::string quotedText(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}

// The fraction of the screen whose pixel, as the script's presses compute it, is `px` itself.
std::string fraction(float px, int side) {
    // Dividing and multiplying back can miss px by a rounding error, so the quotient is tried
    // first, then its neighbouring floats one and two steps up and down. For 640 on a side of 1280
    // the plain 0.5 already fits. If none of the five fits, the plain quotient is kept.
    const auto w = static_cast<float>(side);
    float f = px / w;
    for (float step : {0.0f, 1.0f, -1.0f, 2.0f, -2.0f}) {
        float g = f;
        for (int i = 0; i < std::abs(static_cast<int>(step)); ++i) g = std::nextafter(g, step > 0 ? 2.0f : -1.0f);
        if (std::clamp(g * w, 0.0f, std::max(0.0f, w - 1)) == px) {
            f = g;
            break;
        }
    }
    return engine::formatFloat(std::clamp(f, 0.0f, 1.0f));
}

}  // namespace

std::string localClockNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char b[32];
    std::strftime(b, sizeof b, "%Y-%m-%dT%H:%M:%S", &local);
    return b;
}

std::string buildIdentity() {
    // The program file is read and hashed on the first call only; later calls return the kept
    // text.
    static const std::string id = hex(fnv(1469598103934665603ull, fileBytes("/proc/self/exe")));
    return id;
}

std::string contentIdentity(const std::string& contentDir) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    // With ec, a folder that cannot be opened yields no files instead of an exception, and the
    // result is then just the starting value.
    for (const auto& e : fs::recursive_directory_iterator(contentDir, ec))
        if (e.is_regular_file()) files.push_back(e.path());
    // Directory order is unspecified and the hash depends on order, so the paths are sorted first.
    std::sort(files.begin(), files.end());
    std::uint64_t h = 1469598103934665603ull;
    // The relative path is hashed with the bytes, so renaming a file changes the identity but
    // moving the whole folder does not.
    for (const auto& f : files) h = fnv(fnv(h, fs::relative(f, contentDir, ec).generic_string()), fileBytes(f));
    return hex(h);
}

SessionRecorder::SessionRecorder(engine::Engine& eng, const RunOptions& o, const std::string& contentDir,
                                 const std::string& storeJson, bool framesVary)
    : eng_(eng), out_(o.recordPath, std::ios::trunc) {
    // Without a file no listener is installed, and ok() tells the caller.
    if (!out_) return;
    out_ << "# A played session, replayed exactly by: fps --script " << o.recordPath << "\n";
    out_ << kMark << "session " << kVersion << "\n";
    out_ << kMark << "build " << buildIdentity() << "\n";
    out_ << kMark << "content " << contentIdentity(contentDir) << "\n";
    out_ << kMark << "seed " << o.seed << "\n";
    out_ << kMark << "fps " << timeText(o.fps) << "\n";
    out_ << kMark << "seconds " << timeText(o.targetSeconds()) << "\n";
    out_ << kMark << "size " << o.width << "x" << o.height << "\n";
    out_ << kMark << "scene " << o.scene << "\n";
    for (const auto& s : o.sets) out_ << kMark << "set " << s << "\n";
    out_ << kMark << "log " << (o.logPath.empty() ? "off" : "on") << "\n";
    if (framesVary) out_ << kMark << "frames vary\n";
    // The JSON must hold no line break, because the reader takes each header entry from a single
    // line.
    out_ << kMark << "store " << storeJson << "\n";

    eng.controls().setSubmitListener([this](std::string_view name, bool isAxis, float value) {
        // A widget pressed by a finger submits its control: the finger is what is replayed.
        if (!open_ || eng_.system<engine::PointerRouter>().dispatching()) return;
        std::string n(name);
        // A name with a space is quoted so that it stays one word of the script line.
        const bool spaced = n.find(' ') != std::string::npos;
        const std::string shown = spaced ? quotedText(n) : n;
        if (isAxis) line("axis " + shown + " " + engine::formatFloat(value));
        else line(std::string(value != 0 ? "hold " : "release ") + shown);
    });
    auto& router = eng.system<engine::PointerRouter>();
    router.setListener([this, &router](const engine::PointerInput& in) {
        if (!open_) return;
        using K = engine::PointerInput::Kind;
        switch (in.kind) {
            case K::Down:
            case K::Move:
            case K::Up: {
                const int f = scriptFinger(in.id, in.kind == K::Down);
                // Nothing is written for a move or lift whose press was not recorded, or for a
                // press when every script finger number is taken.
                if (f < 0) return;
                const char* phase = in.kind == K::Down ? "down" : in.kind == K::Move ? "move" : "up";
                line("finger " + std::to_string(f) + " " + phase + " " + fraction(in.x, router.screenWidth()) + " " +
                     fraction(in.y, router.screenHeight()));
                // Freed only after its line is written, so the next press may take the same
                // number.
                if (in.kind == K::Up) fingers_.erase(in.id);
                break;
            }
            case K::Text: line("text " + quotedText(in.text)); break;
            case K::Backspace: line("key Backspace"); break;
            case K::Enter: line("key Enter"); break;
        }
    });
}

// Gives a router finger the lowest free script number at its press and the same one until it
// lifts. With 0 and 1 held, a new press gets 2; once 0 lifts, the next gets 0.
int SessionRecorder::scriptFinger(int routerId, bool down) {
    if (auto it = fingers_.find(routerId); it != fingers_.end()) return it->second;
    if (!down) return -1;
    for (int f = 0; f <= ScriptPointer::kMaxFinger; ++f)
        if (std::none_of(fingers_.begin(), fingers_.end(), [&](const auto& e) { return e.second == f; })) {
            fingers_[routerId] = f;
            return f;
        }
    return -1;
}

void SessionRecorder::openGap(double t) {
    t_ = t;
    open_ = true;
}

void SessionRecorder::closeGap(std::optional<double> frameLength) {
    // This has to come before the gap closes, since line drops its text once open_ is false.
    if (frameLength) line("frame " + timeText(*frameLength));
    open_ = false;
}

void SessionRecorder::call(const ScriptCall& c, double t) {
    std::string text = "call " + c.type + " " + c.method;
    // An argument that is none of these three types is left out, and the line ends with the
    // method.
    if (const auto* i = std::get_if<int>(&c.arg.v)) text += " " + std::to_string(*i);
    else if (const auto* f = std::get_if<float>(&c.arg.v)) text += " " + engine::formatFloat(*f);
    else if (const auto* str = std::get_if<std::string>(&c.arg.v)) text += " " + quotedText(*str);
    // Sets the time but does not open the gap: a call made while it is closed is not written.
    t_ = t;
    line(text);
}

void SessionRecorder::finish(double t) {
    t_ = t;
    // Reopened so that the quit line is written even when the last gap was closed.
    open_ = true;
    line("quit");
    open_ = false;
    // Both listeners hold this recorder's address, so they must be gone before it is destroyed.
    eng_.controls().setSubmitListener({});
    eng_.system<engine::PointerRouter>().setListener({});
    out_.flush();
}

void SessionRecorder::line(const std::string& text) {
    if (!open_) return;
    out_ << timeText(t_) << " " << text << "\n";
}

std::optional<SessionHeader> readSessionHeader(const std::string& scriptText, std::string& problem) {
    std::istringstream in(scriptText);
    std::string l;
    SessionHeader h;
    bool session = false;
    while (std::getline(in, l)) {
        // Blank lines and plain comments may stand between header lines; the first script command
        // ends the header.
        if (!l.starts_with(kMark)) {
            if (l.empty() || l[0] == '#') continue;
            break;
        }
        // Skips the three characters of kMark; the two must change together.
        const std::string rest = l.substr(3);
        const auto sp = rest.find(' ');
        // Only the first space splits, so a value may contain spaces itself.
        const std::string key = rest.substr(0, sp), value = sp == std::string::npos ? "" : rest.substr(sp + 1);
        if (key == "session") {
            session = true;
            if (value != std::to_string(kVersion)) {
                problem = "a session of another version (" + value + ")";
                // The header returned here is incomplete, so callers must look at problem as well
                // as at the result.
                return h;
            }
        } else if (key == "build") h.build = value;
        else if (key == "content") h.content = value;
        else if (key == "seed") h.seed = std::strtoull(value.c_str(), nullptr, 10);
        else if (key == "fps") h.fps = std::strtod(value.c_str(), nullptr);
        else if (key == "seconds") h.seconds = std::strtod(value.c_str(), nullptr);
        else if (key == "size") std::sscanf(value.c_str(), "%dx%d", &h.width, &h.height);
        else if (key == "scene") h.scene = value;
        else if (key == "set") h.sets.push_back(value);
        else if (key == "log") h.log = value == "on";
        else if (key == "store") h.store = value;
        else if (key == "frames") h.framesVary = value == "vary";
    }
    // Without a session line the text counts as hand-written, even if other marked lines were
    // found.
    if (!session) return std::nullopt;
    // The negated comparisons also catch NaN, and an fps that is not a number parses as 0 and
    // fails here.
    if (!(h.fps > 0) || !(h.seconds >= 0) || h.scene.empty()) problem = "a damaged session header";
    return h;
}

bool restoreStore(const SessionHeader& h, engine::KeyValueStore& store, std::string& problem) {
    // With exceptions off, broken text gives a discarded value, which fails the object test below.
    const nlohmann::json j = nlohmann::json::parse(h.store, nullptr, false);
    if (!j.is_object()) {
        problem = "its starting store is no JSON object";
        return false;
    }
    // Cleared only after the JSON has parsed, so a bad header leaves the store as it was.
    store.deleteAll();
    for (const auto& [key, v] : j.items()) {
        // The way a number is written picks its kind: 3 is saved as an int, 3.0 as a float. Values
        // of other kinds are skipped.
        if (v.is_number_integer()) store.setInt(key, v.get<int>());
        else if (v.is_number_float()) store.setFloat(key, static_cast<float>(v.get<double>()));
        else if (v.is_string()) store.setString(key, v.get<std::string>());
    }
    return true;
}

}  // namespace app
