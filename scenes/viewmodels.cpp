/*
 * Reads the "viewmodels" table and builds the held model of a gun from it. read() resolves the
 * palette first, because hand and part colours may name its entries, and then fills a Table whose
 * built-in values stand wherever the document gives none. find() picks a gun's Model out of that
 * Table. build() hangs the model on the gun under one root object, moves the muzzles onto it, and
 * adds shapes for the parts and hands.
 */
#include "scenes/viewmodels.h"

#include <map>
#include <optional>
#include <utility>

#include "engine/math/quat.h"
#include "engine/objects/sceneobject.h"
#include "engine/visual/shape.h"
#include "game/weapons/viewmodelmotion.h"
#include "scenes/colourtext.h"
#include "scenes/contenttable.h"

namespace viewmodels {

using engine::Vec3;
using Kind = ContentTable::Kind;

namespace {

constexpr const char* kTable = "viewmodels";

using Palette = std::map<std::string, engine::Colour>;

// A colour is a name of the table's palette or "#rrggbb".
bool colourOf(const ContentTable& v, const Palette& palette, engine::Colour& out) {
    const std::optional<std::string> name = v.asText();
    if (!name) return false;
    // The palette is asked first, so a palette name wins over reading the same text as a colour
    // code.
    if (auto it = palette.find(*name); it != palette.end()) {
        out = it->second;
        return true;
    }
    return colourtext::parse(*name, out);
}

void readColour(const ContentTable& t, const std::string& key, const Palette& palette, engine::Colour& out) {
    // A missing key keeps the built-in colour without a word; only a value that is there and
    // cannot be read is reported.
    if (t.has(key) && !colourOf(t.at(key), palette, out))
        t.report("\"" + key + "\" is not a colour of the palette or \"#rrggbb\"; the built-in one is used");
}

// A part is [kind, at, size, colour] with an optional turn and the child it goes on.
bool readPart(const ContentTable& p, const Palette& palette, Part& out) {
    // The optional fields go by position, so a part that names a child must also give a turn, [0,
    // 0, 0] if it has none. On false `out` may be half filled, and the caller drops it.
    if (p.kind() != Kind::List || p.size() < 4 || p.size() > 6) return false;
    const std::optional<std::string> kind = p.row(0).asText();
    // These are the kinds addShape() tells apart. A new one must be added in both places, because
    // addShape() draws a kind it does not know as a box.
    if (!kind || (*kind != "box" && *kind != "cylinder" && *kind != "sphere")) return false;
    out.kind = *kind;
    const std::optional<Vec3> at = p.row(1).asVec3(), size = p.row(2).asVec3();
    if (!at || !size || !colourOf(p.row(3), palette, out.colour)) return false;
    out.at = *at;
    out.size = *size;
    if (p.size() > 4) {
        const std::optional<Vec3> turn = p.row(4).asVec3();
        if (!turn) return false;
        out.turn = *turn;
    }
    if (p.size() > 5) {
        const std::optional<std::string> on = p.row(5).asText();
        if (!on) return false;
        out.on = *on;
    }
    return true;
}

void readModel(const ContentTable& w, const Palette& palette, Model& m) {
    if (w.has("muzzle")) {
        if (const std::optional<Vec3> at = w.at("muzzle").asVec3()) m.muzzle = at;
        else w.at("muzzle").report("is not three numbers; the gun's own muzzle stands");
    }
    m.kick = w.number("kick", m.kick);
    for (const ContentTable& p : w.list("parts")) {
        // A fresh Part for each entry, so a turn or child name from one part cannot carry over to
        // the next.
        Part part;
        if (readPart(p, palette, part)) m.parts.push_back(part);
        else p.report("is not [kind, at, size, colour]; it is left out");
    }
    for (const ContentTable& h : w.list("hands")) {
        Hand hand;
        const std::optional<Vec3> at = h.kind() == Kind::Table ? h.at("at").asVec3() : std::nullopt;
        // Without "towards" the hand keeps its default direction, but one that is there and not
        // three numbers drops the whole hand.
        const std::optional<Vec3> towards =
            h.kind() == Kind::Table && h.has("towards") ? h.at("towards").asVec3() : std::optional<Vec3>(hand.towards);
        if (!at || !towards) {
            h.report("has no \"at\" of three numbers; it is left out");
            continue;
        }
        hand.at = *at;
        hand.towards = *towards;
        m.hands.push_back(hand);
    }
}

void readMotion(const ContentTable& t, Motion& m) {
    const std::pair<const char*, float*> numbers[] = {{"kickBack", &m.kickBack},    {"kickPitch", &m.kickPitch},
                                                      {"dipDrop", &m.dipDrop},      {"dipPitch", &m.dipPitch},
                                                      {"dipRoll", &m.dipRoll},      {"lowerDrop", &m.lowerDrop},
                                                      {"lowerPitch", &m.lowerPitch}};
    // The present value is passed as the fallback, so a motion number the table does not give
    // stays as it was.
    for (const auto& [key, field] : numbers) *field = t.number(key, *field);
}

engine::SceneObject& partObject(engine::SceneObject& parent, const std::string& name, Vec3 at, Vec3 turn) {
    engine::SceneObject* o = engine::createObject(name, &parent.transform());
    o->transform().setLocalPosition(at);
    o->transform().setLocalRotation(engine::Quat::euler(turn));
    return *o;
}

// Sets no centre, so `p.at` goes unused here; the shape is returned for the caller to place.
engine::Shape& addShape(engine::SceneObject& o, const Part& p) {
    auto* s = o.addComponent<engine::Shape>();
    s->colour = p.colour;
    s->size = p.size;
    if (p.kind == "cylinder") s->kind = engine::ShapeKind::Cylinder;
    else if (p.kind == "sphere") s->kind = engine::ShapeKind::Sphere;
    else s->kind = engine::ShapeKind::Box;
    return *s;
}

}  // namespace

Table read() {
    Table table;
    const ContentTable doc = ContentTable::named(kTable);
    if (!doc.present()) {
        doc.report("holds no view models; the guns are held without them");
        return table;
    }
    Palette palette;
    const ContentTable colours = doc.at("colours");
    for (const std::string& name : colours.keys()) {
        engine::Colour c;
        const std::optional<std::string> text = colours.at(name).asText();
        // Palette entries are read as colour codes only, so one entry cannot refer to another by
        // name.
        if (text && colourtext::parse(*text, c)) palette[name] = c;
        else colours.report("\"" + name + "\" is not a colour (\"#rrggbb\")");
    }
    readMotion(doc.at("motion"), table.motion);
    table.hold = doc.vec3("hold", table.hold);
    table.holdTurn = doc.vec3("holdTurn", table.holdTurn);
    const ContentTable h = doc.at("hand");
    table.glove = h.vec3("glove", table.glove);
    // The sleeve is [diameter, length].
    const std::vector<float> sleeve = h.numbers("sleeve", {table.sleeve.x, table.sleeve.y});
    if (sleeve.size() == 2) table.sleeve = {sleeve[0], sleeve[1], 0};
    else h.at("sleeve").report("should be two numbers, its diameter and length; the built-in ones are used");
    readColour(h, "gloveColour", palette, table.gloveColour);
    readColour(h, "sleeveColour", palette, table.sleeveColour);
    for (const ContentTable& w : doc.list("weapons")) {
        const std::optional<std::string> name = w.kind() == Kind::Table ? w.at("name").asText() : std::nullopt;
        if (!name) {
            w.report("has no name; it is left out");
            continue;
        }
        Model m;
        m.name = *name;
        readModel(w, palette, m);
        table.models.push_back(std::move(m));
    }
    return table;
}

// Gives the first model of that name, or null. The pointer leads into `table.models`, so it is
// good only while the table lives and that list is not changed.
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
    // Only the kick is scaled per gun: a table kickBack of 0.04 and a model kick of 1.5 give 0.06,
    // and a kick of 0 gives none. Dips and lowering are the same for every gun.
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
    // Collected first and moved in a second loop, because setParent() changes the very list of
    // children being walked. The rfind at 0 is a starts-with test: "MuzzleSmoke" matches,
    // "GunMuzzle" does not.
    for (engine::Transform* c : gun.transform().children())
        if (c->object().name.rfind("Muzzle", 0) == 0) barrelEnds.push_back(c);
    for (engine::Transform* c : barrelEnds) {
        // The root sits at `hold` in the gun's space, so taking it off gives the offset from the
        // root: a muzzle at z 0.9 with a hold at z 0.4 goes to 0.5. It is worked out before the
        // move, while the position is still the gun's.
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
        // Exact comparison is enough, since equal turns in the table are read to equal numbers.
        // Turns that differ only slightly get frames of their own.
        for (const Frame& f : frames)
            if (f.on == &on && f.turn.x == turn.x && f.turn.y == turn.y && f.turn.z == turn.z) return *f.frame;
        // An unturned part needs no extra object and goes straight on `on`. Such entries are
        // counted too, so after one of them the first turned frame is called "Parts 2".
        engine::SceneObject* frame =
            turn.sqrMagnitude() == 0 ? &on : &partObject(on, "Parts " + std::to_string(frames.size() + 1), {}, turn);
        frames.push_back({&on, turn, frame});
        return *frame;
    };
    for (const Part& p : model.parts) {
        engine::SceneObject* on = &root;
        // The name is looked up from the gun, not from the model's root. A name that is not found
        // leaves the part on the root.
        if (!p.on.empty())
            if (engine::Transform* t = gun.transform().find(p.on)) on = &t->object();
        engine::SceneObject& frame = frameFor(*on, p.turn);
        // A part's `at` is given in the axes from before its turn, but the centre is measured in
        // the turned frame, so the turn is undone first. With a frame turned 90 degrees about z,
        // {1, 0, 0} is stored as {0, -1, 0}, and the frame turns it back to {1, 0, 0}.
        addShape(frame, p).centre = frame.transform().localRotation().inverse() * p.at;
    }
    for (const Hand& h : model.hands) {
        // The glove, and the sleeve from the wrist along `towards`: one frame turned from up onto that line.
        const Vec3 way = h.towards.normalized();
        engine::SceneObject* hand = engine::createObject("Hand", &root.transform());
        hand->transform().setLocalPosition(h.at);
        // From here on the hand's own +Y runs along the forearm, which is why the sleeve below
        // needs only a height and no turn.
        hand->transform().setLocalRotation(engine::Quat::fromTo(Vec3::up(), way));
        addShape(*hand, Part{"box", {}, table.glove, table.gloveColour, {}, {}});
        const float length = table.sleeve.y;
        // A shape is placed by its middle, so half the length puts the sleeve's near end at the
        // wrist: a length of 0.3 runs from 0 to 0.3 along `towards`.
        addShape(*hand, Part{"cylinder", {}, {table.sleeve.x, length, 0}, table.sleeveColour, {}, {}}).centre = {
            0, length * 0.5f, 0};
    }
}

}  // namespace viewmodels
