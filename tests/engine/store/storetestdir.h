// A fresh folder per store test, removed afterwards, plus file helpers.
#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/scratchfolder.h"

// Each instance owns one scratch folder. Declare it ahead of whatever keeps files open in it, so
// that it is destroyed after them.
class StoreTestDir {
public:
    std::string file(const std::string& name) const { return folder_.file(name); }

    // Names in the folder that start with `prefix`, sorted.
    std::vector<std::string> namesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(folder_.path())) {
            const std::string n = e.path().filename().string();
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test; an empty prefix matches every name.
            if (n.rfind(prefix, 0) == 0) out.push_back(n);
        }
        // Directory iteration has no specified order.
        std::sort(out.begin(), out.end());
        return out;
    }

    static void write(const std::string& path, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before the caller goes on.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // A file that can't be opened reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    testing_support::ScratchFolder folder_{"store"};
};
