/*
 * Reads the shown result panel into tab-separated lines and decides when to hand them out. The
 * panel is the parent of the shown ResultText object, and its active children become lines in
 * child order. ResultWatch rebuilds that text at every step and times it by the caller's clock, so
 * its times must not run backwards.
 */
#include "app/resulttable.h"

#include "engine/objects/sceneobject.h"
#include "engine/ui/hittest.h"
#include "engine/ui/text.h"

namespace app {

namespace {

const std::string* shownText(const engine::SceneObject& o) {
    if (!o.activeInHierarchy()) return nullptr;
    const auto* t = o.getComponent<engine::Text>();
    return t && !t->text.empty() ? &t->text : nullptr;
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test comes first, as the subtraction would wrap on a shorter name.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A row holds its cells as children; a team's column headings stand side by side as one
// line; its title and total stand alone. The panel's buttons are no part of the table.
void lines(const engine::Transform& t, std::string& out) {
    std::string headings;
    auto endHeadings = [&] {
        if (!headings.empty()) out += headings + "\n";
        headings.clear();
    };
    for (int i = 0; i < t.childCount(); ++i) {
        const engine::Transform* c = t.child(i);
        const engine::SceneObject& o = c->object();
        if (!o.activeInHierarchy() || engine::isWidget(o)) continue;
        const std::string* text = shownText(o);
        if (text && endsWith(o.name, "Heading")) {
            headings += (headings.empty() ? "" : "\t") + *text;
            continue;
        }
        // Held headings must go out before this child's own line to keep the panel's order.
        endHeadings();
        std::string row;
        for (int k = 0; k < c->childCount(); ++k)
            if (const std::string* cell = shownText(c->child(k)->object())) row += (row.empty() ? "" : "\t") + *cell;
        if (!row.empty()) out += row + "\n";
        else if (text) out += *text + "\n";
    }
    // Headings that come last have no later child to write them out.
    endHeadings();
}

}  // namespace

std::string resultTable(const engine::Scene& scene) {
    const engine::SceneObject* outcome = scene.find("ResultText");
    if (!outcome || !shownText(*outcome) || !outcome->transform().parent()) return {};
    std::string out;
    lines(*outcome->transform().parent(), out);
    return out;
}

std::string ResultWatch::step(const engine::Scene& scene, double t) {
    std::string table = resultTable(scene);
    if (table.empty()) {
        // Hiding the panel rearms the watch, so the next one gets its own full wait.
        since_.reset();
        given_ = false;
        return {};
    }
    if (!since_) since_ = t;
    // A panel first seen at 10.0 is due at the first step from 13.0 on.
    if (given_ || t - *since_ < kCountedUp) return {};
    given_ = true;
    return table;
}

}  // namespace app
