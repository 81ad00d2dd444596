// One run of the `fps` binary through the shell, with what it wrote to its
// output kept: the `--print` lines and, after `--dump-store`, the store as
// JSON (the output's last object).
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace testing_support {

struct FpsRun {
    std::string out;
    nlohmann::json store;

    // The text printed after "<field>=", or "(not printed)".
    std::string printed(const std::string& field) const {
        const std::string key = field + "=";
        const size_t at = out.find(key);
        if (at == std::string::npos) return "(not printed)";
        return out.substr(at + key.size(), out.find('\n', at) - at - key.size());
    }
    // The printed value as a number, or -1 when it was not printed.
    int printedInt(const std::string& field) const {
        const std::string text = printed(field);
        return text.empty() || text[0] == '(' ? -1 : std::stoi(text);
    }
};

// Runs `cmd` (a shell command line starting the binary) and expects it to
// exit with 0.
inline FpsRun runFps(const std::string& cmd) {
    FpsRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) {
        ADD_FAILURE() << "cannot start " << cmd;
        return r;
    }
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    EXPECT_EQ(pclose(p), 0) << cmd;
    const size_t json = r.out.rfind('{');
    if (json != std::string::npos) r.store = nlohmann::json::parse(r.out.substr(json), nullptr, false);
    return r;
}

}  // namespace testing_support
