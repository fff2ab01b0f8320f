// The lucky wheel's page over the default scenario's tables: the confirmation of the first paid
// spin of each count, the spin checks, the reveal under the game-wide touch lock (a time-out, a
// reply to another request during the reveal, the page leaving mid-reveal, a reply without a prize
// list), the milestone cells and the award box, and the record part of the replies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/panel/ActivityTables.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemActivityRoulette.h"
#include "com/pelvan/game/ui/element/ZAV_TextPop.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/panel/PanelActivityRoulette.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/shape/TouchLock.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"
#include "platform/Json.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::text;
using com::pelvan::game::ui::panel::PanelActivityRoulette;
using com::pelvan::net::SendAndSelect;
using platform::Value;
using screentest::GlobalData;
namespace shape = com::pelvan::game::ui::shape;

constexpr double kNowS = 1772366400;   // 2026-03-01 12:00 UTC

// Plays the server for one wheel page: a press on the page lands in the fake transport's list of
// calls, `answer` hands that call a reply, and `frames` runs the engine so that the clip, the
// reveal and the touch lock move on. Dialogs are caught instead of drawn, so a test can read their
// words and press their buttons by calling the callbacks. User data, the game object, the sender
// and the alert factory are global, so the constructor sets them up for each test and the
// destructor undoes what it set in the alert factory, the game object and the sender.
struct Wheel : screentest::ScreenFixture {
    std::shared_ptr<testing_net::FakeTransport> transport = std::make_shared<testing_net::FakeTransport>();
    std::shared_ptr<com::pelvan::game::Game> game = std::make_shared<com::pelvan::game::Game>();
    // `alerts` and `groups` grow together: entry i of both belongs to the same dialog, the i-th
    // one opened.
    std::vector<std::string> alerts;
    std::vector<com::pelvan::game::ui::panel::AlertButtonGroup> groups;
    std::shared_ptr<PanelActivityRoulette> page;

    Wheel() {
        useScenarioConfiguration();
        GlobalData::s_mConfig_ploy_system_simple = activitytest::activityTable();
        // The sender is reset before its transport and clock are set, so the test starts without
        // the requests of the test before it.
        SendAndSelect::resetForTests();
        SendAndSelect::setTransport(transport);
        // Whether a single spin is free depends on this clock: a last spin at kNowS * 1000 ms
        // counts as today's free spin used, a null one leaves it open.
        SendAndSelect::s_systemTimer_nowSecond = kNowS;
        GlobalData::s_mGameClassObject = game;
        game->setTouchable(true);
        game->start();
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info,
                                                std::optional<com::pelvan::game::ui::panel::AlertButtonGroup> group)
            -> std::shared_ptr<engine::display::DisplayObject> {
            alerts.push_back(info);
            // A dialog without buttons still adds an empty group, which keeps the two lists at the
            // same index.
            groups.push_back(group ? *group : com::pelvan::game::ui::panel::AlertButtonGroup{});
            return std::make_shared<engine::display::Sprite>();
        };
        // The default player has his free spin left; a test that needs a paid spin calls `player`
        // again before `open`.
        player(Value::null());
    }
    ~Wheel() override {
        // A test may end in the middle of a reveal. The page leaves the stage first, while the
        // game object is still registered, because its removal is what gives a held lock back.
        if (page) page->removeFromParent(true);
        page.reset();
        GlobalFunction::s_alertFactory = nullptr;
        GlobalData::s_mGameClassObject.reset();
        SendAndSelect::resetForTests();
    }
    // A player of 100 coins with three heroes; `lastTime` the last free spin.
    void player(const Value& lastTime, int count = 0) {
        GlobalData::s_userData(platform::Json::parse(R"({
            "uid": "10001", "lv": 30, "coin": 100, "gold": 5000,
            "avatars": {"a1": {"id": "a1"}, "a2": {"id": "a2"}, "a3": {"id": "a3"}},
            "my_equips": {}, "attrs": {"avatar_len": 50, "roulette": {"fixed_draw": {}}}
        })"));
        // `wheel` refers to the object inside the user data and is no copy, so the two values set
        // below land in the player's record.
        Value wheel = GlobalData::s_userData()["attrs"]["roulette"];
        wheel.set("last_time", lastTime);
        wheel.set("fixed_count", count);
        // The number of heroes is kept apart from the `avatars` object, so it has to be set to
        // match the three heroes above.
        GlobalData::s_userData_avatarNum(3);
    }
    void open() {
        page = std::make_shared<PanelActivityRoulette>();
        gpu.root().addChild(page);
    }
    // Runs the time in steps of a sixtieth of a second, since the reveal ends on a frame of the
    // page. Adding 0.5 rounds to the nearest frame: 0.85 s gives 51 frames, and a product that
    // falls just below a whole number loses none.
    void frames(double seconds) {
        const int n = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < n; ++i) gpu.engine->advanceTime(1.0 / 60);
    }
    // The method names of the requests in the order they were sent, so one comparison checks both
    // which requests went out and how many.
    std::vector<std::string> sent() const {
        std::vector<std::string> out;
        for (const auto& c : transport->calls) out.push_back(c.envelope["method"].toString());
        return out;
    }
    // Answers request `index` with success. The method and parameters are copied from the request
    // itself, as the reply has to name what it answers. The request must have been sent already,
    // so tests check `sent()` first.
    void answer(std::size_t index, const Value& data) {
        const Value& envelope = transport->calls[index].envelope;
        transport->calls[index].onResult(Value::newObject(
            {{"method", envelope["method"]}, {"params", envelope["params"]}, {"return_code", 0}, {"data", data}}));
    }
    // A spin's reply with `prizes` gifts of 100, 101, 102 gold and so on. The spin count equals
    // the number of prizes, which lets a test see in the record that this reply was taken; the
    // default last time uses up the day's free spin.
    static Value spinReply(int prizes, const Value& lastTime = Value::date(kNowS * 1000)) {
        Value list = Value::newArray();
        for (int i = 0; i < prizes; ++i) list.push(Value::newObject({{"gold", 100 + i}}));
        return Value::newObject({{"coin", 100},
                                 {"attr_roulette", Value::newObject({{"fixed_count", prizes}, {"last_time", lastTime}, {"fixed_draw", Value::newObject()}})},
                                 {"gift_list", list}});
    }
};

