// The task and gift row without a server: the reward taken from the gift (the last key), what each
// kind of row shows and whether it may be claimed, the placement around the drawn description, the
// ways to the screens of unfinished tasks, a tap while the list scrolls, and the row released when
// it leaves the stage.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/ui/element/TaskRowFixture.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "lattice/controls/List.h"
#include "lattice/controls/support/UiFixture.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"
#include "lattice/core/ExclusiveTouch.h"
#include "lattice/data/ListCollection.h"
#include "lattice/display/Scale9Image.h"
#include "com/pelvan/net/SendAndSelect.h"

namespace {

using namespace testing_taskrow;
using com::pelvan::game::global::GlobalData;
using platform::geom::Rectangle;

// Each test hands TaskRowWorld::row a task record, then checks both sides of the exchange: the
// parts the row has built and the giftType and taskResult it has written back into that same
// record. The world answers how far a task has got and records the dialogs, opened screens and
// sounds, so a press on the button is judged by what ends up in those logs. The global user data,
// texts and check answers are read while a row is built, so a test sets them first and builds a
// new row after a change.
struct ItemTaskAwardTest : zavtest::UiFixture {
    // The globals are reset before the world is made, and the player is filled in last, so that
    // nothing from an earlier test shows through and nothing set here is wiped again.
    ItemTaskAwardTest() {
        GlobalData::resetForTests();
        world.emplace();
        // Level 20 decides the level tasks and the lvMax limit. The pay_gift of 2.5 is shown
        // tenfold, so a recharge gift that needs 3 reads 25/30.
        GlobalData::s_mUserData = Value::newObject(
            {{"lv", 20}, {"score", 10}, {"attrs", Value::newObject({{"avatar_len", 50}, {"pay_gift", 2.5}})}});
        // These are the units of the time left: 7500 seconds come out as 2h5m.
        GlobalLanguageStr::setText("20487", "m");
        GlobalLanguageStr::setText("20479", "h");
    }
    // Takes down in reverse: the rows leave the stage while the world and the globals they use
    // still exist, then the world goes, and the globals are reset last.
    ~ItemTaskAwardTest() override {
        rec.stage->removeChildren(0, -1, true);
        lattice::core::ExclusiveTouch::resetForTests();
        world.reset();
        GlobalData::resetForTests();
    }
    // The @0 in the info is the place the row fills from the need, in some kinds not as it stands:
    // a recharge need of 6 becomes 60 and a map id becomes the map's name. That is why need is a
    // Value and not a number.
    static Value task(const std::string& id, const Value& need, const Value& gift,
                      const std::string& info = "Reach @0") {
        return Value::newObject({{"id", id}, {"need", need}, {"gift", gift}, {"info", info}});
    }
    // Looks for a part only, because the description may carry colour markup and further lines
    // around the words.
    static bool shows(const ItemTaskAward& row, const std::string& words) {
        return row.mDescription->text().find(words) != std::string::npos;
    }
    // Tells a part that is shown from one that merely exists: a row may keep a label as a member
    // without adding it as a child. A null part counts as not held.
    static bool holds(ItemTaskAward& row, const std::shared_ptr<engine::display::DisplayObject>& child) {
        return child && child->parent() == &row;
    }

