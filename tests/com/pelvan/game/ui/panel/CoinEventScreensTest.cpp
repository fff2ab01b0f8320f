// The coin events' panels on the event hub over the default scenario's tables, answered by hand:
// the recharge cards and their reveal, the claim and its reply, the tier list; the fund's views and
// its rebuild after a purchase; the gamble's frame-counted animation under the touch lock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemGambleCard.h"
#include "com/pelvan/game/ui/element/ItemTimePay.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/panel/EventScreenFixture.h"
#include "com/pelvan/game/ui/panel/PanelActivityFund.h"
#include "com/pelvan/game/ui/panel/PanelActivityGamble.h"
#include "com/pelvan/game/ui/panel/PanelActivityTimePay.h"
#include "com/pelvan/game/ui/panel/PanelActivityTimePayInfo.h"
#include "com/pelvan/game/ui/panel/PanelAwardTips.h"
#include "com/pelvan/game/ui/shape/TouchLock.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/Json.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
// The generic lambda passes its arguments straight on, so words(90144) and words(30105, 100) both
// reach the same text lookup. Expectations are compared with looked-up text instead of literals,
// so rewording a message does not break them.
const auto words = [](auto... a) { return com::pelvan::game::global::text(a...); };
using com::pelvan::game::ui::element::ItemGambleCard;
using com::pelvan::game::ui::element::ItemTimePay;
using com::pelvan::game::ui::element::ZAV_Scale9Button;
using com::pelvan::game::ui::panel::PanelActivityFund;
using com::pelvan::game::ui::panel::PanelActivityGamble;
using com::pelvan::game::ui::panel::PanelActivityTimePay;
using com::pelvan::game::ui::panel::PanelActivityTimePayInfo;
using com::pelvan::game::ui::panel::PanelAwardTips;
using com::pelvan::game::ui::screen::PanelCenterActivity;
using com::pelvan::net::SendAndSelect;
using platform::Value;
using screentest::GlobalData;
namespace shape = com::pelvan::game::ui::shape;

constexpr double kNowS = 1772366400;   // 2026-03-01 12:00 UTC
// Milliseconds, while kNowS counts seconds. A time built with kDay is divided by 1000 before it
// goes to s_systemTimer_nowSecond, but is passed as it is to Value::date.
constexpr double kDay = 86'400'000;

// With datesAsObjects the date strings of a reply come out as date values, which the tests need:
// they call dateMs() on fields such as add_time and last_time.
Value dated(const std::string& text) {
    platform::JsonOptions options;
    options.datesAsObjects = true;
    return platform::Json::parse(text, options);
}
// Turns a whole table into text, so that one string comparison before and after an action shows a
// change anywhere in it.
std::string json(const Value& v) { return platform::Json::stringify(v); }

// Builds the game around a fake transport and a clock that moves when a test sets it. The
// constructor fills process-wide statics, so whatever it puts there that points back at this
// fixture has to be taken out again by the destructor.
struct CoinEvents : activitytest::EventScreenFixture {
    std::shared_ptr<com::pelvan::game::Game> game = std::make_shared<com::pelvan::game::Game>();

