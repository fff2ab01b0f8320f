// The default calculators answer what the hero model answers.
#include "com/pelvan/game/global/RuleCalculators.h"

#include "com/pelvan/game/module/avatar/AvatarFixture.h"

#include <gtest/gtest.h>

using avatartest::Avatar;
using com::pelvan::game::global::RuleCalculators;
using platform::Value;

namespace {

class RuleCalculatorsTest : public avatartest::AvatarFixture {};

// Two heroes built from the same id, record and flag are compared, so most expected values come
// from the model and follow the rule tables. Only the star, type, first skill and morph are fixed
// literals: a change to the data of A_1001_2 must be matched here.
TEST_F(RuleCalculatorsTest, HeroAnswersAsTheModel) {
    const Value r = withAid(Value::newObject({{"lv", 5}, {"slv", 1}, {"hp", 3}}), "A_1001_2|7");
    Avatar model("A_1001_2|7", r, true);
    auto hero = RuleCalculators::hero("A_1001_2|7", r, true);
    EXPECT_EQ(hero->getLeadership(false), model.getLeadership(false));
    EXPECT_EQ(hero->getHpMax(-1, -1, false), model.getHpMax(-1, -1, false));
    EXPECT_EQ(hero->getDamage(-1, -1, false), model.getDamage(-1, -1, false));
    EXPECT_EQ(hero->getSpeed(false), model.getSpeed(false));
    EXPECT_EQ(hero->getStar(), 2);
    EXPECT_EQ(hero->getType(), 1);
    EXPECT_EQ(hero->getPithNum(), model.getPithNum());
    EXPECT_EQ(hero->skill0Id(), "S_1_1");
    EXPECT_EQ(hero->resId(), model.resId());
    EXPECT_EQ(hero->morph(), 0);
    hero->clear();

    // A template that lists no skills must answer an empty id, so callers can ask for the first
    // skill without checking the template.
    auto plain = RuleCalculators::hero("A_1002_2|8", withAid(Value::newObject({{"lv", 1}}), "A_1002_2|8"), true);
    EXPECT_EQ(plain->skill0Id(), "") << "a template without skills";
    plain->clear();
}

}  // namespace
