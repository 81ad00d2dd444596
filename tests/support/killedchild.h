// Runs a body in a child process and kills it with SIGKILL after a delay, as
// a phone ends a game it needs the memory of. The body reports each write it
// has seen return through a pipe, one line per acknowledgement, so the parent
// knows what had to survive the kill.
#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// The child's end of the pipe. A line is written in one write() of less than
// PIPE_BUF bytes, so a kill loses a whole line or none of it.
class AckPipe {
public:
    explicit AckPipe(int fd) : fd_(fd) {}
    void ack(const std::string& line) const {
        const std::string out = line + "\n";
        if (::write(fd_, out.data(), out.size()) != static_cast<ssize_t>(out.size())) ::_exit(3);
    }

private:
    int fd_;
};

struct KilledRun {
    std::vector<std::string> acks;
    bool killed = false;  // the signal ended the child, not its own exit
    int status = 0;
};

// Forks, runs `body` in the child (which should not return before the kill),
// waits `after`, kills the child and collects its acknowledgements.
inline KilledRun runAndKill(std::chrono::microseconds after, const std::function<void(const AckPipe&)>& body) {
    KilledRun run;
    int fds[2];
    if (::pipe(fds) != 0) {
        ADD_FAILURE() << "no pipe";
        return run;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        ADD_FAILURE() << "no fork";
        return run;
    }
    if (pid == 0) {
        ::close(fds[0]);
        body(AckPipe(fds[1]));
        // Done before the kill: wait for it, as a game waits for its player.
        for (;;) ::pause();
    }
    ::close(fds[1]);
    std::this_thread::sleep_for(after);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &run.status, 0);
    run.killed = WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL;
    std::string all;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) all.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    size_t from = 0;
    for (size_t nl; (nl = all.find('\n', from)) != std::string::npos; from = nl + 1)
        run.acks.push_back(all.substr(from, nl - from));
    return run;
}

// How many kills a test makes: `ordinary` in the suite, FPS_KILL_ROUNDS when set (scripts/soak).
inline int killRounds(int ordinary) {
    const char* env = std::getenv("FPS_KILL_ROUNDS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : ordinary;
}

// The moments of the kills: seeded, so a failing round can be run again.
class KillClock {
public:
    KillClock(unsigned seed, std::chrono::microseconds latest) : random_(seed), latest_(latest) {}
    std::chrono::microseconds next() {
        return std::chrono::microseconds(std::uniform_int_distribution<long long>(0, latest_.count())(random_));
    }

private:
    std::mt19937 random_;
    std::chrono::microseconds latest_;
};

// What `PRAGMA integrity_check` says of the file, as the sqlite3 shell would.
inline std::string integrityOf(const std::string& path) {
    sqlite3* db = nullptr;
    std::string said = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        said = "cannot check";
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            said = t ? t : "NULL";
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return said;
}

}  // namespace testing_support
