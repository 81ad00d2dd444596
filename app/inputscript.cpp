/*
 * Turns script text into commands and hands them out as simulated time passes. parseInputScript()
 * cuts the text into lines, tokenize() splits a line into words and quoted strings, and LineParser
 * checks them against the verb's form and fills one ScriptCommand. Errors travel as strings in
 * which empty means success; a single bad line empties the command list, yet parsing goes on so
 * that the other bad lines are reported too. InputScriptPlayer sorts the commands by time and
 * keeps the index of the next one, so advance() never runs a command twice.
 */
#include "app/inputscript.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "engine/reflection/textvalue.h"

namespace app {
namespace {

using engine::Number;
using engine::NumberStatus;
using engine::readNumber;

// The quotes are stripped from the text but remembered, because they change the meaning: a quoted
// verb is unknown, and a quoted 5 given to call is a string rather than a number.
struct Token {
    std::string text;
    bool quoted = false;
};

struct VerbWord {
    std::string_view word;
    ScriptVerb verb;
};

// Words match exactly, in lower case. A new verb needs a row here, a case in LineParser::parse()
// and a case in InputScriptPlayer::advance().
constexpr VerbWord kVerbs[] = {
    {"hold", ScriptVerb::Hold},   {"release", ScriptVerb::Release}, {"press", ScriptVerb::Press},
    {"axis", ScriptVerb::Axis},   {"call", ScriptVerb::Call},       {"quit", ScriptVerb::Quit},
    {"click", ScriptVerb::Click}, {"print", ScriptVerb::Print},     {"finger", ScriptVerb::Finger},
    {"tap", ScriptVerb::Tap},     {"drag", ScriptVerb::Drag},       {"type", ScriptVerb::Type},
    {"text", ScriptVerb::Text},   {"key", ScriptVerb::Key},         {"frame", ScriptVerb::Frame},
};

struct PhaseWord {
    std::string_view word;
    FingerPhase phase;
};

constexpr PhaseWord kPhases[] = {
    {"down", FingerPhase::Down},
    {"move", FingerPhase::Move},
    {"up", FingerPhase::Up},
};

constexpr char kComment = '#';
constexpr char kQuote = '"';
constexpr char kEscape = '\\';

// The cast matters for bytes above 127, which are negative where char is signed and then undefined
// input for isspace. A carriage return counts as blank, so lines ending in CR LF parse like the
// others.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Built by appending: g++ 12 warns falsely (-Wrestrict) on "'" + text + "'" in release builds.
std::string quoted(std::string_view s) {
    std::string q = "'";
    q += s;
    q += "'";
    return q;
}

// Splits a line into words and quoted strings, dropping any comment. Returns an error
// message, empty when the line is well formed.
std::string tokenize(std::string_view line, std::vector<Token>& tokens) {
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        const char c = line[i];
        if (isBlank(c)) {
            ++i;
        } else if (c == kComment) {
            break;
        } else if (c == kQuote) {
            // The token is pushed even when nothing stands between the quotes, so "" still counts
            // as an argument.
            Token token{"", true};
            bool closed = false;
            for (++i; i < n; ++i) {
                if (line[i] == kEscape && i + 1 < n && (line[i + 1] == kQuote || line[i + 1] == kEscape)) {
                    token.text += line[++i];
                } else if (line[i] == kQuote) {
                    closed = true;
                    ++i;
                    break;
                } else {
                    token.text += line[i];
                }
            }
            if (!closed) return "unterminated quoted string";
            // Here i is already past the closing quote. A blank, a comment or the line's end may
            // follow, so "a"#note is accepted and "a"b is not.
            if (i < n && !isBlank(line[i]) && line[i] != kComment) return "unexpected text right after a closing quote";
            tokens.push_back(std::move(token));
        } else {
            const std::size_t start = i;
            // A comment needs no blank before it: Jump#note yields the word Jump. A quote inside a
            // word is an error, and the message shows the word up to and including that quote.
            while (i < n && !isBlank(line[i]) && line[i] != kComment) {
                if (line[i] == kQuote) return "unexpected quote in " + quoted(line.substr(start, i - start + 1));
                ++i;
            }
            tokens.push_back({std::string(line.substr(start, i - start)), false});
        }
    }
    return {};
}

std::optional<ScriptVerb> findVerb(std::string_view word) {
    for (const auto& v : kVerbs)
        if (v.word == word) return v.verb;
    return std::nullopt;
}

// Turns the tokens of one line into `command`; each step returns an error message or empty.
class LineParser {
public:
    // Keeps references to both arguments, so they must outlive the parser. On an error the command
    // may be left partly filled, and the caller drops it.
    LineParser(const std::vector<Token>& tokens, ScriptCommand& command) : tokens_(tokens), command_(command) {}

