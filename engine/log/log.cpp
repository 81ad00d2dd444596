/*
 * Records log lines and copies them to an optional file, stderr and a listener. Each line passes
 * through oneLine first, so the record and its copies hold the same escaped text. openFile checks
 * its target before truncating it, and the Log facade picks the running engine's sink or falls
 * back to stderr.
 */
#include "engine/log/log.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/loop/engine.h"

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

void LogSink::write(std::string_view raw, bool error) {
    lines_.push_back({error, oneLine(raw)});
    const std::string& text = lines_.back().text;
    if (file_) {
        std::fprintf(file_, "%s%s\n", error ? "ERROR " : "", text.c_str());
        // Flushed per line, so the file is up to date even if the process dies right after.
        std::fflush(file_);
    }
    if (echo_) std::fprintf(stderr, "%s%s\n", error ? "ERROR " : "", text.c_str());
    if (listener_) listener_(lines_.back());
}

bool LogSink::contains(std::string_view part) const { return count(part) > 0; }

int LogSink::count(std::string_view part) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.text.find(part) != std::string::npos) ++n;
    return n;
}

int LogSink::errorCount() const {
    int n = 0;
    for (const auto& l : lines_) n += l.error ? 1 : 0;
    return n;
}

namespace {

namespace fs = std::filesystem;

// The first bytes of every SQLite database file.
constexpr char kSqliteHeader[] = "SQLite format 3";
// The empty suffix stands for the database itself; the others are the companion files SQLite puts
// beside it.
constexpr std::array<const char*, 4> kStoreFileSuffixes = {"", "-wal", "-shm", "-journal"};

bool isSqliteFile(const std::string& path) {
    std::error_code ec;
    // Checked before opening, since opening a pipe for reading could block.
    if (!fs::is_regular_file(path, ec)) return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char head[sizeof kSqliteHeader] = {};
    const size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    // The comparison takes in the terminating zero, so 16 bytes must match; a shorter file fails
    // on the read count.
    return got == sizeof head && std::memcmp(head, kSqliteHeader, sizeof head) == 0;
}

// Whether the two names reach one file, also when neither exists yet.
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    // This sees through hard and symbolic links but needs existing files. Otherwise the normalised
    // paths are compared, and a path that cannot be resolved counts as different.
    if (fs::equivalent(a, b, ec)) return true;
    const fs::path ca = fs::weakly_canonical(a, ec);
    if (ec) return false;
    const fs::path cb = fs::weakly_canonical(b, ec);
    return !ec && ca == cb;
}

}  // namespace

bool LogSink::openFile(const std::string& path, const std::string& storePath, std::string& why) {
    if (!storePath.empty())
        for (const char* suffix : kStoreFileSuffixes)
            if (sameFile(path, storePath + suffix)) {
                // The suffix is reported without its hyphen, so "-wal" reads as "its wal file".
                why = "it is the saved-progress store" +
                      std::string(*suffix ? " (its " + std::string(suffix + 1) + " file)" : "");
                return false;
            }
    if (isSqliteFile(path)) {
        why = "it is an SQLite database";
        return false;
    }
    // The earlier file is closed only after both checks, so a refusal leaves logging as it was. If
    // the open below fails, file_ is null and write skips the file copy.
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) why = std::strerror(errno);
    return file_ != nullptr;
}

LogSink::~LogSink() {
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