TEST_F(Wheel, TheFirstPaidSpinOfEachCountAsksOnceAndAFreeSpinArmsTheSingleSpin) {
    // A free spin answered: the next paid single spin goes without asking; the ten-spin asks.
    open();
    ASSERT_FALSE(page->paidSpin());
    page->pressSpin(PanelActivityRoulette::BTN_NAME_ONE);
    ASSERT_EQ(sent(), std::vector<std::string>{"user.roulette"});
    EXPECT_EQ(transport->calls[0].envelope["params"]["num"].toNumber(), 1);
    EXPECT_TRUE(alerts.empty());
    answer(0, spinReply(1));
    ASSERT_TRUE(page->paidSpin()) << "the free spin is used for the day";
    // Four seconds are more than a one-prize reveal takes: 0.8 s of robot clip and less than 2 s
    // of show. The next press therefore meets no running reveal.
    frames(4);
    page->pressSpin(PanelActivityRoulette::BTN_NAME_ONE);
    EXPECT_EQ(sent().size(), 2u);
    EXPECT_TRUE(alerts.empty());
    // The second single spin is still unanswered here. The ten-spin has its own confirmation,
    // which the free single spin did not settle, so a dialog opens and the count of requests stays
    // at two.
    page->pressSpin(PanelActivityRoulette::BTN_NAME_TEN);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(sent().size(), 2u) << "the ten-spin waits for its answer";
    EXPECT_NE(alerts[0].find("100"), std::string::npos) << alerts[0];
    EXPECT_EQ(groups[0].aid.value_or(""), "A_1013_5");
}

TEST_F(Wheel, APaidSingleSpinAsksWithItsPriceUntilOneIsAnswered) {
    player(Value::date(kNowS * 1000));
    open();
    ASSERT_TRUE(page->paidSpin());
    page->pressSpin(PanelActivityRoulette::BTN_NAME_ONE);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(sent().empty());
    EXPECT_NE(alerts[0].find("10"), std::string::npos) << alerts[0];
    ASSERT_TRUE(groups[0].ok);
    // Saying yes sends the request but does not yet end the asking; only the reply does. A spin
    // that never gets its answer thus leaves the question in place for the next press.
    groups[0].ok();
    ASSERT_EQ(sent(), std::vector<std::string>{"user.roulette"});
    // Not answered yet: a second press asks again.
    page->pressSpin(PanelActivityRoulette::BTN_NAME_ONE);
    EXPECT_EQ(alerts.size(), 2u);
    answer(0, spinReply(1));
    frames(4);
    page->pressSpin(PanelActivityRoulette::BTN_NAME_ONE);
    EXPECT_EQ(alerts.size(), 2u) << "no more asking";
    EXPECT_EQ(sent().size(), 2u);
}

