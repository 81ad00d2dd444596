/*
 * Lays the values of the "figures" content table over the figure looks already in force, first the
 * colours of each side and then the shared motion settings. It has to run before the characters
 * that should show them are built.
 */
#include "scenes/figurelooks.h"

#include <cstdlib>
#include <string>

#include "packages/enemyai/figurelooks.h"
#include "scenes/colourtext.h"
#include "scenes/contenttable.h"

namespace figurelooks {

namespace {

constexpr const char* kTable = "figures";

// Pairs each key with the address of its field, so one loop can write the colours straight into
// `look`. A new colour needs only another entry here.
void readSide(const ContentTable& t, enemyai::FigureLook& look) {
    struct Entry {
        const char* key;
        engine::Colour* colour;
    };
    for (const Entry& e : {Entry{"coat", &look.coat}, Entry{"trousers", &look.trousers}, Entry{"helmet", &look.helmet},
                           Entry{"skin", &look.skin}, Entry{"boots", &look.boots}, Entry{"gun", &look.gun},
                           Entry{"marker", &look.marker}})
        colourtext::read(t, e.key, *e.colour);
}

}  // namespace

void load() {
    const ContentTable table = ContentTable::named(kTable);
    // Without the table nothing is touched, and the current looks stay whole.
    if (!table.present()) return;
    enemyai::FigureLooks& looks = enemyai::FigureLooks::current();
    for (int side = 1; side <= enemyai::FigureLooks::kSides; ++side) {
        enemyai::FigureLook look = looks.side(side);
        // Sides count from 1 and their keys are the same numbers as text, "1" for the first. The
        // look is edited as a copy, so it takes effect only through setSide.
        readSide(table.at("sides").at(std::to_string(side)), look);
        looks.setSide(side, look);
    }
    const ContentTable m = table.at("motion");
    enemyai::FigureMotion& motion = looks.motion;
    // Each current value is its own fallback, so after a second load a missing number keeps what
    // the first load set, not the built-in one.
    motion.runAbove = m.number("runAbove", motion.runAbove);
    motion.stride = m.number("stride", motion.stride);
    motion.ease = m.number("ease", motion.ease);
    motion.aimHold = m.number("aimHold", motion.aimHold);
    motion.fireSeconds = m.number("fireSeconds", motion.fireSeconds);
    motion.flinchSeconds = m.number("flinchSeconds", motion.flinchSeconds);
    motion.fallSeconds = m.number("fallSeconds", motion.fallSeconds);
}

}  // namespace figurelooks
