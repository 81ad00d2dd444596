#include "game/core/loading.h"

#include "engine/messages/fields.h"

Loading::Loading() {
    // Published as the bar's value, so a run can print how far the bar got.
    fields().add(engine::FieldBinding{
            "loadingBar", engine::FieldKind::Float,
            [this] { return loadingBar ? engine::formatFloat(loadingBar->value()) : std::string(); },
            [this](const std::string& text) {
                float v = 0;
                if (!loadingBar || !engine::parseFloat(text, v)) return false;
                loadingBar->setValue(v);
                return true;
            }});
}

void Loading::LoadScene(std::shared_ptr<engine::LoadOperation> asyncOperation) { async = std::move(asyncOperation); }

// With no load, or a finished one, the bar keeps its last value.
void Loading::update() {
    if (async && !async->isDone) loadingBar->setValue(async->progress);
}