    CoinEvents() {
        const Value tables = activitytest::defaultTables();
        GlobalData::s_mConfig.set("task", tables["task"]);
        GlobalData::s_mConfig.set("client_config", tables["client_config"]);
        // The reset stands before the spending guard, the transport and the clock are set, so that
        // it cannot undo them.
        SendAndSelect::resetForTests();
        // The clock stands still here, so each repeated order is a tap of its own: the spending
        // guard's window is timed by its own tests.
        SendAndSelect::setSpendGuardForTests(0);
        SendAndSelect::setTransport(transport);
        SendAndSelect::s_systemTimer_nowSecond = kNowS;
        GlobalData::s_mGameClassObject = game;
        game->mLayoutUICenter = screens;
        // Alerts are recorded; the game's dialog queue gets a stand-in.
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info,
                                                std::optional<com::pelvan::game::ui::panel::AlertButtonGroup>) {
            alerts.push_back(info);
            return std::static_pointer_cast<engine::display::DisplayObject>(std::make_shared<engine::display::Sprite>());
        };
        pops->setScaleX(0.5);
        pops->setScaleY(0.5);
        game->setTouchable(true);
        game->start();
        GlobalData::s_userData(dated(testing_net::defaultReply("user.login"))["data"]);
        GlobalData::s_userData_avatarNum(3);
    }
    // The display tree is emptied and disposed first, while the alert factory and the game are
    // still in place for anything that runs during disposal. The factory must then be cleared
    // because it holds a pointer to this fixture, which is about to end.
    ~CoinEvents() override {
        gpu.root().removeChildren(0, -1, true);
        GlobalFunction::s_alertFactory = nullptr;
        GlobalData::s_mGameClassObject.reset();
    }
    // The tier list the recharge panel's button opens.
    PanelActivityTimePayInfo& tierList(PanelActivityTimePay& panel) {
        // The pop-up layer is attached on first use, and a second call in the same test finds it
        // already in the tree.
        if (!pops->parent()) gpu.root().addChild(pops);
        press(*panel._infoBtn);
        settle(30);
        auto list = pops->mArr.empty() ? nullptr : std::dynamic_pointer_cast<PanelActivityTimePayInfo>(pops->mArr.back());
        // gtest's ASSERT macros need a function returning void, so a missing list is reported by
        // throwing, which fails the test. The returned reference does not keep the list alive: the
        // local shared pointer ends here, and the list lives on through its other owners, such as
        // mArr.
        if (!list) throw std::runtime_error("no tier list");
        return *list;
    }
    // A Value holding an object is a handle to shared contents, so the copy returned here still
    // writes to the player's record: user().set("coin", 50) is seen by the next user() call. The
    // tests use this to prepare a state, wrapping nested fields as Value(user()["attrs"]).set(...)
    // in the same way.
    Value user() { return GlobalData::s_userData(); }
    Value timePayConfig() { return GlobalData::s_mConfig["task"]["time_pay"]; }
    // The hub opened on an event; its panel.
    template <class P>
    P* open(const std::string& id, int frames = 5) {
        // The event's id has to be in place before the screen is shown, as it tells the hub which
        // panel to build. The result is null when no such panel stands, and the pointer is good
        // only while the hub keeps that panel, so a test that leaves the hub must open again and
        // take the new one.
        PanelCenterActivity::s_activityFunObj = Value::newObject({{"id", id}});
        showScreen("center_activity");
        settle(frames);
        return find<P>();
    }
    // Dispatches the event on the button itself, past touch handling and the enabled state. That
    // is how the tests reach the explanation behind a greyed button: the handler runs although the
    // button is disabled.
    static void press(ZAV_Scale9Button& b) { b.dispatchEventWith(engine::events::Event::TRIGGERED, true); }
    // Advances the engine by exactly n steps of a sixtieth of a second, for the tests that pin an
    // animation to a frame number.
    void frames(int n) {
        for (int i = 0; i < n; ++i) gpu.engine->advanceTime(1.0 / 60);
    }
    // A recharge configuration of `count` tiers of gold, `claimed` of them claimed.
    void tiers(int count, int claimed, const char* type = "gold") {
        // The amounts run 100, 101, 102 and so on, so that no two tiers carry the same gift, while
        // the goal is 10 for all. Both the configuration and the claimed count are written here,
        // so this has to be called before the panel is opened.
        Value content = Value::newArray();
        for (int i = 0; i < count; ++i)
            content.push(Value::newObject({{"need", 10}, {"gift", Value::newObject({{type, 100 + i}})}}));
        Value(timePayConfig()).set("content", content);
        Value(user()["task"]).set("time_pay", claimed);
    }
};

// ---- The timed recharge ----

