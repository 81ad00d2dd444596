/*
 * Checks how a component's fields, listed once in a static table per class, are written from text,
 * read back as text and named in errors. The override tests queue values on the engine first and
 * create the component afterwards, because overrides are applied as a component is set up;
 * printed() then reads the result back through the same table. Probe covers the kinds of field,
 * while ProbeBase and DerivedProbe cover a table that takes in its base's. Refused text leaves an
 * error in the game's log, which those tests count.
 */
#include "engine/reflection/fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audioclip.h"
#include "engine/math/quat.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/physics/layermask.h"
#include "engine/ui/uifields.h"
#include "support/hookrecorder.h"
#include "support/testgame.h"

using namespace engine;
using testing_support::addRecorder;
using testing_support::HookRecorder;
using testing_support::TestGame;

namespace {

// One field of every kind a component publishes, each with the one verb.
class Probe : public Component {
    FPS_COMPONENT(Probe)
public:
    // The starting values matter: the test of unfit text expects to read them back unchanged.
    int count = 1;
    float speed = 2.0f;
    double range = 1.0;
    bool armed = false;
    std::string label = "plain";
    Vec3 offset;
    Quat facing;
    LayerMask mask;
    Vec2 anchor;
    Colour tint;
    Ref<SceneObject> target;
    Ref<HookRecorder> buddy;
    Ref<Transform> spot;
    std::vector<Ref<SceneObject>> points;
    Template recipe;
    AudioClip clip;
    std::vector<AudioClip> clips;
    std::vector<int> ammo;
    std::vector<bool> owned;
    // Backs both "level" and "positive", so a value written through one shows up in the other.
    float throughSetter = 0.0f;
    // Raised by the "level" setter alone. Its table entry has a getter and no setter, which makes
    // it read-only to text.
    int setterCalls = 0;

    // The function-local static is built on the first call and then shared by all Probe objects,
    // so the entries take the object as an argument instead of holding on to one.
    static const FieldTable& publishedFields() {
        static const FieldTable table = publish<Probe>({
            FPS_FIELD(Probe, count),
            FPS_FIELD(Probe, speed),
            FPS_FIELD(Probe, range),
            FPS_FIELD(Probe, armed),
            FPS_FIELD(Probe, label),
            FPS_FIELD(Probe, offset),
            FPS_FIELD(Probe, facing),
            FPS_FIELD(Probe, mask),
            FPS_FIELD(Probe, anchor),
            FPS_FIELD(Probe, tint),
            FPS_FIELD(Probe, target),
            FPS_FIELD(Probe, buddy),
            FPS_FIELD(Probe, spot),
            FPS_FIELD(Probe, points),
            FPS_FIELD(Probe, recipe),
            FPS_FIELD(Probe, clip),
            FPS_FIELD(Probe, clips),
            FPS_FIELD(Probe, ammo),
            FPS_FIELD(Probe, owned),
            {"level", [](const Probe& p) { return p.throughSetter; },
             [](Probe& p, float v) {
                 ++p.setterCalls;
                 p.throughSetter = v;
             }},
            {"positive", [](const Probe& p) { return p.throughSetter; },
             [](Probe& p, float v) {
                 // A setter that returns false refuses the value, which is then logged like text
                 // that cannot be parsed.
                 if (v <= 0) return false;
                 p.throughSetter = v;
                 return true;
             }},
            {"setterCalls", [](const Probe& p) { return p.setterCalls; }},
        });
        return table;
    }
};

// A base class that publishes fields of its own, one of them reached through a member.
class ProbeBase : public Component {
public:
    Ref<SceneObject> aim;
    int shared = 1;
    // A nested member has no single name to hand to FPS_FIELD, so the table reaches spread through
    // a function that returns its address.
    struct {
        float spread = 0.5f;
    } hit;
    static const FieldTable& publishedFields() {
        static const FieldTable table = publish<ProbeBase>({
            FPS_FIELD(ProbeBase, aim),
            FPS_FIELD(ProbeBase, shared),
            {"hitSpread", [](ProbeBase& p) { return &p.hit.spread; }},
        });
        return table;
    }
};

class DerivedProbe : public ProbeBase {
    // The second argument is the published name, and it is the one that appears in errors such as
    // "derivedProbe.aim".
    FPS_COMPONENT(DerivedProbe, "derivedProbe")
public:
    int own = 3;
    // Taking in the base's whole table as the first entry is what puts the base's fields ahead of
    // own.
    static const FieldTable& publishedFields() {
        static const FieldTable table = publish<DerivedProbe>({
            {ProbeBase::publishedFields()},
            FPS_FIELD(DerivedProbe, own),
        });
        return table;
    }
};

// Gives a readable marker for an unknown name, so a misspelt field shows up as a failed comparison
// and not as a read of an empty optional.
std::string printed(const Component& c, const std::string& name) {
    const std::optional<Field> f = c.fields().find(name);
    return f ? f->get() : "<no field " + name + ">";
}

}  // namespace

