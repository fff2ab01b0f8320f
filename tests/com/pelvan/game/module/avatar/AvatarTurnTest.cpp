/*
 * Runs heroes through entering a battle, moving, changing lanes and taking whole turns, with the
 * display and the skill effects replaced by recorders. Avatar calls reach RecordingView and
 * RecordingBattle through the pointers that SetUp installs, and the tests then read the recorded
 * steps and skill ids. Time is manual: GameMap::actionDelay says how far the time line is already
 * taken, scheduled steps wait in the clock, and they run only when a test advances it. The
 * recorders and the static GameMap values are shared within a test, so a test clears them between
 * phases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "BattleFixture.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/NullBattleView.h"
#include "com/pelvan/game/command/skill/SkillSetData.h"
#include "com/pelvan/game/module/skill/SkillSet.h"

using namespace battletest;
using com::pelvan::game::module::map::BattleClock;
using com::pelvan::game::module::map::BattleView;
using com::pelvan::game::module::map::NullBattleView;
using com::pelvan::game::module::skill::SkillSet;

namespace {

// One figure step as the view received it, at the battle time it ran.
struct Step {
    // Covers what a plain step needs; `tween` and `b` keep their defaults here and are filled in
    // afterwards by the view methods that have them.
    Step(std::string _what, double _at, int _x = 0, int _y = 0, double _a = 0)
        : what(std::move(_what)), at(_at), x(_x), y(_y), a(_a) {}
    std::string what;
    double at = 0;
    BattleView::FigureTween tween;
    // The meaning of these four depends on the kind of step. For "move", `a` is the duration and
    // `b` the delay; for "reline", the shrink and regrow times; for "refreshHp", the health and
    // whether it is the initial refresh (1 or 0).
    int x = 0;
    int y = 0;
    double a = 0;
    double b = 0;
};

// Stamps each step with the clock's time at the moment of the call. A step scheduled through the
// clock therefore shows when it ran, while a tween with its own delay shows when it was handed
// over. The clock is held by reference and has to outlive the view.
class RecordingView : public NullBattleView {
public:
    explicit RecordingView(const BattleClock& clock) : mClock(clock) {}

    std::vector<Step> steps;

    // The steps of one kind.
    std::vector<Step> of(const std::string& what) const {
        // The steps are copied, so a result stays usable after `steps` is cleared.
        std::vector<Step> out;
        for (const auto& s : steps)
            if (s.what == what) out.push_back(s);
        return out;
    }
    // The kinds in order, sounds as "sound:<name>".
    std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        // Effects and paths also carry their id after the colon, so expected lists have to spell
        // it out, as in "effect:reline10_8".
        for (const auto& s : steps) out.push_back(s.what);
        return out;
    }

    void figureReady(const Avatar& a) override { add("ready", a); }
    void figureFocus(const Avatar& a) override { add("focus", a); }
    void figureSettle(const Avatar& a) override { add("settle", a); }
    void figurePlace(const Avatar& a, std::int32_t x, std::int32_t y) override {
        Step& s = add("place", a);
        s.x = x;
        s.y = y;
    }
    void figureToFront(const Avatar& a) override { add("front", a); }
    void figureTween(const Avatar& a, const FigureTween& t) override { add("tween", a).tween = t; }
    void figureMove(const Avatar& a, std::int32_t x, std::int32_t y, double time, double delay) override {
        Step& s = add("move", a);
        s.x = x;
        s.y = y;
        s.a = time;
        s.b = delay;
    }
    void figurePulse(const Avatar& a, double delay) override { add("pulse", a).a = delay; }
    void figureReline(const Avatar& a, double shrink, double regrow) override {
        Step& s = add("reline", a);
        s.a = shrink;
        s.b = regrow;
    }
    void playSound(const std::string& name, double = -1) override { steps.emplace_back("sound:" + name, mClock.now()); }
    double addEffect(const std::string& eId, std::int32_t x, std::int32_t y, double, double, double rate,
                     bool) override {
        // Only the place and the rate are kept; the rate goes into `a`, which is where the
        // lane-change test looks for the 2 it passed.
        steps.emplace_back("effect:" + eId, mClock.now(), x, y, rate);
        return 0;
    }
    void addEffectForAvatar(const std::string& eId, const Avatar&, double, double, double rate, std::int32_t) override {
        steps.emplace_back("effect:" + eId, mClock.now(), 0, 0, rate);
    }
    void addPathForAvatarOnly(const std::string& eId, const Avatar&, std::int32_t xo, std::int32_t yo,
                              double time) override {
        steps.emplace_back("path:" + eId, mClock.now(), xo, yo, time);
    }
    void addAvatar(const Avatar& a, std::int32_t) override { add("addAvatar", a); }
    void hideRange(const Avatar& a) override { add("hideRange", a); }
    void refreshHp(const Avatar& a, std::int32_t hp, bool isInit) override {
        Step& s = add("refreshHp", a);
        s.a = hp;
        s.b = isInit;
    }

private:
    // The hero is not recorded, so steps of two heroes can be told apart only by order or by
    // value. The reference returned points into the vector and holds only until the next step is
    // added, so callers fill it at once.
    Step& add(const std::string& what, const Avatar&) {
        steps.emplace_back(what, mClock.now());
        return steps.back();
    }
    const BattleClock& mClock;
};

// The skill side of the battle: records every use by skill id; a use answers `dashes` and may
// run `onUse` (to decide the lane, say).
class RecordingBattle : public SkillSet::Battle {
public:
    std::vector<std::string> used;
    bool dashes = false;
    std::function<void()> onUse;
    // The cast comes before the division; with two ints, 499 / 1000 would be 0.
    double hpRate(const Avatar& a) const override { return static_cast<double>(a.hp) / a.hpMax; }
    // A target is reported for every question, so no skill is held back for want of one and the
    // tests see only cooldown, silence, lane and leader rules.
    bool findsAim(const Avatar&, std::int32_t, bool) const override { return true; }
    bool useSkill(SkillSet& skill) override {
        // The id is noted before onUse runs, so a use that decides the lane is itself still in the
        // list.
        used.push_back(skill.skillSetData() ? skill.skillSetData()->id : std::string("?"));
        if (onUse) onUse();
        return dashes;
    }
};

class AvatarTurnTest : public BattleFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, because the lines below replace configuration and GameMap
        // settings on top of it.
        BattleFixture::SetUp();
        // Skills without warm-up or target condition, waiting two actions after a use.
        auto skill = [](double cooldown) {
            return Value::newObject({{"pl", L({0, cooldown, 0, 0, 0, 1})},
                                     {"skill", L({L({"damage", 1, "E_001"})})}});
        };
        // Own and super skills are looked up in one table and book skills in another, so the book
        // skill's id appears only in the second.
        GlobalData::s_mConfig_skill = Value::newObject({{"S_1_1", skill(2)}, {"S_2_1", skill(2)}});
        GlobalData::s_mConfig_book_skill = Value::newObject({{"K_3_1", skill(2)}});
        Position::setStageSize(960, 640);
        GameMap::setClock(&clock);
        GameMap::setView(&view);
        SkillSet::currentBattle = &battle;
    }
    void TearDown() override {
        // The pointer refers to a member of this test object, so it is taken back before the
        // object goes away.
        SkillSet::currentBattle = nullptr;
        BattleFixture::TearDown();
    }

    // Gives the hero the book skill, its own skill and the super skill, ready to act.
    static void armSkills(const AvatarPtr& a) {
        // The skills hold a plain pointer to the hero, so they are usable only while the hero
        // lives. ready() leaves the counter at 0: one count-down short of acting, so a whole turn
        // brings a skill to -1 and may use it, while a direct checkSkill needs setReady first.
        a->skill2 = std::make_shared<SkillSet>("K_3_1", a.get());
        a->skill0 = std::make_shared<SkillSet>("S_1_1", a.get());
        a->skill1 = std::make_shared<SkillSet>("S_2_1", a.get(), 1, true);
        for (const auto& s : {a->skill0, a->skill1, a->skill2}) s->ready();
    }

    // Every skill may act now (as after the turn's count-down).
    static void setReady(const AvatarPtr& a) {
        // A skill may act once its counter is below 0. The list holds copies of the shared
        // pointers, but they point to the hero's own skills. All three have to exist, so armSkills
        // comes first.
        for (const auto& s : {a->skill0, a->skill1, a->skill2}) s->m_cooldownNum = -1;
    }

    // Declared before the view, which binds to it on construction; members are built in this order
    // and destroyed in reverse.
    BattleClock clock;
    RecordingView view{clock};
    RecordingBattle battle;
};

TEST_F(AvatarTurnTest, EnteringABattlePlacesTheHeroByItsShareOfTheLane) {
    auto a = hero(1, 0, 0, 1, false);
    auto b = hero(2, 0, 0, 1, false);
    a->offset = 300;
    a->hp = 0;
    a->goFight(1, 2, 0.25, true);
    b->goFight(2, 1, 0.25, false);
    // The share is measured from each team's own end of a lane of 3000: team 1 starts at 3000 and
    // stands at 3000 - 750 = 2250, team 2 starts at 0 and stands at 750.
    EXPECT_EQ(a->pos, 2250);
    EXPECT_EQ(b->pos, 750);
    EXPECT_EQ(a->line, 2);
    EXPECT_EQ(a->offset, 0);
    EXPECT_TRUE(a->isLeader);
    EXPECT_EQ(a->team, 1);
    EXPECT_EQ(b->otherTeam(), 1);
    // The battle values are stored and a fallen hero is whole again.
    EXPECT_GT(a->hpMax, 0);
    EXPECT_EQ(a->hp, a->hpMax);
    ASSERT_TRUE(a->buffs);
    EXPECT_TRUE(a->buffs->empty());
    // Without a battle the position is 0.
    GameMap::currentMap = nullptr;
    a->goFight(1, 0, 0.25, false);
    EXPECT_EQ(a->pos, 0);
}

TEST_F(AvatarTurnTest, ReadyRefillsAFallenHeroAndResetsTheSkills) {
    auto a = hero(1, 0, 2000);
    armSkills(a);
    // -5 would let the skill act at once; ready() has to bring the counter back to 0.
    a->skill0->m_cooldownNum = -5;
    a->hp = 400;
    a->ready();
    EXPECT_EQ(a->hp, 400);
    EXPECT_EQ(view.kinds(), (std::vector<std::string>{"ready", "refreshHp"}));
    EXPECT_EQ(view.of("refreshHp")[0].a, 400);
    EXPECT_EQ(view.of("refreshHp")[0].b, 1);
    EXPECT_EQ(a->skill0->m_cooldownNum, 0);
    view.steps.clear();
    a->hp = 0;
    a->ready();
    EXPECT_EQ(a->hp, 1000);
    // A refilled hero gets no health refresh, unlike the wounded one above, whose 400 is shown.
    EXPECT_TRUE(view.of("refreshHp").empty());
}

TEST_F(AvatarTurnTest, PositionShareFromTheTeamsOwnEnd) {
    EXPECT_DOUBLE_EQ(Avatar::getPosPer(3000, 1), 0);
    EXPECT_DOUBLE_EQ(Avatar::getPosPer(3000, 2), 1);
    // 1234 / 3000 = 0.4113 is rounded to hundredths first; team 1 then takes 1 minus the rounded
    // share, so the two teams' shares add up to 1.
    EXPECT_DOUBLE_EQ(Avatar::getPosPer(1234, 2), 0.41);
    EXPECT_DOUBLE_EQ(Avatar::getPosPer(1234, 1), 1 - 0.41);
    EXPECT_DOUBLE_EQ(Avatar::getPosPer(15, 2), 0.01);   // 0.5 hundredths round up
    auto a = hero(2, 0, 1234, 1, false);
    EXPECT_DOUBLE_EQ(a->posPer(), 0.41);
}

// `time` is the distance / 1000, at most 0.4; `held` is that time less 0.08, not below 0. Speed
// 600 gives 0.4 and 0.32, speed 200 gives 0.2 and 0.12, and speed 50 gives 0.05 and 0.
struct MoveCase {
    const char* name;
    int speed;
    double time;
    double held;
};

class AvatarMoveTimeTest : public AvatarTurnTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(AvatarMoveTimeTest, AMoveLastsAtMostMoveTimeAndHoldsTheActionUpLessTheShortcut) {
    const MoveCase& c = GetParam();
    for (int team : {1, 2}) {
        auto a = hero(team, 0, 1500, 1, false);
        a->speed = c.speed;
        // Set anew for each team, because the first move has already pushed the time line on.
        // Starting from 1 rather than 0 shows that the held time is added to what is there.
        GameMap::actionDelay = 1;
        EXPECT_DOUBLE_EQ(a->checkMove(true), c.time);
        EXPECT_EQ(a->pos, team == 1 ? 1500 - c.speed : 1500 + c.speed);
        EXPECT_NEAR(GameMap::actionDelay, 1 + c.held, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, AvatarMoveTimeTest,
                         ::testing::Values(MoveCase{"Speed600", 600, 0.4, 0.32}, MoveCase{"Speed200", 200, 0.2, 0.12},
                                           MoveCase{"Speed50", 50, 0.05, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AvatarTurnTest, AnOwnMoveHopsToItsPlaceAtTheTimeLine) {
    auto a = hero(1, 0, 2000);
    a->speed = 600;
    GameMap::actionDelay = 0.5;
    a->checkMove(true);
    EXPECT_TRUE(view.steps.empty() || view.kinds() == std::vector<std::string>{"pulse"});
    // Drops what the call itself showed, so that the steps counted below are those the clock ran
    // at 0.5.
    view.steps.clear();
    clock.advance(0.5);
    // In front, three hops of 0.4 / 3 s towards the new place, and the move sound.
    const auto kinds = view.kinds();
    ASSERT_EQ(kinds.size(), 8u);
    EXPECT_EQ(kinds.front(), "front");
    EXPECT_EQ(kinds.back(), "sound:move");
    const auto hops = view.of("tween");
    ASSERT_EQ(hops.size(), 6u);
    EXPECT_EQ(hops.back().tween.x, Position::offsetToPixel(0));
    EXPECT_EQ(hops.back().tween.y, Position::posToPixel(1400));
    // All steps carry the same time because the later hops wait through their tween's own delay,
    // not through further clock calls.
    for (const auto& s : view.steps) EXPECT_DOUBLE_EQ(s.at, 0.5);
}

TEST_F(AvatarTurnTest, AMoveTheEnemyFrontCutsToNothingShowsNothingAndTakesNoTime) {
    auto a = hero(1, 0, 1000);
    // The enemy stands on the map and holds team 1 at 200 in front of itself, which is exactly
    // where the hero is, so the forward move has length 0.
    hero(2, 0, 800);   // its front is 1000
    GameMap::actionDelay = 0.7;
    EXPECT_EQ(a->checkMove(true), 0);
    EXPECT_EQ(a->pos, 1000);
    EXPECT_DOUBLE_EQ(GameMap::actionDelay, 0.7);
    clock.runUntilIdle();
    EXPECT_TRUE(view.steps.empty());
    // Backward it goes, at most to its own end; on a decided lane it does not.
    EXPECT_DOUBLE_EQ(a->checkMove(false, 3000, nullptr, -1, true), 0.4);
    EXPECT_EQ(a->pos, 3000);
    EXPECT_DOUBLE_EQ(GameMap::actionDelay, 0.7);
    map->winnerList[0] = 2;
    EXPECT_EQ(a->checkMove(true), 0);
    EXPECT_EQ(a->pos, 3000);
}

TEST_F(AvatarTurnTest, AHeroMovedByAnotherSlidesAndPulses) {
    auto mover = hero(2, 0, 1000);
    // Makes another hero the acting one, which is what turns the next move from hops into a slide
    // with a pulse.
    GameMap::startAction(mover);
    auto a = hero(1, 0, 1500);
    EXPECT_DOUBLE_EQ(a->checkMove(false, 200, nullptr, 0.25, true, "E_001"), 0.2);
    EXPECT_EQ(a->pos, 1700);
    const auto move = view.of("move");
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].y, Position::posToPixel(1700));
    EXPECT_DOUBLE_EQ(move[0].a, 0.2);
    // The delay of 0.25 is passed on to the view for the slide and the pulse, both handed over at
    // once; only the sound waits in the clock.
    EXPECT_DOUBLE_EQ(move[0].b, 0.25);
    ASSERT_EQ(view.of("pulse").size(), 1u);
    EXPECT_DOUBLE_EQ(view.of("pulse")[0].a, 0.25);
    clock.advance(0.25);
    EXPECT_EQ(view.of("sound:dash").size(), 1u);
    // The acting hero itself does not pulse.
    view.steps.clear();
    mover->checkMove(false, 100, a.get(), -1, true);
    EXPECT_TRUE(view.of("pulse").empty());
    clock.runUntilIdle();
    EXPECT_EQ(view.of("sound:beMoved").size(), 1u);
}

// The offset follows the carrier in proportion to the way covered. From 1000 to 1400 with the
// carrier at 1800 is 400 / 800, so an offset of 100 moves halfway to 200 and ends at 150. The
// result is then limited to 480 on either side.
struct CarryCase {
    const char* name;
    int carrierPos;
    double carrierOffset;
    double start;
    double expected;
};

class AvatarCarryTest : public AvatarTurnTest, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(AvatarCarryTest, ACarriedHeroTakesAnOffsetWithinTheSideLimit) {
    // Three lanes: the side limit is 480.
    const CarryCase& c = GetParam();
    auto carrier = hero(1, 0, c.carrierPos);
    carrier->offset = c.carrierOffset;
    auto a = hero(1, 0, 1000);
    a->offset = c.start;
    a->checkMove(false, 400, carrier.get());
    EXPECT_EQ(a->pos, 1400);
    // With the carrier at the old position the way to it is 0, and with equal offsets the
    // proportion would be 0 / 0. Checked separately so that such a failure is plain to see.
    EXPECT_FALSE(std::isnan(a->offset));
    EXPECT_DOUBLE_EQ(a->offset, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Carriers, AvatarCarryTest,
    ::testing::Values(
        // Halfway to a carrier 800 ahead: half of the offset difference.
        CarryCase{"Interpolated", 1800, 200, 100, 150},
        CarryCase{"ClampedToTheSideLimit", 1400, 900, 0, 480},
        // The carrier stands at the old position: its offset, clamped; equal offsets stay.
        CarryCase{"CarrierAtTheOldPlace", 1000, 300, -100, 300},
        CarryCase{"CarrierAtTheOldPlaceBeyondTheLimit", 1000, -900, 100, -480},
        CarryCase{"CarrierAtTheOldPlaceWithTheSameOffset", 1000, 120, 120, 120}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AvatarTurnTest, BounceMakesHopsOfEqualLengthTowardsThePoint) {
    auto a = hero(1, 0, 1000);
    // Three hops share the 0.4 s, each with a rising and a falling half. For the second hop the
    // rise starts at 0.1333 and ends halfway along it, at 1.5 / 3 of the path; the fall starts at
    // 0.2 and ends at 2 / 3. The last fall ends at 1, on the target point.
    a->resBounce(100, 400, 1.15, 0.2, 0.4);
    const auto t = view.of("tween");
    ASSERT_EQ(t.size(), 6u);
    const double h = 0.4 / 3;
    for (int i = 0; i < 3; ++i) {
        const auto& up = t[2 * i].tween;
        const auto& down = t[2 * i + 1].tween;
        EXPECT_DOUBLE_EQ(up.time, h / 2);
        EXPECT_DOUBLE_EQ(up.delay, i * h);
        EXPECT_STREQ(up.transition, "easeIn");
        EXPECT_DOUBLE_EQ(up.scale, 1.15);
        EXPECT_DOUBLE_EQ(up.rotation, i % 2 == 0 ? 0.1 : -0.1);
        EXPECT_DOUBLE_EQ(up.along, (i + 0.5) / 3);
        EXPECT_EQ(up.x, 100);
        EXPECT_EQ(up.y, 400);
        EXPECT_DOUBLE_EQ(down.time, h / 2);
        EXPECT_DOUBLE_EQ(down.delay, i * h + h / 2);
        EXPECT_STREQ(down.transition, "easeOut");
        EXPECT_DOUBLE_EQ(down.scale, 1);
        EXPECT_DOUBLE_EQ(down.rotation, 0);
        EXPECT_DOUBLE_EQ(down.along, (i + 1.0) / 3);
    }
}

TEST_F(AvatarTurnTest, SwingTurnsLessEachTimeAndSpeechScalesUpAndBack) {
    auto a = hero(1, 0, 1000);
    a->resSwing(0.2, 0.5);   // three swings of 0.5 / 3 s
    auto t = view.of("tween");
    ASSERT_EQ(t.size(), 6u);
    const double h = 0.5 / 3;
    // The turn shrinks by a third each time and changes side: 0.5, then -0.333, then 0.167. Each
    // is followed by a return to 0.
    const double turns[] = {0.5, -0.5 * 2 / 3, 0.5 / 3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(t[2 * i].tween.rotation, turns[i]);
        EXPECT_DOUBLE_EQ(t[2 * i].tween.delay, i * h);
        // A swing sets neither scale nor path share; both stay NaN, which compares unequal even to
        // itself, hence isnan.
        EXPECT_TRUE(std::isnan(t[2 * i].tween.scale));
        EXPECT_TRUE(std::isnan(t[2 * i].tween.along));
        EXPECT_DOUBLE_EQ(t[2 * i + 1].tween.rotation, 0);
        EXPECT_DOUBLE_EQ(t[2 * i + 1].tween.delay, i * h + h / 2);
    }
    view.steps.clear();
    a->resSpeak();
    ASSERT_EQ(view.kinds(), (std::vector<std::string>{"front", "tween", "tween"}));
    EXPECT_DOUBLE_EQ(view.steps[1].tween.scale, 1.3);
    EXPECT_DOUBLE_EQ(view.steps[1].tween.delay, 0.2);
    EXPECT_STREQ(view.steps[2].tween.transition, "easeOutBack");
    EXPECT_DOUBLE_EQ(view.steps[2].tween.scale, 1);
    EXPECT_DOUBLE_EQ(view.steps[2].tween.delay, 0.8);
    view.steps.clear();
    // A hero that belongs to no team shows nothing when it speaks.
    a->team = 0;
    a->resSpeak();
    EXPECT_TRUE(view.steps.empty());
}

TEST_F(AvatarTurnTest, TheEntranceWalkStartsBehindThePlace) {
    auto a = hero(1, 0, 2000);
    auto b = hero(2, 0, 500);
    a->showMove(1.5);
    b->showMove(0);
    // 128 pixels of height are 914 positions: 1.2 s of hops.
    ASSERT_EQ(view.of("place").size(), 2u);
    // Each figure is put back towards its own team's end: 2000 + 914 for team 1 and 500 - 914 for
    // team 2. The start is not clamped to the lane, so a negative position is expected. Both are
    // placed at once, although the first hero's hops wait 1.5 s.
    EXPECT_EQ(view.of("place")[0].y, Position::posToPixel(2914));
    EXPECT_EQ(view.of("place")[1].y, Position::posToPixel(-414));
    // b hops at once: int(1.2 / 0.32) + 1 = 4 hops of two tweens.
    EXPECT_EQ(view.of("tween").size(), 8u);
    view.steps.clear();
    clock.advance(1.5);
    const auto hops = view.of("tween");
    ASSERT_EQ(hops.size(), 8u);
    EXPECT_DOUBLE_EQ(hops[0].tween.time, 1.2 / 4 / 2);
    EXPECT_EQ(hops.back().tween.y, Position::posToPixel(2000));
    // A hero that cannot walk does not walk in.
    view.steps.clear();
    a->speed = 0;
    a->showMove(0);
    EXPECT_TRUE(view.steps.empty());
}

TEST_F(AvatarTurnTest, RelineMovesAtOnceAndTheFigureFollows) {
    auto a = hero(1, 0, 1200);
    auto b = hero(2, 2, 700);
    GameMap::actionDelay = 0.5;
    // Without a given position the hero goes to its team's own end, 3000 for team 1 and 0 for team
    // 2 further down; without a given offset it goes to 0.
    a->reline(2, Avatar::NO_POS, Avatar::NO_POS, 2, 0.1);
    EXPECT_EQ(a->line, 2);
    EXPECT_EQ(a->pos, 3000);
    EXPECT_EQ(a->offset, 0);
    EXPECT_DOUBLE_EQ(GameMap::actionDelay, 0.5);
    // A given position is clamped by the enemy front (b at 700: 900); a given offset taken.
    auto c = hero(1, 0, 1200);
    c->reline(2, 100, -250, 2, 0);
    EXPECT_EQ(c->pos, 900);
    EXPECT_EQ(c->offset, -250);
    b->reline(1, Avatar::NO_POS, 40, 0, 0);
    EXPECT_EQ(b->pos, 0);

    view.steps.clear();
    // Discards the steps still waiting from the three lane changes above, which would otherwise
    // mix with the time line checked below.
    clock.purge();
    a->reline(1, Avatar::NO_POS, 60, 2, 0.1);
    ASSERT_EQ(view.of("reline").size(), 1u);
    EXPECT_DOUBLE_EQ(view.of("reline")[0].a, 0.6);
    // 0.5 is where the time line stands, so the figure shrinks at 0.6 and grows back at 4.1. In
    // between it is added and placed at 3.9 and the arrival effect starts at 4.0, so it is already
    // in its new lane when it reappears.
    EXPECT_DOUBLE_EQ(view.of("reline")[0].b, 0.5 + 1.4 + 2 + 0.1 + 0.1);
    clock.runUntilIdle();
    std::vector<std::pair<std::string, double>> timeline;
    // The "reline" step is handed over at once with its times as arguments, so its own stamp says
    // nothing about the order on the time line.
    for (const auto& s : view.steps)
        if (s.what != "reline") timeline.emplace_back(s.what, s.at);
    const std::vector<std::pair<std::string, double>> expected = {
        {"effect:reline10_8", 0.6}, {"sound:reline1", 0.6},          {"addAvatar", 3.9},
        {"place", 3.9},             {"effect:reline11_8", 0.5 + 2 + 0.1 + 1.4}, {"sound:reline2", 0.5 + 2 + 0.1 + 1.4}};
    ASSERT_EQ(timeline.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(timeline[i].first, expected[i].first);
        EXPECT_NEAR(timeline[i].second, expected[i].second, 1e-9) << timeline[i].first;
    }
    EXPECT_EQ(view.of("place")[0].x, Position::offsetToPixel(60));
    EXPECT_EQ(view.of("place")[0].y, Position::posToPixel(3000));
    EXPECT_DOUBLE_EQ(view.of("effect:reline10_8")[0].a, 2);
}

TEST_F(AvatarTurnTest, RefreshPosPlacesTheFigureWithoutChangingTheHero) {
    auto a = hero(1, 0, 1200);
    a->offset = 99.7;
    a->refreshPos();
    a->refreshPos(2, 300, 50);
    a->refreshPos(-1, -1, 0);
    const auto p = view.of("place");
    ASSERT_EQ(p.size(), 3u);
    // The fraction is cut off, not rounded: 99.7 is drawn at 99.
    EXPECT_EQ(p[0].x, Position::offsetToPixel(99));
    EXPECT_EQ(p[0].y, Position::posToPixel(1200));
    EXPECT_EQ(p[1].x, Position::offsetToPixel(50));
    EXPECT_EQ(p[1].y, Position::posToPixel(300));
    // An offset of 0 is a real value and is used as given; it does not fall back to the hero's
    // 99.7.
    EXPECT_EQ(p[2].x, Position::offsetToPixel(0));
    EXPECT_EQ(a->pos, 1200);
    EXPECT_EQ(a->line, 0);
    EXPECT_DOUBLE_EQ(a->offset, 99.7);
}

// ---- The turn ----

TEST_F(AvatarTurnTest, AHeroThatCannotActTakesNoTime) {
    auto a = hero(1, 0, 2000);
    // Starts at 2 to show that a hero unable to act sets the time line back to 0 rather than
    // leaving the previous turn's hold in place.
    GameMap::actionDelay = 2;
    a->hp = 0;
    EXPECT_FALSE(a->checkAction());
    EXPECT_EQ(GameMap::actionDelay, 0);
    // The hero is alive again, so each refusal below has a single cause: the decided lane, the
    // lane outside the stage, and at the end the absent battle.
    a->hp = 10;
    map->winnerList[0] = 1;
    EXPECT_FALSE(a->checkAction());
    map->winnerList[0] = 0;
    a->line = 7;   // outside the stage: decided
    EXPECT_FALSE(a->checkAction());
    a->line = 0;
    GameMap::currentMap = nullptr;
    EXPECT_FALSE(a->checkAction());
    EXPECT_EQ(GameMap::currentAvatar, nullptr);
    EXPECT_EQ(clock.pendingCalls(), 0u);
    EXPECT_TRUE(view.steps.empty());
}

TEST_F(AvatarTurnTest, ATurnThatShowsNothingEndsAfterThreeTenths) {
    auto a = hero(1, 0, 2000, 3);
    EXPECT_TRUE(a->checkAction());
    EXPECT_EQ(GameMap::currentAvatar, a);
    EXPECT_DOUBLE_EQ(GameMap::actionDelay, 0.3);
    EXPECT_EQ(view.kinds(), std::vector<std::string>{"focus"});
    // Stops just short of the end to show that the hero is still the acting one; the remaining
    // 0.01 brings the end.
    clock.advance(0.29);
    EXPECT_EQ(GameMap::currentAvatar, a);
    clock.advance(0.01);
    EXPECT_EQ(view.kinds(), (std::vector<std::string>{"focus", "settle", "hideRange"}));
    EXPECT_DOUBLE_EQ(view.of("settle")[0].at, 0.3);
    EXPECT_EQ(GameMap::currentAvatar, nullptr);
    // Ending the action moves the time line on by a further 0.1, from 0.3 to 0.4.
    EXPECT_DOUBLE_EQ(GameMap::actionDelay, 0.4);
}

TEST_F(AvatarTurnTest, AStunnedHeroOnlyCountsDownAndEndsAtThreeTenths) {
    auto a = hero(1, 0, 2000);
    armSkills(a);
    give(a, Buff::BUFF_STUN);
    hero(2, 0, 1600);   // in reach
    EXPECT_TRUE(a->checkAction());
    // The counters go from 0 to -1, so the skills could act, yet none is used: the stun blocks the
    // use and not the count-down.
    EXPECT_EQ(a->skill0->m_cooldownNum, -1);
    EXPECT_EQ(a->skill1->m_cooldownNum, -1);
    EXPECT_EQ(a->skill2->m_cooldownNum, -1);
    EXPECT_TRUE(battle.used.empty());
    EXPECT_EQ(a->pos, 2000);
    EXPECT_EQ(view.kinds(), (std::vector<std::string>{"focus", "sound:stun"}));
    EXPECT_DOUBLE_EQ(GameMap::actionDelay, 0.3);
    clock.runUntilIdle();
    EXPECT_DOUBLE_EQ(view.of("settle")[0].at, 0.3);
}

TEST_F(AvatarTurnTest, SkillsAreTriedBookOwnThenSuperForTheLeaderOnly) {
    auto a = hero(1, 0, 2000, 3);
    armSkills(a);
    setReady(a);
    EXPECT_FALSE(a->checkSkill());
    EXPECT_EQ(battle.used, (std::vector<std::string>{"K_3_1", "S_1_1"}));
    // A leader tries its super skill after the other two were used, and dashing shows in the answer.
    auto leader = hero(1, 0, 2000, 3);
    // The fresh skills start at counter 0, so setReady is needed before the direct call.
    armSkills(leader);
    setReady(leader);
    leader->isLeader = true;
    battle.used.clear();
    battle.dashes = true;
    EXPECT_TRUE(leader->checkSkill());
    EXPECT_EQ(battle.used, (std::vector<std::string>{"K_3_1", "S_1_1", "S_2_1"}));
    // Waiting skills are not used; silence blocks all three.
    battle.used.clear();
    // Nothing is reset between the two calls, so this one shows that each use put its skill back
    // to waiting.
    EXPECT_FALSE(leader->checkSkill());
    EXPECT_TRUE(battle.used.empty());
    // Makes the skills able to act again; otherwise the empty list below could come from waiting
    // rather than from silence.
    setReady(leader);
    give(leader, Buff::BUFF_SILENCE);
    EXPECT_FALSE(leader->checkSkill());
    EXPECT_TRUE(battle.used.empty());
}

TEST_F(AvatarTurnTest, SkillsStopWhenTheLaneIsDecided) {
    auto a = hero(1, 0, 2000, 3);
    armSkills(a);
    setReady(a);
    a->isLeader = true;
    battle.dashes = true;
    // The first use decides the lane. The remaining two skills are skipped, but the dash already
    // made still counts in the answer; the next call finds the lane decided and uses nothing.
    battle.onUse = [this] { map->winnerList[0] = 1; };
    EXPECT_TRUE(a->checkSkill());
    EXPECT_EQ(battle.used, std::vector<std::string>{"K_3_1"});
    battle.used.clear();
    EXPECT_FALSE(a->checkSkill());
    EXPECT_TRUE(battle.used.empty());
}

TEST_F(AvatarTurnTest, DangerIsHealthBelowTheDangerousRate) {
    auto a = hero(1, 0, 2000);
    // With a maximum of 1000, 500 is exactly the rate of 0.5 and not yet danger; the comparison is
    // strict, so 499 is the first value that counts.
    a->hp = 500;
    EXPECT_FALSE(a->checkDangerous());
    a->hp = 499;
    EXPECT_TRUE(a->checkDangerous());
    Avatar::DANGEROUS_RATE = 0.4;
    EXPECT_FALSE(a->checkDangerous());
}

TEST_F(AvatarTurnTest, AForwardHeroWithATargetUsesSkillsAndStays) {
    auto a = hero(1, 0, 2000, 1);
    armSkills(a);
    // 400 away and within the attack range of 500, so there is no reason to walk.
    hero(2, 0, 1600);
    EXPECT_TRUE(a->checkAction());
    EXPECT_EQ(a->pos, 2000);
    EXPECT_EQ(battle.used, (std::vector<std::string>{"K_3_1", "S_1_1"}));
}

TEST_F(AvatarTurnTest, AForwardHeroWalksThenTriesAgainButNotWhenItCannotMove) {
    auto a = hero(1, 0, 2000, 1);
    armSkills(a);
    hero(2, 0, 800);   // out of reach; its front is 1000
    EXPECT_TRUE(a->checkAction());
    EXPECT_EQ(a->pos, 1700);
    // The skills are tried after the walk, even though the enemy at 800 is still 900 away and out
    // of reach.
    EXPECT_EQ(battle.used, (std::vector<std::string>{"K_3_1", "S_1_1"}));
    EXPECT_NEAR(GameMap::actionDelay, 0.3, 1e-12);   // 0.3 s walk held 0.22, raised to 0.3
    // Blocked by the front (200 away, beyond its range): no attack, no walk, no skills.
    auto b = hero(1, 0, 1000, 1);
    // The front stops the hero at 1000, 200 from the enemy. With a range of 100 it can neither
    // strike nor get closer, and a walk of no length brings no second try with the skills.
    b->range = 100;
    armSkills(b);
    battle.used.clear();
    EXPECT_TRUE(b->checkAction());
    EXPECT_EQ(b->pos, 1000);
    EXPECT_TRUE(battle.used.empty());
}

TEST_F(AvatarTurnTest, ASlyHeroThatDashedBackDoesNotWalk) {
    auto a = hero(1, 0, 2000, 2);
    armSkills(a);
    hero(2, 0, 800);   // out of reach
    battle.dashes = true;
    EXPECT_TRUE(a->checkAction());
    // The skills come before the walk here, and the dash they report takes its place.
    EXPECT_EQ(a->pos, 2000);
    EXPECT_EQ(battle.used, (std::vector<std::string>{"K_3_1", "S_1_1"}));
    // Without the dash it walks and tries its skills again (now waiting).
    auto b = hero(1, 0, 2000, 4);
    armSkills(b);
    battle.dashes = false;
    battle.used.clear();
    EXPECT_TRUE(b->checkAction());
    EXPECT_EQ(b->pos, 1700);
    // Each id appears once although the skills are tried twice: the first use left them waiting,
    // so the second try finds nothing to use.
    EXPECT_EQ(battle.used, (std::vector<std::string>{"K_3_1", "S_1_1"}));
}

TEST_F(AvatarTurnTest, AfterAStrikeACunningHeroAlwaysRetreatsAndASlyOneOnlyInDanger) {
    struct Case {
        int type;
        int hp;
        int expectedPos;
    };
    // A retreat is 300 backward, from 2000 to 2300. Behaviour 2 stays at full health and retreats
    // at 400, which is below half; behaviour 4 retreats even at full health.
    for (const Case& c : {Case{2, 1000, 2000}, Case{2, 400, 2300}, Case{4, 1000, 2300}}) {
        auto a = hero(1, 0, 2000, c.type, false);
        a->hp = c.hp;
        auto enemy = hero(2, 0, 1600);
        EXPECT_TRUE(a->checkAction());
        EXPECT_EQ(a->pos, c.expectedPos) << "action type " << c.type << ", hp " << c.hp;
        // The enemy stays on the map, so it is killed to keep it from being a target in the next
        // round.
        enemy->hp = 0;
    }
}

// Buff ticks that strike with their value: no toughness factor, no share of the maximum health.
void plainTicks() {
    Value attack = Value::newArray();
    for (int i = 0; i < 22; ++i) attack.push(Value(i == 21 || i == 13 ? 1 : 0));
    // Replaces the whole table, so any other simple setting is gone for the rest of the test; call
    // it before the turn that ticks.
    GlobalData::s_mConfig_simple = Value::newObject({{"attack", attack}});
}

TEST_F(AvatarTurnTest, AHeroKilledByItsBuffsEndsItsActionWhereTheTicksLeftTheTimeLine) {
    plainTicks();
    auto a = hero(1, 0, 2000, 3);
    armSkills(a);
    // A tick takes three tenths of the buff's value: 5000 gives 1500, more than the 1000 health,
    // which then stops at 0 rather than going negative.
    give(a, Buff::BUFF_BURN, 3, 5000);   // 1500 damage
    hero(1, 1, 2000);                    // the team fights on
    hero(2, 0, 1600);
    EXPECT_TRUE(a->checkAction());
    EXPECT_EQ(a->hp, 0);
    EXPECT_TRUE(battle.used.empty());
    // The end comes where the ticks left the time line: not before, and without the settle step.
    const double end = GameMap::actionDelay;
    clock.advance(end - 1e-9);
    EXPECT_EQ(GameMap::currentAvatar, a);
    clock.advance(1e-9);
    EXPECT_EQ(GameMap::currentAvatar, nullptr);
    clock.runUntilIdle();
    EXPECT_TRUE(view.of("settle").empty());
}

TEST_F(AvatarTurnTest, AStunnedHerosBuffsStillTick) {
    plainTicks();
    auto a = hero(1, 0, 2000);
    give(a, Buff::BUFF_STUN, 2);
    give(a, Buff::BUFF_BURN, 2, 100);   // 30 damage
    EXPECT_TRUE(a->checkAction());
    EXPECT_EQ(a->hp, 970);
    EXPECT_EQ(a->pos, 2000);
    ASSERT_TRUE(a->findBuff(Buff::BUFF_STUN));
    // The tick takes one of the stun's two rounds, although the hero itself did nothing in the
    // turn.
    EXPECT_EQ(a->findBuff(Buff::BUFF_STUN)->round, 1);
    // Only a lower bound: a turn lasts at least 0.3, and the ticks may hold the time line longer.
    EXPECT_GE(GameMap::actionDelay, 0.3);
}

}  // namespace