TEST_F(CoinEvents, SevenTiersNoneClaimedShowFiveCardsThenTheSixthSlidesInAndTheFirstIsRevealed) {
    // Follows the reveal from its first frame to its end. With seven tiers the first five cards
    // stand at once, the sixth comes in with the slide, and the seventh stays hidden even
    // afterwards. The panel is opened for a single frame because the usual five would already be
    // inside the animation.
    tiers(7, 0);
    auto* panel = open<PanelActivityTimePay>("time_pay", 1);
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->_award.size(), 7u);
    std::vector<bool> shown;
    for (const auto& card : panel->_award) shown.push_back(card->visible());
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, true, true, true, false})) << "the sixth shows as its slide starts";
    EXPECT_FALSE(panel->revealed());
    EXPECT_FALSE(panel->_infoText) << "no progress line before the reveal ends";
    ASSERT_TRUE(panel->_award[0]->filter()) << "grey until revealed";
    // Ninety frames, a second and a half, take the reveal to its end. What was missing a moment
    // ago, the progress line and the coloured first card, must be there now.
    settle(90);
    EXPECT_TRUE(panel->revealed());
    const auto& first = panel->_award[0];
    EXPECT_EQ(first->filter(), nullptr) << "the next tier in colour";
    EXPECT_NE(panel->_award[1]->filter(), nullptr);
    EXPECT_FALSE(panel->_award[6]->visible());
    // Centred means half of the width left over on either side, measured from the frame's left
    // edge. The tolerance of one unit leaves room for rounding at the end of the movement.
    EXPECT_NEAR(first->x(), panel->_frameBg->x() + (panel->_frameBg->width() - first->width()) / 2, 1);
    EXPECT_NEAR(first->y(), panel->_frameBg->y() + 15, 1);
    ASSERT_TRUE(panel->_infoText);
    // The line's yellow bar has grown to twice its picture's width, the 480 its line is laid out in.
    ASSERT_TRUE(panel->_lineBg);
    EXPECT_DOUBLE_EQ(panel->_lineBg->scaleX(), 2);
    EXPECT_NEAR(panel->_lineBg->width(), 480, 0.5);
    // The default player has 25 of the first tier's 10: the goal is met.
    EXPECT_TRUE(panel->_getBtn->enabled());
}

// The two ends of the range for a single tier: nothing claimed, where there is no sixth card to
// slide in and the panel counts as revealed from the start, and everything claimed, where no tier
// is left for the button to claim.
TEST_F(CoinEvents, OneTierStaysGreyWithoutARevealAndAllClaimedHidesTheClaim) {
    tiers(1, 0);
    auto* panel = open<PanelActivityTimePay>("time_pay", 1);
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->_award.size(), 1u);
    EXPECT_NE(panel->_award[0]->filter(), nullptr) << "no reveal: the single card stays grey";
    EXPECT_TRUE(panel->revealed());
    ASSERT_TRUE(panel->_infoText) << "the progress line at once";
    EXPECT_TRUE(panel->_getBtn->enabled());

    // Going to another screen with no event chosen ends the first panel, so the next open builds
    // one from the changed tables. The old pointer must not be used past this point and is
    // assigned again below.
    PanelCenterActivity::s_activityFunObj = Value::null();
    showScreen("center_main");
    tiers(1, 1);
    panel = open<PanelActivityTimePay>("time_pay", 1);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->_getBtn->visible());
    EXPECT_TRUE(panel->_isGetedAll);
}

