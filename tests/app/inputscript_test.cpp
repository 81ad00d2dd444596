/*
 * Checks how script text becomes timed commands and how those commands reach the control state.
 * The parse tests hand text to parseInputScript and read back either its commands or its errors; a
 * script with a bad line is expected to yield no commands at all. The player tests move parsed
 * commands into an InputScriptPlayer and call advance with a growing clock. Effects on the
 * controls are read after controls.beginFrame, so the order in each frame is advance, beginFrame,
 * then the checks. Calls and quits come back through the callbacks passed to advance.
 */
#include "app/inputscript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

// One valid line and the command it must give. The defaults let a row stop at its last interesting
// field, yet the omitted fields are still compared: "8 quit" must leave the name, type and method
// empty and the value 0.
struct GoodLine {
    std::string text;
    ScriptVerb verb;
    double time;
    std::string name = {};
    float value = 0;
    std::string type = {};
    std::string method = {};
    engine::Value arg = {};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// GoodLine. A failing row then shows its script text instead of a dump of the struct's bytes.
void PrintTo(const GoodLine& c, std::ostream* os) { *os << c.text; }

class InputScriptGoodLines : public ::testing::TestWithParam<GoodLine> {};

// Runs once per row of the table below and compares every field, so a verb that fills a field it
// should leave alone fails too.
TEST_P(InputScriptGoodLines, ParseToTheirCommand) {
    const GoodLine& c = GetParam();
    const InputScript script = parseInputScript(c.text);
    // The text after << is evaluated only when the check fails, so errors.front() is not touched
    // while the error list is empty.
    ASSERT_TRUE(script.ok()) << script.errors.front().text();
    // Has to be an ASSERT, because front() on an empty vector is undefined behaviour.
    ASSERT_EQ(script.commands.size(), 1u);
    const ScriptCommand& cmd = script.commands.front();
    EXPECT_EQ(cmd.verb, c.verb);
    EXPECT_DOUBLE_EQ(cmd.time, c.time);
    // Line numbers start at 1, and each row is a single line.
    EXPECT_EQ(cmd.line, 1);
    EXPECT_EQ(cmd.name, c.name);
    EXPECT_FLOAT_EQ(cmd.value, c.value);
    EXPECT_EQ(cmd.call.type, c.type);
    EXPECT_EQ(cmd.call.method, c.method);
    EXPECT_EQ(cmd.call.arg.v, c.arg.v);
}

INSTANTIATE_TEST_SUITE_P(
    InputScript, InputScriptGoodLines,
    ::testing::Values(
        GoodLine{"0 hold Fire1", ScriptVerb::Hold, 0, "Fire1"},
        GoodLine{"1.5 release Fire1", ScriptVerb::Release, 1.5, "Fire1"},
        GoodLine{"2 press Jump   # over the crate", ScriptVerb::Press, 2, "Jump"},
        GoodLine{"  3\taxis Horizontal -0.5", ScriptVerb::Axis, 3, "Horizontal", -0.5f},
        GoodLine{"4 axis Vertical +1", ScriptVerb::Axis, 4, "Vertical", 1.0f},
        GoodLine{"5 call GameManager Pause", ScriptVerb::Call, 5, "", 0, "GameManager", "Pause"},
        GoodLine{"6 call GameManager SetSens 3", ScriptVerb::Call, 6, "", 0, "GameManager", "SetSens", 3},
        GoodLine{"6 call GameManager SetSens -2.5", ScriptVerb::Call, 6, "", 0, "GameManager", "SetSens", -2.5f},
        GoodLine{"6 call GameManager SetSens 1e3", ScriptVerb::Call, 6, "", 0, "GameManager", "SetSens", 1000.0f},
        GoodLine{"7 call Menu SetName \"Mr # Smith\" # quoted", ScriptVerb::Call, 7, "", 0, "Menu", "SetName",
                 std::string("Mr # Smith")},
        GoodLine{"7 call Menu SetName \"say \\\"hi\\\" \\\\o/\"", ScriptVerb::Call, 7, "", 0, "Menu", "SetName",
                 std::string("say \"hi\" \\o/")},
        GoodLine{"7 call Menu SetName \"12\"", ScriptVerb::Call, 7, "", 0, "Menu", "SetName", std::string("12")},
        GoodLine{"7 call Menu SetName \"\"", ScriptVerb::Call, 7, "", 0, "Menu", "SetName", std::string()},
        GoodLine{"7 call Menu SetName hello", ScriptVerb::Call, 7, "", 0, "Menu", "SetName", std::string("hello")},
        GoodLine{"8 quit", ScriptVerb::Quit, 8},
        GoodLine{"0 axis \"Mouse X\" 0.5", ScriptVerb::Axis, 0, "Mouse X", 0.5f},
        GoodLine{"0 hold \"Fire1\"", ScriptVerb::Hold, 0, "Fire1"}, GoodLine{"9 quit#done", ScriptVerb::Quit, 9},
        GoodLine{"3 text \"Ад\"", ScriptVerb::Text, 3, "Ад"}, GoodLine{"3 key Enter", ScriptVerb::Key, 3, "Enter"},
        GoodLine{"3 key Backspace", ScriptVerb::Key, 3, "Backspace"},
        GoodLine{"0.5 frame 0.016", ScriptVerb::Frame, 0.5}));

struct BadLine {
    std::string text;
    std::string error;
};

void PrintTo(const BadLine& c, std::ostream* os) { *os << c.text; }

class InputScriptBadLines : public ::testing::TestWithParam<BadLine> {};

// A faulty line must give exactly one error, so parsing a line stops at its first fault: "2 tap
// left top" complains about 'left' and not about 'top'.
TEST_P(InputScriptBadLines, AreReportedWithTheirLine) {
    const BadLine& c = GetParam();
    const InputScript script = parseInputScript(c.text);
    // Stops the test before front() if the list is empty, and also catches a second message for
    // the same line.
    ASSERT_EQ(script.errors.size(), 1u);
    EXPECT_EQ(script.errors.front().text(), "line 1: " + c.error);
    EXPECT_TRUE(script.commands.empty());
}

// The messages are compared in full, so rewording one in the parser means changing its row here.
// Several rows mark borders between rules: "1.5x" fails because the whole word must be a number,
// while "-1" is a number and fails for its sign. 1e39 and 1e99 exceed the largest float, about
// 3.4e38, and 99999999999 exceeds a 32-bit int; it is refused rather than turned into a float. A
// bare nan or Infinity is refused as a call argument although other bare words pass as strings.
INSTANTIATE_TEST_SUITE_P(
    InputScript, InputScriptBadLines,
    ::testing::Values(
        BadLine{"1 jmp Fire1", "unknown verb 'jmp'"}, BadLine{"1 HOLD Fire1", "unknown verb 'HOLD'"},
        BadLine{"hold Fire1", "expected a time in seconds, got 'hold'"},
        BadLine{"1.5x hold Fire1", "expected a time in seconds, got '1.5x'"},
        BadLine{"nan hold Fire1", "expected a time in seconds, got 'nan'"},
        BadLine{"-1 hold Fire1", "time must not be negative, got '-1'"}, BadLine{"2", "missing verb after the time"},
        BadLine{"2 hold", "'hold' needs a control name"}, BadLine{"2 press # Jump", "'press' needs a control name"},
        BadLine{"2 axis Horizontal", "'axis' needs a control name and a value"},
        BadLine{"2 axis Horizontal fast", "bad number 'fast' for the value of 'axis'"},
        BadLine{"2 axis Horizontal 0.5.1", "bad number '0.5.1' for the value of 'axis'"},
        BadLine{"2 axis Horizontal 1e99", "number '1e99' is out of range"},
        BadLine{"2 call GameManager", "'call' needs a type and a method"},
        BadLine{"2 hold Fire1 now", "unexpected 'now' after the arguments of 'hold'"},
        BadLine{"2 quit now", "unexpected 'now' after the arguments of 'quit'"},
        BadLine{"2 call A b 1 2", "unexpected '2' after the arguments of 'call'"},
        BadLine{"2 call A b 99999999999", "integer '99999999999' is out of range"},
        BadLine{"2 call A b \"open", "unterminated quoted string"},
        BadLine{"2 call A b \"x\"y", "unexpected text right after a closing quote"},
        BadLine{"2 hold Fi\"re", "unexpected quote in 'Fi\"'"},
        BadLine{"2 axis Horizontal \"1\"",
                "quoted text \"1\" is only allowed as a control name or the argument of 'call'"},
        BadLine{"2 call \"GameManager\" GamePause",
                "quoted text \"GameManager\" is only allowed as a control name or the argument of 'call'"},
        BadLine{"2 hold \"\"", "'hold' needs a control name, not an empty one"},
        BadLine{"2 call playercontroller Damage nan", "argument 'nan' is not a finite number"},
        BadLine{"2 call playercontroller Damage -inf", "argument '-inf' is not a finite number"},
        BadLine{"2 call playercontroller Damage Infinity", "argument 'Infinity' is not a finite number"},
        BadLine{"2 call playercontroller Damage 1e39", "number '1e39' is out of range"},
        BadLine{"2 print", "'print' needs a TYPE.FIELD"},
        BadLine{"2 print grenade", "'print' needs a TYPE.FIELD, got 'grenade'"},
        BadLine{"2 print weaponselector.", "'print' needs a TYPE.FIELD, got 'weaponselector.'"},
        BadLine{"2 print a.b c", "unexpected 'c' after the arguments of 'print'"},
        BadLine{"2 finger 0 down 0.5", "'finger' needs a finger id, down, move or up, and X Y"},
        BadLine{"2 finger -1 down 0.5 0.5", "finger id '-1' is not a whole number from 0 to 9"},
        BadLine{"2 finger 10 down 0.5 0.5", "finger id '10' is not a whole number from 0 to 9"},
        BadLine{"2 finger 1.5 down 0.5 0.5", "finger id '1.5' is not a whole number from 0 to 9"},
        BadLine{"2 finger 0 press 0.5 0.5", "'finger' needs down, move or up, got 'press'"},
        BadLine{"2 finger 0 up 1.5 0.5", "a position on the screen is a fraction from 0 to 1, got '1.5'"},
        BadLine{"2 finger 0 move 0.5 -0.1", "a position on the screen is a fraction from 0 to 1, got '-0.1'"},
        BadLine{"2 finger 0 up 0.5 0.5 0.5", "unexpected '0.5' after the arguments of 'finger'"},
        BadLine{"2 tap 0.5", "'tap' needs X Y"},
        BadLine{"2 tap nan 0.5", "a position on the screen is a fraction from 0 to 1, got 'nan'"},
        BadLine{"2 tap 0.5 inf", "a position on the screen is a fraction from 0 to 1, got 'inf'"},
        BadLine{"2 tap left top", "a position on the screen is a fraction from 0 to 1, got 'left'"},
        BadLine{"2 drag 0.1 0.5 0.9 0.5", "'drag' needs X1 Y1 X2 Y2 and the seconds it takes"},
        BadLine{"2 drag 0.1 0.5 0.9 2 1", "a position on the screen is a fraction from 0 to 1, got '2'"},
        BadLine{"2 drag 0.1 0.5 0.9 0.5 -1", "the seconds of 'drag' must be a finite number of at least 0, got '-1'"},
        BadLine{"2 drag 0.1 0.5 0.9 0.5 inf", "the seconds of 'drag' must be a finite number of at least 0, got 'inf'"},
        BadLine{"2 type", "'type' needs the text to type"},
        BadLine{"2 type \"a\" \"b\"", "unexpected 'b' after the arguments of 'type'"},
        BadLine{"2 key", "'key' needs Enter or Backspace"},
        BadLine{"2 key Escape", "'key' needs Enter or Backspace, got 'Escape'"},
        BadLine{"2 frame", "'frame' needs the frame's seconds"},
        BadLine{"2 frame 0", "the seconds of 'frame' must be a finite number above 0, got '0'"},
        BadLine{"2 frame inf", "the seconds of 'frame' must be a finite number above 0, got 'inf'"}));

// Covers the pointer fields that the one-line table does not compare. The coordinates include 0
// and 1 themselves, so both ends of the range are valid, and a drag may take 0 seconds, unlike a
// frame, which needs more than 0.
TEST(InputScriptParse, ScreenPressesKeepTheirFingersPlacesAndTimes) {
    const InputScript script = parseInputScript(
        "1 finger 3 down 0.25 0.75\n1 finger 3 move 1 0\n2 finger 3 up 0 1\n3 tap 0.5 0.5\n"
        "4 drag 0.1 0.2 0.9 0.8 1.5\n5 drag 0 0 1 1 0\n6 type \"Ада 😀\"\n");
    ASSERT_TRUE(script.ok()) << script.errors.front().text();
    // Fields that a verb does not set are expected at their defaults: a tap or a drag has finger 0
    // and phase Down, and a finger line has 0 for the end point and the seconds.
    struct Case {
        ScriptVerb verb;
        int finger;
        FingerPhase phase;
        float x, y, toX, toY;
        double seconds;
    } cases[] = {
        {ScriptVerb::Finger, 3, FingerPhase::Down, 0.25f, 0.75f, 0, 0, 0},
        {ScriptVerb::Finger, 3, FingerPhase::Move, 1, 0, 0, 0, 0},
        {ScriptVerb::Finger, 3, FingerPhase::Up, 0, 1, 0, 0, 0},
        {ScriptVerb::Tap, 0, FingerPhase::Down, 0.5f, 0.5f, 0, 0, 0},
        {ScriptVerb::Drag, 0, FingerPhase::Down, 0.1f, 0.2f, 0.9f, 0.8f, 1.5},
        {ScriptVerb::Drag, 0, FingerPhase::Down, 0, 0, 1, 1, 0},
    };
    // The extra one is the closing type line, which has no row in the table and is checked after
    // the loop. Being an ASSERT, it also keeps the indexing below within bounds.
    ASSERT_EQ(script.commands.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Adds the row's index to any failure in this pass, since the checks themselves do not say
        // which row they belong to.
        SCOPED_TRACE(i);
        const ScriptPointer& p = script.commands[i].pointer;
        EXPECT_EQ(script.commands[i].verb, cases[i].verb);
        EXPECT_EQ(p.finger, cases[i].finger);
        EXPECT_EQ(p.phase, cases[i].phase);
        EXPECT_FLOAT_EQ(p.x, cases[i].x);
        EXPECT_FLOAT_EQ(p.y, cases[i].y);
        EXPECT_FLOAT_EQ(p.toX, cases[i].toX);
        EXPECT_FLOAT_EQ(p.toY, cases[i].toY);
        EXPECT_DOUBLE_EQ(p.seconds, cases[i].seconds);
    }
    EXPECT_EQ(script.commands.back().verb, ScriptVerb::Type);
    // The typed text travels in the name field, and its multi-byte UTF-8 characters must arrive
    // unchanged.
    EXPECT_EQ(script.commands.back().name, "Ада 😀");
}

// Quotes keep a name with a space together as one word, and they are gone from the stored name.
// The target of a print stays whole in the name field, with its dot.
TEST(InputScriptParse, QuotedControlNamesAndPrints) {
    const InputScript script =
        parseInputScript("1 axis \"Mouse X\" 0.5\n2 hold \"Fire 1\"\n3 print weaponselector.grenade\n");
    ASSERT_TRUE(script.ok()) << script.errors.front().text();
    ASSERT_EQ(script.commands.size(), 3u);
    EXPECT_EQ(script.commands[0].name, "Mouse X");
    EXPECT_FLOAT_EQ(script.commands[0].value, 0.5f);
    EXPECT_EQ(script.commands[1].name, "Fire 1");
    EXPECT_EQ(script.commands[2].verb, ScriptVerb::Print);
    EXPECT_EQ(script.commands[2].name, "weaponselector.grenade");
}

TEST(InputScriptParse, ReportsEveryBadLineAndNoCommands) {
    const InputScript script = parseInputScript("0 hold Fire1\n1 jmp\n2 quit\n3 axis Vertical\n");
    ASSERT_EQ(script.errors.size(), 2u);
    EXPECT_EQ(script.errors[0].text(), "line 2: unknown verb 'jmp'");
    EXPECT_EQ(script.errors[1].text(), "line 4: 'axis' needs a control name and a value");
    EXPECT_TRUE(script.commands.empty());
}

TEST(InputScriptParse, SkipsCommentsAndBlankLinesButCountsThem) {
    const InputScript script = parseInputScript("# opening\n\n   \n0 hold Fire1 # go\r\n\t# 1 quit\n2 quit");
    ASSERT_TRUE(script.ok()) << script.errors.front().text();
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].line, 4);
    EXPECT_EQ(script.commands[0].name, "Fire1");
    EXPECT_EQ(script.commands[1].line, 6);
    EXPECT_EQ(script.commands[1].verb, ScriptVerb::Quit);
}

