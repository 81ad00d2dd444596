// End-to-end: the `fps` binary as a user or a script drives it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "engine/store/sqlitestore.h"
#include "support/scratchfolder.h"

namespace fs = std::filesystem;

namespace {

// What one finished run left behind. A code of -1 means no exit code could be had, which no
// expected code in these tests equals.
struct Result {
    int code = -1;
    std::string out;
    std::string err;
};

// gtest builds a new fixture object for each test, and dir_ with it, so tests can all call their
// store p.db without meeting each other's files. Within one test the folder is shared by every
// run, which is why loops below remove or rebuild files between cases.
class RunnerTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return dir_.file(name); }

    // A file that cannot be opened reads as an empty string rather than an error. Tests that look
    // for text in it then fail on the search, and one test below relies on this to tell that no
    // log was written.
    static std::string slurp(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // `env` goes before the command as the shell takes it: "XDG_DATA_HOME=/x", "env -u HOME".
    Result run(const std::string& args, const std::string& env = "") const {
        // popen hands back only stdout, so stderr goes through a file. Each run uses the same name
        // and the shell empties it on opening, so it holds the latest run alone.
        std::string errFile = path("stderr.txt");
        // The shell reads args as they stand: quotes, empty arguments and redirections such as
        // >/dev/full all work inside them, and a path with a space needs quotes of its own.
        std::string cmd = env + " " + std::string(FPS_BINARY) + " " + args + " 2>" + errFile;
        Result r;
        FILE* p = popen(cmd.c_str(), "r");
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
        // pclose waits for the command to end, so the stderr file is complete before it is read.
        int status = pclose(p);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = slurp(errFile);
        return r;
    }

    testing_support::ScratchFolder dir_{"fps-runner"};
};

}  // namespace

TEST_F(RunnerTest, SplashEndsInTheMainMenuAndTheStoreIsDumpedAsJson) {
    // Three seconds must be enough for the splash to give way to the menu. Nothing in the test
    // makes the log folder.
    Result r =
        run("--headless --scene 0 --seconds 3 --dump-store --store " + path("p.db") + " --log " + path("log/run.log"));
    ASSERT_EQ(r.code, 0) << r.err;
    std::string log = slurp(path("log/run.log"));
    EXPECT_NE(log.find("Loaded scene \"Splash\" (build index 0)"), std::string::npos) << log;
    EXPECT_NE(log.find("Loaded scene \"MainMenu\" (build index 1)"), std::string::npos) << log;
    // With exceptions turned off, text that is not JSON gives a discarded value, for which
    // is_object() is false. The test then fails with the output shown instead of throwing.
    auto j = nlohmann::json::parse(r.out, nullptr, false);
    EXPECT_TRUE(j.is_object()) << r.out;
    EXPECT_TRUE(fs::exists(path("p.db")));
}

TEST_F(RunnerTest, BenchFramesReportsEveryScenePlayedAndTheFloors) {
    Result r = run("--bench-frames --scene 0 --seconds 3 --store " + path("p.db"));
    ASSERT_EQ(r.code, 0) << r.err;
    // 3 s at 60 frames a second, split between the splash and the menu it leads to.
    const std::regex line(
        R"re(Frames of "(\w+)": (\d+) frames, median [\d.]+ us, p99 [\d.]+ us, worst [\d.]+ us \(frame (\d+)\))re");
    std::vector<std::string> scenes;
    long long frames = 0;
    // Group 1 is the scene, group 2 its frame count and group 3 the number of its slowest frame.
    // The counts must add up to the whole run, 3 * 60 = 180, so a frame counted twice or dropped
    // at the scene change is noticed.
    for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), line); it != std::sregex_iterator(); ++it) {
        scenes.push_back((*it)[1]);
        frames += std::stoll((*it)[2]);
        const long long worst = std::stoll((*it)[3]);
        // Frame numbers start at 1, and 180 bounds them for either scene, since neither can play
        // more than the whole run.
        EXPECT_GE(worst, 1);
        EXPECT_LE(worst, 180);
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"Splash", "MainMenu"})) << r.out;
    EXPECT_EQ(frames, 180);
    for (const char* floor : {"Floor, an empty scene", "Floor, raw Bullet", "Floor, raw SQLite"})
        EXPECT_NE(r.out.find(floor), std::string::npos) << r.out;
}

TEST_F(RunnerTest, BadCommandLinesExitWithCodeTwoAndSayWhy) {
    struct Case {
        std::string args;
        std::string said;
    } cases[] = {
        {"--bogus", "usage: fps"},
        {"--seconds", "needs a value"},
        {"--fps 0", "positive number"},
        {"--set nodot=1", "TYPE.FIELD=VALUE"},
        {"--print nodot", "TYPE.FIELD"},
        {"--scene NoSuchScene --seconds 0", "no scene 'NoSuchScene'"},
        {"--script /no/such/file.script", "cannot read the input script '/no/such/file.script' (not found)"},
        {"--script /", "cannot read the input script '/' (is a folder, not a file)"},
    };
    for (const auto& c : cases) {
        // The store comes before the case's options, so that "--seconds" stands last on the
        // command line with nothing after it to be taken as its value.
        Result r = run("--store " + path("p.db") + " " + c.args);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.args << ": " << r.err;
    }
}