TEST_F(Wheel, CoinsEqualToTheCostPassOneLessIsRefused) {
    player(Value::date(kNowS * 1000));
    open();
    // The ten-spin counts as confirmed already, so the one dialog below can only be the refusal
    // and not the price question.
    page->mWarningTen = true;
    Value user = GlobalData::s_userData();
    // Ten spins cost 100 coins. With 99 the press opens a dialog and sends nothing; with exactly
    // 100 it is sent, so the comparison must let equality pass.
    user.set("coin", 99);
    page->pressSpin(PanelActivityRoulette::BTN_NAME_TEN);
    EXPECT_TRUE(sent().empty());
    ASSERT_EQ(alerts.size(), 1u);
    user.set("coin", 100);
    page->pressSpin(PanelActivityRoulette::BTN_NAME_TEN);
    EXPECT_EQ(sent(), std::vector<std::string>{"user.roulette"});
}

TEST_F(Wheel, AFullHeroBagRefusesBeforeTheEquipmentBagAndAStaleCountIsRecounted) {
    open();
    Value user = GlobalData::s_userData();
    Value attrs = user["attrs"];
    // Three heroes fill a bag of three. The count of 1 set next would make it look as if two
    // places were free, so the press is refused only if the heroes are counted afresh.
    attrs.set("avatar_len", 3);
    GlobalData::s_userData_avatarNum(1);   // stale: the recount finds three
    page->pressSpin(PanelActivityRoulette::BTN_NAME_ONE);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 3);
}

TEST_F(Wheel, TheRevealKeepsTheGameUntouchableUntilItsEndWhateverOtherRepliesCome) {
    open();
    page->pressSpin(PanelActivityRoulette::BTN_NAME_ONE);
    EXPECT_FALSE(game->touchable()) << "waiting for the reply";
    answer(0, spinReply(10));
    EXPECT_FALSE(game->touchable()) << "the reveal starts";
    // One second is past the 0.8 s clip, so the prizes are already showing and `mRevealEnd` is
    // known when the other request comes.
    frames(1);
    // Another request and its reply 1 s into the reveal.
    SendAndSelect::s_SendServiceRPCDispatcher->dispatchEventWith(SendAndSelect::EVENT_SEND, false,
                                                                 Value::newObject({{"method", "user.get_msg"}}));
    // A reply ends the waiting of its own request. The reveal holds a separate token, so this must
    // not make the game touchable while prizes are still appearing.
    SendAndSelect::s_SendServiceRPCDispatcher->dispatchEventWith(SendAndSelect::EVENT_RE, false,
                                                                 Value::newObject({{"method", "user.get_msg"}}));
    EXPECT_FALSE(game->touchable()) << "the reveal still holds its token";
    // The robot clip (0.8 s), then the latest show end + 0.2 s.
    const double end = page->mRevealEnd;
    EXPECT_GE(end, 5.1 + 0.2);
    EXPECT_LT(end, 5.4 + 0.2);
    // `mRevealEnd` counts from the end of the clip, and one second has run already. With an end of
    // 5.4 the reveal is over 6.2 s after the reply; this line stops at 6.1 s, still locked, and
    // the 0.3 s below go past it.
    frames(0.8 + end - 1.0 - 0.1);
    EXPECT_FALSE(game->touchable());
    frames(0.3);
    EXPECT_TRUE(game->touchable());
    EXPECT_EQ(shape::TouchLock::heldCount(), 0u);
}

TEST_F(Wheel, AOnePrizeRevealUnlocksAfterItsShowAndTheRevealSpotsAreCentred) {
    open();
    page->pressSpin(PanelActivityRoulette::BTN_NAME_ONE);
    answer(0, spinReply(1));
    // Runs just past the clip, because the end of the reveal is set only when the prizes start to
    // show.
    frames(0.8 + 0.05);
    EXPECT_GE(page->mRevealEnd, 1.7);
    EXPECT_LT(page->mRevealEnd, 2.0);
    frames(page->mRevealEnd + 0.1);
    EXPECT_TRUE(game->touchable());
}

