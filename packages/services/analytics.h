// Facade to the running engine's analytics service, for components.
// With no engine running, events are dropped.
#pragma once
#include <string_view>

#include "packages/services/analyticsservice.h"

namespace services {

struct Analytics {
    // The running engine's service, made on first use; null with no engine.
    static AnalyticsService* service();
    static void logEvent(std::string_view name);
};

}  // namespace services
