#include "game/core/loading.h"

#include <optional>

const engine::FieldTable& Loading::publishedFields() {
    using C = Loading;
    static const engine::FieldTable table = engine::publish<C>({
        // Published as the bar's value, so a run can print how far the bar got.
        {"loadingBar", [](const C& c) { return c.loadingBar ? std::optional(c.loadingBar->value()) : std::nullopt; },
         [](C& c, std::optional<float> v) {
             if (!c.loadingBar) return false;
             c.loadingBar->setValue(*v);
             return true;
         }},
    });
    return table;
}

void Loading::LoadScene(std::shared_ptr<engine::LoadOperation> asyncOperation) { async = std::move(asyncOperation); }

// With no load, or a finished one, the bar keeps its last value.
void Loading::update() {
    if (async && !async->isDone) loadingBar->setValue(async->progress);
}