// The function is static and needs no panel, so this runs without the fixture. The border lies
// between five and six characters: "12345" is shifted by 20, "123456" by nothing, and an empty
// name counts as short.
TEST(TimePayCards, TheMetLineStandsFurtherLeftForANameOfFewerThanSixCharacters) {
    const struct {
        const char* name;
        double shift;
    } cases[] = {
        {"", 20},        {"Gold", 20},  {"12345", 20}, {"123456", 0},
        // Characters, not bytes: five of three bytes each are still a short name.
        {"\u91d1\u5e63\u4e00\u767e\u679a", 20}, {"\u91d1\u5e63\u4e00\u767e\u679a\u7bb1", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(PanelActivityTimePay::shortNameShift(c.name), c.shift) << c.name;
}

TEST_F(CoinEvents, ElevenClaimedTiersStandInTwoRows) {
    tiers(11, 11);
    auto* panel = open<PanelActivityTimePay>("time_pay", 1);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->_getBtn->visible());
    // The layer: the bar, the label and the eleven cards (each a holder with its stamp).
    std::vector<engine::display::DisplayObject*> cards;
    // The layer also holds children that are not cards, so cards are picked by shape: a sprite
    // with exactly two children. A change in how a claimed card is put together has to be followed
    // here, or the count of eleven fails.
    for (int i = 0; i < panel->_sp->numChildren(); ++i) {
        auto* c = dynamic_cast<engine::display::Sprite*>(panel->_sp->getChildAt(i).get());
        if (c && c->numChildren() == 2) cards.push_back(c);
    }
    ASSERT_EQ(cards.size(), 11u);
    const double fy = panel->_frameBg->y();
    // Indexes 0 to 4 fill the first row, 45 below the frame's top, and 5 to 10 the second, 90
    // further down. The second row thus holds six cards, and card 10 stands one place beyond card
    // 4.
    for (std::size_t i = 0; i < cards.size(); ++i) EXPECT_EQ(cards[i]->y(), i <= 4 ? fy + 45 : fy + 135) << i;
    EXPECT_EQ(cards[5]->x(), cards[0]->x()) << "the second row starts again at the left";
    EXPECT_GT(cards[10]->x(), cards[4]->x()) << "and runs on to the right beyond the fifth place";
}

TEST_F(CoinEvents, AClaimNamesTheNextTierAndItsReplyWritesOnlyWhatItHolds) {
    auto* panel = open<PanelActivityTimePay>("time_pay", 90);
    ASSERT_TRUE(panel);
    // The default: seven tiers, one claimed.
    EXPECT_EQ(panel->_data[std::size_t{0}]["type"].toString(), "coin");
    // The two lists start at different places. With one tier claimed, _data begins at the next one
    // to claim, the coin tier, while _dataInfo begins at the very first, the gold tier.
    EXPECT_EQ(panel->_dataInfo[std::size_t{0}]["type"].toString(), "gold");
    ASSERT_TRUE(panel->_getBtn->enabled());
    press(*panel->_getBtn);
    ASSERT_EQ(sentCount("user.task_done"), 1);
    const Value params = transport->last("user.task_done")->envelope["params"];
    EXPECT_EQ(params["task_key"].toString(), "time_pay");
    EXPECT_EQ(params["type"].toString(), "time_pay");
    EXPECT_EQ(params["giftType"].toString(), "coin");
    EXPECT_EQ(params["awardItem"].toNumber(), 100);
    // The code is the zero-based index of the tier being claimed. One tier is claimed already, so
    // the next has index 1, equal to the claimed count before the reply.
    EXPECT_EQ(params["task_code"].toNumber(), 1);
    const double gold = user()["gold"].toNumber();
    const Value attrs = user()["attrs"];
    answer("user.task_done", Value::newObject({{"return_code", 0},
                                               {"params", params},
                                               {"data", dated(R"({"task": {"time_pay": 2}, "culture_book": 33})")}}));
    EXPECT_EQ(user()["gold"].toNumber(), gold) << "no gold in the reply: the gold stays";
    EXPECT_EQ(user()["attrs"]["fund"]["money"].toNumber(), 50) << "no attrs in the reply: they stay";
    // The reply carries culture_book at the top level of its data, yet it is stored under attrs.
    // The fund's money beside it must survive, so the value is merged into attrs and does not
    // replace them.
    EXPECT_EQ(user()["attrs"]["culture_book"].toNumber(), 33);
    EXPECT_EQ(user()["task"]["time_pay"].toNumber(), 2);
    // The rebuild runs through the reveal again. Afterwards two tiers are claimed and _data begins
    // at the third, the avatar tier.
    settle(90);
    EXPECT_EQ(panel->_myTask, 2) << "rebuilt from the record";
    EXPECT_EQ(panel->_data[std::size_t{0}]["type"].toString(), "avatar");
}

TEST_F(CoinEvents, TheClaimChecksInTheirOrder) {
    tiers(3, 0);
    auto* panel = open<PanelActivityTimePay>("time_pay", 90);
    ASSERT_TRUE(panel);
    // Short of the goal: the amount and the reward's name.
    Value(user()["attrs"]["time_pay"]).set("money", 4);
    // The record was changed behind the panel's back, so the handler is called by hand to make it
    // read the money again. With 4 of the needed 10 the button turns grey, and the press below
    // must name the missing 6 as 60 in the alert.
    panel->UPDATE_SHOP_COIN(nullptr);
    EXPECT_FALSE(panel->_getBtn->enabled());
    press(*panel->_getBtn);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("60"), std::string::npos) << alerts[0];
    // Outside the window: the button enabled by a refresh, the clock past the end.
    Value(user()["attrs"]["time_pay"]).set("money", 40);
    panel->UPDATE_SHOP_COIN(nullptr);
    ASSERT_TRUE(panel->_getBtn->enabled());
    // The clock is put on the end second itself, which already counts as over. No refresh follows,
    // so the button is still enabled and the claim has to check the time on its own when pressed.
    SendAndSelect::s_systemTimer_nowSecond = panel->endSecond();
    press(*panel->_getBtn);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_NE(alerts[1].find(words(90144)), std::string::npos);
    // Neither press may reach the server, the one short of the goal or the one after the end.
    EXPECT_EQ(sentCount("user.task_done"), 0);
}

