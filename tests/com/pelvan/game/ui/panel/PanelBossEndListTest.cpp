// The zone boss's end page and ranking pop-up: the summary and the three kill blocks of the end
// page, its way back to the hub only when the player closes it; the ranking's summary texts, the
// player's own row and the close button that leaves the hub on the zone boss.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "BossTestKit.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/element/ItemBossRank.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/PanelBossEnd.h"
#include "com/pelvan/game/ui/panel/PanelBossList.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"
#include "lattice/controls/List.h"

namespace {

using bosstest::BossTransport;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::ui::element::ItemBossRank;
using com::pelvan::game::ui::panel::PanelBossEnd;
using com::pelvan::game::ui::panel::PanelBossList;
using com::pelvan::game::ui::screen::PanelPopHost;
using com::pelvan::net::SendAndSelect;
using platform::Value;

// Milliseconds, as the records' dates take them; the fixture divides by 1000 for the system timer,
// which counts seconds.
constexpr double kNow = 1'772'366'400'000;

// Only the uid decides whose kill this is: "10003" is the player the fixture logs in, another uid
// such as "20001" is somebody else. The default eid is null.
Value killLog(const std::string& uid, Value eid = Value::null()) {
    return Value::newObject({{"uid", uid}, {"name", "Moonfang"}, {"lv", 42}, {"vip_lv", 3}, {"eid", eid}});
}
// A record of a boss that is over: no life left, ended at kNow and begun the given minutes
// earlier, so 12 puts add_time 720,000 ms before end_time. A null kill means nobody struck the
// last blow, and null gifts stand for a reply without any.
Value endRecord(Value kill, double minutes = 12, Value gifts = Value::newObject({{"gold", 1200}, {"mark", 30}})) {
    return Value::newObject(
        {{"boss", Value::newObject({{"current_hp", 0}, {"kill_log", kill}, {"add_time", Value::date(kNow - minutes * 60'000)},
                                    {"end_time", Value::date(kNow)}})},
         {"attack_log", Value::newObject({{"attack_num", 3}, {"attack_hp", 9000}, {"gifts", gifts}})}});
}

// Stands in for the game's pop-up layer. A page shown through the screens reaches the PanelPopHost
// hooks set here, which put it into pops; the tests read it back with top() and call its handlers
// directly. The transport keeps the requests until a test answers them.
struct BossPops : screentest::ScreenFixture {
    std::shared_ptr<BossTransport> transport = std::make_shared<BossTransport>();
    std::shared_ptr<engine::display::Sprite> pops = std::make_shared<engine::display::Sprite>();
    std::vector<std::string> shown;

    BossPops() {
        useScenarioConfiguration();
        Value zoneBoss = GlobalData::s_mConfig_simple["zone_boss"];
        // Three kinds of gift, which the end page test relies on when it counts three award items.
        zoneBoss.set(
            "kill_gifts", Value::newObject({{"gold", 5000}, {"coin", 20}, {"medal", 10}}));
        GlobalData::s_userData(Value::newObject({{"uid", "10003"}, {"lv", 30}, {"coin", 20}, {"vip_lv", 0}}));
        SendAndSelect::s_systemTimer_nowSecond = kNow / 1000;
        SendAndSelect::setTransport(transport);
        PanelPopHost::get().openPopForPanel = [this](const std::shared_ptr<engine::display::DisplayObject>& panel) {
            pops->addChild(panel);
            return 1;
        };
        // Neither the handle nor the completion callback is used: closing any panel empties the
        // whole layer. That is why a test can expect no children after one close.
        PanelPopHost::get().closePopForPanel = [this](int, PanelPopHost::Done) { pops->removeChildren(0, -1, true); };
        pops->setScaleX(0.5);
        pops->setScaleY(0.5);
        pops->setY(55);
    }
    // The end page gets its record through a static call made before the page exists, so its
    // static state has to be reset between tests.
    ~BossPops() override { PanelBossEnd::resetForTests(); }
    template <class T>
    std::shared_ptr<T> top() {
        // Null both for an empty layer and for a topmost panel of another type, so a non-null
        // check in a test proves that the right page opened.
        return pops->numChildren() ? std::dynamic_pointer_cast<T>(pops->getChildAt(pops->numChildren() - 1)) : nullptr;
    }
    std::shared_ptr<PanelBossEnd> openEnd(const Value& record) {
        // The record must be handed over before the panel is shown, as showPanel carries only the
        // screen id. The result is null if the page did not come up.
        PanelBossEnd::handOver(record);
        showScreen("center_main");
        settle(2);
        gpu.root().addChild(pops);
        screens->showPanel("center_boss_lastaction", false, true);
        settle(20);
        return top<PanelBossEnd>();
    }
};

TEST_F(BossPops, TheSummaryTruncatesTheMinutesAndCountsMissingGiftsAsNone) {
    // 59.9 minutes are 3,594,000 ms; rounding would give 60.
    EXPECT_EQ(PanelBossEnd::summaryOf(endRecord(Value::null(), 59.9)).minutes, 59);
    Value open = endRecord(Value::null());
    // openBoss refers to the same object as the one inside open, so the null end time reaches the
    // record. With a detached copy the summary would still say 12 minutes instead of 0.
    Value openBoss = open["boss"];
    openBoss.set("end_time", Value::null());
    EXPECT_EQ(PanelBossEnd::summaryOf(open).minutes, 0);
    const auto none = PanelBossEnd::summaryOf(endRecord(Value::null(), 5, Value::null()));
    EXPECT_EQ(none.gold, 0);
    EXPECT_EQ(none.mark, 0);
    const auto bare = PanelBossEnd::summaryOf(Value::newObject());
    EXPECT_EQ(bosstest::js(bare.damage), bosstest::js(Value(0))) << "a record without attack_log";
}

TEST_F(BossPops, TheEndPageShowsOneOfThreeKillBlocks) {
    struct Case {
        Value kill;
        PanelBossEnd::Kill block;
        bool rewards;
    };
    // No kill log gives Nobody, a foreign uid gives Other, and the player's own uid gives Mine,
    // the one block with rewards.
    const Case cases[] = {{Value::null(), PanelBossEnd::Kill::Nobody, false},
                          {killLog("20001"), PanelBossEnd::Kill::Other, false},
                          {killLog("10003"), PanelBossEnd::Kill::Mine, true}};
    for (const Case& c : cases) {
        auto page = openEnd(endRecord(c.kill));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->mKill, c.block);
        EXPECT_EQ(page->mBox_awards != nullptr, c.rewards);
        if (c.rewards) {
            ASSERT_EQ(page->mBox_awards->numChildren(), 3);
            // The items stand 90 apart, at 0, 90 and 180, which makes three of them 270 wide and
            // puts the box at 145 in a width of 560.
            EXPECT_EQ(page->mBox_awards->getChildAt(1)->x(), 90);
            EXPECT_EQ(page->mBox_awards->getChildAt(2)->x(), 180);
            EXPECT_EQ(page->mBox_awards->x(), (560 - 270) / 2) << "centred as if 270 wide";
            EXPECT_NE(page->mTxt_summary->text().find(text(20378)), std::string::npos);
        }
        // The player's damage from the attack log is expected in all three blocks, whoever made
        // the kill.
        EXPECT_NE(page->mTxt_summary->text().find("9000"), std::string::npos) << page->mTxt_summary->text();
        // Empties the layer before the next case; otherwise top() could return this page if the
        // next one failed to open.
        pops->removeChildren(0, -1, true);
    }
}

TEST_F(BossPops, TheEndPageOpensTheHubOnlyWhenThePlayerClosesIt) {
    auto page = openEnd(endRecord(killLog("10003")));
    ASSERT_NE(page, nullptr);
    // A marker value: if taking the page away ran the close handler's path, "sign" would be
    // replaced by "zone_boss". It stays in place for the second half, where the player's close
    // must replace it.
    GlobalData::s_tempMazeSelect = Value("sign");
    pops->removeChildren(0, -1, true);   // taken away by the router or a return to login
    EXPECT_EQ(bosstest::js(GlobalData::s_tempMazeSelect), bosstest::js(Value("sign")));

    page = openEnd(endRecord(killLog("10003")));
    ASSERT_NE(page, nullptr);
    page->onTRIGGERED_closePanel(nullptr);
    settle(2);
    EXPECT_EQ(bosstest::js(GlobalData::s_tempMazeSelect), bosstest::js(Value("zone_boss")))
        << "the hub is asked for, on the zone boss";
}

// The end page's button opens the ranking over the battle page of a boss that is over, which takes
// no more touches: closing that ranking goes back to the hub, as closing the end page does, so the
// player is not left on a page where nothing answers. The ranking opened from the hub's boss entry
// closes to where it was.
TEST_F(BossPops, TheRankingOpenedFromTheEndPageClosesToTheHub) {
    auto* router = com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
    ASSERT_NE(router, nullptr);
    // The game's centre layer is the fixture's: the pages ask the game's router for screens.
    const auto before = GlobalData::s_mGameClassObject;
    auto game = std::make_shared<com::pelvan::game::Game>();
    game->mLayoutUICenter = screens;
    GlobalData::s_mGameClassObject = game;
    // A failed ASSERT returns from the test body at once, so the former game object is put back by
    // a destructor rather than by a last statement.
    struct Restore {
        std::shared_ptr<com::pelvan::game::Game> game;
        ~Restore() { GlobalData::s_mGameClassObject = game; }
    } restore{before};
    auto page = openEnd(endRecord(killLog("10003")));
    ASSERT_NE(page, nullptr);
    // Pressing the button must leave the ranking topmost on the layer, since top() looks at the
    // last child only.
    page->onTRIGGERED_btn(nullptr);
    settle(2);
    auto list = top<PanelBossList>();
    ASSERT_NE(list, nullptr);
    list->onTRIGGERED_closePanel(nullptr);
    settle(2);
    EXPECT_EQ(router->shownScreenId(*screens), "panel_maze");

    // The second route: the ranking is opened over center_main without the end page, and closing
    // it must leave that screen showing.
    showScreen("center_main");
    settle(2);
    screens->showPanel("center_boss_list", false, true);
    settle(2);
    list = top<PanelBossList>();
    ASSERT_NE(list, nullptr);
    list->onTRIGGERED_closePanel(nullptr);
    settle(2);
    EXPECT_EQ(router->shownScreenId(*screens), "center_main");
}

TEST_F(BossPops, TheRankingSummaryTextByAttacksAndTheBossesLife) {
    // The rank of 4 and the damage of 700 are fixed; the attacks choose between a text with and
    // without figures, and the boss's life chooses the variant of each.
    auto rec = [](int attacks, int hp, Value gifts) {
        return Value::newObject({{"attack_log", Value::newObject({{"attack_num", attacks}, {"attack_hp", 700}, {"gifts", gifts}})},
                                 {"boss", Value::newObject({{"current_hp", hp}})},
                                 {"my_rank", 4}});
    };
    EXPECT_EQ(PanelBossList::summaryText(rec(0, 10, Value::null())), text(20398));
    EXPECT_EQ(PanelBossList::summaryText(rec(0, 0, Value::null())), text(20383));
    const std::string alive = PanelBossList::summaryText(rec(2, 10, Value::newObject({{"gold", 100}, {"mark", 7}})));
    // The arguments are attacks, damage, rank, gold and mark, in that order.
    EXPECT_EQ(alive, com::pelvan::game::global::GlobalLanguageStr::getLanguageStr(Value(20399), 2, 700, 4, 100, 7));
    const std::string over = PanelBossList::summaryText(rec(2, 0, Value::null()));
    // Null gifts are filled in as 0 gold and 0 mark, so the text still gets all five arguments.
    EXPECT_EQ(over, com::pelvan::game::global::GlobalLanguageStr::getLanguageStr(Value(20365), 2, 700, 4, 0, 0));
}

TEST_F(BossPops, TheRankingShowsTheOwnRowWithoutAButtonAndItsCloseLeavesTheHubOnTheBoss) {
    showScreen("center_main");
    settle(2);
    gpu.root().addChild(pops);
    screens->showPanel("center_boss_list", false, true);
    settle(2);
    auto list = top<PanelBossList>();
    ASSERT_NE(list, nullptr);
    // Fatal, because answerLast below replies to the latest request, which has to be the ranking's
    // own.
    ASSERT_EQ(transport->methods().back(), "user.enter_zoneboss");
    Value rec = endRecord(killLog("10003"));
    // One uid is a string and the other a number, while the player's uid is the string "10003";
    // the own row is found only if the comparison ignores that difference.
    rec.set("rank_list", Value::newArray({Value::newObject({{"uid", "20001"}, {"name", "Moonfang"}, {"lv", 42}, {"attack_hp", 900}}),
                                          Value::newObject({{"uid", 10003}, {"name", "Aldren"}, {"lv", 30}, {"attack_hp", 500}})}));
    rec.set("my_rank", 2);
    transport->answerLast(rec);
    settle(30);
    ASSERT_NE(list->mList, nullptr);
    ASSERT_NE(list->mBox_a, nullptr) << "the kill box";
    std::vector<ItemBossRank*> rows;
    // Walks the display tree below the list, as the rows may sit at any depth, and does not
    // descend into a row once found. It is a std::function so that it can call itself. The raw
    // pointers hold as long as the list keeps its rows.
    std::function<void(engine::display::DisplayObject*)> find = [&](engine::display::DisplayObject* d) {
        if (auto* row = dynamic_cast<ItemBossRank*>(d)) {
            rows.push_back(row);
            return;
        }
        if (auto* box = dynamic_cast<engine::display::DisplayObjectContainer*>(d))
            for (int i = 0; i < box->numChildren(); ++i) find(box->getChildAt(i).get());
    };
    find(list->mList.get());
    ASSERT_EQ(rows.size(), 2u);
    int own = 0;
    for (auto* row : rows) {
        // Another player's row keeps its button; the own row hides it and shows the warning text
        // and the own-row picture instead.
        if (!row->ownRow()) {
            EXPECT_TRUE(row->mBtn->visible());
            continue;
        }
        ++own;
        EXPECT_FALSE(row->mBtn->visible());
        ASSERT_NE(row->mTxt_warn, nullptr);
        EXPECT_EQ(row->mTxt_warn->text(), text(90133)) << "the player dealt the killing blow";
        EXPECT_NE(row->mImg_own, nullptr);
    }
    EXPECT_EQ(own, 1) << "a numeric uid is the player's too";
    GlobalData::s_tempMazeSelect = Value("sign");
    list->onTRIGGERED_closePanel(nullptr);
    EXPECT_EQ(bosstest::js(GlobalData::s_tempMazeSelect), bosstest::js(Value("zone_boss")));
    EXPECT_EQ(pops->numChildren(), 0);
}

TEST_F(BossPops, ARankingReplyWithoutRowsShowsTheMessageAlone) {
    showScreen("center_main");
    settle(2);
    gpu.root().addChild(pops);
    screens->showPanel("center_boss_list", false, true);
    settle(2);
    auto list = top<PanelBossList>();
    ASSERT_NE(list, nullptr);
    // A string in place of the array, with no boss or attack log either. The page must take this
    // as no ranking and build neither summary nor list, leaving both members null.
    transport->answerLast(Value::newObject({{"rank_list", "none"}}));
    settle(2);
    EXPECT_EQ(list->mTxt_summary, nullptr);
    EXPECT_EQ(list->mList, nullptr);
    EXPECT_NE(list->mTips, nullptr);
}

}  // namespace