// Each option the run cannot honour is refused before it plays a frame, and the
// saved progress is as it was: nothing the player earned is lost or changed.
TEST_F(RunnerTest, OptionsThatCannotBeHonouredExitWithCodeTwoAndLeaveTheStoreAlone) {
    const std::string store = path("p.db");
    // A second database that is not this run's store: options naming it must be refused because of
    // what the file is, not because of its path.
    const std::string other = path("other.db");
    std::ofstream(path("a file")) << "x";
    // Each case follows "--seconds 0.5 --store ..." on the line, so some repeat an option already
    // given. At 60 frames a second 1.6e17 s is 9.6e18 frames, above the largest signed 64-bit
    // number, about 9.22e18; 1 s at 0.5 frames a second is half a frame. The refused seed is 2^64,
    // one past the largest unsigned 64-bit number. /dev/full fails each write for lack of space.
    const struct {
        std::string args;
        std::string said;
    } cases[] = {
        {"--seconds 1.6e17", "more frames than a run can count"},
        {"--fps 1e30", "more frames than a run can count"},
        {"--fps 1e-30", "shorter than one frame"},
        {"--fps 0.5 --seconds 1", "shorter than one frame"},
        {"--seconds nan", "positive number"},
        {"--fps inf", "positive number"},
        {"--store ''", "not an empty one"},
        {"--log ''", "not an empty one"},
        {"--content ''", "not an empty one"},
        {"--script ''", "not an empty one"},
        {"--seed 18446744073709551616", "from 0 to 18446744073709551615"},
        {"--seed 12x", "whole number"},
        {"--set NoSuchType.f=1", "--set NoSuchType.f=1: the game has no component type 'NoSuchType'"},
        {"--print NoSuchType.f", "--print NoSuchType.f: the game has no component type 'NoSuchType'"},
        {"--content '" + path("a file") + "'", "is not a folder"},
        {"--log " + store, "it is the saved-progress store"},
        {"--log " + store + "-wal", "it is the saved-progress store"},
        {"--log " + other, "it is an SQLite database"},
        {"--audio-out ''", "not an empty one"},
        {"--audio-out " + store, "it is the saved-progress store"},
        {"--audio-out " + store + "-wal", "it is the saved-progress store"},
        {"--audio-out " + other, "it is an SQLite database"},
        {"--audio-out " + dir_.path().string(), "it is a folder"},
        {"--dump-store >/dev/full", "could not write the output"},
        {"--print SplashScreenManager.time >/dev/full", "could not write the output"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // Both databases are made anew for each case, so damage done by one case cannot spill into
        // the next. The opened store is a temporary that is destroyed at the end of the statement;
        // held any longer, it would make the run a second copy on that store.
        for (const std::string& p : {store, other}) {
            fs::remove(p);
            engine::SqliteStore::open(p, nullptr)->setInt("NumberOfCoins", 1234);
        }
        Result r = run("--seconds 0.5 --store " + store + " " + c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        for (const std::string& p : {store, other}) {
            auto after = engine::SqliteStore::open(p, nullptr);
            // One entry shows that nothing was added, and its value that nothing was changed. The
            // size check is an ASSERT, so a failure there ends the whole test, not just the case.
            const auto entries = after->entries();
            ASSERT_EQ(entries.size(), 1u) << p;
            EXPECT_EQ(after->getInt("NumberOfCoins"), 1234) << p;
        }
    }
}

// The log and the pictures never replace the progress, the event log, another
// database, a device or a FIFO; a full device is a failed run, not a quiet one.
TEST_F(RunnerTest, OutputsThatWouldDestroyAFileOrCannotBeWrittenExitWithCodeTwo) {
    const std::string store = path("p.db");
    const std::string events = path("p.events.log");
    const std::string other = path("other.db");
    const std::string fifo = path("fifo");
    fs::create_directory(path("folder"));
    // Nobody reads this FIFO. An ordinary blocking open for writing would wait for a reader
    // without end, so a run that opened it that way would hang here rather than fail.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const struct {
        std::string args;
        std::string said;
    } cases[] = {
        {"--log " + events, "it is the store's analytics event log"},
        {"--log " + fifo, "it is a FIFO (a named pipe) that no program reads"},
        {"--log /dev/full", "could not write the log file '/dev/full' (No space left on device)"},
        {"--screenshot " + store, "--screenshot will not replace '" + store + "': it is the saved-progress store"},
        {"--screenshot " + store + "-wal", "it is the saved-progress store (its wal file)"},
        {"--screenshot " + events, "it is the store's analytics event log"},
        {"--screenshot " + other, "it is an SQLite database"},
        {"--screenshot " + fifo, "it is not a regular file"},
        {"--screenshot " + path("folder"), "it is a folder, not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        for (const std::string& p : {store, other}) {
            fs::remove(p);
            engine::SqliteStore::open(p, nullptr)->setInt("NumberOfCoins", 1234);
        }
        // The temporary stream closes at the end of the statement, so the line is on disk before
        // the game starts. Opening it empties the file, which puts back the same single line for
        // each case.
        std::ofstream(events) << "earlier_event\n";
        Result r = run("--seconds 0.5 --store " + store + " " + c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        for (const std::string& p : {store, other})
            EXPECT_EQ(engine::SqliteStore::open(p, nullptr)->getInt("NumberOfCoins"), 1234) << p;
        // The log must be the same to the byte: no truncation by the refused output and no event
        // added by the run itself.
        EXPECT_EQ(slurp(events), "earlier_event\n");
        // The FIFO and the folder are made once, before the loop. Checking them after each case
        // also proves that the next case still finds them.
        EXPECT_TRUE(fs::is_fifo(fifo));
        EXPECT_TRUE(fs::is_directory(path("folder")));
    }
}

// A pipe some program reads takes the log (`--log /dev/stderr` into a pager does this).
TEST_F(RunnerTest, ALogIntoAPipeThatIsReadIsWritten) {
    const std::string fifo = path("read-fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // The reading end is open before the game starts; the pipe holds the short log until read.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    // O_NONBLOCK lets the open succeed though no writer exists yet; without it this test would
    // wait here for a game it has not started.
    ASSERT_GE(reader, 0);
    Result r = run("--scene MainMenu --seconds 0.5 --store " + path("p.db") + " --log " + fifo);
    std::string heard;
    char buffer[4096];
    // By now the game has ended and no writer is left, so read returns the bytes the pipe still
    // holds and then 0, which ends the loop.
    for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) heard.append(buffer, static_cast<size_t>(n));
    ::close(reader);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(heard.find("Loaded scene \"MainMenu\""), std::string::npos) << heard;
}

// The header of a 16-bit stereo 48 kHz WAV, read back field by field.
TEST_F(RunnerTest, AudioOutWritesAWavOfTheRunsLength) {
    // Nothing in the test makes the out folder.
    Result r = run("--scene MainMenu --seconds 1.5 --store " + path("p.db") + " --audio-out " + path("out/run.wav"));
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string wav = slurp(path("out/run.wav"));
    ASSERT_GE(wav.size(), 44u);
    // WAV numbers are little-endian. Each char goes through uint8_t first, because a signed char
    // of 0x80 or more would otherwise widen to a negative number and spoil the upper bytes. The
    // sample rate is stored as 80 BB 00 00: 0x80 + (0xBB << 8) = 128 + 47872 = 48000.
    auto u32 = [&](size_t at) {
        return uint32_t(uint8_t(wav[at])) | uint32_t(uint8_t(wav[at + 1])) << 8 | uint32_t(uint8_t(wav[at + 2])) << 16 |
               uint32_t(uint8_t(wav[at + 3])) << 24;
    };
    auto u16 = [&](size_t at) { return uint16_t(uint8_t(wav[at]) | uint8_t(wav[at + 1]) << 8); };
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // The RIFF size leaves out the tag and the size field themselves, 8 bytes. For this run the
    // file is 44 + 288000 = 288044 bytes and the field must read 288036.
    EXPECT_EQ(u32(4), wav.size() - 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1);  // PCM
    EXPECT_EQ(u16(22), 2);
    EXPECT_EQ(u32(24), 48000u);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(wav.substr(36, 4), "data");
    // 1.5 s of stereo 16-bit frames at 48 kHz.
    EXPECT_EQ(u32(40), 72000u * 4);
    EXPECT_EQ(wav.size(), 44u + 72000u * 4);
    // The menu's music plays.
    bool sounding = false;
    // Steps over the samples two bytes at a time from the end of the header and stops at the first
    // that is not zero. The i + 1 in the condition keeps u16 from reading past the last byte.
    for (size_t i = 44; i + 1 < wav.size() && !sounding; i += 2) sounding = u16(i) != 0;
    EXPECT_TRUE(sounding);
}

TEST_F(RunnerTest, ASetWhoseTypeNeverAppearsIsReportedAtTheEnd) {
    // The type is one the game knows, but half a second does not reach a scene that makes one.
    // Such a --set is reported and the run still succeeds, unlike a --set on an unknown type,
    // which ends with code 2.
    Result r = run("--seconds 0.5 --set CampaignModeManager.totalkilling=3 --store " + path("p.db"));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("fps: --set CampaignModeManager.totalkilling=3: no CampaignModeManager was created in this "
                         "run, so nothing was set\n"),
              std::string::npos)
        << r.err;
}

TEST_F(RunnerTest, AStoreLockedByAnotherProcessGetsTheRunsWritesOnceItIsFree) {
    const std::string store = path("p.db");
    engine::SqliteStore::open(store, nullptr)->setInt("NumberOfCoins", 100);
    std::ofstream(path("die.script")) << "0.5 call playercontroller Damage 100000\n";
    // This test holds the write lock, as another program would, from before the
    // run starts until the run says it could not save; the run's last save,
    // which waits for the lock, then gets through.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once instead of at the first write, and still
    // lets others read. The game can therefore open the store and load the 100 coins, but cannot
    // save.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The order of the redirections matters: stderr is first pointed at the pipe, then stdout is
    // thrown away. The other way round both would go to /dev/null. The run helper does not serve
    // here, as it returns only after the game has ended, and the lock must be let go while it
    // plays.
    const std::string cmd = std::string(FPS_BINARY) + " --scene FpsGamePlay --seconds 3 --script " +
                            path("die.script") + " --store " + store + " 2>&1 >/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string err;
    bool released = false;
    char line[4096];
    while (std::fgets(line, sizeof line, p)) {
        err += line;
        // The search covers all the text so far, not just the latest piece, since fgets may split
        // a long line. The flag keeps the COMMIT to a single time, because a second one would have
        // no transaction to end.
        if (!released && err.find("could not save") != std::string::npos) {
            EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
            released = true;
        }
    }
    const int status = pclose(p);
    // If the message never came the lock is still held, so the transaction is ended before the
    // connection is closed. The check on released then fails the test.
    if (!released) sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << err;
    EXPECT_TRUE(released) << err;
    EXPECT_NE(err.find("takes writes again"), std::string::npos) << err;
    // The store began with 100 coins, so the run's own gain of 500 must have reached the file
    // after the lock was let go. A store still at 100 would mean the waiting save was lost.
    EXPECT_EQ(engine::SqliteStore::open(store, nullptr)->getInt("NumberOfCoins"), 600) << err;
}

// A dump after a save that failed says which values shown the file does not hold.
TEST_F(RunnerTest, ADumpAfterAFailedSaveMarksTheValuesTheFileDoesNotHold) {
    const std::string store = path("p.db");
    engine::SqliteStore::open(store, nullptr)->setInt("NumberOfCoins", 100);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The lock is held for the whole run, unlike in the test before, so not even the last save
    // gets through and the dump shows values that only the game's memory has.
    Result r = run("--scene MainMenu --seconds 0.5 --dump-store --store " + store);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(r.code, 0) << r.err;
    // Parsing starts at the last opening brace, which skips anything printed ahead of the dump.
    // This works while the dump is one flat object with no brace inside a value.
    const auto dumped = nlohmann::json::parse(r.out.substr(r.out.rfind('{')), nullptr, false);
    EXPECT_EQ(dumped.value("PLAYER_NAME", ""), "『47』乛Vornik") << r.out;
    const std::string mark = "fps: --dump-store: these values are not in " + store + ", as saving them failed: ";
    const size_t at = r.err.find(mark);
    ASSERT_NE(at, std::string::npos) << r.err;
    // Cuts out just the one message, from its start to the end of its line, so that a PLAYER_NAME
    // mentioned in some other error cannot satisfy the check.
    const std::string listed = r.err.substr(at, r.err.find('\n', at) - at);
    EXPECT_NE(listed.find("\"PLAYER_NAME\""), std::string::npos) << listed;
}

// Two copies of the game on one store: the second reads what the first has
// saved, says so in one line and saves nothing, so neither overwrites the other.
TEST_F(RunnerTest, ASecondCopyOfTheGameOnTheStoreReadsItAndSavesNothing) {
    const std::string store = path("p.db");
    // This handle stays open through the run below and plays the part of the first copy.
    auto first = engine::SqliteStore::open(store, nullptr);
    first->setInt("NumberOfCoins", 1234);
    first->setInt("TotalMatch", 3);
    const std::vector<engine::StoreEntry> saved = first->entries();

    Result r = run("--scene MainMenu --seconds 1 --dump-store --store " + store);
    EXPECT_EQ(r.code, 0) << r.err;
    const std::string line = "Store: another copy of the game has the store \"" + store + "\"";
    EXPECT_NE(r.err.find(line), std::string::npos) << r.err;
    // The first and the last place the line is found are the same, so it occurs exactly once.
    EXPECT_EQ(r.err.find(line), r.err.rfind(line)) << "said once";
    const auto dumped = nlohmann::json::parse(r.out.substr(r.out.rfind('{')), nullptr, false);
    EXPECT_EQ(dumped.value("NumberOfCoins", 0), 1234) << r.out;

    // The first copy must still be able to write after the second has come and gone. It is then
    // closed, so that the store opened next for checking is not itself a second copy.
    first->setInt("TotalMatch", 4);
    first.reset();
    auto after = engine::SqliteStore::open(store, nullptr);
    EXPECT_EQ(after->getInt("TotalMatch"), 4);
    // Changing TotalMatch replaces an entry, so the count stays at two. Any key saved by the
    // second copy, such as the PLAYER_NAME a menu run stores, would raise it.
    EXPECT_EQ(after->entries().size(), saved.size()) << "the second copy wrote nothing";
    // The checking handle must be closed too, or the run below would again find the store taken.
    after.reset();

    // Once the first copy has ended, the next run saves as usual.
    Result alone = run("--scene MainMenu --seconds 1 --store " + store);
    EXPECT_EQ(alone.code, 0) << alone.err;
    EXPECT_EQ(alone.err.find("another copy"), std::string::npos) << alone.err;
}

// A call argument is typed by the operation that reads it: a number where it
// wants a number. NaN and the infinities are refused when the script is read,
// before anything runs; what the operation cannot take, when it is called.
TEST_F(RunnerTest, ScriptArgumentsAnOperationCannotTakeEndTheRunWithCodeTwo) {
    // Quotes change when a bad number is caught. A bare nan is refused while the script is read,
    // so no scene loads; "nan" in quotes passes as text and is refused by the operation at 0.2 s,
    // with the scene already playing. A quoted "10" still turns into a number and the run
    // succeeds.
    const struct {
        std::string line;
        int code;
        std::string said;  // empty: nothing on stderr beyond the progress line
        bool ran;          // the scene was played at all
    } cases[] = {
        {"0.2 call playercontroller Damage nan", 2, "line 1: argument 'nan' is not a finite number", false},
        {"0.2 call playercontroller Damage inf", 2, "line 1: argument 'inf' is not a finite number", false},
        {"0.2 call playercontroller Damage", 2,
         "input script line 1: call playercontroller Damage: wants a finite number, and none was given", true},
        {"0.2 call playercontroller Damage abc", 2,
         "input script line 1: call playercontroller Damage: wants a finite number, not 'abc'", true},
        {"0.2 call playercontroller Damage \"nan\"", 2,
         "input script line 1: call playercontroller Damage: wants a finite number, not 'nan'", true},
        {"0.2 call ProjectileParticles Switch 1.5", 2,
         "input script line 1: call ProjectileParticles Switch: wants a whole number, not '1.5'", true},
        {"0.2 call playercontroller Damage 10", 0, "", true},
        {"0.2 call playercontroller Damage \"10\"", 0, "", true},
    };
    const std::string store = path("p.db");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        fs::remove(store);
        engine::SqliteStore::open(store, nullptr)->setInt("NumberOfCoins", 1234);
        std::ofstream(path("call.script")) << c.line << "\n";
        Result r = run("--scene FpsGamePlay --seconds 1 --script " + path("call.script") + " --log " + path("run.log") +
                       " --store " + store);
        EXPECT_EQ(r.code, c.code) << r.err;
        if (!c.said.empty()) EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        else EXPECT_EQ(r.err.find("ERROR"), std::string::npos) << r.err;
        // Compares two truths: whether the log tells of a loaded scene, and whether the case
        // expects one. If the run was refused before it made a log, the file reads as empty and
        // counts as not played.
        EXPECT_EQ(slurp(path("run.log")).find("Loaded scene") != std::string::npos, c.ran);
        EXPECT_EQ(engine::SqliteStore::open(store, nullptr)->getInt("NumberOfCoins"), 1234);
        // Without this, a case that writes no log would be judged by the log of the case before
        // it.
        fs::remove(path("run.log"));
    }
}