    // Optional so that the constructor and destructor bodies can choose the moment it is made and
    // destroyed, between the resets of the globals.
    std::optional<TaskRowWorld> world;
};

// Key order matters here: of coin 100 and gold 5 the later key wins, giving the type gold, the
// amount 5 and the message "5 Gold". The record is const and still receives the new keys, since
// its object is shared with the row.
TEST_F(ItemTaskAwardTest, TheLastKeyOfTheGiftIsTheRewardAndIsWrittenIntoTheRecord) {
    const Value record = task("d_$everyday$_3", 1, Value::newObject({{"coin", 100}, {"gold", 5}}), "Daily gift");
    auto row = TaskRowWorld::row(record);
    EXPECT_EQ(record["giftType"].toString(), "gold");
    EXPECT_EQ(row->mAwardItem.toNumber(), 5);
    EXPECT_EQ(row->mMsg, "5 Gold");
    EXPECT_EQ(record["taskResult"].toNumber(), 1);
    ASSERT_EQ(row->m_uiBox->numChildren(), 1);
    EXPECT_EQ(row->m_uiBox->getChildAt(0)->y(), 15);

    // No gift: the empty type and no icon, except the plain card of a loop task.
    const Value none = task("level_up", 1, Value::undefined());
    row = TaskRowWorld::row(none);
    EXPECT_EQ(none["giftType"].toString(), "");
    EXPECT_EQ(row->m_uiBox->numChildren(), 0);
    row = TaskRowWorld::row(task("time_pay_loop", 1, Value::newObject()));
    ASSERT_EQ(row->m_uiBox->numChildren(), 1);
    EXPECT_EQ(row->m_uiBox->getChildAt(0)->scaleX(), 0.8);
    EXPECT_EQ(row->m_uiBox->getChildAt(0)->x(), 10);
    EXPECT_EQ(row->m_uiBox->getChildAt(0)->y(), 0);
}

// Every case runs one record through a fresh row. Claimability is more than taskResult: pvp_rank
// counts as done with 1, yet its button stays disabled.
TEST_F(ItemTaskAwardTest, EachKindShowsItsTextsAndDecidesWhetherItMayBeClaimed) {
    auto& check = *world->check;
    // The arguments are the task id, the current count, the needed count and whether it is done.
    // The pay task shows its 3 of 6 tenfold as 30/60, while time_pay keeps 3/6 although its
    // description also says 60.
    check.set("pay", 3, 6, false);
    check.set("time_pay", 3, 6, false);
    check.set("pvp_rank", 5, 100, false);
    check.set("level_up", 20, 20, true);
    check.set("have_avatar", 1, 2, false);
    check.set("pass_map_main", 0, 1, false);
    // An answer without "ok" has to count as unfinished, so this task ends with taskResult 0 and a
    // red 2/5.
    check.answers.set("friend_num", Value::newObject({{"curr", 2}, {"need", 5}}));   // no "ok"
    GlobalData::s_mConfig_battle_main = Value::newObject({{"M_001_3", Value::newObject({{"name", "Old Bridge"}})}});
    const Value coins = Value::newObject({{"coin", 50}});
    struct Case {
        Value record;
        const char* description;   // a part of it
        // An empty string is not the same as null: have_avatar keeps its label in the row but with
        // no text in it, because its progress is told per hero in the description.
        const char* progress;      // null: the label is not shown
        std::uint32_t colour;
        int taskResult;
        bool enabled;
        bool hot;
    };
    const std::vector<Case> cases{
        {task("pay", 6, coins), "Reach 60", "30/60", 0x990000, 0, false, false},
        {task("time_pay", 6, coins), "Reach 60", "3/6", 0x990000, 0, false, true},
        {task("d_$everyday$_2", 1, coins, "Daily"), "Daily", nullptr, 0x3300, 1, true, false},
        {task("v_$vip$_1", 1, coins, "VIP gift"), "VIP gift", nullptr, 0x3300, 1, true, false},
        {task("_$pf_comment_gift$_", 1, coins, "Rate us"), "Rate us", nullptr, 0x3300, 1, true, false},
        {task("pvp_rank", 1, coins, "Rank @0"), "Rank 100", nullptr, 0x3300, 1, false, false},
        {task("_$paygift$_", 3, coins, "Pay @0"), "Pay 30", "25/30", 0x990000, 0, false, true},
        {task("level_up", 20, coins), "Reach 20", "20/20", 0x3300, 1, true, false},
        {task("have_avatar", 2, coins, "Collect@0"), "Collect", "", 0x990000, 0, false, true},
        {task("pass_map_main", "M_001_3", coins, "Pass @0"), "Pass Old Bridge", "0/1", 0x990000, 0, false, false},
        {task("friend_num", 5, coins, "Friends @0"), "Friends 5", "2/5", 0x990000, 0, false, false},
    };
    for (const Case& c : cases) {
        const std::string id = c.record["id"].toString();
        SCOPED_TRACE(id);
        auto row = TaskRowWorld::row(c.record);
        EXPECT_TRUE(shows(*row, c.description)) << row->mDescription->text();
        EXPECT_EQ(holds(*row, row->_progress), c.progress != nullptr);
        if (c.progress) {
            EXPECT_EQ(row->_progress->text(), c.progress);
        }
        // The colour is checked even where the label is not shown, so the row must create the
        // label for every kind. In these cases red goes with taskResult 0 and green with 1.
        EXPECT_EQ(row->_progress->textfield()->color(), c.colour);
        EXPECT_EQ(c.record["taskResult"].toNumber(), c.taskResult);
        EXPECT_EQ(row->btn->enabled(), c.enabled);
        int badges = 0;
        // The badge has no member to ask for, so it is recognised as a direct Image child 40 wide.
        // Another picture of that width placed straight in the row would be counted too.
        for (int i = 0; i < row->numChildren(); ++i)
            if (auto* image = dynamic_cast<engine::display::Image*>(row->getChildAt(i).get())) {
                badges += image->width() == 40;
            }
        EXPECT_EQ(badges, c.hot ? 1 : 0);
    }

    // A finished recharge task below its level: claimable, but greyed.
    check.set("pay", 6, 6, true);
    // The player is level 20 and lvMax is 25, so the button is greyed although 6 of 6 are paid.
    // The limit has to be in the record before the row is built.
    Value pay = task("pay", 6, coins);
    pay.set("lvMax", 25);
    auto row = TaskRowWorld::row(pay);
    EXPECT_EQ(pay["taskResult"].toNumber(), 1);
    EXPECT_FALSE(row->btn->enabled());
}

// The clock is given in seconds and end_time as a date in milliseconds, hence the factor 1000. An
// end 50 seconds in the past is held at 0 minutes instead of turning negative.
TEST_F(ItemTaskAwardTest, TimedAndHeroCollectionTasksShowTheTimeLeftAndTheHeroes) {
    com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond = 1'000'000;
    Value timed = task("time_login", 3, Value::newObject({{"coin", 1}}));
    timed.set("data_base", Value::newObject({{"end_time", Value::date((1'000'000 + 2 * 3600 + 5 * 60) * 1000.0)}}));
    auto row = TaskRowWorld::row(timed);
    EXPECT_TRUE(shows(*row, "Left 2h5m")) << row->mDescription->text();
    timed.set("data_base", Value::newObject({{"end_time", Value::date((1'000'000 - 50) * 1000.0)}}));
    row = TaskRowWorld::row(timed);
    EXPECT_TRUE(shows(*row, "Left 0m")) << "a passed end shows no time left";

    Value heroes = task("have_avatar", 2, Value::newObject({{"coin", 1}}), "Collect@0");
    // The number at the end of the aid becomes the stars, so A_1001_5 reads "5* Ash", followed by
    // its own curr and need as 0/1. The heroes keep the order of the array.
    heroes.set("task_more_base", Value::newArray({Value::newObject({{"aid", "A_1001_5"}, {"curr", 0}, {"need", 1}}),
                                                  Value::newObject({{"aid", "A_1002_3"}, {"curr", 2}, {"need", 2}})}));
    row = TaskRowWorld::row(heroes);
    const std::string html = row->mDescription->text();
    const auto ash = html.find("5* Ash : 0/1");
    const auto bo = html.find("3* Bo : 2/2");
    ASSERT_NE(ash, std::string::npos) << html;
    ASSERT_NE(bo, std::string::npos) << html;
    EXPECT_LT(ash, bo);
    // The colour stands in the markup before the hero's name, so red is searched backwards from
    // Ash and the green of the next hero forwards from it.
    EXPECT_NE(html.rfind("990000", ash), std::string::npos) << "a missing hero in red";
    EXPECT_NE(html.find("3300\"", ash), std::string::npos) << "a complete one in green: " << html;
    EXPECT_EQ(world->heroes->liveHeroes, 0) << "the heroes asked are released";
}

TEST_F(ItemTaskAwardTest, ARechargeGiftAlreadyTakenShowsThePlainCardWhateverTheReward) {
    // The count is set through the nested attrs value and never stored back, which relies on
    // values sharing their object: the row must find it in the global user data.
    Value user = GlobalData::s_userData();
    Value attrs = user["attrs"];
    attrs.set("pay_gift_count", 1);
    auto row = TaskRowWorld::row(task("_$paygift$_", 3, Value::newObject({{"gold", 9}})));
    ASSERT_EQ(row->m_uiBox->numChildren(), 1);
    auto* card = dynamic_cast<engine::display::Image*>(row->m_uiBox->getChildAt(0).get());
    ASSERT_TRUE(card);
    // The texture's width tells the two pictures apart, since the scale of 0.8 alone would not
    // prove which one was chosen.
    EXPECT_EQ(card->texture()->width(), 100) << "the plain card, not the gold picture";
    EXPECT_EQ(card->scaleX(), 0.8);
    EXPECT_EQ(card->scaleY(), 0.8);
}

TEST_F(ItemTaskAwardTest, TheDescriptionPlacesTheLabelTheButtonAndTheIconAndMayGrowTheRow) {
    // With the icon holder at (bg - 90) / 2 - 5, and a hero reward's 8 higher.
    struct Case {
        const char* id;
        double textHeight;
        double descY, progressY, bgHeight;
    };
    // The label and the background have lower limits of 50 and 110. For level_up a text of 60
    // moves the label to 70 and the background to 115, and 40 more text moves both by 40. For
    // have_avatar the label stays at 50, a text of 70 still fits into 110, and one of 90 grows the
    // row to 145.
    for (const Case& c : {Case{"level_up", 30, 25, 50, 110}, Case{"d_$everyday$_1", 30, 40, 50, 110},
                          Case{"level_up", 40, 12, 50, 110}, Case{"level_up", 60, 12, 70, 115},
                          Case{"level_up", 100, 12, 110, 155}, Case{"have_avatar", 70, 12, 50, 110},
                          Case{"have_avatar", 90, 25, 50, 145}}) {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.textHeight));
        for (const char* reward : {"coin", "avatar"}) {
            // A hero reward takes an aid where the others take an amount. Both run through the
            // same heights, as only the icon holder may differ between them.
            const Value gift = Value::newObject({{reward, std::string(reward) == "avatar" ? Value("A_1002_3") : Value(5)}});
            auto row = TaskRowWorld::row(task(c.id, 1, gift));
            EXPECT_EQ(row->height(), 110) << "until the description is drawn";
            // Calls the layout directly with the bounds of a drawn text, so that the height is
            // chosen by the test and does not depend on a font.
            row->layoutText(Rectangle(0, 0, 200, c.textHeight));
            EXPECT_EQ(row->mDescription->x(), 180 - 50);
            EXPECT_EQ(row->mDescription->y(), c.descY);
            EXPECT_EQ(row->_progress->y(), c.progressY);
            EXPECT_EQ(row->_bg->height(), c.bgHeight);
            EXPECT_EQ(row->height(), c.bgHeight);
            // 30 from the right end of the background, centred on its height.
            EXPECT_EQ(row->btn->x(), static_cast<int>(610 - row->btn->width() - 30));
            EXPECT_EQ(row->btn->y(), static_cast<int>((c.bgHeight - row->btn->height()) / 2));
            // The half is cut to a whole number before the offset is taken off: a background of
            // 115 gives 12.5, then 12, so the holder sits at 7, or at -1 for a hero.
            const int iconY = static_cast<int>((c.bgHeight - 90) / 2);
            EXPECT_EQ(row->m_uiBox->y(), std::string(reward) == "avatar" ? iconY - 13 : iconY - 5);
        }
    }
}

