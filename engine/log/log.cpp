#include "engine/log/log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/loop/engine.h"
#include "engine/store/storefiles.h"

namespace engine {

std::string LogSink::oneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable. An escape byte 0x1b
        // becomes \x1b: the high half gives 1, the low half b.
        if (c >= 0x20 && c != 0x7f) {
            out += ch;
            continue;
        }
        static constexpr char kHex[] = "0123456789abcdef";
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xf];
    }
    return out;
}

namespace {

bool sameLine(const LogLine& a, const LogLine& b) { return a.error == b.error && a.text == b.text; }

void countOnce(LogLine& line) {
    if (line.times < std::numeric_limits<int>::max()) ++line.times;
}

// Copies of a folded line written before its fold began: a single line shows
// once, a cycle shows twice (its second round is what shows it repeats).
int copiesWritten(size_t period) { return period == 1 ? 1 : 2; }

}  // namespace

void LogSink::write(std::string_view raw, bool error) {
    LogLine line{error, oneLine(raw)};
    if (foldsInto(line)) return;
    lines_.push_back(std::move(line));
    emit(lines_.back());
    foldCycleIfRepeated();
}

void LogSink::emit(const LogLine& line) {
    if (file_) {
        errno = 0;
        if (std::fprintf(file_, "%s%s\n", line.error ? "ERROR " : "", line.text.c_str()) < 0 ||
            std::fflush(file_) != 0) {
            // A full disk: the lines after this one would be lost as well, so the file is given up.
            fileError_ = errno ? std::strerror(errno) : "write failed";
            std::fclose(file_);
            file_ = nullptr;
        }
    }
    if (echo_) std::fprintf(stderr, "%s%s\n", line.error ? "ERROR " : "", line.text.c_str());
    if (listener_) listener_(line);
}

bool LogSink::foldsInto(const LogLine& line) {
    if (foldPeriod_ > 0) {
        LogLine& expected = lines_[foldStart_ + foldPhase_];
        if (sameLine(expected, line)) {
            countOnce(expected);
            foldPhase_ = (foldPhase_ + 1) % foldPeriod_;
            return true;
        }
        endFold();
    }
    if (lines_.size() > foldFloor_ && sameLine(lines_.back(), line)) {
        countOnce(lines_.back());
        foldStart_ = lines_.size() - 1;
        foldPeriod_ = 1;
        foldPhase_ = 0;
        return true;
    }
    return false;
}

// The newest lines that make the same cycle twice in a row become one cycle
// with a count; the shortest such cycle wins.
void LogSink::foldCycleIfRepeated() {
    const size_t n = lines_.size();
    for (size_t p = 2; p <= kMaxFoldedCycle && 2 * p <= n - foldFloor_; ++p) {
        const auto second = lines_.end() - static_cast<std::ptrdiff_t>(p);
        const auto first = second - static_cast<std::ptrdiff_t>(p);
        if (!std::equal(second, lines_.end(), first, sameLine)) continue;
        for (size_t i = 0; i < p; ++i) countOnce(lines_[n - 2 * p + i]);
        lines_.resize(n - p);
        foldStart_ = n - 2 * p;
        foldPeriod_ = p;
        foldPhase_ = 0;
        return;
    }
}

void LogSink::endFold() {
    const int written = copiesWritten(foldPeriod_);
    for (size_t i = foldStart_; i < foldStart_ + foldPeriod_; ++i) {
        const LogLine& folded = lines_[i];
        if (folded.times > written)
            emit({folded.error, folded.text + " (repeated " + std::to_string(folded.times) + " times)"});
    }
    foldFloor_ = lines_.size();
    foldPeriod_ = 0;
    foldPhase_ = 0;
}

void LogSink::finish() {
    if (foldPeriod_ > 0) endFold();
}

void LogSink::clear() {
    finish();
    lines_.clear();
    foldFloor_ = 0;
}

bool LogSink::contains(std::string_view part) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
}

int LogSink::count(std::string_view part) const {
    long long n = 0;
    for (const auto& l : lines_)
        if (l.text.find(part) != std::string::npos) n += l.times;
    return static_cast<int>(std::min<long long>(n, std::numeric_limits<int>::max()));
}

int LogSink::errorCount() const {
    long long n = 0;
    for (const auto& l : lines_) n += l.error ? l.times : 0;
    return static_cast<int>(std::min<long long>(n, std::numeric_limits<int>::max()));
}


bool LogSink::openFile(const std::string& path, const std::string& storePath, std::string& why,
                       const std::string& eventLogPath) {
    why = storeFileRefusal(path, storePath, eventLogPath);
    if (!why.empty()) return false;
    // A folder or socket takes no lines; a terminal or another character device is fine. A
    // pipe is fine while a program reads it (`--log /dev/stderr` into a pager): opened without
    // waiting, one nobody reads is refused instead of holding the run until somebody does.
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode) && !S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
        return false;
    }
    std::FILE* opened = nullptr;
    if (exists && S_ISFIFO(st.st_mode)) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            why = errno == ENXIO ? "it is a FIFO (a named pipe) that no program reads" : std::strerror(errno);
            return false;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        opened = ::fdopen(fd, "w");
        if (!opened) ::close(fd);
    } else {
        opened = std::fopen(path.c_str(), "w");
    }
    if (file_) std::fclose(file_);
    file_ = opened;
    filePath_ = path;
    fileError_.clear();
    if (!file_) why = std::strerror(errno);
    return file_ != nullptr;
}

LogSink::~LogSink() {
    // What listens may already be gone when the engine ends; the file and the
    // terminal still get the last counts.
    listener_ = nullptr;
    finish();
    if (file_) std::fclose(file_);
}

LogSink* Log::sink() {
    Engine* e = Engine::running();
    return e ? &e->log() : nullptr;
}

void Log::info(std::string_view text) {
    // Both branches escape the text: write does it itself, the fallback calls oneLine directly.
    if (auto* s = sink()) s->write(text, false);
    else std::fprintf(stderr, "%s\n", LogSink::oneLine(text).c_str());
}

void Log::error(std::string_view text) {
    if (auto* s = sink()) s->write(text, true);
    else std::fprintf(stderr, "ERROR %s\n", LogSink::oneLine(text).c_str());
}

}  // namespace engine