// What `--set Probe.FIELD=VALUE` writes before the component wakes and what
// `--print Probe.FIELD` then shows; fields the scene builder wires refuse text
// with one log line each and print what they point at.
TEST(Fields, EveryKindPublishedWithOneVerbIsReachedBySetAndPrint) {
    TestGame g;
    SceneObject* crate = createObject("crate");
    SceneObject* a = createObject("a");
    SceneObject* b = createObject("b");
    HookRecorder* friendRecorder = addRecorder("friend");
    // The print column is the text expected at the end. For a refused row that is the wired or
    // earlier value: "positive" shows 3.5 because "level" wrote it and -1 was turned down.
    const struct {
        const char* field;
        const char* set;
        const char* print;
        bool accepted;
    } cases[] = {
        {"count", "7", "7", true},
        {"speed", "2.5", "2.5", true},
        {"range", "0.125", "0.125", true},
        {"armed", "True", "true", true},
        {"label", "two words", "two words", true},
        {"offset", "1,2.5,-3", "1,2.5,-3", true},
        {"mask", "-5", "-5", true},
        {"anchor", "0.5,1", "0.5,1", true},
        {"tint", "1,0,0,0.5", "1,0,0,0.5", true},
        {"level", "3.5", "3.5", true},
        {"setterCalls", "9", "1", false},
        {"positive", "-1", "3.5", false},
        {"target", "other", "crate", false},
        {"buddy", "other", "friend", false},
        {"spot", "other", "b", false},
        {"points", "x", "a,,b", false},
        {"recipe", "x", "Soldier", false},
        {"clip", "x", "bang", false},
        {"clips", "x", "bang,,boom", false},
        {"ammo", "1", "7,0,9", false},
        {"owned", "1", "1,0,1", false},
    };
    // Must come before instantiate, since the overrides are applied while the new component is
    // being set up.
    for (const auto& c : cases) g.engine().fieldOverrides().push_back({"Probe", c.field, c.set});
    // Kept out of the table because turning the angles into a quaternion and back may not give the
    // same digits.
    g.engine().fieldOverrides().push_back({"Probe", "facing", "0,90,0"});

    Probe* p = nullptr;
    instantiate(Template("rig", [&](SceneObject& root) {
        p = root.addComponent<Probe>();
        p->target = crate;
        p->buddy = friendRecorder;
        p->spot = &b->transform();
        // The null in the middle must keep its place in the list, and prints as nothing between
        // two commas: "a,,b".
        p->points = {a, nullptr, b};
        p->recipe = Template("Soldier", [](SceneObject&) {});
        p->clip = AudioClip("bang", 1.0f);
        p->clips = {AudioClip("bang", 1.0f), AudioClip(), AudioClip("boom", 2.0f)};
        p->ammo = {7, 0, 9};
        p->owned = {true, false, true};
    }));
    ASSERT_NE(p, nullptr);

    int refused = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(printed(*p, c.field), c.print) << c.field << "=" << c.set;
        if (!c.accepted) {
            ++refused;
            // Looks for the start of the message with the field's name in it, so each refused
            // field must have exactly one line of its own.
            EXPECT_EQ(g.log().count(std::string("Probe.") + c.field + ": the value"), 1) << c.field;
        }
    }
    // The total matches the refused rows, so the accepted values and facing logged no error.
    EXPECT_EQ(g.log().errorCount(), refused);
    // The one accepted write to "level" went through its setter, and printing the fields did not
    // call it again.
    EXPECT_EQ(p->setterCalls, 1);
    // A rotation is written and shown as Euler angles in degrees.
    const auto facing = parseVec3(printed(*p, "facing"));
    ASSERT_TRUE(facing) << printed(*p, "facing");
    EXPECT_NEAR(facing->x, 0.0f, 1e-3f);
    EXPECT_NEAR(facing->y, 90.0f, 1e-3f);
    EXPECT_NEAR(facing->z, 0.0f, 1e-3f);
}