    // Needs at least one token, which the caller ensures by skipping blank lines. Token 0 is the
    // time, token 1 the verb, and arguments start at index 2. verbWord_ is set before any verb's
    // own method runs, since their messages quote it.
    std::string parse() {
        if (std::string e = parseTime(); !e.empty()) return e;
        if (tokens_.size() < 2) return "missing verb after the time";
        verbWord_ = tokens_[1].text;
        const auto verb = tokens_[1].quoted ? std::nullopt : findVerb(verbWord_);
        if (!verb) return "unknown verb " + quoted(verbWord_);
        command_.verb = *verb;

        switch (*verb) {
            case ScriptVerb::Hold:
            case ScriptVerb::Release:
            case ScriptVerb::Press: return parseControlVerb();
            case ScriptVerb::Axis: return parseAxis();
            case ScriptVerb::Call: return parseCall();
            case ScriptVerb::Click: return parseClick();
            case ScriptVerb::Print: return parsePrint();
            case ScriptVerb::Quit: return expectEnd(2);
            case ScriptVerb::Finger: return parseFinger();
            case ScriptVerb::Tap: return parseTap();
            case ScriptVerb::Drag: return parseDrag();
            // Both verbs take one text argument; the stored verb is what tells them apart later.
            case ScriptVerb::Type:
            case ScriptVerb::Text: return parseType();
            case ScriptVerb::Key: return parseKey();
            case ScriptVerb::Frame: return parseFrame();
        }
        return {};
    }

private:
    std::string parseTime() {
        const Token& t = tokens_[0];
        const Number<double> time = t.quoted ? Number<double>{} : readNumber<double>(t.text);
        // Tested ahead of the general failure so that a number too large gets its own message
        // instead of being called no number.
        if (time.status == NumberStatus::OutOfRange) return "time " + quoted(t.text) + " is out of range";
        if (time.status != NumberStatus::Ok) return "expected a time in seconds, got " + quoted(t.text);
        if (time.value < 0) return "time must not be negative, got " + quoted(t.text);
        command_.time = time.value;
        return {};
    }

    // A control name with a space in it ("Mouse X") is written in quotes.
    std::string parseControlVerb() {
        if (tokens_.size() < 3) return verbName() + " needs a control name";
        if (std::string e = controlName(2); !e.empty()) return e;
        return expectEnd(3);
    }

    // For 2 axis "Mouse X" 0.5 the name is token 2 and the value token 3, so four tokens are used
    // up. The value is not limited to a range here.
    std::string parseAxis() {
        if (tokens_.size() < 4) return verbName() + " needs a control name and a value";
        if (std::string e = controlName(2); !e.empty()) return e;
        if (std::string e = bareWord(3); !e.empty()) return e;
        const Number<float> value = readNumber<float>(tokens_[3].text);
        if (value.status == NumberStatus::OutOfRange) return "number " + quoted(tokens_[3].text) + " is out of range";
        if (value.status != NumberStatus::Ok)
            return "bad number " + quoted(tokens_[3].text) + " for the value of " + verbName();
        command_.value = value.value;
        return expectEnd(4);
    }

