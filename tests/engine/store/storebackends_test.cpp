// The same behaviour from both backends; for SQLite every check is made after
// closing and reopening the file, so it covers what was saved, not the mirror.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "engine/store/memorystore.h"
#include "engine/store/sqlitestore.h"
#include "engine/store/store.h"
#include "storetestdir.h"
#include "support/testgame.h"

using engine::KeyValueStore;
using engine::StoreEntry;
using engine::StoreKind;

namespace {

// The test parameter. Each TEST_P in the suite runs once per value, and the instantiation near the
// end lists the values that take part.
enum class Backend { Memory, Sqlite };
const char* backendName(Backend b) { return b == Backend::Memory ? "Memory" : "Sqlite"; }
// Googletest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the enum. It makes a failure show the backend's name instead of a raw value.
void PrintTo(Backend b, std::ostream* os) { *os << backendName(b); }

// Tests write through store(), call reopen(), and then read. Fetch store() again after a reopen
// rather than keeping the reference, because for SQLite the object behind it is a new one.
class StoreBackends : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override { reopen(); }
    void TearDown() override {
        // Closing comes before the check, so that a line reported while the file closes is counted
        // too. The message operand is evaluated only when the check fails, so front() is not
        // called on an empty vector.
        store_.reset();
        EXPECT_TRUE(reports_.empty()) << reports_.front();
    }

    // Memory keeps its one store; SQLite closes the file and opens it again.
    void reopen() {
        // The early return keeps the existing store with its entries; a new MemoryStore would
        // start without them and every read after a reopen would fail.
        if (GetParam() == Backend::Memory) {
            if (!store_) store_ = std::make_unique<engine::MemoryStore>();
            return;
        }
        // Without this reset the assignment below would open the file first and destroy the old
        // store afterwards, so two stores would have the same file open for a moment.
        store_.reset();
        // Whatever line the store reports ends up in reports_, and TearDown fails the test if
        // there is one. No test has to check for reports itself.
        store_ = engine::SqliteStore::open(dir_.file("prefs.db"),
                                           [this](const std::string& line) { reports_.push_back(line); });
    }
    KeyValueStore& store() { return *store_; }

    // Members are destroyed in reverse order, so reports_ would go before the store whose callback
    // writes to it. TearDown's reset closes the store while both still exist, and the folder
    // outlives them because it is declared first.
    StoreTestDir dir_;
    std::unique_ptr<KeyValueStore> store_;
    std::vector<std::string> reports_;
};

// These three helpers fill only the field that belongs to the kind; the designated initialisers
// leave the other value fields at their defaults.
StoreEntry intEntry(std::string key, int v) { return {.key = std::move(key), .kind = StoreKind::Int, .i = v}; }
StoreEntry floatEntry(std::string key, float v) { return {.key = std::move(key), .kind = StoreKind::Float, .f = v}; }
StoreEntry stringEntry(std::string key, std::string v) {
    return {.key = std::move(key), .kind = StoreKind::String, .s = std::move(v)};
}

// Picks the setter from the entry's kind, so a table can mix kinds. Only the field of that kind is
// passed on; the other two are ignored.
void write(KeyValueStore& store, const StoreEntry& e) {
    switch (e.kind) {
        case StoreKind::Int: store.setInt(e.key, e.i); break;
        case StoreKind::Float: store.setFloat(e.key, e.f); break;
        case StoreKind::String: store.setString(e.key, e.s); break;
    }
}

// Floats compare by bit pattern (so -0.0 differs from 0.0); any NaN matches a NaN.
bool sameFloat(float a, float b) {
    // NaN has many bit patterns, so the byte comparison below could reject two NaNs. This line
    // settles the case first: two NaNs match, a NaN and a number do not.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Reads `e.key` back as every kind: its own kind yields the value, the others
// their defaults.
void expectReadsBack(const KeyValueStore& store, const StoreEntry& e) {
    // Names the key in each failure below, which is needed because the callers run this in a loop
    // over a table.
    SCOPED_TRACE("key \"" + e.key + "\"");
    EXPECT_TRUE(store.hasKey(e.key));
    // The three defaults differ from all values the tables store, so a default can't pass for a
    // stored value. For the float entry 3.0, getInt must give -12345, not a converted 3.
    const int intDefault = -12345;
    const float floatDefault = 98.5f;
    const std::string stringDefault = "default";
    EXPECT_EQ(store.getInt(e.key, intDefault), e.kind == StoreKind::Int ? e.i : intDefault);
    EXPECT_TRUE(sameFloat(store.getFloat(e.key, floatDefault), e.kind == StoreKind::Float ? e.f : floatDefault));
    EXPECT_EQ(store.getString(e.key, stringDefault), e.kind == StoreKind::String ? e.s : stringDefault);
}

}  // namespace

