// The hero's battle figure in both styles: its pieces, names, pivots and touch flags, the tick
// marks of the health bar, the action number, the default picture for missing art, and the touch
// that picks a hero up on the formation.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/module/avatar/HeroDisplayFixture.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"
#include "platform/store/EncryptedLocalStore.h"
#include "platform/store/TestStoreDir.h"

namespace herodisplaytest {
namespace {

using engine::display::Quad;
using engine::display::Sprite;

// Adds nothing to HeroDisplayFixture. Tests that need the frame style set Avatar::iconStyle to 0
// themselves before the first fightRes(), and the others expect the card style. The style is
// static, shared by every hero, so its value at the moment of building decides the look.
class Figure : public HeroDisplayFixture {};

// The leader flag and the action number are set before fightRes(), so the figure comes out with
// seven children: leader mark, card, bar frame, bar mask, bar glow, buff layer and action number.
// The indexes below depend on that drawing order, in which a later child covers an earlier one.
TEST_F(Figure, CardStyleHoldsTheCardTheBarAndTheBuffLayerInOrder) {
    auto a = hero("A_1001_2", 1);
    a->isLeader = true;
    a->actionNum = 2;
    const auto& figure = a->fightRes();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(a->fightRes(), figure);   // built once
    ASSERT_EQ(figure->numChildren(), 7);
    EXPECT_EQ(pictureOf(figure->getChildAt(0)), "aLeader0000");
    EXPECT_DOUBLE_EQ(figure->getChildAt(0)->y(), -77);
    auto card = figure->getChildAt(1);
    EXPECT_DOUBLE_EQ(card->pivotX(), 47);
    EXPECT_DOUBLE_EQ(card->pivotY(), 47);
    EXPECT_EQ(figure->getChildAt(2), a->m_hpFrame);
    EXPECT_EQ(pictureOf(a->m_hpFrame), "aFrame10000");
    EXPECT_DOUBLE_EQ(a->m_hpFrame->y(), -52);
    EXPECT_EQ(figure->getChildAt(3), a->m_hpSlotMask);
    EXPECT_DOUBLE_EQ(a->m_hpSlotMask->y(), -53);
    EXPECT_DOUBLE_EQ(a->m_hpSlotMask->pivotX(), 40);
    EXPECT_DOUBLE_EQ(a->m_hpSlotMask->pivotY(), 4);
    // The bar sits inside the mask and not directly on the figure, so its place on the figure
    // comes from the mask's position and pivot.
    EXPECT_EQ(a->m_hpSlot->parent(), a->m_hpSlotMask.get());
    EXPECT_EQ(pictureOf(a->m_hpSlot->getChildAt(0)), "aHp10000");
    EXPECT_EQ(figure->getChildAt(4), a->m_hpSlotGlow);
    EXPECT_FALSE(a->m_hpSlotGlow->visible());
    EXPECT_DOUBLE_EQ(a->m_hpSlotGlow->y(), -53);
    EXPECT_DOUBLE_EQ(a->m_hpSlotGlow->pivotX(), 40);
    EXPECT_EQ(pictureOf(a->m_hpSlotGlowImg), "aHp10000");
    // The glow uses the same picture as the bar but must be an object of its own, because a
    // display object has one parent and these two hang in different branches.
    EXPECT_NE(a->m_hpSlotGlowImg, a->m_hpSlot->getChildAt(0));
    EXPECT_EQ(figure->getChildAt(5), a->m_buff);
    EXPECT_EQ(figure->getChildAt(6), a->m_actionNum);
    EXPECT_EQ(a->m_icon->parent(), card.get());
    EXPECT_DOUBLE_EQ(figure->scaleX(), 1.0);
    // These pieces must let touches through, while the figure itself stays touchable. The card,
    // child 1, is not in the list. The casts give the braced list a single element type, which the
    // loop needs to deduce it.
    for (auto piece : {figure->getChildAt(0), std::shared_ptr<engine::display::DisplayObject>(a->m_hpFrame),
                       std::shared_ptr<engine::display::DisplayObject>(a->m_hpSlotMask),
                       std::shared_ptr<engine::display::DisplayObject>(a->m_hpSlotGlow),
                       std::shared_ptr<engine::display::DisplayObject>(a->m_buff),
                       std::shared_ptr<engine::display::DisplayObject>(a->m_actionNum)})
        EXPECT_FALSE(piece->touchable());
    EXPECT_TRUE(figure->touchable());
}

// The tick sprite in the mask, above the bar: [width, alpha, x] of each tick.
struct Tick {
    // The position x is measured in bar pixels from the left end, as points / hpMax * 80.
    double width, alpha, x;
    std::uint32_t colour;
};

// The spacing of the marks grows with health: every 1000 points below 10 000, then every 5000, 25
// 000 and 125 000 as the cases step up. Each change of spacing drops the finer marks, so 9999 has
// nine ticks and 10 000 has just one, at pixel 40.
TEST_F(Figure, TickMarksFollowTheMaximumHealth) {
    const double W = 80;   // the bar's width
    struct Case {
        int hpMax;
        std::vector<Tick> ticks;   // empty: no tick sprite
    };
    // The cases 1052 and 1053 pin the limit near the right end. The 1000 mark would fall at 1000 /
    // 1052 * 80 = 76.05 and is left out, while 1000 / 1053 * 80 = 75.97 is drawn. At 9999 the
    // fifth mark is the wider and stronger one, since it stands for 5000 points.
    const std::vector<Case> cases = {
        {1000, {}},
        {1052, {}},
        {1053, {{1, 0.5, 1000.0 / 1053 * W, 0x111111}}},
        {9999,
         {{1, 0.5, 1 / 9.999 * W, 0x111111}, {1, 0.5, 2 / 9.999 * W, 0x111111}, {1, 0.5, 3 / 9.999 * W, 0x111111},
          {1, 0.5, 4 / 9.999 * W, 0x111111}, {2, 0.8, 5 / 9.999 * W, 0x111111}, {1, 0.5, 6 / 9.999 * W, 0x111111},
          {1, 0.5, 7 / 9.999 * W, 0x111111}, {1, 0.5, 8 / 9.999 * W, 0x111111}, {1, 0.5, 9 / 9.999 * W, 0x111111}}},
        {10000, {{2, 0.8, W / 2, 0x111111}}},
        {50000, {{3, 1.0, 25 / 50.0 * W, 0x111111}}},
        {250000, {{1, 1.0, 125 / 250.0 * W, 0xFFFF99}}},
        {300000, {{1, 1.0, 125 / 300.0 * W, 0xFFFF99}, {1, 1.0, 250 / 300.0 * W, 0xFFFF99}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hpMax);
        // Every case needs a new hero with hpMax set before fightRes(), because the ticks are made
        // while the figure is built and the figure is then kept.
        auto a = hero("A_1001_2");
        a->hpMax = c.hpMax;
        a->fightRes();
        const auto& mask = a->m_hpSlotMask;
        // With no ticks the mask holds the bar alone; an empty tick sprite must not be added.
        if (c.ticks.empty()) {
            EXPECT_EQ(mask->numChildren(), 1);
            continue;
        }
        ASSERT_EQ(mask->numChildren(), 2);
        auto ticks = std::dynamic_pointer_cast<Sprite>(mask->getChildAt(1));
        ASSERT_NE(ticks, nullptr);
        EXPECT_TRUE(ticks->isFlattened());
        ASSERT_EQ(ticks->numChildren(), int(c.ticks.size()));
        for (std::size_t i = 0; i < c.ticks.size(); ++i) {
            auto q = std::dynamic_pointer_cast<Quad>(ticks->getChildAt(int(i)));
            ASSERT_NE(q, nullptr);
            EXPECT_DOUBLE_EQ(q->width(), c.ticks[i].width) << i;
            EXPECT_DOUBLE_EQ(q->alpha(), c.ticks[i].alpha) << i;
            // The expected position and the code's own may be divided and multiplied in a
            // different order, so a tiny rounding difference is allowed here. The fixed values
            // around it are compared more strictly.
            EXPECT_NEAR(q->x(), c.ticks[i].x, 1e-9) << i;
            EXPECT_DOUBLE_EQ(q->y(), 2);
            EXPECT_EQ(q->color(), c.ticks[i].colour) << i;
        }
    }
}

// Very large health: one yellow tick per 125 000 points, but never two within a pixel of the bar,
// so a hero of any health gets at most one tick per pixel column.
TEST_F(Figure, TickMarksOfVeryLargeHealthAreBoundedByTheBarsWidth) {
    const double W = 80;
    // At 10 000 000 the yellow marks are exactly one pixel apart, the last point at which none has
    // to be skipped. The other two are far beyond it, up to the largest 32-bit int, where one tick
    // per 125 000 points would mean over 17 000 quads.
    for (const int hpMax : {10'000'000, 100'000'000, 2147483647}) {
        SCOPED_TRACE(hpMax);
        auto a = hero("A_1001_2");
        a->hpMax = hpMax;
        a->fightRes();
        auto ticks = std::dynamic_pointer_cast<Sprite>(a->m_hpSlotMask->getChildAt(1));
        ASSERT_NE(ticks, nullptr);
        ASSERT_GE(ticks->numChildren(), 1);
        EXPECT_LE(ticks->numChildren(), int(W));
        // Distance in pixels between neighbouring marks before any is skipped: 125 / 10 000 * 80 =
        // 1 for the first case, 0.1 for the second and about 0.005 for the last. Dividing by
        // 1000.0 keeps the fraction.
        const double spacing = 125.0 / (hpMax / 1000.0) * W;
        // A negative start marks that there is no earlier tick, so the gap check begins with the
        // second one.
        double last = -1;
        for (int i = 0; i < ticks->numChildren(); ++i) {
            auto q = std::dynamic_pointer_cast<Quad>(ticks->getChildAt(i));
            ASSERT_NE(q, nullptr);
            EXPECT_EQ(q->color(), 0xFFFF99u);
            if (last >= 0) {
                EXPECT_GE(q->x() - last, 1.0) << i;
            }
            EXPECT_LT(q->x(), W);
            last = q->x();
        }
        // The first tick is the first yellow one of the rule.
        EXPECT_NEAR(std::dynamic_pointer_cast<Quad>(ticks->getChildAt(0))->x(), spacing, 1e-9);
    }
}

// The action number counts from zero and is shown plus one, so 0 reads "1" and 4 reads "5". A
// value of -1 means no number at all: neither the layer nor its text field is created, and the
// figure gets no touch listener.
TEST_F(Figure, ActionNumberOfAPlayerHeroAndOfABot) {
    auto own = hero("A_1001_2");
    own->actionNum = 0;
    own->fightRes();
    ASSERT_NE(own->m_tf, nullptr);
    EXPECT_EQ(own->m_tf->text(), "1");
    EXPECT_EQ(own->m_tf->color(), 0xFFFF00u);
    EXPECT_DOUBLE_EQ(own->m_tf->scaleX(), 1.2);
    EXPECT_DOUBLE_EQ(own->m_tf->alpha(), 0.7);
    EXPECT_EQ(own->m_actionNum->numChildren(), 1);

    auto bot = std::make_shared<Avatar>("A_1001_2", Value::null(), true);   // a generated id: a bot
    ASSERT_TRUE(bot->isBot());
    bot->team = 2;
    bot->actionNum = 4;
    bot->fightRes();
    // A bot's number layer has the lock first and the text second, so the digit is drawn over the
    // lock. A player hero's layer holds the text alone.
    ASSERT_EQ(bot->m_actionNum->numChildren(), 2);
    auto lock = bot->m_actionNum->getChildAt(0);
    EXPECT_EQ(pictureOf(lock), "UI_icon_lock_1_0000");
    EXPECT_DOUBLE_EQ(lock->x(), 30);
    EXPECT_DOUBLE_EQ(lock->y(), -20);
    EXPECT_DOUBLE_EQ(lock->scaleX(), 0.5);
    EXPECT_EQ(bot->m_actionNum->getChildAt(1), bot->m_tf);
    EXPECT_EQ(bot->m_tf->text(), "5");
    EXPECT_EQ(bot->m_tf->color(), 0xCCCCCCu);

    auto none = hero("A_1001_2");
    none->actionNum = -1;
    const auto& figure = none->fightRes();
    EXPECT_EQ(none->m_actionNum, nullptr);
    EXPECT_EQ(none->m_tf, nullptr);
    // The listener goes with the action number, not with the touchable flag: the figure without a
    // number stays touchable yet reacts to nothing.
    EXPECT_FALSE(figure->hasEventListener(engine::events::TouchEvent::TOUCH));
    EXPECT_TRUE(figure->touchable());
    EXPECT_TRUE(own->fightRes()->hasEventListener(engine::events::TouchEvent::TOUCH));
}

// Picture names are put together from the side, then a 3 for the standing hero A_1002_2, then the
// frame suffix 0000. Team 2 with A_1001_2 gives "heroFrame2" and "0000", with A_1002_2
// "heroFrame23" and "0000".
TEST_F(Figure, FrameStyleNamesAndPivotsBySideAndKind) {
    Avatar::iconStyle = 0;
    struct Case {
        const char* id;
        int team;
        const char* frame;
        const char* bar;
        double frameDy;   // the frame's pivot y less int(h / 2)
    };
    const Case cases[] = {
        {"A_1001_2", 1, "heroFrame10000", "heroHp10000", 0},
        {"A_1002_2", 1, "heroFrame130000", "heroHp130000", -3},
        {"A_1001_2", 2, "heroFrame20000", "heroHp20000", -10},
        {"A_1002_2", 2, "heroFrame230000", "heroHp230000", -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " team " + std::to_string(c.team));
        auto a = hero(c.id, c.team);
        a->isLeader = true;
        const auto& figure = a->fightRes();
        ASSERT_NE(a->m_fightBg, nullptr);
        EXPECT_EQ(figure->getChildAt(0), a->m_fightBg);
        // In this style the background, portrait and bar frame are grouped in m_fightBg, so the
        // leader mark comes at index 3 of the figure and the buff layer at 4, unlike in the card
        // style.
        ASSERT_EQ(a->m_fightBg->numChildren(), 3);
        EXPECT_EQ(pictureOf(a->m_fightBg->getChildAt(0)), "avatarBg20000");
        EXPECT_EQ(a->m_fightBg->getChildAt(2), a->m_hpFrame);
        EXPECT_EQ(pictureOf(a->m_hpFrame), c.frame);
        const double w = a->m_hpFrame->texture()->width(), h = a->m_hpFrame->texture()->height();
        // Half the size is cut to a whole number before the offset is applied. A frame 41 high on
        // team 2 would have its pivot y at 20 - 10 = 10, not 10.5.
        EXPECT_DOUBLE_EQ(a->m_hpFrame->pivotX(), std::trunc(w / 2) - 2);
        EXPECT_DOUBLE_EQ(a->m_hpFrame->pivotY(), std::trunc(h / 2) + c.frameDy);
        EXPECT_EQ(pictureOf(a->m_hpSlot->getChildAt(0)), c.bar);
        EXPECT_EQ(pictureOf(a->m_hpSlotGlowImg), c.bar);
        EXPECT_DOUBLE_EQ(a->m_hpSlotMask->y(), 0);
        auto leader = figure->getChildAt(3);
        EXPECT_EQ(pictureOf(leader), "avatarLeader0000");
        const bool standing = std::string(c.id) == "A_1002_2";
        EXPECT_DOUBLE_EQ(leader->x(), standing ? -42 : -38);
        EXPECT_DOUBLE_EQ(leader->y(), standing ? -46 : -43);
        EXPECT_DOUBLE_EQ(leader->pivotX(), 15.5);
        EXPECT_EQ(figure->getChildAt(4), a->m_buff);
        // This style scales the whole figure by getScale(), whereas the card style leaves it at 1.
        EXPECT_DOUBLE_EQ(figure->scaleX(), a->getScale());
    }
}

TEST_F(Figure, FrameStyleBodyIsTheHerosPortrait) {
    Avatar::iconStyle = 0;
    auto a = hero("A_1001_2");
    a->fightRes();
    auto body = a->m_fightBg->getChildAt(1);
    EXPECT_EQ(pictureOf(body), "A_1001_2");
    EXPECT_DOUBLE_EQ(body->pivotX(), 55);
    EXPECT_DOUBLE_EQ(body->pivotY(), 90);
    EXPECT_DOUBLE_EQ(body->scaleX(), 0.75);
    EXPECT_DOUBLE_EQ(body->scaleY(), 0.75);
}

TEST_F(Figure, AMissingPictureShowsTheDefaultAndIsLoggedOnce) {
    Avatar::iconStyle = 0;
    // Two separate heroes ask for the same missing picture, so the single log line expected below
    // shows that the record of reported names outlasts one hero.
    for (int i = 0; i < 2; ++i) {
        auto a = hero("A_1003_7");   // no "avatarBg7"
        ASSERT_NO_THROW(a->fightRes());
        EXPECT_EQ(pictureOf(a->m_fightBg->getChildAt(0)), com::pelvan::game::global::GlobalFunction::TEXTURE_DEFAULT);
    }
    int lines = 0;
    // The comparison adds 1 for each line that mentions the name, however often it occurs within
    // that line.
    for (const auto& line : traced) lines += line.find("avatarBg70000") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(Figure, WithNoArtAtAllTheFigureIsBuiltBlankAndEachNameIsLoggedOnce) {
    // Not even the default picture: every piece stands in blank, and the battle goes on.
    GlobalData::s_assetManager = std::make_shared<engine::assets::AssetManager>();
    // Between the two styles traced is emptied, but nothing here forgets which names were already
    // reported. The two name lists at the end therefore have no name in common.
    for (int style : {1, 0}) {
        SCOPED_TRACE(style);
        Avatar::iconStyle = style;
        traced.clear();
        for (int i = 0; i < 2; ++i) {
            auto own = hero("A_1002_2");   // stands: its portrait is the card's icon
            own->isLeader = true;
            own->actionNum = 0;
            own->hpMax = 5000;
            own->hp = 2000;
            auto bot = std::make_shared<Avatar>("A_1001_2", Value::null(), true);
            bot->team = 2;
            bot->actionNum = 1;
            bot->hpMax = bot->hp = 300;
            for (const auto& a : {own, bot}) {
                ASSERT_NO_THROW(a->fightRes());
                ASSERT_NE(a->m_hpFrame, nullptr);
                EXPECT_EQ(a->m_hpFrame->texture()->width(), 1);
                ASSERT_NO_THROW(a->refreshHp(a->hp, true));
                // The own hero drops from 2000 to 1000 and the bot from 300 to 150. Moving the
                // clock on afterwards lets time-driven work on the bar meet the blank pieces too.
                ASSERT_NO_THROW(a->refreshHp(a->hp / 2));
                clock.advance(2);
            }
        }
        // Each missing name is logged once however often it is asked for.
        std::map<std::string, int> lines;
        for (const auto& line : traced)
            if (line.find("no picture") != std::string::npos) ++lines[line];
        for (const auto& [line, n] : lines) EXPECT_EQ(n, 1) << line;
        // The spaces around the name make it match as a whole word, so a longer name that merely
        // contains it does not count.
        const auto logged = [&](const std::string& name) {
            for (const auto& [line, n] : lines)
                if (line.find(" " + name + " ") != std::string::npos) return true;
            return false;
        };
        // Both branches must be the same vector type for the conditional to compile, and the loop
        // keeps the temporary vector alive until it ends.
        for (const char* name : style == 1 ? std::vector<const char*>{"A_1002_2", "UI_tag_0_0000", "aFrame10000",
                                                                       "aHp20000", "UI_icon_lock_1_0000"}
                                           : std::vector<const char*>{"A_1001_2", "avatarBg10000", "heroFrame130000",
                                                                       "heroHp20000", "avatarLeader0000"})
            EXPECT_TRUE(logged(name)) << name;
    }
}

TEST_F(Figure, TheStyleIsReadWhenTheFigureIsBuilt) {
    auto a = hero("A_1001_2");
    a->fightRes();
    Avatar::iconStyle = 0;
    EXPECT_EQ(a->m_fightBg, nullptr);   // the card style stays
    // Passing the existing sprite makes newFightRes() fill it again instead of making another, so
    // whoever already holds the figure sees the new style without swapping objects.
    auto rebuilt = a->newFightRes(a->m_fightRes);
    EXPECT_EQ(rebuilt, a->m_fightRes);   // rebuilt in place
    EXPECT_NE(a->m_fightBg, nullptr);
}

TEST_F(Figure, TheBattleSceneTakesTheStyleStoredOnTheDevice) {
    using com::pelvan::game::global::GlobalLocalStore;
    testing_store::TestStoreDir dir;
    // The store must point at the temporary directory before GlobalLocalStore is reset and used,
    // so that the test neither reads nor changes settings kept elsewhere.
    platform::store::EncryptedLocalStore::configure(platform::store::StoreSettings::inDirectory(dir.path()));
    GlobalLocalStore::resetForTests();
    struct Case {
        Value stored;
        int style;
    };
    // The empty case has to come first, since a stored value stays in the store for the cases
    // after it. A stored 0 leads to the card style, 1, just as having nothing stored does.
    const Case cases[] = {{Value::null(), 1}, {Value(0), 1}, {Value(2), 2}, {Value(1), 1}};
    for (const auto& c : cases) {
        // Starting each case from 1 keeps the 2 set by the third case from carrying over into the
        // fourth.
        Avatar::iconStyle = 1;
        if (!c.stored.isNull()) GlobalLocalStore::setIconStyle(c.stored);
        // The layer is a single shared instance that takes the style when it is created, so the
        // old one must be dropped before getOnlyExample() can read the new value.
        com::pelvan::game::ui::map::GameMapLayer::resetForTests();
        com::pelvan::game::ui::map::GameMapLayer::getOnlyExample();
        EXPECT_EQ(Avatar::iconStyle, c.style) << c.stored.toString();
    }
    auto a = hero("A_1001_2");   // the last style read, the card style
    a->fightRes();
    EXPECT_EQ(a->m_fightBg, nullptr);
    com::pelvan::game::ui::map::GameMapLayer::resetForTests();
    platform::store::EncryptedLocalStore::resetForTests();
    GlobalLocalStore::resetForTests();
}

// A touch that begins on a figure.
class FigureTouch : public Figure {
protected:
    // Each test gets a fresh dispatcher whose listener collects every pick-up event in picked, so
    // the tests judge a touch by what was announced and not by the hero's inner state.
    void SetUp() override {
        Figure::SetUp();
        GlobalData::s_mEventDispatcher = std::make_shared<engine::events::EventDispatcher>();
        GlobalData::s_mEventDispatcher->addEventListener(
            com::pelvan::game::events::MainEvent::UPDATE_PVE_DRAG_AVATAR,
            [this](engine::events::Event*, const Value& data) { picked.push_back(data); });
    }
    // Sends one touch straight to the figure, without any hit test. Listeners run before
    // dispatchEvent() returns, so picked can be checked at once; the event itself lives only for
    // this call.
    void touch(const std::shared_ptr<Sprite>& figure, const char* phase) {
        auto t = std::make_shared<engine::events::Touch>(1);
        t->setPhase(phase);
        t->setGlobalX(5);
        t->setGlobalY(6);
        t->setTarget(figure.get());
        engine::events::TouchEvent e(engine::events::TouchEvent::TOUCH, engine::events::TouchList{t});
        figure->dispatchEvent(&e);
    }
    // Both teams are empty lists, so the hero being touched is the one made by the test and not
    // one placed from the stage record.
    static std::shared_ptr<com::pelvan::game::command::map::GameMapData> stage() {
        return std::make_shared<com::pelvan::game::command::map::GameMapData>(
            Value::newObject({{"id", "M_001_1"},
                              {"name", "First"},
                              {"line", Value::newArray({3, Value::newArray()})},
                              {"team1", Value::newArray()},
                              {"team2", Value::newArray()},
                              {"win", Value::newArray({-1})}}));
    }
    std::vector<Value> picked;
};

TEST_F(FigureTouch, OnTheFormationATouchThatBeginsPicksTheHeroUp) {
    // Constructing the map makes it GameMap::currentMap. Nothing hands the map to the hero, so it
    // must exist before the touch is sent.
    GameMap battle(stage());
    ASSERT_EQ(GameMap::currentMap, &battle);
    auto a = hero("A_1001_2");
    a->actionNum = 1;
    const auto figure = a->fightRes();
    touch(figure, "moved");
    touch(figure, "ended");
    EXPECT_TRUE(picked.empty());
    touch(figure, "began");
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0]["avatar"].refAs<Avatar>().get(), a.get());
    EXPECT_EQ(picked[0]["touch"]["phase"].asString(), "began");
    EXPECT_DOUBLE_EQ(picked[0]["touch"]["globalX"].toNumber(), 5);
}

TEST_F(FigureTouch, DuringAFightOrForAnotherTutorialHeroNothingIsPickedUp) {
    // One figure is used throughout, and only the surrounding state changes between touches. This
    // shows that the conditions are checked at each touch and not when the listener is added.
    GameMap battle(stage());
    auto a = hero("A_1001_2");
    a->actionNum = 1;
    const auto figure = a->fightRes();
    battle.isFight = true;
    touch(figure, "began");
    EXPECT_TRUE(picked.empty());
    battle.isFight = false;

    GlobalData::s_currentGuide = "B";
    Value step = Value::newObject({{"ma", 2}});
    // The lambda captures step by reference, so assigning a new record to step changes what the
    // next touch sees.
    Avatar::guideStepData = [&step] { return step; };
    touch(figure, "began");
    EXPECT_TRUE(picked.empty());
    Avatar::guideStepData = nullptr;   // no step data: nobody
    touch(figure, "began");
    EXPECT_TRUE(picked.empty());
    // The step naming this hero, as a number or as numeric text.
    Avatar::guideStepData = [&step] { return step; };
    step = Value::newObject({{"ma", 1}});
    touch(figure, "began");
    step = Value::newObject({{"ma", "1"}});
    touch(figure, "began");
    // One pick for the number and one for the text; the earlier refused touches added none.
    EXPECT_EQ(picked.size(), 2u);
}

TEST_F(FigureTouch, AFigureRebuiltInPlaceStillPicksTheHeroUpOnce) {
    GameMap battle(stage());
    auto a = hero("A_1001_2");
    a->actionNum = 0;
    const auto figure = a->fightRes();
    // Two rebuilds follow the first build, so a listener added again each time would give three
    // picks for one touch.
    a->newFightRes(a->m_fightRes);
    a->newFightRes(a->m_fightRes);
    touch(figure, "began");
    EXPECT_EQ(picked.size(), 1u);
}

TEST_F(FigureTouch, AFigureThatOutlivesItsHeroIgnoresTouches) {
    GameMap battle(stage());
    auto a = hero("A_1001_2");
    a->actionNum = 0;
    // Copying the pointer keeps the figure alive after the hero is released. Its listener must
    // therefore neither keep the hero alive nor use it once it is gone.
    const auto figure = a->fightRes();
    a.reset();
    touch(figure, "began");
    EXPECT_TRUE(picked.empty());
}

}  // namespace
}  // namespace herodisplaytest
