/*
 * Checks that a Shape's fields, looked up by name, turn text into the typed members behind them
 * and back.
 */
#include "engine/visual/shape.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(ShapeFields, KindsReadAndWriteByNameAndAnUnknownNameChangesNothing) {
    Shape s;
    const std::optional<Field> kind = s.fields().find("kind");
    ASSERT_TRUE(kind.has_value());
    EXPECT_EQ(kind->get(), "box");
    for (const char* name : {"sphere", "capsule", "cylinder", "quad", "line", "soldier", "box"}) {
        EXPECT_TRUE(kind->set(name)) << name;
        EXPECT_EQ(kind->get(), name);
    }
    // The loop above ends on box, so the refused cone must leave ShapeKind::Box in place, neither
    // cleared nor set to another kind.
    EXPECT_FALSE(kind->set("cone"));
    EXPECT_EQ(s.kind, ShapeKind::Box);

    ASSERT_TRUE(s.fields().find("colour")->set("1,0.5,0,1"));
    EXPECT_EQ(s.colour, Colour(1, 0.5f, 0, 1));
    ASSERT_TRUE(s.fields().find("material")->set("team red"));
    EXPECT_EQ(s.material, "team red");
    ASSERT_TRUE(s.fields().find("team")->set("2"));
    EXPECT_EQ(s.team, 2);
}

}  // namespace