TEST_P(StoreBackends, AbsentKeysYieldTheDefaults) {
    // One stored key makes sure the lookups below miss in a store that has content, not just in an
    // empty one.
    store().setInt("present", 3);
    reopen();
    EXPECT_FALSE(store().hasKey("absent"));
    // Each kind is read twice: without a default, which gives 0, 0.0 or the empty text, and with
    // one, which must come back unchanged.
    EXPECT_EQ(store().getInt("absent"), 0);
    EXPECT_EQ(store().getInt("absent", 7), 7);
    EXPECT_EQ(store().getFloat("absent"), 0.0f);
    EXPECT_EQ(store().getFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(store().getString("absent"), "");
    EXPECT_EQ(store().getString("absent", "fallback"), "fallback");
    // Key text is case-sensitive.
    EXPECT_FALSE(store().hasKey("PRESENT"));
}

TEST_P(StoreBackends, ValuesComeBackExactlyUnderTheirKind) {
    // Keys must be unique, since the listing is compared with the table by size. "Key" and "key"
    // count as two keys, and the empty text is a key as well. The text with a NUL is built with
    // its length, 3, because a plain literal would end at the NUL.
    const std::vector<StoreEntry> table = {
        intEntry("TOTAL_COINS", 40000),
        intEntry("int.min", INT_MIN),
        intEntry("int.max", INT_MAX),
        intEntry("Key", 1),
        intEntry("key", 2),
        intEntry("", 5),
        intEntry("\"quoted\"; key", 6),
        floatEntry("CameraSensitivityY", 0.1f),
        floatEntry("float.negzero", -0.0f),
        floatEntry("float.denormal", std::numeric_limits<float>::denorm_min()),
        floatEntry("float.max", std::numeric_limits<float>::max()),
        floatEntry("float.lowest", std::numeric_limits<float>::lowest()),
        floatEntry("float.inf", std::numeric_limits<float>::infinity()),
        floatEntry("float.-inf", -std::numeric_limits<float>::infinity()),
        floatEntry("float.nan", std::numeric_limits<float>::quiet_NaN()),
        floatEntry("float.whole", 3.0f),
        stringEntry("PLAYER_NAME", "『47』乛Vornik"),
        stringEntry("『47』乛Vornik", "unicode key"),
        stringEntry("x'); DROP TABLE prefs; --", "'; DELETE FROM prefs; --"),
        stringEntry("string.empty", ""),
        stringEntry("string.nul", std::string("a\0b", 3)),
        stringEntry("string.lines", "one\ntwo\r\n"),
        stringEntry("string.long", std::string(100000, 'x')),
    };
    // Everything is written before anything is read, so a key that overwrote or removed another
    // one would show up.
    for (const StoreEntry& e : table) write(store(), e);
    reopen();

    for (const StoreEntry& e : table) expectReadsBack(store(), e);

    std::vector<StoreEntry> sorted = table;
    // std::string compares bytes as unsigned values, so entries() is expected in byte order: the
    // empty key first, "Key" before "key", and the key that starts with a non-ASCII character
    // after the ASCII ones.
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    const std::vector<StoreEntry> listed = store().entries();
    // An ASSERT, because the loop below indexes the listing by the table's size and would run past
    // the end of a shorter one.
    ASSERT_EQ(listed.size(), sorted.size());
    for (size_t n = 0; n < sorted.size(); ++n) {
        EXPECT_EQ(listed[n].key, sorted[n].key);
        EXPECT_EQ(listed[n].kind, sorted[n].kind) << sorted[n].key;
    }
}

TEST_P(StoreBackends, WritingAnotherKindReplacesTheValue) {
    // The two loops try each ordered pair of different kinds: nine combinations less three equal
    // ones gives six.
    const std::vector<StoreEntry> samples = {intEntry("", 41), floatEntry("", 1.25f), stringEntry("", "text")};
    std::vector<StoreEntry> last;
    for (const StoreEntry& first : samples) {
        for (const StoreEntry& second : samples) {
            if (first.kind == second.kind) continue;
            // One entry is added to the list per pair, so its size yields a fresh key each time,
            // k0 to k5.
            const std::string key = "k" + std::to_string(last.size());
            StoreEntry a = first, b = second;
            a.key = b.key = key;
            write(store(), a);
            write(store(), b);
            last.push_back(b);
        }
    }
    reopen();
    // Reading back as every kind also proves that the first value is gone: for an int replaced by
    // a text, getInt must give the default and not 41.
    for (const StoreEntry& e : last) expectReadsBack(store(), e);
    // Six keys, six entries: the replaced kind must not linger as a second entry under the same
    // key.
    EXPECT_EQ(store().entries().size(), last.size());
}

TEST_P(StoreBackends, DeletedKeysAreGone) {
    store().setInt("keep", 1);
    store().setFloat("drop", 2.0f);
    store().setString("also kept", "3");
    store().deleteKey("drop");
    // Deleting a key that isn't there has to pass quietly; with SQLite, a reported line would fail
    // the test in TearDown.
    store().deleteKey("never stored");
    reopen();
    EXPECT_FALSE(store().hasKey("drop"));
    // The default differs from the deleted 2.0, so a value that survived would be noticed.
    EXPECT_EQ(store().getFloat("drop", -1.0f), -1.0f);
    EXPECT_EQ(store().getInt("keep"), 1);
    EXPECT_EQ(store().getString("also kept"), "3");

    store().deleteAll();
    reopen();
    EXPECT_TRUE(store().entries().empty());

    // An emptied store must still accept and save new values.
    store().setInt("after", 9);
    reopen();
    EXPECT_EQ(store().getInt("after"), 9);
}

// The lambda supplies the last part of the test name, for example
// Backends/StoreBackends.DeletedKeysAreGone/Sqlite. These names must be unique and hold no spaces
// or punctuation.
INSTANTIATE_TEST_SUITE_P(Backends, StoreBackends, ::testing::Values(Backend::Memory, Backend::Sqlite),
                         [](const auto& row) { return std::string(backendName(row.param)); });

// A damaged or hand-edited file can hold a key under another kind than its readers
// read: they get their default, the log says so once per key, and the value stays.
TEST(StoreKinds, AValueOfAnotherKindReadsAsTheDefaultWithOneLineAndIsKept) {
    testing_support::TestGame g;
    engine::Store::setString("TOTAL_COINS", "lots");
    engine::Store::setInt("PLAYER_NAME", 7);
    engine::Store::setFloat("SelectedCar", 1.5f);
    // Three rounds over three keys make nine mismatched reads, but the log may hold only three
    // errors, one per key.
    for (int read = 0; read < 3; ++read) {
        EXPECT_EQ(engine::Store::getInt("TOTAL_COINS", 5000), 5000);
        EXPECT_EQ(engine::Store::getString("PLAYER_NAME", "Player"), "Player");
        EXPECT_EQ(engine::Store::getInt("SelectedCar"), 0);
    }
    EXPECT_EQ(g.log().errorCount(), 3);
    // Each line names the key, the kind held, the kind asked for and the default handed out. A
    // text default appears in quotes, a number without.
    EXPECT_TRUE(g.log().contains("\"TOTAL_COINS\" holds a text where a whole number is read; 5000 is used"));
    EXPECT_TRUE(g.log().contains("\"PLAYER_NAME\" holds a whole number where a text is read; \"Player\" is used"));
    EXPECT_TRUE(g.log().contains("\"SelectedCar\" holds a number where a whole number is read; 0 is used"));
    // Read as its own kind, the text is still there, and this matching read adds no error to the
    // three.
    EXPECT_EQ(engine::Store::getString("TOTAL_COINS"), "lots");
    EXPECT_EQ(g.log().errorCount(), 3);
}