TEST(InputScriptParse, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    // The literal is split on purpose. A hex escape takes as many hex digits as follow it, so
    // "\xBF0.5" would read the 0 as part of the escape; ending the string first keeps the three
    // mark bytes apart from the time.
    const InputScript script = parseInputScript(
        "\xEF\xBB\xBF"
        "0.5 hold Fire1\n1 quit");
    ASSERT_TRUE(script.ok()) << script.errors.front().text();
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].line, 1);
    EXPECT_EQ(script.commands[0].time, 0.5);
    EXPECT_EQ(script.commands[0].name, "Fire1");
}

// Parses a script that is meant to be valid and hands its commands to a new player. EXPECT is used
// because ASSERT returns without a value and so compiles only in a void function; after a parse
// failure the test therefore carries on with whatever commands there are.
InputScriptPlayer playerFor(const std::string& text) {
    InputScript script = parseInputScript(text);
    EXPECT_TRUE(script.ok()) << script.errors.front().text();
    return InputScriptPlayer(std::move(script.commands));
}

// Runs frames as the headless runner does: due commands first, then the frame. Time is summed
// frame by frame, so 15 frames of 1/30 s come to a hair under 0.5.
TEST(InputScriptPlayer, AppliesCommandsAtTheirFrames) {
    InputScriptPlayer player = playerFor("0 hold Fire1\n0.5 press Jump\n0.5 release Fire1\n1 quit\n");
    engine::ControlState controls;
    const double dt = 1.0 / 30.0;
    double simTime = 0;
    // -1 stands for "did not happen", as frames count from 0.
    int quitFrame = -1, fireUpFrame = -1;
    std::vector<int> fireDown, jumpHeld, jumpUp;
    for (int frame = 0; frame < 40; ++frame) {
        // Commands are applied before beginFrame so that the same frame sees them. The call
        // callback can stay empty because this script has no call line.
        player.advance(simTime, controls, {}, [&] { quitFrame = frame; });
        controls.beginFrame(static_cast<float>(dt));
        if (controls.buttonDown("Fire1")) fireDown.push_back(frame);
        if (controls.buttonUp("Fire1")) fireUpFrame = frame;
        if (controls.button("Jump")) jumpHeld.push_back(frame);
        if (controls.buttonUp("Jump")) jumpUp.push_back(frame);
        simTime += dt;
    }
    // Going down is reported for a single frame, although Fire1 stays held until its release.
    EXPECT_EQ(fireDown, std::vector<int>{0});
    // The summed time at frame 15 is slightly below 0.5, yet the commands for 0.5 must run here
    // and not at frame 16, so advance has to allow for rounding.
    EXPECT_EQ(fireUpFrame, 15);
    // A press needs no release line: Jump is held for frame 15 alone and comes up in frame 16.
    EXPECT_EQ(jumpHeld, std::vector<int>{15});
    EXPECT_EQ(jumpUp, std::vector<int>{16});
    EXPECT_EQ(quitFrame, 30);
    EXPECT_TRUE(player.finished());
}

