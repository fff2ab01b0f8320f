// The shared screen shapes: the order of entries (NaN and missing values last, several keys), the
// limited selections (a pick beyond the limit refused without an event; the auto-pick's count,
// filter and stop rule), the wearer index, the halo glow, the magic box plan, the slot background
// and the hand-over contexts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/shape/EntryOrder.h"
#include "com/pelvan/game/ui/shape/EquipHandOver.h"
#include "com/pelvan/game/ui/shape/EquipIcon.h"
#include "com/pelvan/game/ui/shape/LimitedSelection.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
namespace shape = com::pelvan::game::ui::shape;
using platform::Value;

// Reads both kinds of list compared here: entries that carry an id key, and plain picks, which
// have none and give their own text.
std::vector<std::string> ids(const Value& list) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.length(); ++i) out.push_back(list[i]["id"].isUndefined() ? list[i].toString() : list[i]["id"].toString());
    return out;
}

// An undefined b leaves its key out, while a is set even when undefined.
Value entry(const char* id, Value a, Value b = Value()) {
    Value e = Value::newObject({{"id", id}, {"a", std::move(a)}});
    if (!b.isUndefined()) e.set("b", std::move(b));
    return e;
}

TEST(EntryOrder, KeysInTurnWithNotANumberLastInEitherDirection) {
    const double nan = std::nan("");
    struct Case {
        const char* what;
        Value entries;
        std::vector<shape::EntryKey> keys;
        std::vector<std::string> order;
    };
    // In the first case the text "2" sorts as a number between 3 and 1, and n and m, without a
    // usable a, follow in the order they came. In the last, p, q and s tie on 1 and go before r;
    // then b, ascending, puts p (5) first, and q and s, both 9, stay as they were.
    const std::vector<Case> cases = {
        {"descending, NaN and missing last",
         Value::newArray({entry("n", nan), entry("x", 1), entry("m", Value()), entry("y", 3), entry("t", "2")}),
         {{"a", shape::Down}}, {"y", "t", "x", "n", "m"}},
        {"ascending, NaN still last", Value::newArray({entry("n", nan), entry("y", 3), entry("x", 1)}), {{"a", shape::Up}},
         {"x", "y", "n"}},
        {"the second key breaks ties, equal entries keep their order",
         Value::newArray({entry("p", 1, 5), entry("q", 1, 9), entry("r", 0, 1), entry("s", 1, 9)}),
         {{"a", shape::Down}, {"b", shape::Up}}, {"p", "q", "s", "r"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ids(shape::sortEntries(c.entries, c.keys)), c.order) << c.what;
}

// The picks live in global lists, so each test begins and ends with both cleared. The listeners
// hold this fixture to count events of either kind, which is why the dispatcher is dropped with
// it.
struct Selections : testing::Test {
    int announced = 0;
    void SetUp() override {
        GlobalData::s_mEventDispatcher = std::make_shared<engine::events::EventDispatcher>();
        for (const char* type : {shape::LimitedSelection::EQUIP_SELL_EVENT, shape::LimitedSelection::BOOK_FOOD_EVENT})
            GlobalData::s_mEventDispatcher->addEventListener(type, engine::events::Listener([this] { ++announced; }));
        GlobalFunction::clearEquipSell();
        GlobalFunction::clearBookFood();
    }
    void TearDown() override {
        GlobalFunction::clearEquipSell();
        GlobalFunction::clearBookFood();
        GlobalData::s_mEventDispatcher.reset();
    }
};

TEST_F(Selections, APickBeyondTheLimitIsRefusedSilently) {
    struct Case {
        shape::LimitedSelection selection;
        int limit;
    };
    for (Case c : {Case{shape::LimitedSelection::equipSell(), 10}, Case{shape::LimitedSelection::bookFood(), 5}}) {
        for (int i = 0; i < c.limit; ++i) EXPECT_TRUE(c.selection.add("E" + std::to_string(i)));
        EXPECT_FALSE(c.selection.add("extra")) << "pick " << c.limit + 1;
        EXPECT_FALSE(c.selection.toggle("extra"));
        EXPECT_EQ(c.selection.size(), static_cast<std::size_t>(c.limit));
        EXPECT_FALSE(c.selection.contains("extra"));
        // The counter is not reset between the two selections, so on the second this zero also
        // covers the toggle, the add and the clear of the first.
        EXPECT_EQ(announced, 0) << "a refused pick announces nothing";
        // A picked one toggles out and frees a place.
        EXPECT_TRUE(c.selection.toggle("E0"));
        EXPECT_TRUE(c.selection.add("extra"));
        // With E0 gone the others moved down one, and the new pick stands last: index 9 of 10, or
        // 4 of 5.
        EXPECT_EQ(c.selection.ids()[static_cast<std::size_t>(c.limit - 1)].toString(), "extra");
        c.selection.clear();
        EXPECT_EQ(c.selection.size(), 0u);
    }
    EXPECT_EQ(GlobalData::s_tempEquipSellArr.length(), 0u);
    EXPECT_EQ(GlobalData::s_tempFoodForBook.length(), 0u);
}

TEST_F(Selections, TheAutoPickTakesAtMostTheCountSkipsLockedAndStopsAtTheFirstNegativeValue) {
    auto row = [](const std::string& id, double value, bool lock) {
        return Value::newObject({{"id", id}, {"sort_1", value}, {"lock", lock}});
    };
    // The values run from 100 down to 89, none locked or negative, so the walk ends on the count
    // of 10, which is also the limit of equipSell.
    Value twelve = Value::newArray();
    for (int i = 0; i < 12; ++i) twelve.push(row("T" + std::to_string(i), 100 - i, false));
    struct Case {
        const char* what;
        Value ranked;
        std::vector<std::string> picked;
    };
    const std::vector<Case> cases = {
        {"ten of twelve", twelve, {"T0", "T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9"}},
        {"locked items are passed over", Value::newArray({row("L", 9, true), row("A", 8, false), row("B", 7, false)}), {"A", "B"}},
        {"the first negative value ends the walk",
         Value::newArray({row("A", 5, false), row("N", -1, false), row("B", 3, false)}), {"A"}},
        {"nothing to pick", Value::newArray({row("N", -1, false), row("A", 5, false)}), {}},
    };
    // The first rule passes over one entry and goes on, the second ends the walk. In the third
    // case N has -1, so B is never reached; were N only passed over, B would be picked as well.
    const shape::LimitedSelection::Rule locked = [](const Value& c) { return c["lock"].toBoolean(); };
    const shape::LimitedSelection::Rule negative = [](const Value& c) { return c["sort_1"].toNumber() < 0; };
    for (const auto& c : cases) {
        auto sell = shape::LimitedSelection::equipSell();
        // Picks left from the case before would still hold places: after the first case all 10 are
        // taken.
        sell.clear();
        EXPECT_EQ(sell.autoPick(c.ranked, 10, locked, negative), static_cast<int>(c.picked.size())) << c.what;
        EXPECT_EQ(ids(sell.ids()), c.picked) << c.what;
    }
}

TEST(EquipIcon, TheWearerIndexNamesTheFirstPositionThatWearsAnItem) {
    const Value sets = Value::newArray({Value::newArray({"a", Value::null(), "b"}), Value::newArray(),
                                        Value::newArray({Value::null()}), Value::newArray({Value::null(), "c", "a"})});
    // A slot code is ten times the position plus the slot: b at position 0, slot 2 gives 2, and c
    // at position 3, slot 1 gives 31. The empty set at position 1 still counts as a position, or c
    // would get a lower code.
    const shape::WearerIndex index(sets);
    EXPECT_EQ(index.position("a"), 0);
    EXPECT_EQ(index.slotCode("b"), 2);
    EXPECT_EQ(index.position("c"), 3);
    EXPECT_EQ(index.slotCode("c"), 31);
    EXPECT_EQ(index.position("none"), -1);
    EXPECT_EQ(shape::WearerIndex(Value::null()).position("a"), -1);
}

TEST(EquipIcon, HaloGlowAndTextColours) {
    // Halo 0 and halo 6 have no glow colour, so a result must be tested before it is dereferenced.
    // The text colour has a value even for 0.
    EXPECT_FALSE(shape::haloGlowColor(0));
    EXPECT_EQ(*shape::haloGlowColor(3), 0x3366FFu);
    EXPECT_DOUBLE_EQ(shape::haloGlowAlpha(3), 0.8);
    EXPECT_FALSE(shape::haloGlowColor(6));
    EXPECT_EQ(shape::haloTextColor(0), 0xFFFFFFu);
    EXPECT_EQ(shape::haloTextColor(3), 0x15219Cu);
}

TEST(EquipIcon, TheMagicBoxPlan) {
    // A zero gets no icon, but the others keep their index in the list; even indexes go to row 0
    // and odd ones to row 1. The sums are therefore 5 + 7 = 12 and 0 + 2 = 2.
    const shape::MagicBox box = shape::magicBox(Value::newArray({5, 0, 7, 2}));
    ASSERT_EQ(box.icons.size(), 3u);
    EXPECT_EQ(box.icons[0].index, 0);
    EXPECT_EQ(box.icons[1].index, 2);
    EXPECT_EQ(box.icons[1].row, 0);   // on the same place as index 0, drawn later: on top
    EXPECT_EQ(box.icons[2].index, 3);
    EXPECT_EQ(box.icons[2].row, 1);
    EXPECT_EQ(box.sums[0], 12);
    EXPECT_EQ(box.sums[1], 2);
    for (const Value& magic : {Value::newArray(), Value::newArray({0, 0}), Value::null()}) {
        const shape::MagicBox empty = shape::magicBox(magic);
        EXPECT_TRUE(empty.icons.empty());
        EXPECT_FALSE(empty.rowUsed[0] || empty.rowUsed[1]);
    }
}

TEST(EquipIcon, TheSlotBackground) {
    struct Case {
        Value data;
        const char* name;
    };
    // The ending of the name follows indexID_s unless lock is set, which gives 0006 with or
    // without an index. A missing or null index gives 0000.
    for (const Case& c : std::vector<Case>{
             {Value::newObject({{"indexID_s", 3}}), "UI_equip_bg_3_0003"},
             {Value::newObject({{"indexID_s", 3}, {"lock", 1}}), "UI_equip_bg_3_0006"},
             {Value::newObject({{"lock", "1"}}), "UI_equip_bg_3_0006"},
             {Value::newObject(), "UI_equip_bg_3_0000"},
             {Value::newObject({{"indexID_s", Value::null()}}), "UI_equip_bg_3_0000"},
         })
        EXPECT_EQ(shape::slotBackground(c.data), c.name);
}

TEST(EquipHandOver, EachContextIsWrittenWhole) {
    GlobalData::s_tempEquipCurrSelected = "old";
    GlobalData::s_tempEquipFunId = 2;
    // With nullopt, the 2 already in s_tempEquipFunId must stay; the 3 of the next call replaces
    // it.
    shape::handOver(shape::EquipItemCtx{"1007", std::nullopt});
    EXPECT_EQ(GlobalData::s_tempEquipCurrSelected, "1007");
    EXPECT_EQ(GlobalData::s_tempEquipFunId, 2);
    shape::handOver(shape::EquipItemCtx{"1008", 3});
    EXPECT_EQ(GlobalData::s_tempEquipFunId, 3);
    shape::handOver(shape::EquipSlotCtx{2, 4, ""});
    EXPECT_EQ(GlobalData::s_tempEquipIndex, 2);
    EXPECT_EQ(GlobalData::s_tempEquipChangeIndex, 4);
    EXPECT_EQ(GlobalData::s_tempEquipChangeId, "");
    // These fields are static and would carry their values into later tests. The checks above do
    // not end the test when they fail, so the reset is still reached.
    GlobalData::resetForTests();
}

}  // namespace
