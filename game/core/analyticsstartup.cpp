/*
 * Passes the service's default instance from the dependency answer to `app()`, with one mutex
 * guarding both sides. The callback captures the shared handover instead of `this`, so a late
 * answer never touches a destroyed component.
 */
#include "game/core/analyticsstartup.h"

#include "packages/services/analytics.h"

void AnalyticsStartup::start() {
    services::AnalyticsService* service = services::Analytics::service();
    if (!service) return;
    service->checkAndFixDependencies(
        [handover = handover_, instance = service->defaultInstance()](services::DependencyStatus status) {
            if (status != services::DependencyStatus::Available) return;
            std::lock_guard lock(handover->mutex);
            handover->app = instance;
        });
}

std::shared_ptr<services::AnalyticsApp> AnalyticsStartup::app() const {
    std::lock_guard lock(handover_->mutex);
    return handover_->app;
}
