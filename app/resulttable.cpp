#include "app/resulttable.h"

#include "engine/objects/sceneobject.h"
#include "engine/ui/text.h"

namespace app {

namespace {

const std::string* shownText(const engine::SceneObject& o) {
    if (!o.activeInHierarchy()) return nullptr;
    const auto* t = o.getComponent<engine::Text>();
    return t && !t->text.empty() ? &t->text : nullptr;
}

// A row holds its cells as children; a team's title and total stand alone.
void lines(const engine::Transform& t, std::string& out) {
    for (int i = 0; i < t.childCount(); ++i) {
        const engine::Transform* c = t.child(i);
        const engine::SceneObject& o = c->object();
        if (!o.activeInHierarchy()) continue;
        std::string row;
        for (int k = 0; k < c->childCount(); ++k)
            if (const std::string* cell = shownText(c->child(k)->object())) row += (row.empty() ? "" : "\t") + *cell;
        if (!row.empty()) out += row + "\n";
        else if (const std::string* text = shownText(o)) out += *text + "\n";
    }
}

}  // namespace

std::string resultTable(const engine::Scene& scene) {
    const engine::SceneObject* outcome = scene.find("ResultText");
    if (!outcome || !shownText(*outcome) || !outcome->transform().parent()) return {};
    std::string out;
    lines(*outcome->transform().parent(), out);
    return out;
}

}  // namespace app
