// Starts analytics: before its first frame it asks the service to check its
// dependencies. The answer comes once, on a worker thread, and only hands the
// service's default instance over when the dependencies are available; on any
// other answer nothing is kept and nothing is logged.
#pragma once
#include <memory>
#include <mutex>

#include "engine/objects/component.h"
#include "packages/services/analyticsapp.h"

class AnalyticsStartup : public engine::Component {
    FPS_COMPONENT(AnalyticsStartup)
public:
    void start() override;

    // The kept instance; null until an "available" answer has arrived.
    std::shared_ptr<services::AnalyticsApp> app() const;

private:
    // Shared with the answer, which may arrive after this component is gone.
    struct Handover {
        std::mutex mutex;
        std::shared_ptr<services::AnalyticsApp> app;
    };
    std::shared_ptr<Handover> handover_ = std::make_shared<Handover>();
};