// The script is deliberately out of time order. Sorting by time puts the 0.5 commands ahead, and
// the two calls at 1 keep their order in the file.
TEST(InputScriptPlayer, RunsByTimeThenFileOrderAndEachOnlyOnce) {
    InputScriptPlayer player =
        playerFor("1 call A first\n0.5 call A second 2\n1 call A third \"x y\"\n0.5 axis Mouse_X 0.25\n");
    engine::ControlState controls;
    std::vector<std::string> calls;
    // The tag joins the method with its line in the script, not with its turn in the run, so
    // "second@2" may come before "first@1".
    const auto onCall = [&](const ScriptCall& c) { calls.push_back(c.method + "@" + std::to_string(c.line)); };

    // Nothing is due yet, as the earliest command is at 0.5.
    player.advance(0.4, controls, onCall, {});
    EXPECT_TRUE(calls.empty());
    // One step over several due times runs all of them, including those at exactly 1.0.
    player.advance(1.0, controls, onCall, {});
    // Repeats the step with everything already done; a command run twice would show up as an extra
    // entry.
    player.advance(5.0, controls, onCall, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"second@2", "first@1", "third@3"}));
    controls.beginFrame(0.0f);
    EXPECT_FLOAT_EQ(controls.axisRaw("Mouse_X"), 0.25f);
    EXPECT_TRUE(player.finished());
}

}  // namespace
}  // namespace app
