// The main of a fuzz target where the compiler has no libFuzzer (g++, the dev
// build): it feeds the target every file of the corpus folders it is given,
// then -runs=N inputs made from them by seeded mutations, so a run repeats
// exactly. It takes libFuzzer's spelling of the options it shares
// (-runs=N, -seed=N, -max_len=N), so the same test command runs either build.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// A small generator of our own: the same seed gives the same inputs on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ULL + 1) {}
    std::uint64_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        return s_;
    }
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }

private:
    std::uint64_t s_;
};

// Tokens that reach the edges of parsers: number limits, quotes, brackets, line ends.
const char* const kTokens[] = {"-1",    "0",    "2147483647", "2147483648", "-2147483649", "18446744073709551615",
                               "1e309", "nan",  "inf",        "-0",         "\"",          "{",
                               "}",     "[",    "]",          ",",          ":",           "\n",
                               " ",     "null", "true",       "\xff",       "\xc0\xaf",    "\xe2\x80\xae"};

std::string mutate(std::string s, const std::vector<std::string>& corpus, Random& r, std::size_t maxLen) {
    const std::size_t steps = 1 + r.below(4);
    for (std::size_t k = 0; k < steps; ++k) {
        switch (r.below(7)) {
            case 0:
                if (!s.empty()) s[r.below(s.size())] ^= static_cast<char>(1u << r.below(8));
                break;
            case 1:
                if (!s.empty()) s[r.below(s.size())] = static_cast<char>(r.below(256));
                break;
            case 2: s.insert(r.below(s.size() + 1), 1, static_cast<char>(r.below(256))); break;
            case 3:
                if (!s.empty()) {
                    const std::size_t at = r.below(s.size());
                    s.erase(at, 1 + r.below(std::min<std::size_t>(16, s.size() - at)));
                }
                break;
            case 4:
                if (!s.empty()) {
                    const std::size_t at = r.below(s.size());
                    const std::string piece = s.substr(at, 1 + r.below(32));
                    s.insert(r.below(s.size() + 1), piece);
                }
                break;
            case 5: s.insert(r.below(s.size() + 1), kTokens[r.below(std::size(kTokens))]); break;
            case 6:
                if (!corpus.empty()) {
                    const std::string& other = corpus[r.below(corpus.size())];
                    const std::size_t cut = r.below(s.size() + 1);
                    s = s.substr(0, cut) + other.substr(r.below(other.size() + 1));
                }
                break;
        }
    }
    if (s.size() > maxLen) s.resize(maxLen);
    return s;
}

void run(const std::string& input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

long long option(const std::string& arg, const std::string& name, long long current) {
    return arg.rfind(name, 0) == 0 ? std::atoll(arg.c_str() + name.size()) : current;
}

}  // namespace

int main(int argc, char** argv) {
    long long runs = 1000;
    long long seed = 1;
    long long maxLen = 4096;
    std::vector<std::string> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind('-', 0) == 0) {
            runs = option(arg, "-runs=", runs);
            seed = option(arg, "-seed=", seed);
            maxLen = option(arg, "-max_len=", maxLen);
            continue;
        }
        std::error_code ec;
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(arg, ec))
            if (e.is_regular_file()) files.push_back(e.path());
        if (ec) {
            std::fprintf(stderr, "fuzz: cannot read the corpus folder %s: %s\n", arg.c_str(), ec.message().c_str());
            return 2;
        }
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    for (const std::string& input : corpus) run(input);
    Random r(static_cast<std::uint64_t>(seed));
    for (long long i = 0; i < runs; ++i) {
        const std::string base = corpus.empty() ? std::string() : corpus[r.below(corpus.size())];
        run(mutate(base, corpus, r, static_cast<std::size_t>(maxLen)));
    }
    std::printf("fuzz: %zu corpus inputs and %lld generated inputs, seed %lld, no crash\n", corpus.size(), runs, seed);
    return 0;
}
