// The engine log: plain lines, normal or error. The running engine owns one;
// tests read back what was written to assert the game's own log lines.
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
    int count(std::string_view part) const;
    int errorCount() const;
    void clear() { lines_.clear(); }

    // Copies every line to this file as it is written (the `--log` option).
    // Refuses, with the reason in `why`, the store file `storePath` and its
    // companions, and any other SQLite file: opening one for writing would
    // empty it, and an empty file is a valid empty database.
    bool openFile(const std::string& path, const std::string& storePath, std::string& why);
    // Also echo every line to stderr (off by default; tests keep quiet).
    void setEcho(bool on) { echo_ = on; }
    // Called for every line after it is recorded (the runner uses it to keep its progress line tidy).
    void setListener(std::function<void(const LogLine&)> fn) { listener_ = std::move(fn); }
    ~LogSink();

private:
    std::vector<LogLine> lines_;
    std::FILE* file_ = nullptr;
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