TEST_F(RunnerTest, AQuotedLookAxisTurnsTheView) {
    // The axis name has a space in it, so the quotes are what keep it one word and leave the 1 as
    // its value.
    std::ofstream(path("look.script")) << "0 axis \"Mouse X\" 1\n";
    // The same run without the script is the baseline. It must print exactly 0, so that the
    // difference checked below comes from the axis and not from the scene turning the view by
    // itself.
    Result still = run("--scene corridors --seconds 1 --print playerrotate.rotationX --store " + path("p.db"));
    Result turned = run("--scene corridors --seconds 1 --script " + path("look.script") +
                        " --print playerrotate.rotationX --store " + path("p.db"));
    ASSERT_EQ(turned.code, 0) << turned.err;
    EXPECT_EQ(still.out, "playerrotate.rotationX=0\n");
    EXPECT_NE(turned.out, still.out);
}

// A button the game never reads is a typing mistake, said before anything runs.
TEST_F(RunnerTest, AScriptThatHoldsAButtonTheGameHasNotEndsWithCodeTwo) {
    const std::string store = path("p.db");
    engine::SqliteStore::open(store, nullptr)->setInt("NumberOfCoins", 1234);
    for (const std::string verb : {"hold", "release", "press"}) {
        SCOPED_TRACE(verb);
        std::ofstream(path("b.script"), std::ios::trunc) << "0.1 hold Fire1\n0.2 " << verb << " Fire9\n";
        Result r = run("--seconds 1 --script " + path("b.script") + " --store " + store);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(path("b.script") + ": line 2: the game has no button \"Fire9\""), std::string::npos)
            << r.err;
    }
    // After all three refused runs the store has only the coins written above; a played run could
    // have added entries of its own.
    EXPECT_EQ(engine::SqliteStore::open(store, nullptr)->entries().size(), 1u);
}

