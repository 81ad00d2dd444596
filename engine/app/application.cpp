/*
 * Carries out application-wide requests and keeps their settings in one Application system per
 * running engine. The App functions look up the running engine and pass the call on to it, apart
 * from the cursor ones, which go to Controls. A web address is checked, then recorded, and only
 * then handed to a browser process whose exit a background job collects. Vibration requests merge
 * into one value until takeVibration empties it.
 */
#include "engine/app/application.h"

#include <spawn.h>
#include <sys/wait.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/app/backgroundjob.h"
#include "engine/app/screencapture.h"
#include "engine/controls/controls.h"
#include "engine/log/log.h"
#include "engine/loop/engine.h"

extern char** environ;

namespace engine {

namespace {

constexpr size_t kLoggedAddressLength = 200;

bool startsWithNoCase(const std::string& s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// An address is outside input: it must not start new log lines.
std::string printable(const std::string& text) {
    std::string out;
    // The cut comes before the replacement, so a 250-byte text gives its first 200 bytes and then
    // "...". Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable.
    for (char ch : text.substr(0, kLoggedAddressLength)) {
        auto u = static_cast<unsigned char>(ch);
        out += (u < 0x20 || u == 0x7f) ? '?' : ch;
    }
    if (text.size() > kLoggedAddressLength) out += "...";
    return out;
}

// The identifier names a folder: keep it one plain path component.
std::string folderName(const std::string& identifier) {
    std::string out;
    for (char ch : identifier) {
        // A path separator becomes '_' like other odd bytes: "my/app" gives "my_app".
        bool plain = std::isalnum(static_cast<unsigned char>(ch)) || ch == '.' || ch == '-' || ch == '_';
        out += plain ? ch : '_';
    }
    // The search also finds nothing in an empty text, so "" becomes "app". A name of dots alone
    // would mean the current or parent folder; ".." becomes "app..".
    if (out.find_first_not_of('.') == std::string::npos) out = "app" + out;
    return out;
}

}  // namespace

bool Application::isWebAddress(const std::string& url) {
    size_t schemeEnd;
    if (startsWithNoCase(url, "http://")) schemeEnd = 7;
    else if (startsWithNoCase(url, "https://")) schemeEnd = 8;
    else return false;
    for (char ch : url) {
        auto u = static_cast<unsigned char>(ch);
        // Spaces and control bytes are refused anywhere in the address, not just in the host.
        // openURL relies on this when it logs an accepted address without printable().
        if (u <= 0x20 || u == 0x7f) return false;
    }
    size_t hostEnd = url.find_first_of("/?#", schemeEnd);
    return (hostEnd == std::string::npos ? url.size() : hostEnd) > schemeEnd;
}

bool Application::openURL(const std::string& url) {
    if (!isWebAddress(url)) {
        Log::error("Refused to open \"" + printable(url) + "\": only http and https addresses open");
        return false;
    }
    // Recorded before the launch, so an address stays in the list even when the browser fails to
    // start.
    opened_.push_back(url);
    if (!launchPages) {
        Log::info("Web page recorded, not launched: " + url);
        return true;
    }
    Log::info("Opening web page: " + url);
    return launch(url);
}

bool Application::launch(const std::string& url) {
#if defined(__EMSCRIPTEN__)
    // In the browser a page opens in a tab of its own, with no hold on the game's.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;
#else
    // argv needs writable char pointers, so the program and the address are copied into local
    // strings that outlive the spawn call.
    std::string program = browser;
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so the message below is made from rc and not
    // from errno.
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::error("Could not start " + program + " for a web page: " + std::strerror(rc));
        return false;
    }
    // The browser helper may linger; reap it off the main thread so it never
    // stays a zombie and the frame never waits for it.
    BackgroundJob::detach([pid] {
        int status = 0;
        // A signal can interrupt the wait, which is then repeated; another error ends the loop.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    });
    return true;
#endif
}

std::string Application::temporaryCachePath() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dir;
    if (!temporaryCacheFolder.empty()) {
        dir = temporaryCacheFolder;
    } else {
        fs::path tmp = fs::temp_directory_path(ec);
        if (ec) tmp = "/tmp";
        dir = tmp / folderName(identifier);
    }
    // This call resets ec when it succeeds, so an earlier failure to find the temp folder is not
    // reported here.
    fs::create_directories(dir, ec);
    // A failure is logged once per Application, yet the path is returned each time, so a caller
    // can get a folder that does not exist.
    if (ec && !cacheReported_) {
        cacheReported_ = true;
        Log::error("The temporary-cache folder " + dir.string() + " could not be made: " + ec.message());
    }
    return dir.string();
}

// ---- facade ------------------------------------------------------------------

Application* App::settings() {
    Engine* e = Engine::running();
    return e ? &e->system<Application>() : nullptr;
}

void App::quit() {
    if (Engine* e = Engine::running()) e->requestQuit();
}

bool App::openURL(const std::string& url) {
    Application* a = settings();
    return a && a->openURL(url);
}

const std::vector<std::string>& App::openedURLs() {
    // The result is a reference, so the empty list must outlive the call.
    static const std::vector<std::string> none;
    Application* a = settings();
    return a ? a->openedURLs() : none;
}

std::string App::identifier() {
    Application* a = settings();
    return a ? a->identifier : Application::kDefaultIdentifier;
}

void App::setIdentifier(const std::string& id) {
    if (Application* a = settings()) a->identifier = id;
}

std::string App::temporaryCachePath() {
    Application* a = settings();
    return a ? a->temporaryCachePath() : std::string();
}

bool App::wallClock() {
    Application* a = settings();
    return a && a->wallClock;
}

void Application::vibrate(float strength, float seconds) {
    // NaN compares false with everything and would pass the <= 0 tests, hence the isfinite checks.
    if (!std::isfinite(strength) || !std::isfinite(seconds) || strength <= 0 || seconds <= 0) return;
    // Strength and length are raised separately: 0.8 for 0.1 s and 0.3 for 0.5 s in one frame give
    // 0.8 for 0.5 s.
    vibration_.strength = std::max(vibration_.strength, std::min(strength, 1.0f));
    vibration_.seconds = std::max(vibration_.seconds, seconds);
}

// Taking the request also clears it, so one shake is handed out once.
Application::Vibration Application::takeVibration() { return std::exchange(vibration_, {}); }

float App::displayDpi() {
    Application* a = settings();
    return a && a->displayDpi > 0 ? a->displayDpi : Application::kUnknownDpi;
}

void App::vibrate(float strength, float seconds) {
    if (Application* a = settings()) a->vibrate(strength, seconds);
}

bool App::screenNeverSleeps() {
    Application* a = settings();
    return a && a->screenNeverSleeps;
}

void App::setScreenNeverSleeps(bool never) {
    if (Application* a = settings()) a->screenNeverSleeps = never;
}

bool App::cursorVisible() { return Controls::cursorVisible(); }
void App::setCursorVisible(bool visible) { Controls::setCursorVisible(visible); }
CursorLock App::cursorLock() { return Controls::cursorLock(); }
void App::setCursorLock(CursorLock lock) { Controls::setCursorLock(lock); }

void App::captureScreenshot(const std::string& path) {
    if (Engine* e = Engine::running()) e->system<ScreenCapture>().captureAtEndOfFrame(path);
}

}  // namespace engine
