/*
 * Looks the running engine up afresh on each call and forwards the event name to its analytics
 * service.
 */
#include "packages/services/analytics.h"

#include "engine/loop/engine.h"

namespace services {

AnalyticsService* Analytics::service() {
    engine::Engine* e = engine::Engine::running();
    return e ? &e->system<AnalyticsService>() : nullptr;
}

void Analytics::logEvent(std::string_view name) {
    if (AnalyticsService* s = service()) s->logEvent(name);
}

}  // namespace services
