/*
 * Registers playSound as a named operation; the audio source is looked up at each call, so none is
 * held.
 */
#include "game/campaign/victorysoundscript.h"

#include "engine/audio/audiosource.h"
#include "engine/objects/sceneobject.h"

using namespace engine;

VictorySoundScript::VictorySoundScript() {
    operation("playSound", [this](const Value&) { playSound(); });
}

void VictorySoundScript::playSound() {
    if (auto* source = getComponent<AudioSource>()) source->play();
}
