// Application-wide requests and settings: quitting, opening web pages, the
// package identifier, the temporary-cache folder, screen sleep and the cursor.
// The settings live in the running engine (made on first use), so every test
// starts from the defaults; components use the App facade.
#pragma once
#include <string>
#include <vector>

#include "engine/controls/controlstate.h"
#include "engine/loop/enginesystem.h"

namespace engine {

class Application : public EngineSystem {
public:
    static constexpr const char* kDefaultIdentifier = "com.studio.fps";
    static constexpr const char* kDefaultBrowser = "xdg-open";

    explicit Application(Engine&) {}

    std::string identifier = kDefaultIdentifier;
    // Pages go to the system browser only when this is on (the window
    // front-end turns it on); headless runs and tests just record them.
    bool launchPages = false;
    // Started without a shell, with the address as its one argument.
    std::string browser = kDefaultBrowser;
    // Empty: a folder named after the identifier in the system temp folder.
    std::string temporaryCacheFolder;
    bool screenNeverSleeps = false;
    // Dated features (the daily reward) read the local wall clock only when
    // this is on (the window front-end turns it on); headless runs and tests
    // start from a fixed date, so they repeat exactly.
    bool wallClock = false;
    // The screen's density in dots per inch as the window front-end reads it; 0 when it is
    // not known (headless runs, a display that does not say).
    float displayDpi = 0;
    static constexpr float kUnknownDpi = 160;

    // A shake of the attached controller, `strength` 0 to 1 for `seconds`; the window
    // front-end plays the strongest one asked for in a frame and nothing plays it elsewhere.
    struct Vibration {
        float strength = 0;
        float seconds = 0;
    };
    void vibrate(float strength, float seconds);
    // What was asked for since the last call (strength 0 when nothing was).
    Vibration takeVibration();

    // Only http and https addresses open; anything else is refused with a log line.
    bool openURL(const std::string& url);
    // Every address accepted so far, launched or not, oldest first.
    const std::vector<std::string>& openedURLs() const { return opened_; }
    // Made on first use.
    std::string temporaryCachePath();

    static bool isWebAddress(const std::string& url);

private:
    bool launch(const std::string& url);
    std::vector<std::string> opened_;
    Vibration vibration_;
    bool cacheReported_ = false;
};

// Facade to the running engine's application settings. With no engine running
// reads give the defaults and requests do nothing.
struct App {
    static void quit();
    static bool openURL(const std::string& url);
    static const std::vector<std::string>& openedURLs();
    static std::string identifier();
    static void setIdentifier(const std::string& id);
    static std::string temporaryCachePath();
    static bool screenNeverSleeps();
    static void setScreenNeverSleeps(bool never);
    // Off with no engine running.
    static bool wallClock();
    // The density the touch controls are sized by: the display's, or kUnknownDpi.
    static float displayDpi();
    static void vibrate(float strength, float seconds);
    // The cursor flags are the controls' own; these reach the same ones.
    static bool cursorVisible();
    static void setCursorVisible(bool visible);
    static CursorLock cursorLock();
    static void setCursorLock(CursorLock lock);
    // Writes the picture of this frame as a PNG at `path` at the end of the
    // frame (see ScreenCapture); does nothing with no engine running.
    static void captureScreenshot(const std::string& path);
    // The running engine's settings, or null.
    static Application* settings();
};

}  // namespace engine
