#include "game/core/loading.h"

#include <optional>

Loading::Loading() {
    // Published as the bar's value, so a run can print how far the bar got.
    field(
        "loadingBar", [this] { return loadingBar ? std::optional(loadingBar->value()) : std::nullopt; },
        [this](std::optional<float> v) {
            if (!loadingBar) return false;
            loadingBar->setValue(*v);
            return true;
        });
}

void Loading::LoadScene(std::shared_ptr<engine::LoadOperation> asyncOperation) { async = std::move(asyncOperation); }

// With no load, or a finished one, the bar keeps its last value.
void Loading::update() {
    if (async && !async->isDone) loadingBar->setValue(async->progress);
}