    // "print TYPE.FIELD": the field's value at that moment, as --print shows it at the end.
    std::string parsePrint() {
        if (tokens_.size() < 3) return verbName() + " needs a TYPE.FIELD";
        if (std::string e = bareWord(2); !e.empty()) return e;
        const std::string& what = tokens_[2].text;
        const auto dot = what.find('.');
        // Looks at the first dot alone and wants text on both sides of it: Player, .Health and
        // Player. are refused, while A.B.C passes.
        if (dot == std::string::npos || dot == 0 || dot + 1 == what.size())
            return verbName() + " needs a TYPE.FIELD, got " + quoted(what);
        command_.name = what;
        return expectEnd(3);
    }

    std::string parseCall() {
        if (tokens_.size() < 4) return verbName() + " needs a type and a method";
        if (std::string e = bareWord(2); !e.empty()) return e;
        if (std::string e = bareWord(3); !e.empty()) return e;
        command_.call.type = tokens_[2].text;
        command_.call.method = tokens_[3].text;
        // The argument is optional. The check for five tokens below also suits a line of four,
        // because expectEnd() objects only to extra ones.
        if (tokens_.size() > 4) {
            if (std::string e = parseArg(tokens_[4]); !e.empty()) return e;
        }
        return expectEnd(5);
    }

    std::string parseClick() {
        // Object names may hold spaces: quoted, as control names are.
        if (tokens_.size() < 3) return verbName() + " needs the name of a button's object";
        // Click borrows the call structure: type carries the object's name, method stays empty,
        // and the click flag tells the receiver which of the two it has.
        command_.call.type = tokens_[2].text;
        command_.call.click = true;
        return expectEnd(3);
    }

    // "finger ID down|move|up X Y"
    std::string parseFinger() {
        if (tokens_.size() < 6) return verbName() + " needs a finger id, down, move or up, and X Y";
        // Checks all four arguments for quotes first, so a quoted one is reported before any wrong
        // value.
        for (std::size_t i = 2; i < 6; ++i)
            if (std::string e = bareWord(i); !e.empty()) return e;
        const Number<int> id = readNumber<int>(tokens_[2].text);
        if (id.status != NumberStatus::Ok || id.value < 0 || id.value > ScriptPointer::kMaxFinger)
            return "finger id " + quoted(tokens_[2].text) + " is not a whole number from 0 to " +
                   std::to_string(ScriptPointer::kMaxFinger);
        command_.pointer.finger = id.value;
        bool known = false;
        for (const auto& p : kPhases)
            if (p.word == tokens_[3].text) {
                command_.pointer.phase = p.phase;
                known = true;
            }
        if (!known) return verbName() + " needs down, move or up, got " + quoted(tokens_[3].text);
        if (std::string e = fraction(4, command_.pointer.x); !e.empty()) return e;
        if (std::string e = fraction(5, command_.pointer.y); !e.empty()) return e;
        return expectEnd(6);
    }

    // "tap X Y"
    std::string parseTap() {
        if (tokens_.size() < 4) return verbName() + " needs X Y";
        if (std::string e = fraction(2, command_.pointer.x); !e.empty()) return e;
        if (std::string e = fraction(3, command_.pointer.y); !e.empty()) return e;
        return expectEnd(4);
    }

    // "drag X1 Y1 X2 Y2 SECONDS"
    std::string parseDrag() {
        if (tokens_.size() < 7) return verbName() + " needs X1 Y1 X2 Y2 and the seconds it takes";
        // Both ends are checked as screen fractions, the start in x and y and the end in toX and
        // toY.
        ScriptPointer& p = command_.pointer;
        if (std::string e = fraction(2, p.x); !e.empty()) return e;
        if (std::string e = fraction(3, p.y); !e.empty()) return e;
        if (std::string e = fraction(4, p.toX); !e.empty()) return e;
        if (std::string e = fraction(5, p.toY); !e.empty()) return e;
        if (std::string e = bareWord(6); !e.empty()) return e;
        const Number<double> s = readNumber<double>(tokens_[6].text);
        // Zero seconds is allowed for a drag, unlike for a frame, whose length must be above zero.
        if (s.status != NumberStatus::Ok || s.value < 0)
            return "the seconds of " + verbName() + " must be a finite number of at least 0, got " +
                   quoted(tokens_[6].text);
        p.seconds = s.value;
        return expectEnd(7);
    }

