#include "engine/controls/scriptedcontrols.h"

#include "engine/controls/controlstate.h"

namespace engine {

void ScriptedControls::hold(std::string_view name) { state_.submitButton(name, true); }

void ScriptedControls::release(std::string_view name) { state_.submitButton(name, false); }

// A press and a release queued for the same frame is the one-frame press ControlState defines.
void ScriptedControls::press(std::string_view name) {
    state_.submitButton(name, true);
    state_.submitButton(name, false);
}

void ScriptedControls::setAxis(std::string_view name, float value) { state_.submitAxis(name, value); }

void ScriptedControls::touchBegin(int id, float x, float y) { state_.submitTouchBegin(id, x, y); }

void ScriptedControls::touchMove(int id, float x, float y) { state_.submitTouchMove(id, x, y); }

void ScriptedControls::touchEnd(int id) { state_.submitTouchEnd(id); }

}  // namespace engine