TEST_F(CoinEvents, ATierListOpenedTwiceLeavesTheConfigurationAsItWas) {
    // The whole task table is kept as text. The list derives values such as info for its rows, and
    // if these were written into the shared configuration the final comparison would show it.
    const std::string before = json(GlobalData::s_mConfig["task"]);
    auto* panel = open<PanelActivityTimePay>("time_pay", 5);
    ASSERT_TRUE(panel);
    // The second round would start from whatever the first had left behind, so a value worked out
    // twice would differ here from the 60 and the 100 expected.
    for (int round = 0; round < 2; ++round) {
        auto& list = tierList(*panel);
        ASSERT_EQ(list.rows().length(), 7u);
        EXPECT_EQ(list.rows()[std::size_t{2}]["info"].toNumber(), 60);
        const auto shown = rows<ItemTimePay>(list.mList.get());
        // At least two rows are asked for, not seven, because the list object holds all seven rows
        // as data while the check needs just the first claimed and the first unclaimed one on
        // display.
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[0]->label()->text(), words(30105, 100));
        EXPECT_TRUE(shown[0]->stamp()) << "tier 0 is claimed";
        EXPECT_FALSE(shown[1]->stamp());
        list.onCLOSE_PANEL_SELF();
        settle(5);
    }
    EXPECT_EQ(json(GlobalData::s_mConfig["task"]), before);
}

TEST_F(CoinEvents, AClaimAnsweredAfterThePanelWentStillWritesTheRecordAndBuildsNothing) {
    auto* panel = open<PanelActivityTimePay>("time_pay", 90);
    ASSERT_TRUE(panel);
    press(*panel->_getBtn);
    // The panel goes while its claim is still unanswered. From here on the pointer is stale, and
    // the test reads the record and searches the screen instead.
    PanelCenterActivity::s_activityFunObj = Value::null();
    showScreen("center_main");
    settle(5);
    answer("user.task_done", dated(R"({"data": {"task": {"time_pay": 2}, "coin": 321}})"));
    EXPECT_EQ(user()["task"]["time_pay"].toNumber(), 2);
    EXPECT_EQ(user()["coin"].toNumber(), 321);
    // The reply is stored in the record, but must not bring the panel back or touch the one that
    // has gone.
    EXPECT_EQ(find<PanelActivityTimePay>(), nullptr);
}

// ---- The fund ----

TEST_F(CoinEvents, TheFundsViewsFollowItsPhase) {
    // The default: joined on 2026-02-27, seven joining days, a member (50 of 30).
    auto* panel = open<PanelActivityFund>("fund");
    ASSERT_TRUE(panel);
    // Status 1 is a member still in the joining days. 0 stands for joining without enough paid in,
    // and 2 for the phase in which the fund pays back.
    EXPECT_EQ(panel->mStatus.status, 1);
    EXPECT_EQ(panel->mBtn->text(), words(20185));
    ASSERT_TRUE(panel->_txt_coin && panel->_txt_coin2);
    EXPECT_FALSE(panel->_txt_coin3);
    // A press opens the purchase pop-up and marks it for the coin shop.
    PanelActivityFund::s_isPay = false;
    press(*panel->mBtn);
    EXPECT_TRUE(PanelActivityFund::s_isPay);
    // The flag is static and outlives the panel, so it is cleared again before the rest of the
    // test and the tests after it.
    PanelActivityFund::s_isPay = false;

    // In the return phase, claimed today: the claim is disabled and explains itself.
    SendAndSelect::s_systemTimer_nowSecond = (1772150400000 + 8.5 * kDay) / 1000;
    // Eight and a half days after the start of 27 February is noon on 7 March, past the seven
    // joining days. The last claim is set one hour earlier, at 11:00 of the same day, so today's
    // return counts as taken.
    Value(user()["attrs"]["fund"]).set("last_time", Value::date(SendAndSelect::s_systemTimer_nowSecond * 1000 - 3'600'000));
    PanelCenterActivity::s_activityFunObj = Value::null();
    showScreen("center_main");
    panel = open<PanelActivityFund>("fund");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->mStatus.status, 2);
    EXPECT_EQ(panel->mBtn->text(), words(20444));
    EXPECT_FALSE(panel->mBtn->enabled());
    EXPECT_TRUE(panel->_txt_coin3);
    EXPECT_TRUE(panel->mTxt_end->visible());
    // The press runs the handler of the disabled button: it must explain itself with one alert and
    // send nothing.
    press(*panel->mBtn);
    EXPECT_EQ(sentCount("user.fund"), 0);
    ASSERT_EQ(alerts.size(), 1u);
}