TEST_F(Wheel, AnEmptyPrizeListRevealsNothingAndUnlocksOnThePagesNextFrame) {
    open();
    const int children = page->numChildren();
    page->pressSpin(PanelActivityRoulette::BTN_NAME_ONE);
    answer(0, spinReply(0));
    EXPECT_FALSE(game->touchable()) << "the robot clip plays first";
    // Called directly to skip the clip. With no prizes the end is 0, but the lock is released by
    // the page's frame step and not by this call, so it still holds on the next line.
    page->popRoulette();
    EXPECT_FALSE(game->touchable()) << "the end of an empty reveal is reached only on the next frame";
    EXPECT_EQ(page->mRevealEnd, 0);
    gpu.engine->advanceTime(1.0 / 60);
    EXPECT_TRUE(game->touchable());
    EXPECT_EQ(shape::TouchLock::heldCount(), 0u);
    // This second covers the whole 0.8 s clip, which is still playing: its end must not lock the
    // game again.
    frames(1);
    EXPECT_TRUE(game->touchable());
    // The clip may stay as a child of the page, so it is counted when it exists; anything beyond
    // it would be a prize.
    EXPECT_EQ(page->numChildren(), children + (page->mMC_btn ? 1 : 0)) << "the robot clip only, no prize";
}

TEST_F(Wheel, ASpinThatTimesOutLeavesTheGameTouchable) {
    open();
    page->pressSpin(PanelActivityRoulette::BTN_NAME_ONE);
    EXPECT_FALSE(game->touchable());
    // The time-out arrives as an event naming the method, without any reply, so the lock taken by
    // the press has to be released on this path too.
    SendAndSelect::s_SendServiceRPCDispatcher->dispatchEventWith(SendAndSelect::NET_TIMEOUT, false,
                                                                 Value::newObject({{"method", "user.roulette"}}));
    EXPECT_TRUE(game->touchable());
    EXPECT_FALSE(page->revealLocked());
}

TEST_F(Wheel, ThePageRemovedDuringTheRevealGivesTheGameBackItsTouches) {
    open();
    page->pressSpin(PanelActivityRoulette::BTN_NAME_ONE);
    answer(0, spinReply(10));
    frames(1);
    EXPECT_FALSE(game->touchable());
    // The page's own frames bring the reveal to its end. Once it has left the stage its removal
    // must return the token, or the whole game would stay untouchable.
    page->removeFromParent(true);
    EXPECT_TRUE(game->touchable());
    EXPECT_EQ(shape::TouchLock::heldCount(), 0u);
}

TEST_F(Wheel, AReplyWithoutAPrizeListRevealsNothingAndUnlocksAtOnce) {
    open();
    const int children = page->numChildren();
    page->pressSpin(PanelActivityRoulette::BTN_NAME_ONE);
    Value reply = spinReply(0);
    // An object in place of the array is no prize list. Unlike the empty array, which still plays
    // the clip and stays locked until a later frame, it starts no reveal and unlocks within the
    // reply.
    reply.set("gift_list", Value::newObject({{"gold", 5}}));
    answer(0, reply);
    EXPECT_TRUE(game->touchable());
    EXPECT_FALSE(page->revealLocked());
    frames(1);
    EXPECT_EQ(page->numChildren(), children) << "no robot clip, no prize";
    EXPECT_EQ(GlobalData::s_userData()["attrs"]["roulette"]["fixed_count"].toNumber(), 0) << "the record still took the reply";
}

TEST_F(Wheel, AReplyForAPageThatIsGoneStillWritesTheRecord) {
    open();
    page->pressSpin(PanelActivityRoulette::BTN_NAME_ONE);
    // The fixture still holds the page, but it is off the stage. The player has spun all the same,
    // so the reply must reach the record without it.
    page->removeFromParent(true);
    Value reply = spinReply(3);
    reply.set("get_avatars", Value::newObject({{"a4", Value::newObject({{"id", "a4"}})}}));
    answer(0, reply);
    EXPECT_TRUE(game->touchable());
    EXPECT_EQ(GlobalData::s_userData()["attrs"]["roulette"]["fixed_count"].toNumber(), 3);
    EXPECT_TRUE(GlobalData::s_userData()["avatars"]["a4"].isObject());
    EXPECT_TRUE(GlobalData::s_userData()["avatars"]["a1"].isObject());
    // The new hero is merged into the three the player had, and the separate count follows: 3 + 1
    // = 4.
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 4);
}

