// Another player's team decoded once: full entries and robots' short ones, empty slots, and the
// scale and pivot a view is given.
#include <gtest/gtest.h>

#include "com/pelvan/game/ui/shape/HeroCard.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"

namespace {

namespace shape = com::pelvan::game::ui::shape;
using platform::Value;

// The position decides the meaning: level, stars and hp at 1 to 3, de_ma at 6, phase at 7 and
// morph at 11. The values checked below differ from their neighbours, so a field read one place
// off would show.
Value fullEntry() {
    return Value::newArray({"A_1001", 30, 4, 900, 120, 40, 35, 2, 0, 0, Value::newArray(), 1});
}

TEST(OtherTeam, DecodesFullAndRobotEntriesAndLeavesEmptySlotsEmpty) {
    // The null keeps its place, so the third entry stays in slot 2 instead of moving up. Slot 4
    // lies past the end of this list and reads as empty too.
    const Value team = Value::newArray({fullEntry(), nullptr, Value::newArray({"A_1002", 12, 2})});
    const shape::OtherTeam decoded(team);
    EXPECT_EQ(decoded.heroId(0), "A_1001");
    EXPECT_EQ(decoded.heroId(1), "");
    EXPECT_EQ(decoded.heroId(2), "A_1002");
    EXPECT_EQ(decoded.heroId(4), "");

    const Value& full = decoded.record(0);
    EXPECT_EQ(full["lv"].toNumber(), 30);
    EXPECT_EQ(full["slv"].toNumber(), 4);
    EXPECT_EQ(full["hp"].toNumber(), 900);
    EXPECT_EQ(full["de_ma"].toNumber(), 35);
    EXPECT_EQ(full["phase"].toNumber(), 2);
    EXPECT_EQ(full["morph"].toNumber(), 1);

    const Value& robot = decoded.record(2);
    EXPECT_EQ(robot["lv"].toNumber(), 12);
    EXPECT_EQ(robot["slv"].toNumber(), 2);
    EXPECT_TRUE(robot["hp"].isUndefined()) << "a robot carries only id, level and stars";

    EXPECT_TRUE(decoded.record(1).isUndefined());
    EXPECT_EQ(decoded.hero(1), nullptr);
    EXPECT_FALSE(decoded.card(1));
    EXPECT_FALSE(decoded.figure(3));
}

TEST(OtherTeam, ANonListTeamHasOnlyEmptySlots) {
    for (const Value& team : {Value::null(), Value(), Value("x"), Value::newObject()}) {
        const shape::OtherTeam decoded(team);
        // Bounded by slots(), so the test does not fix how many slots such a team has.
        for (std::size_t s = 0; s < decoded.slots(); ++s) EXPECT_EQ(decoded.heroId(s), "");
    }
}

TEST(HeroLook, ScaleAndPivotFollowTheLookAtEveryCall) {
    struct Case {
        shape::HeroLook look;
        double px, py;
    } cases[] = {
        {{1.0, shape::HeroLook::TopLeft}, 0, 0},
        {{0.5, shape::HeroLook::Centre}, 50, 20},
        {{0.8, shape::HeroLook::BottomCentre}, 50, 40},
    };
    // One view serves all the cases, so each call meets the scale the last one left. The pivot is
    // in unscaled units: the third case expects 50, half of the quad's 100, where a width measured
    // at the earlier scale of 0.5 would give 25.
    engine::display::Sprite view;
    view.addChild(std::make_shared<engine::display::Quad>(100, 40, 0xFFFFFF));
    for (const auto& c : cases) {
        shape::applyLook(view, c.look);
        EXPECT_DOUBLE_EQ(view.scaleX(), c.look.scale);
        EXPECT_DOUBLE_EQ(view.scaleY(), c.look.scale);
        EXPECT_DOUBLE_EQ(view.pivotX(), c.px);
        EXPECT_DOUBLE_EQ(view.pivotY(), c.py);
    }
}

}  // namespace