TEST_F(RunnerTest, MalformedScriptIsReportedWithItsLineBeforeAnythingRuns) {
    std::ofstream(path("bad.script")) << "0.5 hold Fire1\n# fine\n1.0 jmp Fire1\n";
    Result r = run("--script " + path("bad.script") + " --store " + path("p.db") + " --log " + path("run.log"));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(path("p.db"))) << "nothing may run before the script is checked";
}

TEST_F(RunnerTest, SetReachesAComponentBeforeItWakesAndPrintReadsIt) {
    Result r =
        run("--seconds 0.5 --set SplashScreenManager.time=9 --print SplashScreenManager.time --store " + path("p.db"));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "SplashScreenManager.time=9\n");
    // The splash waits its 9 seconds, so the run is still in the splash.
    Result later =
        run("--seconds 3 --set SplashScreenManager.time=9 --print SplashScreenManager.time --store " + path("p.db"));
    // With the splash's usual time a run of 3 seconds has moved on to the menu, as the first
    // runner test shows. The component can still be read here only because the 9 took effect
    // before its wait began.
    EXPECT_EQ(later.out, "SplashScreenManager.time=9\n");
}

TEST_F(RunnerTest, AScriptedPrintShowsTheValueAtItsTime) {
    // The 9 second splash set below keeps the component alive for both prints. The second names a
    // field that does not exist: in a script this is reported on stderr and the run goes on to end
    // with code 0.
    std::ofstream(path("print.script")) << "0.5 print SplashScreenManager.time\n"
                                           "1 print SplashScreenManager.nothing\n";
    Result r = run("--seconds 2 --set SplashScreenManager.time=9 --script " + path("print.script") + " --store " +
                   path("p.db"));
    ASSERT_EQ(r.code, 0) << r.err;
    // Comparing the whole of stdout shows that the failed print leaves nothing there, not even a
    // line with an empty value.
    EXPECT_EQ(r.out, "0.50 s: SplashScreenManager.time=9\n");
    EXPECT_NE(r.err.find("print SplashScreenManager.nothing: SplashScreenManager has no field of that name"),
              std::string::npos)
        << r.err;
}