    // 'type "TEXT"': typed into the focused text input, then Enter.
    std::string parseType() {
        if (tokens_.size() < 3) return verbName() + " needs the text to type";
        // Quoted or bare text is taken alike, and "" is accepted as empty text. Text with blanks
        // or a # needs the quotes, or tokenize() would split or cut it.
        command_.name = tokens_[2].text;
        return expectEnd(3);
    }

    // "frame SECONDS": how long a recorded window frame lasted.
    std::string parseFrame() {
        if (tokens_.size() < 3) return verbName() + " needs the frame's seconds";
        if (std::string e = bareWord(2); !e.empty()) return e;
        const Number<double> s = readNumber<double>(tokens_[2].text);
        // Written as not above zero, so a NaN would fail the test too.
        if (s.status != NumberStatus::Ok || !(s.value > 0))
            return "the seconds of " + verbName() + " must be a finite number above 0, got " + quoted(tokens_[2].text);
        command_.frameSeconds = s.value;
        return expectEnd(3);
    }

    // "key Enter|Backspace": the keys a text input answers.
    std::string parseKey() {
        if (tokens_.size() < 3) return verbName() + " needs Enter or Backspace";
        if (std::string e = bareWord(2); !e.empty()) return e;
        // The spelling must match exactly: enter in lower case is refused.
        if (tokens_[2].text != "Enter" && tokens_[2].text != "Backspace")
            return verbName() + " needs Enter or Backspace, got " + quoted(tokens_[2].text);
        command_.name = tokens_[2].text;
        return expectEnd(3);
    }

    // A position on the screen: a finite fraction from 0 to 1.
    std::string fraction(std::size_t index, float& out) {
        if (std::string e = bareWord(index); !e.empty()) return e;
        const Number<float> v = readNumber<float>(tokens_[index].text);
        // Both ends are included, so 0 and 1 are valid and 1.01 is not. The negated form also
        // turns away NaN, for which every comparison is false.
        if (v.status != NumberStatus::Ok || !(v.value >= 0 && v.value <= 1))
            return "a position on the screen is a fraction from 0 to 1, got " + quoted(tokens_[index].text);
        // Written only after the checks pass, so a failure leaves the caller's field as it was.
        out = v.value;
        return {};
    }

    // Quoted text is always a string; bare text reads as the engine reads any script value.
    std::string parseArg(const Token& t) {
        if (t.quoted) {
            command_.call.arg = engine::Value(t.text);
            return {};
        }
        // A whole number too big for an int would otherwise arrive quietly as a float.
        if (readNumber<int>(t.text).status == NumberStatus::OutOfRange)
            return "integer " + quoted(t.text) + " is out of range";
        // NaN and the infinities are no amount of anything: a NaN damage would make the player immortal.
        const Number<float> number = readNumber<float>(t.text);
        if (number.status == NumberStatus::NonFinite) return "argument " + quoted(t.text) + " is not a finite number";
        if (number.status == NumberStatus::OutOfRange) return "number " + quoted(t.text) + " is out of range";
        // Other statuses are let through on purpose: a word that is no number at all is no error
        // here, and the engine's own parsing decides what it becomes.
        command_.call.arg = engine::Value::parse(t.text);
        return {};
    }

    // Axis and button names may hold a space ("Mouse X"): quoted, they are taken whole.
    std::string controlName(std::size_t index) {
        // Only a quoted "" can be empty, as tokenize() never makes an empty bare word. Names are
        // not compared with the known controls here.
        if (tokens_[index].text.empty()) return verbName() + " needs a control name, not an empty one";
        command_.name = tokens_[index].text;
        return {};
    }

    // Returns an error when the token was quoted. The index is not checked, so callers must test
    // the token count first.
    std::string bareWord(std::size_t index) const {
        if (!tokens_[index].quoted) return {};
        return "quoted text \"" + tokens_[index].text +
               "\" is only allowed as a control name or the argument of 'call'";
    }

