// The browser front-end: the game on the page's canvas, one frame per display refresh
// (emscripten's main loop) with the simulation at its fixed step. Fingers, mouse and
// keyboard come through the page's events into the same virtual controls and pointer router
// the desktop window feeds; a hidden tab pauses the game as a minimised window does. The
// saved progress lives in a folder the page keeps in its IndexedDB: read in before the game
// starts, written back after every saved write and when the page is hidden.
#pragma once

namespace app {

// The folder the page keeps, and the store inside it.
inline constexpr const char* kWebStoreFolder = "/persist";
inline constexpr const char* kWebStorePath = "/persist/progress.db";

// Reads the kept folder in, then tells the page the game is ready to start (its
// `fpsReady`); the page's tap calls fps_web_start. Returns at once.
void prepareWeb();

}  // namespace app
