// The published operations and fields of a running scene, called and set as an
// input script's `call` and a `--set` would, with any arguments, between
// frames: the first byte picks the scene; then each step calls an operation
// of some component, sets one of its fields from text, or plays frames.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/scene.h"
#include "engine/reflection/value.h"
#include "fuzzgame.h"

namespace {

const char* const kScenes[] = {"MainMenu", "FpsGamePlay", "Gameplay 1", "GrenadeMatch", "corridors"};
constexpr double kFrame = 1.0 / 30.0;
constexpr int kMostSteps = 48;

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::size_t below(std::size_t n) {
        const std::size_t v = (static_cast<std::size_t>(byte()) << 8) | byte();
        return n == 0 ? 0 : v % n;
    }
    std::string text() {
        const std::size_t n = std::min<std::size_t>(byte() % 40, size_ - std::min(at_, size_));
        std::string s(reinterpret_cast<const char*>(data_) + at_, n);
        at_ += n;
        return s;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// An argument as a script line could give it: none, a whole number, a fraction or a text.
engine::Value argument(Bytes& in) {
    engine::Value v;
    switch (in.byte() % 5) {
        case 0: break;
        case 1: v = engine::Value(static_cast<int>(in.below(65536)) - 32768); break;
        case 2: v = engine::Value(2147483647); break;
        case 3: v = engine::Value::parse(in.text()); break;
        default: v = engine::Value(in.text()); break;
    }
    v.checked = true;
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Bytes in(data, size);
    auto eng = fuzzgame::freshEngine();
    eng->loadSceneNow(kScenes[in.byte() % std::size(kScenes)]);
    eng->frame(kFrame);
    for (int step = 0; step < kMostSteps && !in.empty(); ++step) {
        const std::vector<engine::Component*> components = eng->scene().components();
        const std::uint8_t what = in.byte() % 3;
        if (what == 2 || components.empty()) {
            const int frames = 1 + in.byte() % 30;
            for (int f = 0; f < frames; ++f) eng->frame(kFrame);
            continue;
        }
        engine::Component* c = components[in.below(components.size())];
        if (what == 0) {
            const auto& ops = c->operations().all();
            if (ops.empty()) continue;
            const engine::Operation op = ops[in.below(ops.size())].second;
            const engine::Value arg = argument(in);
            eng->guard(c, engine::Engine::kMessage, [&] {
                try {
                    op(arg);
                } catch (const engine::BadArgument&) {
                    // Refused as a script's call is: the operation did nothing.
                }
            });
        } else {
            const std::vector<engine::Field> fields = c->fields().all();
            if (fields.empty()) continue;
            const engine::Field& f = fields[in.below(fields.size())];
            const std::string value = in.text();
            eng->guard(c, engine::Engine::kMessage, [&] { (void)f.set(value); });
        }
    }
    eng->frame(kFrame);
    return 0;
}