TEST_F(CoinEvents, AFundGoneHearsNoPurchaseAndItsReplyOnlyWritesTheRecord) {
    // Moves the start from 27 to 20 February. The seven joining days then end on 27 February at
    // midnight, and the clock at noon on 1 March is two and a half days into the return phase.
    Value(user()["attrs"]).set("fund_add_time", Value::date(1772150400000 - 7 * kDay));   // returning
    auto* panel = open<PanelActivityFund>("fund");
    ASSERT_TRUE(panel && panel->mStatus.status == 2);
    press(*panel->mBtn);
    ASSERT_EQ(sentCount("user.fund"), 1);
    PanelCenterActivity::s_activityFunObj = Value::null();
    showScreen("center_main");
    settle(5);
    // A listener left behind by the departed panel would be called here on an object that no
    // longer exists.
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_shop_coin");   // nothing listens
    // The number in the reply is the new coin total, not the amount gained, and the server's time,
    // not the local clock, becomes the time of the last claim.
    answer("user.fund", Value::newObject({{"data", 140}, {"server_now", Value::date(kNowS * 1000)}}));
    EXPECT_EQ(user()["coin"].toNumber(), 140);
    EXPECT_EQ(user()["attrs"]["fund"]["last_time"].dateMs(), kNowS * 1000);
}

// Calls the static part of the claim without a panel. It returns nothing for an unreadable total
// and otherwise the gain, the new total less the old one: coins + 25 gives 25.
TEST_F(CoinEvents, AFundReplyWithoutACoinTotalChangesNothing) {
    const double coins = user()["coin"].toNumber();
    EXPECT_EQ(PanelActivityFund::applyClaim(Value::newObject({{"data", "lots"}, {"server_now", Value::date(1)}})),
              std::nullopt);
    EXPECT_EQ(user()["coin"].toNumber(), coins);
    EXPECT_EQ(PanelActivityFund::applyClaim(Value::newObject({{"data", coins + 25}, {"server_now", Value::date(kNowS * 1000)}})), 25);
    EXPECT_EQ(user()["coin"].toNumber(), coins + 25);
    EXPECT_EQ(user()["attrs"]["fund"]["last_time"].dateMs(), kNowS * 1000);
}

// The fund's return of another shape than a whole count of coins (a list, a text, a fraction, a
// negative count) is unreadable, as the gamble's is: the player is told, no "paid you 0 coins"
// shows, and Collect stays to be pressed again the same day.
TEST_F(CoinEvents, AFundReturnOfTheWrongShapeIsUnreadableAndCollectStays) {
    int unreadable = 0;
    SendAndSelect::s_SendServiceRPCDispatcher->addEventListener(
        "error_broadcast", engine::events::Listener([&](engine::events::Event*, const Value& reply) {
            unreadable += reply["return_code"].toInt32() == SendAndSelect::REPLY_UNREADABLE;
        }));
    Value(user()["attrs"]).set("fund_add_time", Value::date(1772150400000 - 7 * kDay));   // returning
    const double coins = user()["coin"].toNumber();
    int sent = 0;
    // A list, a text, a fraction, a negative number and null. The two numbers matter most, as a
    // check for the type alone would let them through.
    for (const Value& data : {Value::newArray({140}), Value("140"), Value(140.5), Value(-3), Value::null()}) {
        SCOPED_TRACE(platform::Json::stringify(Value::newObject({{"data", data}})));
        PanelCenterActivity::s_activityFunObj = Value::null();
        showScreen("center_main");
        auto* panel = open<PanelActivityFund>("fund");
        ASSERT_TRUE(panel && panel->mStatus.status == 2);
        ASSERT_TRUE(panel->mBtn->enabled());
        press(*panel->mBtn);
        // The count runs over the whole test, so round three expects three calls. Being able to
        // send at all also shows that the round before did not use up the day's claim.
        ASSERT_EQ(sentCount("user.fund"), ++sent);
        const int before = unreadable;
        answer("user.fund", Value::newObject({{"data", data}, {"server_now", Value::date(kNowS * 1000)}}));
        EXPECT_EQ(unreadable, before + 1) << "told as unreadable";
        EXPECT_EQ(find<PanelAwardTips>(), nullptr) << "no award of 0 coins";
        EXPECT_EQ(user()["coin"].toNumber(), coins);
        EXPECT_TRUE(user()["attrs"]["fund"]["last_time"].isNullish()) << "the day's claim is not spent";
        EXPECT_TRUE(panel->mBtn->enabled()) << "Collect stays";
    }
}