    // The count includes the time and the verb: a verb without arguments passes 2, one with a
    // single argument 3. The message names the first extra token.
    std::string expectEnd(std::size_t used) const {
        if (tokens_.size() <= used) return {};
        return "unexpected " + quoted(tokens_[used].text) + " after the arguments of " + verbName();
    }

    std::string verbName() const { return quoted(verbWord_); }

    const std::vector<Token>& tokens_;
    ScriptCommand& command_;
    std::string verbWord_;
};

}  // namespace

std::string ScriptError::text() const { return "line " + std::to_string(line) + ": " + message; }

InputScript parseInputScript(const std::string& text) {
    InputScript script;
    // The lines are views into the caller's text, which stays alive for the whole call; tokens
    // copy what they keep.
    std::string_view rest = text;
    // Editors that save UTF-8 with a byte-order mark put it before the first line.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (rest.starts_with(kByteOrderMark)) rest.remove_prefix(kByteOrderMark.size());
    int lineNumber = 0;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        // The last line may lack a newline: its end is npos, the whole remainder is taken and the
        // loop stops. A newline at the very end does not produce an additional empty line.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        ++lineNumber;

        std::vector<Token> tokens;
        std::string error = tokenize(line, tokens);
        // Blank and comment lines yield no command, but they were counted above, so reported
        // numbers match the file.
        if (error.empty() && tokens.empty()) continue;
        ScriptCommand command;
        command.line = lineNumber;
        // Stored in the call as well, because onCall receives the ScriptCall without the command
        // around it.
        command.call.line = lineNumber;
        if (error.empty()) error = LineParser(tokens, command).parse();
        if (!error.empty()) script.errors.push_back({lineNumber, std::move(error)});
        else script.commands.push_back(std::move(command));
    }
    // All or nothing: a caller that overlooks the errors finds no commands to run rather than a
    // script with gaps.
    if (!script.ok()) script.commands.clear();
    return script;
}

InputScriptPlayer::InputScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {
    // The stable sort is what keeps file order among equal times; with a plain sort, a hold and a
    // release written for the same moment could swap.
    std::stable_sort(commands_.begin(), commands_.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
}

void InputScriptPlayer::advance(double simTime, engine::ControlState& controls,
                                const std::function<void(const ScriptCall&)>& onCall,
                                const std::function<void()>& onQuit,
                                const std::function<void(const std::string&)>& onPrint,
                                const std::function<void(const ScriptCommand&)>& onScreen) {
    engine::ScriptedControls& source = controls.scripted();
    // One call may run several commands, which catches up after a long frame. The tolerance covers
    // rounding: ten frames of 0.1 add up to 0.9999999999999999, and a command at 1.0 must still
    // run then.
    while (next_ < commands_.size() && commands_[next_].time <= simTime + kTimeTolerance) {
        // Moved past before running, so a callback that advances again cannot repeat it.
        const ScriptCommand& command = commands_[next_++];
        switch (command.verb) {
            case ScriptVerb::Hold: source.hold(command.name); break;
            case ScriptVerb::Release: source.release(command.name); break;
            case ScriptVerb::Press: source.press(command.name); break;
            case ScriptVerb::Axis: source.setAxis(command.name, command.value); break;
            case ScriptVerb::Call:
                // An empty callback is skipped, yet the command counts as run and is not offered
                // again.
                if (onCall) onCall(command.call);
                break;
            case ScriptVerb::Click:
            case ScriptVerb::Finger:
            case ScriptVerb::Tap:
            case ScriptVerb::Drag:
            case ScriptVerb::Type:
            case ScriptVerb::Text:
            case ScriptVerb::Key:
                // Passes the whole command, since the receiver needs the verb along with the name,
                // the pointer or the call.
                if (onScreen) onScreen(command);
                break;
            case ScriptVerb::Print:
                if (onPrint) onPrint(command.name);
                break;
            case ScriptVerb::Quit:
                // Does not end the loop: later commands that are due by the same time still run in
                // this call.
                if (onQuit) onQuit();
                break;
            // The runner plays the recorded frame lengths; nothing is due at their times.
            case ScriptVerb::Frame: break;
        }
    }
}

}  // namespace app
