#include "engine/log/log.h"

#include "engine/loop/engine.h"

namespace engine {

void LogSink::write(std::string_view text, bool error) {
    lines_.push_back({error, std::string(text)});
    if (file_) {
        std::fprintf(file_, "%s%.*s\n", error ? "ERROR " : "", static_cast<int>(text.size()), text.data());
        std::fflush(file_);
    }
    if (echo_) std::fprintf(stderr, "%s%.*s\n", error ? "ERROR " : "", static_cast<int>(text.size()), text.data());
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

bool LogSink::openFile(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "w");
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
    if (auto* s = sink()) s->write(text, false);
    else std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

void Log::error(std::string_view text) {
    if (auto* s = sink()) s->write(text, true);
    else std::fprintf(stderr, "ERROR %.*s\n", static_cast<int>(text.size()), text.data());
}

}  // namespace engine
