#include "app/options.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/reflection/textvalue.h"

namespace app {

const char* usageLine() {
    return "usage: fps [--headless] [--scene NAME|INDEX] [--seconds S] [--fps N] [--seed N] [--store PATH] "
           "[--content DIR] [--log FILE] [--script FILE] [--dump-store] [--events] [--set TYPE.FIELD=VALUE]... "
           "[--print TYPE.FIELD]... [--help]";
}

std::string helpText() {
    return std::string(usageLine()) +
           "\n"
           "  --headless            run without a window (implied where there is no display)\n"
           "  --scene NAME|INDEX    scene to start in (default 0, the splash)\n"
           "  --seconds S           simulated seconds to run, then exit\n"
           "  --fps N               fixed frame rate of the simulation (default 60)\n"
           "  --seed N              seed of the random source\n"
           "  --store PATH          saved-progress file (default " + defaultStorePath() + ")\n"
           "  --content DIR         folder of the content tables\n"
           "  --log FILE            write the engine log to FILE\n"
           "  --script FILE         input script: lines of '<seconds> <verb> <args>'\n"
           "  --dump-store          at exit print every saved key as one JSON object\n"
           "  --events              at exit print the analytics events, one a line\n"
           "  --set TYPE.FIELD=V    set a field on every component of TYPE before it wakes\n"
           "  --print TYPE.FIELD    at exit print TYPE.FIELD=value of the first live TYPE\n";
}

std::string defaultStorePath() {
    namespace fs = std::filesystem;
    fs::path base;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) base = x;
    else if (const char* h = std::getenv("HOME"); h && *h) base = fs::path(h) / ".local" / "share";
    else base = fs::temp_directory_path();
    return (base / "fps" / "progress.db").string();
}

std::string eventLogPathFor(const std::string& storePath) {
    std::filesystem::path p(storePath);
    p.replace_extension(".events.log");
    return p.string();
}

namespace {
bool isTypeField(const std::string& s) {
    auto dot = s.find('.');
    return dot != std::string::npos && dot > 0 && dot + 1 < s.size();
}
}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    RunOptions& o = out.options;
    o.noOptions = args.empty();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& dst) {
            if (i + 1 >= args.size()) {
                out.error = "option " + a + " needs a value";
                return false;
            }
            dst = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--dump-store") o.dumpStore = true;
        else if (a == "--events") o.events = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--scene") { if (!value(o.scene)) break; }
        else if (a == "--store") { if (!value(o.storePath)) break; }
        else if (a == "--content") { if (!value(o.contentDir)) break; }
        else if (a == "--log") { if (!value(o.logPath)) break; }
        else if (a == "--script") { if (!value(o.scriptPath)) break; }
        else if (a == "--seconds" || a == "--fps") {
            if (!value(v)) break;
            const std::optional<float> given = engine::parseFloat(v);
            const float f = given.value_or(0.0f);
            if (!given || f < 0 || (a == "--fps" && f <= 0)) {
                out.error = "option " + a + " needs a positive number, not '" + v + "'";
                break;
            }
            if (a == "--seconds") o.seconds = f;
            else o.fps = f;
        } else if (a == "--seed") {
            if (!value(v)) break;
            char* end = nullptr;
            unsigned long long s = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || v[0] == '-') {
                out.error = "option --seed needs a whole number, not '" + v + "'";
                break;
            }
            o.seed = s;
        } else if (a == "--set") {
            if (!value(v)) break;
            auto eq = v.find('=');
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
        } else {
            out.error = "unknown option '" + a + "'";
            break;
        }
    }
    return out;
}

}  // namespace app