// The weapons demo of the training ground, as its header says to run it.
TEST_F(RunnerTest, TheWeaponsDemoFiresReloadsSwitchesThrowsAndStrikes) {
    Result r = run("--scene corridors --seconds 20 --script " + std::string(FPS_SOURCE_DIR) +
                   "/scripts/demo/weapons.script --print weaponselector.grenade --print MeleeAttack.blows --store " +
                   path("p.db"));
    ASSERT_EQ(r.code, 0) << r.err;
    // Lines with a time come from prints inside the script. The last entry has none: it comes from
    // the two --print options, answered at the end in the order given, and is searched as one
    // string so that nothing may stand between them.
    for (const char* line : {"1.00 s: weaponselector.currentweapon=1\n", "5.50 s: weaponselector.currentammo=12\n",
                             "11.60 s: weaponselector.currentammo=30\n", "12.50 s: weaponselector.grenade=9\n",
                             "14.50 s: MeleeAttack.blows=1\n", "19.80 s: weaponselector.currentammo=8\n",
                             "weaponselector.grenade=9\nMeleeAttack.blows=1\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
}

TEST_F(RunnerTest, TheContentFolderSetsTheCampaignAndADamagedTableIsReportedWhileTheBuiltInOnesStand) {
    fs::create_directories(path("content"));
    // This table has waves and nothing else. Printing just "Drill" shows that its list replaces
    // the built-in one instead of adding to it, while the sky, which it does not mention, keeps
    // its built-in value.
    std::ofstream(path("content/campaign.json")) << R"({ "waves": [ { "name": "Drill", "count": 1, "rate": 1 } ] })";
    // The text breaks off after the colon, as a half-written file would. It must be reported by
    // its path without stopping the run or spoiling the campaign table beside it.
    std::ofstream(path("content/gameplay.json")) << "{ \"sensitivitySlider\": ";
    Result r = run("--headless --scene 3 --seconds 0.5 --store " + path("p.db") + " --content " + path("content") +
                   " --print WaveSpawner.waves --print CampaignModeManager.sky");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("WaveSpawner.waves=Drill\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("CampaignModeManager.sky=day sky\n"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(path("content/gameplay.json") + " is not valid JSON"), std::string::npos) << r.err;
}

// Counts in range but absurd are capped with one line and never built: the
// run ends on time with every other table as shipped.
TEST_F(RunnerTest, AbsurdCountsInTheTablesAndFieldsAreCappedWithOneLine) {
    // Writes a JSON array with the same item many times, with a comma before each but the first:
    // "1" three times gives [1,1,1].
    auto repeated = [](const std::string& item, int times) {
        std::string list = "[";
        for (int i = 0; i < times; ++i) list += (i ? "," : "") + item;
        return list + "]";
    };
    std::ofstream(path("fire.script")) << "1.0 hold Fire1\n1.5 release Fire1\n";
    // table is the content file to replace and text its new content. Where both are empty the
    // tables stay as shipped, and the absurd count comes from a --set in args instead.
    const struct {
        std::string table, text, args, said;
    } cases[] = {
        {"campaign.json", R"({ "waves": [ { "name": "Horde", "count": 2147483647, "rate": 1 } ] })", "--scene 3",
         "campaign.json: waves[0]: count 2147483647 is more than the 100 soldiers a wave holds; 100 are used"},
        {"campaign.json", R"({ "waves": [ { "name": "Horde", "count": 1000000, "rate": 1 } ] })", "--scene 3",
         "waves[0]: count 1000000 is more than the 100 soldiers a wave holds"},
        {"campaign.json", "{ \"waves\": " + repeated(R"({ "name": "W", "count": 1, "rate": 1 })", 1000) + " }",
         "--scene 3", "campaign.json: waves holds 1000 waves; the first 100 are used"},
        {"campaign.json", "{ \"killTexts\": " + repeated("\"NICE\"", 1000000) + " }", "--scene 3",
         "campaign.json: killTexts holds 1000000 texts; the first 100 are used"},
        {"shop.json", "{ \"weapons\": " + repeated(R"({"name":"G","price":0,"Daimond":0})", 1000000) + " }",
         "--scene MainMenu", "shop.json lists 1000000 weapons; the first 100 are read"},
        {"gameplay.json",
         R"({ "projectiles": { "kinds": [ { "name": "Shell", "min": 800, "max": 1200, "pellets": 100000 } ] } })",
         "--scene corridors", "projectiles.kinds[0]: pellets 100000 is more than the 32 a launch throws; 32 are used"},
        {"", "", "--scene MainMenu --set LevelsUnlock.ButtonInstaintitateCount=2147483647",
         "LevelsUnlock: ButtonInstaintitateCount 2147483647 is more than the 499 levels of the campaign; 499 "
         "buttons are made"},
        {"", "",
         "--scene corridors --script " + path("fire.script") + " --set genericShooter.projectilecount=2147483647",
         "raycastfire: projectilecount 2147483647 is more than the 100 pellets a shot fires; 100 are fired"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        // The content folder is built again from the shipped one for each case, so the table
        // replaced by one case is whole again in the next and only a single count is ever out of
        // bounds.
        fs::remove_all(path("content"));
        fs::copy(std::string(FPS_SOURCE_DIR) + "/content", path("content"), fs::copy_options::recursive);
        if (!c.table.empty()) std::ofstream(path("content/" + c.table), std::ios::trunc) << c.text;
        Result r = run("--seconds 2 --store " + path("p.db") + " --content " + path("content") + " " + c.args);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err.substr(0, 2000);
        size_t errors = 0;
        // Counts every error in the output, starting each search one past the last hit. Exactly
        // one is wanted: a list of 1000000 items must not give a message for each, and a table
        // that no longer loads as shipped would add errors of its own.
        for (size_t at = r.err.find("ERROR "); at != std::string::npos; at = r.err.find("ERROR ", at + 1)) ++errors;
        EXPECT_EQ(errors, 1u) << r.err.substr(0, 2000);
    }
}

TEST_F(RunnerTest, ScriptedQuitEndsTheRunEarly) {
    std::ofstream(path("quit.script")) << "0.1 quit\n";
    // The quit comes at 0.1 s of a run asked to last 100 s. The splash would have led to the menu
    // long before the end, so a log without the menu shows that the run really stopped early.
    Result r =
        run("--seconds 100 --script " + path("quit.script") + " --store " + path("p.db") + " --log " + path("run.log"));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(slurp(path("run.log")).find("MainMenu"), std::string::npos);
}

TEST_F(RunnerTest, DamagedStoreIsSetAsideAndTheGameRunsOn) {
    std::ofstream(path("p.db"), std::ios::binary) << "this is not a database, just some bytes that got in the way";
    Result r = run("--seconds 3 --store " + path("p.db") + " --log " + path("run.log"));
    EXPECT_EQ(r.code, 0) << r.err;
    int asideCount = 0;
    // Looks for the damaged file under its new name by the start of that name only, since what
    // follows the dash is not fixed here. There must be exactly one, so the file was kept and was
    // set aside a single time.
    for (const auto& e : fs::directory_iterator(dir_.path()))
        if (e.path().filename().string().find("p.db.damaged-") == 0) ++asideCount;
    EXPECT_EQ(asideCount, 1);
    EXPECT_NE(slurp(path("run.log")).find("Loaded scene \"MainMenu\""), std::string::npos);
}

TEST_F(RunnerTest, SameSeedAndScriptRepeatExactly) {
    // The campaign level draws spawn points, aim errors and strafes from the seed.
    std::ofstream(path("walk.script")) << "0.5 axis Vertical 1\n2.0 hold Fire2\n4.0 axis Vertical 0\n";
    // Removing the store gives both runs the same empty start; progress saved by the first would
    // otherwise change the second. The tag keeps their logs apart, and the returned text joins
    // stdout, with the prints and the dump, to the log, so one comparison covers them all.
    auto once = [&](const std::string& tag) {
        fs::remove(path("p.db"));
        Result r =
            run("--scene 3 --seconds 8 --seed 7 --script " + path("walk.script") +
                " --print playercontroller.hitpoints --print CampaignModeManager.enemyCounter --dump-store --store " +
                path("p.db") + " --log " + path(tag + ".log"));
        EXPECT_EQ(r.code, 0) << r.err;
        return r.out + slurp(path(tag + ".log"));
    };
    std::string first = once("a");
    // Makes sure the run got as far as spawning enemies. Without it, two runs that did nothing
    // would also be equal and prove nothing about the seed.
    EXPECT_NE(first.find("Spawn Wave:"), std::string::npos) << first;
    EXPECT_EQ(first, once("b"));
}

namespace {

using RunnerOutput = RunnerTest;

// Runs the binary with its stderr on a terminal (stdout thrown away) and returns what the
// terminal received. The terminal turns each "\n" into "\r\n".
std::string runOnATerminal(const std::vector<std::string>& args) {
    // execv wants an array of char pointers that ends with a null, the first being the program's
    // own name. The pointers borrow from args, which outlives the call; execv does not change the
    // strings, so the const_cast is harmless.
    std::vector<char*> argv{const_cast<char*>(FPS_BINARY)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int terminal = -1;
    // The child starts with stdin, stdout and stderr all on the new terminal, and the parent gets
    // the other end of it. Only stdout is redirected below, so the parent sees stderr alone.
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid == 0) {
        dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
        execv(FPS_BINARY, argv.data());
        // Reached only if execv failed. _exit leaves at once, without running the test program's
        // exit handlers or flushing the buffers copied from it by the fork.
        _exit(127);
    }
    std::string seen;
    // A failed fork gives an empty string, which the caller's size check turns into a test
    // failure.
    if (pid < 0) return seen;
    char buf[4096];
    // On Linux, reading a terminal whose other side has been closed fails with an error instead of
    // returning 0. The loop ends on either, so the error is the normal end here.
    ssize_t n;
    while ((n = read(terminal, buf, sizeof buf)) > 0) seen.append(buf, static_cast<size_t>(n));
    close(terminal);
    int status = 0;
    // Collects the ended child so that it does not stay behind as a zombie. Its status is not
    // passed on; callers judge by the text.
    waitpid(pid, &status, 0);
    return seen;
}

}  // namespace

// RunnerOutput is another name for RunnerTest, so these tests have the same helpers and a scratch
// folder each, but gtest lists them as a suite of their own.
TEST_F(RunnerOutput, DumpStoreGivesEachValueItsOwnJsonType) {
    {
        // The inner block closes this store before the game starts. Left open, it would make the
        // run a second copy on the store.
        auto store = engine::SqliteStore::open(path("p.db"), nullptr);
        store->setInt("TOTAL_COINS", 1000);
        store->setFloat("CameraSensitivityY", 0.1f);
        store->setFloat("whole", 2.0f);
        store->setString("PLAYER_NAME", "『47』乛Vornik");
        // The literal is split because a hex escape takes in every hex digit that follows: written
        // together, the B would become part of the escape instead of a letter.
        store->setString("notText",
                         "A\xff"
                         "B");  // not UTF-8: a file edited by hand
    }
    // A run of zero seconds still opens the store and dumps it. All of stdout is parsed below, so
    // nothing but the JSON may be printed there.
    Result r = run("--seconds 0 --dump-store --store " + path("p.db"));
    ASSERT_EQ(r.code, 0) << r.err;
    auto j = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(j.is_object()) << r.out;
    EXPECT_TRUE(j["TOTAL_COINS"].is_number_integer()) << r.out;
    EXPECT_EQ(j["TOTAL_COINS"], 1000);
    // A float stays a float, even a whole one, and reads as the number the game stored.
    EXPECT_TRUE(j["whole"].is_number_float()) << r.out;
    EXPECT_NE(r.out.find("\"whole\":2.0"), std::string::npos) << r.out;
    EXPECT_TRUE(j["CameraSensitivityY"].is_number_float()) << r.out;
    // 0.1f widened to double is about 0.10000000149, which is not equal to 0.1. The check
    // therefore passes only if the dump writes the short form that stands for the stored float.
    EXPECT_EQ(j["CameraSensitivityY"].get<double>(), 0.1) << r.out;
    EXPECT_EQ(j["PLAYER_NAME"], "『47』乛Vornik");
    // The byte that is not UTF-8 becomes the replacement character while the letters around it
    // stay, so one bad value cannot make the whole dump unreadable as JSON.
    EXPECT_EQ(j["notText"],
              "A\uFFFD"
              "B");
}

TEST_F(RunnerOutput, BareRunPlaysTheSplashSaysWhatItDidAndSavesUnderTheDataFolder) {
    // Neither folder exists yet: the store makes them.
    Result bare = run("", "XDG_DATA_HOME=" + path("xdg"));
    EXPECT_EQ(bare.code, 0) << bare.err;
    // With no --store given, the path is the data folder from the environment followed by
    // fps/progress.db.
    const std::string store = path("xdg/fps/progress.db");
    EXPECT_TRUE(fs::is_regular_file(store));
    EXPECT_NE(bare.err.find("\"Splash\" -> \"MainMenu\""), std::string::npos) << bare.err;
    EXPECT_NE(bare.err.find("headless"), std::string::npos) << bare.err;
    EXPECT_NE(bare.err.find(store), std::string::npos) << bare.err;
    // The account of the run goes to stderr, so stdout stays free for what --print and
    // --dump-store are asked to give.
    EXPECT_TRUE(bare.out.empty()) << bare.out;

    // With XDG_DATA_HOME taken out of the environment, the data folder falls back to .local/share
    // under HOME. HOME points into the scratch folder, so the test does not touch the real user's
    // progress.
    Result home = run("--seconds 0", "env -u XDG_DATA_HOME HOME=" + path("home"));
    EXPECT_EQ(home.code, 0) << home.err;
    EXPECT_TRUE(fs::is_regular_file(path("home/.local/share/fps/progress.db")));
}

TEST_F(RunnerOutput, CallReachesAPublishedOperationWithItsArgumentAndMissesAreReported) {
    // One call that works and two that miss, by operation and by type. A miss is reported with its
    // line and the run still ends with code 0, whereas an argument the operation cannot take ends
    // it with code 2.
    std::ofstream(path("calls.script")) << "0.1 call Slider SetValue 2.5\n"
                                           "0.2 call Slider NoSuchOperation\n"
                                           "0.3 call NoSuchType Anything 1\n";
    Result r = run("--scene MainMenu --seconds 0.5 --script " + path("calls.script") +
                   " --print Slider.value --store " + path("p.db"));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "Slider.value=2.5\n");
    EXPECT_NE(r.err.find("input script line 2: call Slider NoSuchOperation"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("input script line 3: call NoSuchType Anything: no live component"), std::string::npos)
        << r.err;
}

TEST_F(RunnerOutput, TheProgressLineEndsOnTheLastFrameOnATerminalOrNot) {
    const std::string last = "[3.00 / 3.00 s] MainMenu";
    // Comparing the whole of stderr shows that a clean run with a pipe writes the final state once
    // and nothing before or after it.
    Result piped = run("--seconds 3 --store " + path("p.db"));
    EXPECT_EQ(piped.code, 0);
    EXPECT_EQ(piped.err, last + "\n") << "off a terminal: one line, written at the end";

    std::string seen = runOnATerminal({"--seconds", "3", "--store", path("p.db")});
    // Removes each three-byte "erase to the end of the line" sequence, so that the text can be
    // compared as plain characters.
    for (size_t at; (at = seen.find("\x1b[K")) != std::string::npos;) seen.erase(at, 3);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.substr(seen.size() - 2), "\r\n") << seen;
    // The first newline is also the last character, so there is only one in the whole output.
    EXPECT_EQ(seen.find('\n'), seen.size() - 1) << "rewritten in place, one line: " << seen;
    // Each redraw goes back to the start of the line with a "\r", and one more belongs to the
    // closing "\r\n". More than ten shows that the line was updated during the run and not just
    // written at the end.
    EXPECT_GT(std::count(seen.begin(), seen.end(), '\r'), 10) << seen;
    const std::string body = seen.substr(0, seen.size() - 2);
    // With the closing "\r\n" cut off, what follows the last "\r" is the final redraw, and it must
    // match the line written off a terminal.
    EXPECT_EQ(body.substr(body.rfind('\r') + 1), last) << seen;
}
