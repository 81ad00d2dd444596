// The application instance analytics works for. The service owns one default
// instance for its whole life; holders share it, so a holder that outlives
// the service (or a scene) never dangles.
#pragma once
#include <string>

namespace services {

struct AnalyticsApp {
    std::string name = "default";
};

}  // namespace services