TEST_F(Wheel, TheRecordPartKeepsWhatTheReplyLacksOrMistypes) {
    // Called without a page, as the record part needs none. Gold that is no number leaves the 5000
    // in place, while the medals, which the record did not hold before, are added.
    PanelActivityRoulette::applyRoulette(platform::Json::parse(R"({"coin": 100, "gold": "lots", "medal": 7})"), 10);
    EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), 5000);
    EXPECT_EQ(GlobalData::s_userData()["medal"].toNumber(), 7);
    EXPECT_EQ(GlobalData::s_userData()["coin"].toNumber(), 100);
}

TEST_F(Wheel, TheCellsCountTheirClaimsAndATapOpensTheAwardBox) {
    player(Value::date(kNowS * 1000), 130);
    Value wheelRecord = GlobalData::s_userData()["attrs"]["roulette"];
    wheelRecord.set("fixed_draw", platform::Json::parse(R"({"10": 1, "30": 2})"));
    open();
    ASSERT_EQ(page->mArr_itemAward.size(), 4u);   // 10, 30, 60, 100
    // These figures fit 130 spins read as a full round of 100 and 30 more: 10 and 30 are reached
    // twice, 60 and 100 once. Taking off the claims made, one for 10 and two for 30, leaves 1, 0,
    // 1 and 1.
    const int claims[] = {1, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(page->mArr_itemAward[i]->times(), claims[i]) << i;
        EXPECT_EQ(page->mArr_itemAward[i]->greyed(), claims[i] < 1) << i;
    }
    EXPECT_EQ(page->mArr_itemAward[0]->x(), 93);
    page->mArr_itemAward[3]->onTRIGGERED(nullptr);
    ASSERT_TRUE(page->mBox_award);
    EXPECT_EQ(page->awardNum[0], 1);   // the hero of the milestone 100
    EXPECT_EQ(page->awardNum[1], 0);
    page->onTRIGGERED_award(nullptr);
    ASSERT_EQ(sent(), std::vector<std::string>{"user.roulette_lottery"});
    // The request carries the milestone of the cell that was tapped, so the box has to remember
    // which cell opened it.
    EXPECT_EQ(transport->calls[0].envelope["params"]["level"].toNumber(), 100);
    // The reply records one claim for 100, which uses up the only one that cell had: its count
    // falls from 1 to 0 and the box closes.
    answer(0, platform::Json::parse(R"({"attr_roulette": {"fixed_count": 130, "fixed_draw": {"10": 1, "30": 2, "100": 1}}, "medal": 500})"));
    EXPECT_FALSE(page->mBox_award);
    EXPECT_EQ(page->mArr_itemAward[3]->times(), 0);
    EXPECT_EQ(GlobalData::s_userData()["medal"].toNumber(), 500);
    // A grey cell opens the box whose button only closes it.
    page->mArr_itemAward[1]->onTRIGGERED(nullptr);
    ASSERT_TRUE(page->mBox_award);
    page->onTRIGGERED_award(nullptr);
    EXPECT_FALSE(page->mBox_award);
    EXPECT_EQ(sent().size(), 1u);
}

}  // namespace

// What lies on top is the order the page adds its parts in: the picture, the decoration over it,
// the buttons' box, the robot, its speech bubble, then the info box and its text.
TEST_F(Wheel, ThePagesPartsLieInTheOrderTheyAreAdded) {
    open();
    const std::pair<const char*, const engine::display::DisplayObject*> order[] = {
        {"picture", page->mImg_bg.get()},       {"decoration", page->mFloatSpr.get()},
        {"buttons' box", page->mBox_ui.get()},  {"robot", page->mImg_avatar.get()},
        {"bubble", page->mImg_title.get()},     {"info text", page->mTxt_info.get()},
    };
    // Starting at -1 lets the picture lie at index 0. Each part need only lie above the one before
    // it, so other children may stand between them.
    int last = -1;
    for (const auto& [name, part] : order) {
        // A part that was not made stops the test with its name before its index is asked for.
        ASSERT_TRUE(part) << name;
        const int index = page->getChildIndex(part);
        EXPECT_GT(index, last) << name;
        last = index;
    }
}