// Covers a fraction, empty text and a number too large for an int, as well as vectors with too
// few, too many or blank parts. Several rows aim at the same field, which works because each is
// refused and leaves the starting value for the next.
TEST(Fields, TextThatDoesNotFitLeavesTheFieldAsItWas) {
    TestGame g;
    const struct {
        const char* field;
        const char* set;
        const char* print;
    } cases[] = {
        {"count", "7.5", "1"},          {"count", "", "1"},          {"count", "99999999999", "1"},
        {"count", "+-3", "1"},          {"speed", "nan", "2"},       {"speed", "inf", "2"},
        {"speed", "fast", "2"},         {"armed", "yes", "false"},   {"offset", "1,2", "0,0,0"},
        {"offset", "1,2,3,4", "0,0,0"}, {"offset", "1,,3", "0,0,0"}, {"mask", "lots", "0"},
        {"anchor", "1", "0,0"},
    };
    for (const auto& c : cases) g.engine().fieldOverrides().push_back({"Probe", c.field, c.set});
    auto* p = createObject("p")->addComponent<Probe>();
    for (const auto& c : cases) EXPECT_EQ(printed(*p, c.field), c.print) << c.field << "=" << c.set;
    // One error for each row, so repeated refusals on one field are not merged.
    EXPECT_EQ(g.log().errorCount(), static_cast<int>(std::size(cases)));
}

TEST(Fields, APublishedReferenceNamesItselfByTypeAndFieldWhenItIsMissing) {
    TestGame g;
    auto* p = createObject("p")->addComponent<Probe>();
    try {
        (void)p->target->name;
        FAIL() << "no throw";
    } catch (const MissingReference& e) {
        EXPECT_EQ(e.field(), "Probe.target");
    }
    // Wiring it and losing the target again keeps the name.
    SceneObject* crate = createObject("crate");
    // The Ref assigned here was made without a field name. Assigning it must bring over the target
    // and leave the name that publishing gave.
    p->target = Ref<SceneObject>(crate);
    // No frame runs after this, so the reference has to count as missing straight away.
    destroy(crate);
    try {
        (void)p->target->name;
        FAIL() << "no throw";
    } catch (const MissingReference& e) {
        EXPECT_EQ(e.field(), "Probe.target");
    }
    // The name can be read from a reference that was never wired, without the throw that following
    // it would cause.
    EXPECT_STREQ(p->buddy.name(), "Probe.buddy");
}

// One table for the class, read on each object: the base's fields come first, a
// reference the base publishes is named after the type the object is published
// as, and writing a field of one object leaves the others as they were.
TEST(Fields, AClassTableListsItsBaseFirstAndServesEveryObjectOfTheClass) {
    TestGame g;
    auto* a = createObject("a")->addComponent<DerivedProbe>();
    auto* b = createObject("b")->addComponent<DerivedProbe>();
    // Compares addresses, not contents: both objects must use the one static table.
    EXPECT_EQ(&a->fieldTable(), &b->fieldTable());

    std::vector<std::string> names;
    for (const Field& f : a->fields().all()) names.push_back(f.name());
    EXPECT_EQ(names, (std::vector<std::string>{"aim", "shared", "hitSpread", "own"}));

    // fields() ties the shared table to one object, so these writes land in a and the checks on b
    // below still see the defaults.
    ASSERT_TRUE(a->fields().find("hitSpread")->set("2.5"));
    ASSERT_TRUE(a->fields().find("own")->set("7"));
    EXPECT_EQ(a->hit.spread, 2.5f);
    EXPECT_EQ(a->own, 7);
    EXPECT_EQ(printed(*b, "hitSpread"), "0.5");
    EXPECT_EQ(printed(*b, "own"), "3");
    EXPECT_FALSE(a->fields().find("nothing"));

    try {
        (void)b->aim->name;
        FAIL() << "no throw";
    } catch (const MissingReference& e) {
        // aim is declared in ProbeBase, but the error names the type the object was published as.
        EXPECT_EQ(e.field(), "derivedProbe.aim");
    }
}
