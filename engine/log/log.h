// The engine log: plain lines, normal or error. The running engine owns one;
// tests read back what was written to assert the game's own log lines.
//
// Components that log every frame would bury what happened under thousands of
// copies, so repeats are folded: a line written again right after itself, or a
// short cycle of lines written round again (a frame that logs "crouching" and
// then the speed, frame after frame), is not written again. When the run of
// repeats ends (another line comes, or the log is finished) each folded line is
// written once more as "<text> (repeated N times)", N counting every time it
// was logged. A single line folds from its second copy, a cycle from its third
// round (its second round is what shows it is a cycle). The recorded lines
// hold each folded line once, with its count in `times`.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LogLine {
    bool error = false;
    std::string text;
    // Times this line was logged here, its folded repeats included.
    int times = 1;
};

class LogSink {
public:
    // Control characters in `text` (a player's name, a stored value) are written as
    // \xNN, so one write is one line and nothing reaches the terminal as a command.
    void write(std::string_view text, bool error);
    static std::string oneLine(std::string_view text);
    const std::vector<LogLine>& lines() const { return lines_; }
    // True when some line (normal or error) contains `part`.
    bool contains(std::string_view part) const;
    // Times lines containing `part` were logged, folded repeats included.
    int count(std::string_view part) const;
    int errorCount() const;
    void clear();
    // Writes the count lines of a run of repeats still going (the end of a
    // run); the log goes on folding afresh after it. The destructor calls it.
    void finish();

    // The longest cycle of lines that is folded.
    static constexpr size_t kMaxFoldedCycle = 8;

    // Copies every line to this file as it is written (the `--log` option).
    // Refuses, with the reason in `why`, the store file `storePath`, its
    // companions and its event log `eventLogPath`, and any other SQLite file:
    // opening one for writing would empty it, and an empty file is a valid
    // empty database. A FIFO, a folder or a socket is refused too.
    bool openFile(const std::string& path, const std::string& storePath, std::string& why,
                  const std::string& eventLogPath = "");
    // Why the file stopped taking lines (a full disk), or empty while it takes them.
    const std::string& fileError() const { return fileError_; }
    const std::string& filePath() const { return filePath_; }
    // Also echo every line to stderr (off by default; tests keep quiet).
    void setEcho(bool on) { echo_ = on; }
    // Called for every line after it is recorded (the runner uses it to keep its progress line tidy).
    void setListener(std::function<void(const LogLine&)> fn) { listener_ = std::move(fn); }
    ~LogSink();

private:
    // Writes a line to the file, the terminal and the listener.
    void emit(const LogLine& line);
    void endFold();
    bool foldsInto(const LogLine& line);
    void foldCycleIfRepeated();

    std::vector<LogLine> lines_;
    // Lines from this index on may start a fold; those before it ended one.
    size_t foldFloor_ = 0;
    // The fold going on: its cycle is lines_[foldStart_, foldStart_ + foldPeriod_),
    // and the next repeat is expected at foldStart_ + foldPhase_.
    size_t foldStart_ = 0;
    size_t foldPeriod_ = 0;  // 0: no fold
    size_t foldPhase_ = 0;
    std::FILE* file_ = nullptr;
    std::string filePath_;
    std::string fileError_;
    bool echo_ = false;
    std::function<void(const LogLine&)> listener_;
};

// Facade to the running engine's log; when no engine runs, lines go to stderr.
struct Log {
    static void info(std::string_view text);
    static void error(std::string_view text);
    static LogSink* sink();
};

}  // namespace engine
