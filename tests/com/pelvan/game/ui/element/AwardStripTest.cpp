// Reward lists as icon rows: the kind classifier, the two list shapes brought to pairs, and the
// placement from either edge with fixed steps, measured widths, kinds left out and centred icons.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/global/AwardFixture.h"
#include "com/pelvan/game/ui/element/AwardStrip.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Sprite.h"

namespace {

using com::pelvan::game::ui::element::AwardStripLayout;
using com::pelvan::game::ui::element::AwardStripStyle;
using com::pelvan::game::ui::element::RewardClass;
using com::pelvan::game::ui::element::RewardPair;
using platform::Value;
namespace strip = com::pelvan::game::ui::element;

// A capital first letter is not enough: "AE" stays a plain award type, as does the lower-case
// "a_1001". Whatever is neither hero nor equipment keeps its whole kind as awardType, the empty
// string included.
TEST(RewardKind, OnlyTheLeadingMarkMakesAHeroOrAnItem) {
    using K = RewardClass::Kind;
    const struct {
        const char* kind;
        K expected;
        const char* awardType;
    } cases[] = {
        {"A_1001_5", K::Hero, "avatar"},       {"E_1001_3", K::Equipment, "equip"},
        {"gold", K::AwardType, "gold"},         {"medal", K::AwardType, "medal"},
        {"dust", K::AwardType, "dust"},         {"coin", K::AwardType, "coin"},
        {"avatar", K::AwardType, "avatar"},     {"equip_soul", K::AwardType, "equip_soul"},
        // Letters elsewhere in the kind name nothing.
        {"AE", K::AwardType, "AE"},             {"xA_1", K::AwardType, "xA_1"},
        {"a_1001", K::AwardType, "a_1001"},     {"", K::AwardType, ""},
    };
    for (const auto& c : cases) {
        const RewardClass got = strip::classifyReward(c.kind);
        EXPECT_EQ(got.kind, c.expected) << c.kind;
        EXPECT_EQ(got.awardType, c.awardType) << c.kind;
    }
}

// Joins the pairs as "kind=value" with blanks between them. A value that is itself a map is
// written by ScreenLog, hence two equals signs in "equip=E_1001_3=1": the first is added here, the
// second belongs to the map.
std::string describe(const std::vector<RewardPair>& pairs) {
    std::string out;
    for (const auto& p : pairs) out += (out.empty() ? "" : " ") + p.kind + "=" + testing_awards::ScreenLog::describe(p.value);
    return out;
}

TEST(RewardPairs, BothShapesGiveKindValuePairsInOrder) {
    // "coin" comes last on purpose: the expected text keeps the order of insertion, where sorting
    // by name would put it first.
    const Value set = Value::newObject({{"gold", 50},
                                        {"equip", Value::newObject({{"E_1001_3", 1}, {"E_2002_5", 2}})},
                                        {"coin", 300}});
    // Dropped are an entry that is no array, one without a value and one with a null kind. A third
    // element does no harm: "dust" still gives 7.
    const Value list = Value::newArray({Value::newArray({"A_1001_5", 1}), Value::newArray({"coin", 500}),
                                        "junk", Value::newArray({"short"}), Value::newArray({Value::null(), 3}),
                                        Value::newArray({"dust", 7, "extra"})});
    // With split set, each id of an item map becomes a pair of its own that keeps the kind
    // "equip"; without it the map stays whole in one pair. Input that is no container gives an
    // empty list, not an error.
    const struct {
        const char* name;
        Value rewards;
        bool split;
        const char* expected;
    } cases[] = {
        {"award set", set, false, "gold=50 equip=E_1001_3=1,E_2002_5=2 coin=300"},
        {"award set, items split", set, true, "gold=50 equip=E_1001_3=1 equip=E_2002_5=2 coin=300"},
        {"pair list, malformed entries left out", list, false, "A_1001_5=1 coin=500 dust=7"},
        {"no container", Value(12), false, ""},
        {"null", Value::null(), true, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(describe(strip::rewardPairs(c.rewards, c.split)), c.expected) << c.name;
}

// The hero's id moves from the pair's kind into the value, so {"A_1001_5", 2} is handed on as a
// map from that id to 2. A plain award keeps its bare number.
TEST(RewardPairs, HeroesAndItemsAreHandedOnAsOneIdMaps) {
    const RewardPair hero{"A_1001_5", 2};
    const RewardPair coin{"coin", 500};
    EXPECT_EQ(testing_awards::ScreenLog::describe(strip::awardValue(hero, strip::classifyReward(hero.kind))), "A_1001_5=2");
    EXPECT_EQ(strip::awardValue(coin, strip::classifyReward(coin.kind)).toString(), "500");
}

struct AwardStripTest : testing_awards::AwardTest {
    std::shared_ptr<engine::display::Sprite> box = std::make_shared<engine::display::Sprite>();
    // The icons are removed and disposed of first, while what the base fixture set up is still
    // there; its own TearDown has to come last.
    void TearDown() override {
        box->removeChildren(0, -1, true);
        testing_awards::AwardTest::TearDown();
    }
};

TEST_F(AwardStripTest, FixedStepsFromTheLeftWithAScalePerKind) {
    AwardStripLayout layout;
    layout.from = AwardStripLayout::From::Left;
    layout.edge = 25;
    layout.style = [](const RewardClass& c) {
        // A scale of -1 stands for "leave the icon's scale alone", which is why the coin is
        // expected at 1. Hero and equipment both count as items and get 0.8.
        return std::optional<AwardStripStyle>(AwardStripStyle{.scale = c.isItem() ? 0.8 : -1, .y = 15, .step = 80});
    };
    const auto icons = strip::buildAwardStrip(
        *box, strip::rewardPairs(Value::newArray({Value::newArray({"A_1001_5", 1}), Value::newArray({"E_1001_3", 1}),
                                                  Value::newArray({"coin", 500})})),
        layout);
    ASSERT_EQ(icons.size(), 3u);
    // From the left, an icon is placed first and the step added afterwards: 25, 25 + 80, 105 + 80.
    const double xs[] = {25, 105, 185};
    const char* types[] = {"avatar", "equip", "coin"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(icons[i].cls.awardType, types[i]);
        ASSERT_TRUE(icons[i].ui) << i;
        EXPECT_EQ(icons[i].ui->x(), xs[i]) << i;
        EXPECT_EQ(icons[i].ui->y(), 15) << i;
        EXPECT_EQ(icons[i].ui->parent(), box.get());
    }
    EXPECT_DOUBLE_EQ(icons[0].ui->scaleX(), 0.8);
    EXPECT_DOUBLE_EQ(icons[1].ui->scaleX(), 0.8);
    EXPECT_DOUBLE_EQ(icons[2].ui->scaleX(), 1);
}

TEST_F(AwardStripTest, MeasuredWidthsFromTheRightAdvanceBeforeEachIcon) {
    AwardStripLayout layout;
    layout.from = AwardStripLayout::From::Right;
    layout.edge = 570;
    layout.startOffset = 10;
    layout.style = [](const RewardClass&) {
        return std::optional<AwardStripStyle>(AwardStripStyle{.dx = -7, .y = 18, .step = 40, .widthFactor = 0.5});
    };
    const auto icons = strip::buildAwardStrip(
        *box, strip::rewardPairs(Value::newObject({{"coin", 10}, {"gold", 20}})), layout);
    ASSERT_EQ(icons.size(), 2u);
    ASSERT_TRUE(icons[0].ui && icons[1].ui);
    const double w0 = icons[0].ui->width(), w1 = icons[1].ui->width();
    // From the right, the advance comes before the icon, so even the first one stands a full step
    // from the edge. The step plus half the width is cut to a whole number for each icon, not once
    // for the sum: a width of 61 gives 40 + 30.5, cut to 70, and two such icons advance 140, not
    // 141.
    const double first = 10 + std::trunc(40 + w0 / 2);
    // dx is not mirrored for this direction: -7 still moves the icon to the left. With the width
    // of 61, x would be 570 - 80 - 7 = 483.
    EXPECT_EQ(icons[0].x, 570 - first - 7);
    EXPECT_EQ(icons[1].x, 570 - (first + std::trunc(40 + w1 / 2)) - 7);
    EXPECT_LT(icons[1].x, icons[0].x);
}

TEST_F(AwardStripTest, AKindLeftOutTakesNoSlotAndCentredIconsRoundDown) {
    AwardStripLayout layout;
    layout.edge = 100;
    layout.style = [](const RewardClass& c) -> std::optional<AwardStripStyle> {
        // An empty optional leaves the kind out altogether. The score comes first in the list, yet
        // the hero stands at the edge, 100, and the gold one step on, at 175.
        if (c.awardType == "score") return std::nullopt;
        if (c.kind == RewardClass::Kind::Hero) return AwardStripStyle{.centreIn = 111.0, .step = 75};
        return AwardStripStyle{.y = 18, .step = 75};
    };
    const auto icons = strip::buildAwardStrip(
        *box, strip::rewardPairs(Value::newArray({Value::newArray({"score", 5}), Value::newArray({"A_1001_5", 1}),
                                                  Value::newArray({"gold", 9})})),
        layout);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].pair.kind, "A_1001_5");
    EXPECT_EQ(icons[0].x, 100);
    ASSERT_TRUE(icons[0].ui);
    // The free height is cut to an int and then shifted, which rounds down: a height of 80 leaves
    // 31 and gives 15. For an icon taller than the box the shift differs from a division: a height
    // of 120 leaves -9 and gives -5, where / 2 would give -4.
    EXPECT_EQ(icons[0].y, static_cast<double>(static_cast<int>(111 - icons[0].ui->height()) >> 1));
    EXPECT_EQ(icons[1].x, 175);
    EXPECT_EQ(icons[1].y, 18);
    // The kind left out must not leave an invisible child in the box either.
    EXPECT_EQ(box->numChildren(), 2);
}

TEST_F(AwardStripTest, ThePopUpsUseTheClassifiedTypes) {
    strip::popAwards(strip::rewardPairs(
        Value::newArray({Value::newArray({"A_1001_5", 1}), Value::newArray({"E_1001_3", 1}), Value::newArray({"coin", 500})})));
    std::vector<std::string> types;
    for (const auto& line : log)
        if (line.rfind("award ", 0) == 0) types.push_back(line.substr(6, line.find(' ', 6) - 6));
    EXPECT_EQ(types, (std::vector<std::string>{"avatar", "equip", "coin"}));
}

}  // namespace