// ---- The gamble ----

struct Gamble : CoinEvents {
    // Set by start and read by cardsShown and cardTextures, so start has to come first. After the
    // panel has left the screen it is stale until start is called again.
    PanelActivityGamble* panel = nullptr;
    // A player of `coins` with `made` gambles; the stakes 50, 100, 200.
    PanelActivityGamble& start(double coins, int made, const std::string& still = "") {
        // The record is written before the panel is opened, as the number of gambles made picks
        // the stake: 0 gives 50, 1 gives 100, 2 gives 200, and with 3 no rung is left.
        user().set("coin", coins);
        Value(user()["attrs"]).set("gamble_index", made);
        Value(GlobalData::s_mConfig["client_config"]).set("gamble_avatar", still);
        panel = open<PanelActivityGamble>("gamble");
        EXPECT_TRUE(panel);
        return *panel;
    }
    // Answers the gamble without letting any frame pass.
    void reply(double balance) {
        // Answering the call directly makes the reply frame zero, so the frame numbers in the
        // tests count from here.
        const auto* call = transport->last("user.gamble");
        ASSERT_TRUE(call);
        testing_net::FakeTransport::succeed(*call, Value::newObject({{"data", balance}}));
    }
    bool cardsShown() const { return panel->mBox_card != nullptr; }
    // Reads the cards as one string in child order, such as "00150". A card without its picture
    // becomes a question mark, so it shows up in the comparison instead of shortening the text.
    // The box must exist, hence the check of cardsShown before each use.
    std::string cardTextures() const {
        std::string out;
        for (int i = 0; i < panel->mBox_card->numChildren(); ++i)
            if (auto* card = dynamic_cast<ItemGambleCard*>(panel->mBox_card->getChildAt(i).get()))
                out += card->mImg_card ? card->digit() : "?";
        return out;
    }
};

TEST_F(Gamble, TheDefaultDealerTurnsTheCardsOnThe68thFrameAndTheRewardComes31FramesLater) {
    auto& p = start(1000, 1);
    press(*p.mBtn_gamble);
    ASSERT_EQ(sentCount("user.gamble"), 1);
    EXPECT_FALSE(game->touchable()) << "waiting for the reply";
    reply(1050);
    EXPECT_EQ(user()["coin"].toNumber(), 1050);
    EXPECT_EQ(user()["attrs"]["gamble_index"].toNumber(), 2);
    // With one gamble made the stake is 100, which leaves 900 of the 1000 coins. The balance of
    // 1050 is 150 above that, and five cards show it as 00150.
    EXPECT_EQ(p.mCoinNum, 150);
    EXPECT_FALSE(game->touchable()) << "the animation holds the lock";
    // Stopping one frame short and then taking a single step pins the turn to frame 68 from both
    // sides. The 30 and 1 below do the same for the reward, on frame 99 after the reply.
    frames(67);
    EXPECT_FALSE(cardsShown());
    frames(1);
    ASSERT_TRUE(cardsShown());
    EXPECT_EQ(cardTextures(), "00150");
    frames(30);
    EXPECT_TRUE(p.mStatus_clip_start);
    EXPECT_FALSE(game->touchable());
    frames(1);
    EXPECT_FALSE(p.mStatus_clip_start) << "the reward";
    EXPECT_TRUE(game->touchable());
    // The held count is checked besides the game's touchable state, so a lock that was taken and
    // never given back is noticed too.
    EXPECT_EQ(shape::TouchLock::heldCount(), 0u);
}

TEST_F(Gamble, AStillDealerTurnsTheCardsOnTheNextFrame) {
    auto& p = start(1000, 0, "UI_gamble_clip_person_1_0000");
    press(*p.mBtn_gamble);
    reply(950);   // stake 50, nothing back: five zeros
    EXPECT_EQ(p.mCoinNum, 0);
    frames(1);
    ASSERT_TRUE(cardsShown());
    EXPECT_EQ(cardTextures(), "00000");
    // From the turned cards on the timing is the same as with the default dealer: 31 frames to the
    // end, when the touches come back.
    frames(31);
    EXPECT_TRUE(game->touchable());
}

