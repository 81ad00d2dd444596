#include "scenes/viewmodels.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/math/quat.h"
#include "engine/objects/sceneobject.h"
#include "engine/visual/shape.h"
#include "game/weapons/viewmodelmotion.h"
#include "scenes/colourtext.h"
#include "scenes/contentcache.h"
#include "scenes/contentfolder.h"

namespace viewmodels {

using engine::Vec3;
using nlohmann::json;

namespace {

constexpr const char* kFileName = "viewmodels.json";

bool vec3(const json& v, Vec3& out) {
    if (!v.is_array() || v.size() != 3) return false;
    for (const json& n : v)
        if (!n.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
}

using Palette = std::map<std::string, engine::Colour>;

bool colourOf(const json& v, const Palette& palette, engine::Colour& out) {
    if (!v.is_string()) return false;
    const std::string name = v.get<std::string>();
    if (auto it = palette.find(name); it != palette.end()) {
        out = it->second;
        return true;
    }
    return colourtext::parse(name, out);
}

// A part is [kind, at, size, colour] with an optional turn and the child it goes on.
bool readPart(const json& p, const Palette& palette, Part& out) {
    if (!p.is_array() || p.size() < 4 || p.size() > 6 || !p[0].is_string()) return false;
    out.kind = p[0].get<std::string>();
    if (out.kind != "box" && out.kind != "cylinder" && out.kind != "sphere") return false;
    if (!vec3(p[1], out.at) || !vec3(p[2], out.size) || !colourOf(p[3], palette, out.colour)) return false;
    if (p.size() > 4 && !vec3(p[4], out.turn)) return false;
    if (p.size() > 5) {
        if (!p[5].is_string()) return false;
        out.on = p[5].get<std::string>();
    }
    return true;
}

void readModel(const json& w, const Palette& palette, Model& m, std::vector<std::string>& problems) {
    const std::string where = std::string(kFileName) + ": " + m.name;
    if (w.contains("muzzle")) {
        Vec3 at;
        if (vec3(w["muzzle"], at)) m.muzzle = at;
        else problems.push_back(where + ": \"muzzle\" is not three numbers");
    }
    if (w.contains("kick")) {
        if (w["kick"].is_number()) m.kick = w["kick"].get<float>();
        else problems.push_back(where + ": \"kick\" is not a number");
    }
    if (w.contains("parts") && w["parts"].is_array()) {
        for (size_t i = 0; i < w["parts"].size(); ++i) {
            Part part;
            if (readPart(w["parts"][i], palette, part)) m.parts.push_back(part);
            else problems.push_back(where + ": part " + std::to_string(i) + " is not [kind, at, size, colour]");
        }
    }
    if (w.contains("hands") && w["hands"].is_array()) {
        for (const json& h : w["hands"]) {
            Hand hand;
            if (!h.is_object() || !h.contains("at") || !vec3(h["at"], hand.at) ||
                (h.contains("towards") && !vec3(h["towards"], hand.towards))) {
                problems.push_back(where + ": a hand has no \"at\" of three numbers");
                continue;
            }
            m.hands.push_back(hand);
        }
    }
}

void readMotion(const json& j, Motion& m) {
    if (!j.is_object()) return;
    auto number = [&](const char* key, float& out) {
        if (j.contains(key) && j[key].is_number()) out = j[key].get<float>();
    };
    number("kickBack", m.kickBack);
    number("kickPitch", m.kickPitch);
    number("dipDrop", m.dipDrop);
    number("dipPitch", m.dipPitch);
    number("dipRoll", m.dipRoll);
    number("lowerDrop", m.lowerDrop);
    number("lowerPitch", m.lowerPitch);
}

engine::SceneObject& partObject(engine::SceneObject& parent, const std::string& name, Vec3 at, Vec3 turn) {
    engine::SceneObject* o = engine::createObject(name, &parent.transform());
    o->transform().setLocalPosition(at);
    o->transform().setLocalRotation(engine::Quat::euler(turn));
    return *o;
}

engine::Shape& addShape(engine::SceneObject& o, const Part& p) {
    auto* s = o.addComponent<engine::Shape>();
    s->colour = p.colour;
    s->size = p.size;
    if (p.kind == "cylinder") s->kind = engine::ShapeKind::Cylinder;
    else if (p.kind == "sphere") s->kind = engine::ShapeKind::Sphere;
    else s->kind = engine::ShapeKind::Box;
    return *s;
}

Table readTable(std::vector<std::string>& problems) {
    Table table;
    std::string text, problem;
    if (!contentfolder::readFile(contentfolder::file(kFileName), text, problem)) {
        problems.push_back(std::string(kFileName) + ": " + problem);
        return table;
    }
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problems.push_back(std::string(kFileName) + ": not JSON");
        return table;
    }
    Palette palette;
    if (doc.contains("colours") && doc["colours"].is_object())
        for (const auto& [name, value] : doc["colours"].items()) {
            engine::Colour c;
            if (value.is_string() && colourtext::parse(value.get<std::string>(), c)) palette[name] = c;
            else problems.push_back(std::string(kFileName) + ": colour \"" + name + "\" is not \"#rrggbb\"");
        }
    if (doc.contains("motion")) readMotion(doc["motion"], table.motion);
    if (doc.contains("hold") && !vec3(doc["hold"], table.hold))
        problems.push_back(std::string(kFileName) + ": \"hold\" is not three numbers");
    if (doc.contains("holdTurn") && !vec3(doc["holdTurn"], table.holdTurn))
        problems.push_back(std::string(kFileName) + ": \"holdTurn\" is not three numbers");
    if (doc.contains("hand") && doc["hand"].is_object()) {
        const json& h = doc["hand"];
        if (h.contains("glove")) vec3(h["glove"], table.glove);
        if (h.contains("sleeve")) vec3(h["sleeve"], table.sleeve);
        if (h.contains("gloveColour")) colourOf(h["gloveColour"], palette, table.gloveColour);
        if (h.contains("sleeveColour")) colourOf(h["sleeveColour"], palette, table.sleeveColour);
    }
    if (doc.contains("weapons") && doc["weapons"].is_array())
        for (const json& w : doc["weapons"]) {
            if (!w.is_object() || !w.contains("name") || !w["name"].is_string()) {
                problems.push_back(std::string(kFileName) + ": a weapon has no name");
                continue;
            }
            Model m;
            m.name = w["name"].get<std::string>();
            readModel(w, palette, m, problems);
            table.models.push_back(std::move(m));
        }
    return table;
}

}  // namespace

Table read(std::vector<std::string>& problems) {
    using Read = contentcache::WithProblems<Table>;
    Read got = contentcache::once<Read>(contentfolder::file(kFileName), [] {
        Read r;
        r.value = readTable(r.problems);
        return r;
    });
    problems.insert(problems.end(), got.problems.begin(), got.problems.end());
    return std::move(got.value);
}

const Model* find(const Table& table, const std::string& name) {
    for (const Model& m : table.models)
        if (m.name == name) return &m;
    return nullptr;
}

void build(engine::SceneObject& gun, const Model& model, const Table& table) {
    engine::SceneObject& root = partObject(gun, kModelName, table.hold, table.holdTurn);
    auto* motion = root.addComponent<ViewModelMotion>();
    motion->hold = table.hold;
    motion->holdTurn = table.holdTurn;
    const Motion& m = table.motion;
    motion->kickBack = m.kickBack * model.kick;
    motion->kickPitch = m.kickPitch * model.kick;
    motion->dipDrop = m.dipDrop;
    motion->dipPitch = m.dipPitch;
    motion->dipRoll = m.dipRoll;
    motion->lowerDrop = m.lowerDrop;
    motion->lowerPitch = m.lowerPitch;
    // The gun's muzzles and their smoke were placed where the held model has them; they go
    // on the model, so they kick, dip and come up to aim with it.
    std::vector<engine::Transform*> barrelEnds;
    for (engine::Transform* c : gun.transform().children())
        if (c->object().name.rfind("Muzzle", 0) == 0) barrelEnds.push_back(c);
    for (engine::Transform* c : barrelEnds) {
        const Vec3 at = c->localPosition() - table.hold;
        constexpr bool kWorldPositionStays = false;
        c->setParent(&root.transform(), kWorldPositionStays);
        c->setLocalPosition(at);
    }
    // Parts turned alike on the same object share one frame, each part placed in it by its
    // shape's centre: a gun is a handful of objects, not one per part.
    struct Frame {
        engine::SceneObject* on;
        Vec3 turn;
        engine::SceneObject* frame;
    };
    std::vector<Frame> frames;
    auto frameFor = [&](engine::SceneObject& on, Vec3 turn) -> engine::SceneObject& {
        for (const Frame& f : frames)
            if (f.on == &on && f.turn.x == turn.x && f.turn.y == turn.y && f.turn.z == turn.z) return *f.frame;
        engine::SceneObject* frame =
            turn.sqrMagnitude() == 0 ? &on : &partObject(on, "Parts " + std::to_string(frames.size() + 1), {}, turn);
        frames.push_back({&on, turn, frame});
        return *frame;
    };
    for (const Part& p : model.parts) {
        engine::SceneObject* on = &root;
        if (!p.on.empty())
            if (engine::Transform* t = gun.transform().find(p.on)) on = &t->object();
        engine::SceneObject& frame = frameFor(*on, p.turn);
        addShape(frame, p).centre = frame.transform().localRotation().inverse() * p.at;
    }
    for (const Hand& h : model.hands) {
        // The glove, and the sleeve from the wrist along `towards`: one frame turned from up onto that line.
        const Vec3 way = h.towards.normalized();
        engine::SceneObject* hand = engine::createObject("Hand", &root.transform());
        hand->transform().setLocalPosition(h.at);
        hand->transform().setLocalRotation(engine::Quat::fromTo(Vec3::up(), way));
        addShape(*hand, Part{"box", {}, table.glove, table.gloveColour, {}, {}});
        const float length = table.sleeve.y;
        addShape(*hand, Part{"cylinder", {}, {table.sleeve.x, length, 0}, table.sleeveColour, {}, {}}).centre = {
            0, length * 0.5f, 0};
    }
}

}  // namespace viewmodels
