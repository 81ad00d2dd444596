/*
 * Passes the quit request straight on to the engine's application class.
 */
#include "game/core/quitapplication.h"

#include "engine/app/application.h"

void quitApplication() { engine::App::quit(); }