// ---- Unfinished tasks lead to their screens ----

TEST_F(ItemTaskAwardTest, AnUnfinishedTaskOffersTheWayToItsScreen) {
    using com::pelvan::game::ui::screen::PanelCenterPVP;
    using com::pelvan::game::ui::panel::PanelCenterShopVIP;
    using com::pelvan::game::ui::panel::PanelCenterSocial;
    // The map tasks carry a map id as their need. The prompt shows the name found under it, from
    // the main table for both the normal and the hard task and from the ploy table for the event.
    GlobalData::s_mConfig_battle_main = Value::newObject({{"M_001_3", Value::newObject({{"name", "Old Bridge"}})}});
    GlobalData::s_mConfig_battle_ploy = Value::newObject({{"M_900_1", Value::newObject({{"name", "Feast"}})}});
    struct Case {
        const char* id;
        Value need;
        const char* prompt;
        const char* screen;   // what "ok" opens
        // A function and not a value, because the static that selects the tab or type on the
        // opened screen has to be read after "ok" was pressed.
        std::function<int()> handOver;
        int expected;
    };
    const std::vector<Case> cases{
        {"pay", 6, "Recharge 60", "screen center_pvp_pay 010 null", [] { return PanelCenterShopVIP::s_selectType; }, 1},
        {"_$paygift$_", 3, "Recharge 30", "screen center_pvp_pay 010 null", [] { return PanelCenterShopVIP::s_selectType; }, 1},
        {"time_pay", 2, "Recharge 20", "screen center_pvp_pay 010 null", [] { return PanelCenterShopVIP::s_selectType; }, 1},
        {"friend_num", 5, "Make 5 friends", "screen center_social 000 null", [] { return PanelCenterSocial::s_tabIndex; }, 1},
        {"coin_wash_count", 4, "Wash items 4 times", "screen equip_fun_change_base 000 null",
         [] { return GlobalData::s_tempEquipFunId; }, 1},
        {"pvp_count", 3, "Fight 3 arena battles", "screen center_pvp 000 null", [] { return PanelCenterPVP::s_tabBarSelectedIndex; }, 1},
        {"pvp_sucess_count", 2, "Win 2 arena battles", "screen center_pvp 000 null", [] { return PanelCenterPVP::s_tabBarSelectedIndex; }, 1},
        {"pass_map_main", "M_001_3", "Pass Old Bridge", "screen center_pve 000 null", [] { return GlobalData::s_tempPVE_type_id; }, 0},
        {"pass_map_main_hard", "M_001_3", "Pass Old Bridge on hard", "screen center_pve 000 null",
         [] { return GlobalData::s_tempPVE_type_id; }, 1},
        {"pass_map_ploy", "M_900_1", "Pass event Feast", "screen center_pve 000 null", [] { return GlobalData::s_tempPVE_type_id; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // No case expects 7, so a static the row fails to write is noticed, even where the
        // expected value is 0 or where the case before left the right one behind.
        PanelCenterShopVIP::s_selectType = 7;
        PanelCenterSocial::s_tabIndex = 7;
        PanelCenterPVP::s_tabBarSelectedIndex = 7;
        GlobalData::s_tempEquipFunId = 7;
        GlobalData::s_tempPVE_type_id = 7;
        world->log.clear();
        world->dialogs.clear();
        auto row = TaskRowWorld::row(task(c.id, c.need, Value::newObject({{"coin", 1}})));
        // The handler is called directly, so the way to the screen is tested without regard to
        // whether the button is enabled.
        row->onTRIGGERED_btn(nullptr);
        ASSERT_EQ(world->dialogs.size(), 1u);
        const Dialog& d = world->lastDialog();
        EXPECT_EQ(d.plain(), c.prompt);
        EXPECT_EQ(d.group->aid.value_or(""), "A_2009_5");
        EXPECT_TRUE(d.group->no);
        EXPECT_TRUE(world->log.empty()) << "nothing opens before ok";
        d.press("ok");
        EXPECT_EQ(world->log, Log{c.screen});
        EXPECT_EQ(c.handOver(), c.expected);
    }
    // The sounds are not cleared between the cases: ten cases leave exactly ten clicks, one for
    // each call of the handler, and pressing "ok" adds none.
    EXPECT_EQ(*world->sounds, Log(cases.size(), "play btn1 0 0 1"));
}

TEST_F(ItemTaskAwardTest, TheScoreWagerOpensItsCasinoByTheFreeDrawAndOtherTasksOnlySayNotDone) {
    world->dialogs.clear();
    auto row = TaskRowWorld::row(task("wager_score", 3, Value::newObject({{"coin", 1}})));
    std::vector<std::string> casino;
    GlobalData::s_mEventDispatcher = std::make_shared<engine::events::EventDispatcher>();
    // Both events are listened to, so that the test sees not only that the free draw is announced
    // but also that the ordinary one is not.
    for (const char* type : {"update_casino_A", "update_casino_free_A"})
        GlobalData::s_mEventDispatcher->addEventListener(
            type, engine::events::Listener([&casino, type] { casino.push_back(type); }));
    row->onTRIGGERED_btn(nullptr);
    EXPECT_EQ(world->lastDialog().plain(), "Wager score 3 times");
    world->lastDialog().press("ok");
    EXPECT_EQ(world->log, Log{"screen center_shopAndVIP 000 null"});
    // The casino is chosen with 0 here, while the recharge prompts hand over 1 in the same static.
    EXPECT_EQ(com::pelvan::game::ui::panel::PanelCenterShopVIP::s_selectType, 0);
    // No wager was ever drawn: the free draw is due.
    EXPECT_EQ(casino, std::vector<std::string>{"update_casino_free_A"});

    // The coin wager has its own prompt; an unknown task only says it is not done.
    world->dialogs.clear();
    TaskRowWorld::row(task("wager_coin", 4, Value::newObject({{"coin", 1}})))->onTRIGGERED_btn(nullptr);
    EXPECT_EQ(world->lastDialog().plain(), "Wager coins 4 times");
    TaskRowWorld::row(task("login_catena", 4, Value::newObject({{"coin", 1}})))->onTRIGGERED_btn(nullptr);
    ASSERT_EQ(world->dialogs.size(), 2u);
    EXPECT_EQ(world->lastDialog().plain(), "Not done yet");
    // The prompts above have a group with a hero and a "no" choice. This message has none, so
    // there is nothing to confirm and no screen to go to.
    EXPECT_FALSE(world->lastDialog().group);
}

// This kind counts as finished without any answer from the check, and its press goes straight to
// the rating request: neither a prompt nor another log entry may appear.
TEST_F(ItemTaskAwardTest, TheRatingGiftAsksForTheRatingWithoutACommand) {
    auto row = TaskRowWorld::row(task("_$pf_comment_gift$_", 1, Value::newObject({{"gold", 10}}), "Rate us"));
    row->onTRIGGERED_btn(nullptr);
    EXPECT_EQ(world->log, Log{"rating asked"});
    EXPECT_TRUE(world->dialogs.empty());
}

// ---- In a list ----

struct ItemTaskAwardListTest : ItemTaskAwardTest {
    std::shared_ptr<lattice::controls::List> list = std::make_shared<lattice::controls::List>();
    Value records = Value::newArray();

    // Six rows of at least 110 each are far taller than the list's 300, so there is something to
    // scroll. The task kind is one whose press only says it is not done, which makes a press easy
    // to see.
    ItemTaskAwardListTest() {
        for (int i = 0; i < 6; ++i) records.push(task("login_catena", 4, Value::newObject({{"coin", 10 + i}})));
        list->setItemRendererFactory(
            lattice::controls::renderers::makeItemRendererFactory([] { return std::make_shared<ItemTaskAward>(); }));
        list->setDataProvider(std::make_shared<lattice::data::ListCollection>(records));
        list->setSize(400, 300);
    }
    // The list owns the renderer and the caller gets a bare pointer, null if it is no task row,
    // which is why the tests assert it before use.
    ItemTaskAward* row(int index) {
        return dynamic_cast<ItemTaskAward*>(list->dataViewPort()->rendererForIndex(index).get());
    }
};

TEST_F(ItemTaskAwardListTest, ATapWhileTheListScrollsDoesNothingNotEvenTheSound) {
    show(list);
    auto* first = row(0);
    ASSERT_TRUE(first);
    down(100, 200);
    // Four steps of 20 drag the finger from 200 to 120, far enough for the list to take it as
    // scrolling and not as a tap.
    for (int i = 1; i <= 4; ++i) move(100, 200 - 20 * i);
    ASSERT_TRUE(list->isScrolling());
    first->onTRIGGERED_btn(nullptr);
    EXPECT_TRUE(world->sounds->empty());
    EXPECT_TRUE(world->dialogs.empty());
    up(100, 120);
    // After the finger is lifted the list may glide on. The limit of 200 frames keeps a list that
    // never settles from hanging the test; the assertion after the loop then reports it.
    for (int i = 0; i < 200 && list->isScrolling(); ++i) frame(50);
    ASSERT_FALSE(list->isScrolling());
    first->onTRIGGERED_btn(nullptr);
    EXPECT_EQ(*world->sounds, Log{"play btn1 0 0 1"});
    EXPECT_EQ(world->lastDialog().plain(), "Not done yet");
}

TEST_F(ItemTaskAwardListTest, ARowLeavingTheStageReleasesItsContent) {
    show(list);
    auto* first = row(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(records[0]["giftType"].toString(), "coin");
    // Weak pointers watch the holder and the icon without keeping them alive. The row itself is
    // held strongly, because its members are read after it has left the stage.
    std::weak_ptr<engine::display::DisplayObject> box = first->m_uiBox;
    std::weak_ptr<engine::display::DisplayObject> icon = first->m_uiBox->getChildAt(0);
    auto held = std::static_pointer_cast<ItemTaskAward>(first->shared_from_this());
    // Only the list is taken off; leaving the stage with it is what must make the row let go of
    // its content. The expired pointers below prove that no other owner is left.
    list->removeFromParent(false);
    EXPECT_EQ(held->numChildren(), 0);
    EXPECT_FALSE(held->m_uiBox);
    EXPECT_FALSE(held->_bg);
    EXPECT_FALSE(held->btn);
    EXPECT_FALSE(held->mDescription);
    EXPECT_TRUE(held->mAwardItem.isNull());
    EXPECT_TRUE(icon.expired());
    EXPECT_TRUE(box.expired());
    EXPECT_EQ(records[0]["giftType"].toString(), "coin") << "the written keys stay in the record";
}

}  // namespace

// The null check has to be in place before the rows are built. The progress then comes from the
// player's own data: level 20 gives 20/30 unfinished and 20/20 finished, where the other tests get
// their counts from the world.
TEST_F(ItemTaskAwardTest, WithoutAReplacementCheckTheRowShowsTheProgressTheRulesCount) {
    PanelCenterTaskAward::setTaskCheck(nullptr);
    const Value coins = Value::newObject({{"coin", 50}});
    Value level = task("level_up", 30, coins);   // the player is level 20
    auto row = TaskRowWorld::row(level);
    EXPECT_EQ(row->_progress->text(), "20/30");
    EXPECT_EQ(level["taskResult"].toNumber(), 0);
    EXPECT_FALSE(row->btn->enabled());

    Value reached = task("level_up", 20, coins);
    auto done = TaskRowWorld::row(reached);
    EXPECT_EQ(done->_progress->text(), "20/20");
    EXPECT_EQ(reached["taskResult"].toNumber(), 1);
    EXPECT_TRUE(done->btn->enabled());
}
