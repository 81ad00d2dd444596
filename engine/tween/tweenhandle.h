// A look at one running value animation: whether it still runs, and a way to
// end it where it stands. Copies look at the same animation; a default handle
// looks at none.
#pragma once
#include <memory>

namespace engine {

struct TweenEntry;

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenEntry> e) : entry_(std::move(e)) {}

    // False once it reached its end, was replaced, killed, or its target went.
    bool active() const;
    // Stops it where it is now; the target keeps its current value.
    void kill();

private:
    std::weak_ptr<TweenEntry> entry_;
};

}  // namespace engine
