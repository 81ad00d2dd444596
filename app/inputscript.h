// The input script of the headless runner: timed control changes, presses on the screen,
// calls into the game and a quit, one per line ("<seconds> <verb> <args>"). The parser checks
// the whole file before anything runs; the player feeds due commands into the controls (and
// the screen presses to the runner) as simulated time passes.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/controls/controlstate.h"
#include "engine/reflection/value.h"

namespace app {

struct ScriptCall {
    std::string type;
    std::string method;
    engine::Value arg;  // none when the line gives no argument
    int line = 0;       // so the runner can say where a call it cannot resolve came from
    // `click NAME`: a tap at the centre of the shown widget named `type`.
    bool click = false;
};

enum class ScriptVerb {
    Hold,
    Release,
    Press,
    Axis,
    Call,
    Click,
    Print,
    Quit,
    Finger,
    Tap,
    Drag,
    Type,
    Text,
    Key,
    Frame
};

enum class FingerPhase { Down, Move, Up };

// A press on the screen: where, in fractions of the screen's width and height from its top left.
struct ScriptPointer {
    // `finger ID ...` takes ids 0..kMaxFinger; taps and drags use fingers of their own.
    static constexpr int kMaxFinger = 9;
    int finger = 0;
    FingerPhase phase = FingerPhase::Down;
    float x = 0, y = 0;
    float toX = 0, toY = 0;  // where a drag ends
    double seconds = 0;      // how long a drag takes
};

struct ScriptCommand {
    double time = 0;
    int line = 0;
    ScriptVerb verb = ScriptVerb::Quit;
    std::string name;         // the control of hold, release, press and axis; the TYPE.FIELD of print; typed text; key
    float value = 0;          // the value of axis
    double frameSeconds = 0;  // how long a recorded window frame lasted
    ScriptCall call;          // the call of call, the name of click
    ScriptPointer pointer;    // finger, tap and drag
};

struct ScriptError {
    int line = 0;
    std::string message;
    // "line 3: unknown verb 'jmp'"
    std::string text() const;
};

// Either commands (in file order) or, when any line is wrong, only the errors.
struct InputScript {
    std::vector<ScriptCommand> commands;
    std::vector<ScriptError> errors;
    bool ok() const { return errors.empty(); }
};

InputScript parseInputScript(const std::string& text);

class InputScriptPlayer {
public:
    // Summed frame times fall a hair short of the time a command was written for.
    static constexpr double kTimeTolerance = 1e-6;

    // Commands run in time order; those sharing a time run in file order.
    explicit InputScriptPlayer(std::vector<ScriptCommand> commands);

    // Applies, in order, every command due by `simTime` that has not run yet. Control changes
    // go to `controls`' scripted source and so take effect at its next frame.
    // Presses on the screen (click, finger, tap, drag, type) go to `onScreen`.
    void advance(double simTime, engine::ControlState& controls, const std::function<void(const ScriptCall&)>& onCall,
                 const std::function<void()>& onQuit,
                 const std::function<void(const std::string& typeField)>& onPrint = {},
                 const std::function<void(const ScriptCommand&)>& onScreen = {});

    bool finished() const { return next_ == commands_.size(); }
    const std::vector<ScriptCommand>& commands() const { return commands_; }

private:
    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
};

}  // namespace app