TEST_F(Gamble, ThePanelLeavingMidAnimationOrATimeOutGivesTheTouchesBack) {
    auto& p = start(1000, 0);
    press(*p.mBtn_gamble);
    reply(1100);
    // Ten frames in, the cards have not turned and the lock is held. The animation that would have
    // released it ends with the panel, so leaving has to release it.
    frames(10);
    EXPECT_FALSE(game->touchable());
    PanelCenterActivity::s_activityFunObj = Value::null();
    showScreen("center_main");
    settle(5);
    EXPECT_TRUE(game->touchable());
    EXPECT_EQ(shape::TouchLock::heldCount(), 0u);

    // A gamble that times out: touchable, the coins and the count unchanged.
    auto& again = start(1000, 0);
    press(*again.mBtn_gamble);
    EXPECT_FALSE(game->touchable());
    // The fake transport leaves the call unanswered, and the time-out is announced by hand, naming
    // the method concerned. The bet must then be undone as if it had not been placed.
    SendAndSelect::s_SendServiceRPCDispatcher->dispatchEventWith(SendAndSelect::NET_TIMEOUT, false,
                                                                 Value::newObject({{"method", "user.gamble"}}));
    EXPECT_TRUE(game->touchable());
    EXPECT_EQ(user()["coin"].toNumber(), 1000);
    EXPECT_EQ(user()["attrs"]["gamble_index"].toNumber(), 0);
}

// A balance the bet cannot leave (below the coins less the stake: it took more than the stake) is
// no balance: the reply is unreadable and told, the coins, the count and the touches as before.
TEST_F(Gamble, ABalanceNoStakeAllowsIsRefused) {
    int unreadable = 0;
    SendAndSelect::s_SendServiceRPCDispatcher->addEventListener(
        "error_broadcast", engine::events::Listener([&](engine::events::Event*, const Value& reply) {
            unreadable += reply["return_code"].toInt32() == SendAndSelect::REPLY_UNREADABLE;
        }));
    auto& p = start(1000, 1);   // stake 100
    press(*p.mBtn_gamble);
    // The stake is 100, so 900 is the least the player can be left with. A balance of 899 is
    // refused, and 900, tried below, is accepted as a bet that won nothing.
    reply(899);
    EXPECT_EQ(unreadable, 1);
    EXPECT_EQ(user()["coin"].toNumber(), 1000);
    EXPECT_EQ(user()["attrs"]["gamble_index"].toNumber(), 1);
    EXPECT_FALSE(p.mStatus_clip_start) << "no cards dealt";
    frames(5);
    EXPECT_TRUE(game->touchable());
    // What the stake leaves exactly is a balance: nothing won.
    press(*p.mBtn_gamble);
    // That this press sends a bet at all shows that the refused reply left the panel ready for
    // another. The error count stays at 1.
    reply(900);
    EXPECT_EQ(unreadable, 1);
    EXPECT_EQ(user()["coin"].toNumber(), 900);
    EXPECT_EQ(p.mCoinNum, 0);
}

TEST_F(Gamble, TheRuleDecidesTheButtonTheStakeAndTheTap) {
    // Every rung gambled: no stake label, the button greyed, a tap explains.
    auto& done = start(1000, 3);
    EXPECT_FALSE(done._txt_coin);
    EXPECT_FALSE(done.mBtn_gamble->enabled());
    // The button is grey, but its handler still runs and gives the reason.
    press(*done.mBtn_gamble);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find(words(90147)), std::string::npos);
    // Coins exactly the stake: sent.
    PanelCenterActivity::s_activityFunObj = Value::null();
    showScreen("center_main");
    auto& exact = start(50, 0);
    ASSERT_TRUE(exact._txt_coin);
    // The border case of the coin check: 50 coins against a stake of 50 is enough.
    press(*exact.mBtn_gamble);
    EXPECT_EQ(sentCount("user.gamble"), 1);
    // After the end: the time line says so and a tap too.
    PanelCenterActivity::s_activityFunObj = Value::null();
    showScreen("center_main");
    // The gamble ends seven days after the player's add_time. The sum is in milliseconds and is
    // divided into seconds, and the end moment itself already counts as over.
    SendAndSelect::s_systemTimer_nowSecond = (user()["add_time"].dateMs() + 7 * kDay) / 1000;
    auto& over = start(1000, 0);
    EXPECT_EQ(over.mTxt_time->text(), words(90144));
    press(*over.mBtn_gamble);
    // The list still holds the alert from the first part of the test, so the last entry is the one
    // to look at.
    EXPECT_NE(alerts.back().find(words(90144)), std::string::npos);
}

}  // namespace
