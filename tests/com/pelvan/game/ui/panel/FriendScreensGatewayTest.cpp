// The friend and request screens against the local test gateway: the lists are loaded once,
// whichever screen asks first; the request screen numbers its records and announces their count;
// a deletion the server refuses brings the friend back where he was; and the friend row's rules
// (login order, recency text, title badge, the delete question with the name as it stands).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/ui/element/ItemSocialFriend.h"
#include "com/pelvan/game/ui/element/ItemSocialMail.h"
#include "com/pelvan/game/ui/panel/PanelMail.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "engine/text/TextField.h"
#include "com/pelvan/game/ui/element/ZAV_IconText.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/FriendLists.h"
#include "com/pelvan/game/ui/panel/MailFetch.h"
#include "com/pelvan/game/ui/panel/PanelSocialFriend.h"
#include "com/pelvan/game/ui/panel/PanelSocialMail.h"
#include "lattice/layout/VerticalLayout.h"
#include "com/pelvan/game/ui/panel/PanelSocialSearch.h"
#include "lattice/data/ListCollection.h"
#include "com/pelvan/display/TabBarLattice.h"
#include "native/text/NativeText.h"
#include "platform/Host.h"
#include "engine/core/Engine.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "lattice/controls/List.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::element::ItemSocialFriend;
using com::pelvan::game::ui::panel::FriendLists;
using com::pelvan::game::ui::panel::PanelSocialFriend;
using com::pelvan::game::ui::panel::PanelSocialRequest;
using com::pelvan::game::ui::panel::PanelSocialSearch;
using com::pelvan::game::ui::panel::PanelSocialMail;
using com::pelvan::net::SendAndSelect;
using platform::Value;
using screentest::GlobalData;

// The same instant as the gateway's --server-now below, in seconds. Times in the replies are
// milliseconds, so a login_time of 1772365200000 lies 1200 s, or 20 minutes, before it.
constexpr double kNowS = 1772366400;   // 2026-03-01 12:00 UTC

// Takes seconds, like kNowS, and multiplies by 1000 because the Value date counts milliseconds.
Value date(double s) { return Value::date(s * 1000); }

// Runs the friend screens against a gateway process of the test's own. A test replaces single
// replies with gateway.scenario, opens a screen with shown(), acts on rows by dispatching
// TRIGGERED on their buttons, waits with settled() and settle(), and then compares three things:
// the gateway's log, the GlobalData caches and the rows on display.
struct FriendGateway : screentest::ScreenFixture {
    testing_net::TestGateway gateway{{"--server-now", "2026-03-01T12:00:00Z"}};
    // Keeps the button group beside the text, so a test can answer the dialog itself by calling
    // the group's ok or no. The group is empty for a dialog that was given none.
    struct Alert {
        std::string info;
        std::optional<GlobalFunction::AlertButtonGroup> group;
    };
    std::vector<Alert> alerts;
    // The counts carried by UPDATE_FRIEND_TAG in the order they were dispatched. Comparing the
    // whole vector also catches an announcement made twice.
    std::vector<int> tags;

    // The resets come first, so that the clock, the uid and the replies set after them hold for
    // the test. Everything here is in place before a screen opens, since an opening screen sends
    // its request by itself.
    FriendGateway() {
        testing_net::resetConnection();
        SendAndSelect::resetForTests();
        testing_net::connectTo(gateway);
        // Sets the client's clock to the gateway's time, so that ages worked out on the client do
        // not depend on the day the test runs.
        SendAndSelect::s_systemTimer_nowSecond = kNowS;
        // Gives each method named here a standard reply; a test that needs another answer
        // overrides that one method. user.login is not among them, so LostClaimAnswer supplies it.
        testing_net::serveDefaultReplies(gateway, {"user.get_friends", "user.get_msg", "user.del_friend",
                                                   "user.add_friend", "user.unapply_friend", "user.get",
                                                   "user.apply_friend", "user.read_msg", "user.get_gift_msg",
                                                   "user.send_msg", "user.del_msg", "user.send_bugle_radio"});
        // Eight digits long, which a typed search id may also be. The user record set below
        // carries the different uid 10001.
        SendAndSelect::s_uid = "10001234";
        useScenarioConfiguration();
        FriendLists::resetForTests();
        // A null list means not loaded yet, so the first friend screen sends user.get_friends.
        // Left over from an earlier test, these caches would suppress that request and break the
        // comparisons with sent().
        GlobalData::s_tempFriend = Value::null();
        GlobalData::s_tempFriendRequest = Value::null();
        GlobalData::s_tempSocial_friend = Value::null();
        GlobalData::s_userData(platform::Json::parse(R"({"uid": "10001", "lv": 30, "attrs": {"friend_len": 20}})"));
        // Records the dialog in place of showing it. The empty sprite gives the caller a display
        // object to hold, where a null pointer would look like a dialog that failed to open.
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info, auto group)
            -> std::shared_ptr<engine::display::DisplayObject> {
            alerts.push_back({info, group});
            return std::make_shared<engine::display::Sprite>();
        };
        GlobalData::s_mEventDispatcher->addEventListener(PanelSocialFriend::UPDATE_FRIEND_TAG, onTag());
    }
    // Reads the count out of the event's data at dispatch time, so tags holds the value as
    // announced even if the request list changes later.
    engine::events::Listener onTag() {
        return [this](engine::events::Event* e) { tags.push_back(e->data()["count"].toInt32()); };
    }
    // Runs while the gateway member still exists, since members are destroyed after this body, so
    // the connection is reset before its peer goes. The alert factory has to be cleared because
    // its lambda holds this fixture's address.
    ~FriendGateway() override {
        GlobalFunction::s_alertFactory = nullptr;
        FriendLists::resetForTests();
        GlobalData::s_tempFriend = Value::null();
        GlobalData::s_tempFriendRequest = Value::null();
        GlobalData::s_tempSocial_friend = Value::null();
        PanelSocialMail::resetForTests();
        SendAndSelect::resetForTests();
        testing_net::resetConnection();
    }
    // Pumps until no request is left in the service queue and returns whether that happened. It
    // speaks for the network alone: rows are built in later frames, so tests follow it with
    // settle(n) before they look at a list.
    static bool settled() {
        return zavtest::pumpUntil([] { return SendAndSelect::s_serviceData.empty(); });
    }
    // The methods in the order the gateway received them, from the start of the test. A request
    // sent again appears again, which is how the retry tests tell one sending from two.
    std::vector<std::string> sent() {
        std::vector<std::string> out;
        const Value log = platform::Json::parse(gateway.get("/__log"));
        for (std::size_t i = 0; i < log.length(); ++i) out.push_back(log[i]["envelope"]["method"].toString());
        return out;
    }
    // Goes through the whole log and keeps overwriting the result, so the last call of the method
    // wins. A method that was never called gives a default Value, whose fields then match no
    // expected id.
    Value lastParams(const std::string& method) {
        const Value log = platform::Json::parse(gateway.get("/__log"));
        Value found;
        for (std::size_t i = 0; i < log.length(); ++i)
            if (log[i]["envelope"]["method"].toString() == method) found = log[i]["envelope"]["params"];
        return found;
    }
    // Opens a screen and returns the panel in the given router slot. The first few frames let the
    // screen send its requests, settled() waits for the answers, and the longer settle lets the
    // list build its rows. The reference owns nothing, so it is good for as long as the router or
    // the display tree keeps the panel.
    template <class P>
    P& shown(const char* id, const char* slot) {
        showScreen(id);
        settle(5);
        EXPECT_TRUE(settled());
        settle(30);
        auto* router = com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
        auto panel = std::dynamic_pointer_cast<P>(router->slot(slot));
        EXPECT_TRUE(panel) << id;
        return *panel;
    }
    // Collects the row objects the list has really put on display, not its data, so a test can
    // press their buttons. Children of another type are skipped, and a list not yet created gives
    // no rows. Static, so MailGateway::mailRows can build on it.
    static std::vector<std::shared_ptr<ItemSocialFriend>> rows(lattice::controls::List* list) {
        std::vector<std::shared_ptr<ItemSocialFriend>> out;
        if (!list) return out;
        const auto& port = list->dataViewPort();
        for (int i = 0; i < port->numChildren(); ++i)
            if (auto row = std::dynamic_pointer_cast<ItemSocialFriend>(port->getChildAt(i))) out.push_back(row);
        // Orders the rows from top to bottom. The order of the children follows how they were
        // added, which need not be how they lie on the screen, and the tests address rows by
        // position.
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->y() < b->y(); });
        return out;
    }
    // Turns each uid into text before comparing, so a uid the server sends as a number, like 20022
    // in the request test, equals the string "20022".
    static std::vector<std::string> uids(const Value& list) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < list.length(); ++i) out.push_back(list[i]["uid"].toString());
        return out;
    }
};

using Strings = std::vector<std::string>;

// Follows one reply through both screens: load, numbering, a refusal, and then the second screen
// working from the same caches. The third request's uid is a bare number on purpose of the
// comparison as text in uids().
TEST_F(FriendGateway, TheRequestScreenLoadsBothListsOnceNumbersTheRequestsAndAnnouncesTheirCount) {
    // Has to be set before shown(), because the list is asked for as the screen opens. One reply
    // carries both friends_list and apply_list.
    gateway.scenario("user.get_friends", R"({"data": {
        "friends_list": [{"uid": "20010", "name": "Ilse", "lv": 33, "vip_lv": 2,
                          "login_time": {"$date": 1772365200000}, "avatar": {"aid": "A_3001_4|9", "lv": 16}}],
        "apply_list": [{"uid": "20020", "name": "Petra", "lv": 18, "vip_lv": 0},
                       {"uid": "20021", "name": "Odo", "lv": 12, "vip_lv": 0},
                       {"uid": 20022, "name": "Rune", "lv": 9, "vip_lv": 1}]}})");
    auto& requests = shown<PanelSocialRequest>("center_social_request", "mPanelSocialRequest");
    EXPECT_EQ(sent(), Strings{"user.get_friends"});
    EXPECT_EQ(uids(GlobalData::s_tempFriend), Strings{"20010"});
    ASSERT_EQ(GlobalData::s_tempFriendRequest.length(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // num is the record's index in the list, counted from 0, and status holds the id of the
        // screen that lists it. Both are added on the client, as the reply above has neither.
        EXPECT_EQ(GlobalData::s_tempFriendRequest[i]["num"].toNumber(), double(i));
        EXPECT_EQ(GlobalData::s_tempFriendRequest[i]["status"].toString(), "center_social_request");
    }
    // A single entry: the three requests are announced once as a total, not one by one.
    EXPECT_EQ(tags, std::vector<int>{3});
    EXPECT_EQ(rows(requests.mList.get()).size(), 3u);

    // Refusing the second: the request leaves the list with the reply; the rest are numbered again.
    auto row = rows(requests.mList.get())[1];
    ASSERT_TRUE(row->UI_btn_smallFun_0);
    row->UI_btn_smallFun_0->dispatchEventWith(engine::events::Event::TRIGGERED);
    // Already set when the button's event returns, before any answer. It is one less than the
    // pressed row's index: row 1 gives 0 here, and row 0 gives -1 in the acceptance test.
    EXPECT_EQ(PanelSocialRequest::s_currRequestIndex, 0);
    ASSERT_TRUE(settled());
    settle(30);
    // The second row is Odo, so his uid must be the one sent. After the reply the list holds
    // positions 0 and 2 of the old one.
    EXPECT_EQ(lastParams("user.unapply_friend")["fid"].toString(), "20021");
    EXPECT_EQ(uids(GlobalData::s_tempFriendRequest), (Strings{"20020", "20022"}));
    // Rune had num 2 and moves up to 1. Without the renumbering the numbers would be 0 and 2, and
    // no longer be indexes into the list.
    EXPECT_EQ(GlobalData::s_tempFriendRequest[1]["num"].toNumber(), 1);
    EXPECT_EQ(tags.back(), 2);

    // A different screen, opened after the caches are filled. The log is read again afterwards and
    // must still hold a single user.get_friends.
    shown<PanelSocialFriend>("center_social_friend", "mPanelSocialFriend");
    const Strings log = sent();
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("user.get_friends")), 1)
        << "the friend screen uses the lists the request screen loaded";
}

// Puts both panels on the stage before an answer can arrive, which the router's one screen at a
// time would not do. The second panel finds the load already under way and must wait for it, not
// start its own.
TEST_F(FriendGateway, TwoScreensOpeningTogetherShareOneLoad) {
    auto friends = std::make_shared<PanelSocialFriend>();
    auto requests = std::make_shared<PanelSocialRequest>();
    gpu.root().addChild(friends);
    gpu.root().addChild(requests);
    ASSERT_TRUE(settled());
    settle(30);
    EXPECT_EQ(sent(), Strings{"user.get_friends"});
    // The standard reply holds two friends and one request. Both panels are filled from it, and
    // the request count is announced once although two screens were waiting.
    EXPECT_EQ(rows(friends->mList.get()).size(), 2u);
    EXPECT_EQ(rows(requests->mList.get()).size(), 1u);
    EXPECT_EQ(tags, std::vector<int>{1});
    // These panels were added to the root directly and not through the router, so the test takes
    // them off itself.
    friends->removeFromParent(true);
    requests->removeFromParent(true);
}

// Deletion is optimistic: agreeing removes the friend from the cache at once, and the server's
// refusal puts him back. The test looks at the cache before the press, between agreement and
// answer, and after the answer.
TEST_F(FriendGateway, ARefusedDeletionBringsTheFriendBackWhereHeWas) {
    // The return code 12 turns the reply into a refusal; the empty data carries nothing the client
    // could apply.
    gateway.scenario("user.del_friend", R"({"return_code": 12, "data": {}})");
    auto& friends = shown<PanelSocialFriend>("center_social_friend", "mPanelSocialFriend");
    ASSERT_EQ(uids(GlobalData::s_tempFriend), (Strings{"20010", "20011"}));
    auto listed = rows(friends.mList.get());
    ASSERT_EQ(listed.size(), 2u);
    auto row = listed[0];
    ASSERT_EQ(row->data()["uid"].toString(), "20010") << "the latest login first";
    row->UI_btn_smallFun_0->dispatchEventWith(engine::events::Event::TRIGGERED);
    ASSERT_EQ(alerts.size(), 1u);
    ASSERT_TRUE(alerts[0].group);
    // The press has only raised the question. Up to here the log holds the load alone, so the
    // deletion must start from the dialog's ok.
    EXPECT_EQ(sent(), Strings{"user.get_friends"}) << "nothing is sent before the player agrees";
    alerts[0].group->ok();
    EXPECT_EQ(uids(GlobalData::s_tempFriend), Strings{"20011"}) << "removed at once";
    ASSERT_TRUE(settled());
    settle(30);
    EXPECT_EQ(lastParams("user.del_friend")["fid"].toString(), "20010");
    // The order matters: 20010 stood at index 0, and appending him would give 20011, 20010. The
    // cache therefore has to remember the index he was taken from.
    EXPECT_EQ(uids(GlobalData::s_tempFriend), (Strings{"20010", "20011"})) << "back at his place";
    EXPECT_EQ(rows(friends.mList.get()).size(), 2u) << "and listed again";
}

// The deletion's answer is lost and its send again refused: the server may have deleted him, so he
// is not brought back; the lists are dropped and the next friend screen asks for them again.
TEST_F(FriendGateway, ADeletionRefusedWhenSentAgainIsNotUndoneAndTheListsAreAskedAgain) {
    // With the reset mode limited to one request, the first user.del_friend loses its answer and
    // the second receives return code 12. The client cannot know whether the first one took
    // effect.
    gateway.scenario("user.del_friend", R"({"$mode": "reset", "$requests": 1, "return_code": 12, "data": {}})");
    auto& friends = shown<PanelSocialFriend>("center_social_friend", "mPanelSocialFriend");
    rows(friends.mList.get())[0]->UI_btn_smallFun_0->dispatchEventWith(engine::events::Event::TRIGGERED);
    ASSERT_EQ(alerts.size(), 1u);
    alerts[0].group->ok();
    // Waits for the failure and not for an empty queue, because no answer to this request is
    // coming.
    ASSERT_TRUE(zavtest::pumpUntil([] { return SendAndSelect::hasFailed(); })) << "the answer is lost";
    // Calls the retry directly. LostClaimAnswer takes the longer way through the dialog's ok.
    SendAndSelect::reSend();   // the retry dialog's Retry
    ASSERT_TRUE(settled());
    settle(30);
    // Two deletions in the log: the one whose answer was lost and the one sent again. The refusal
    // of the second must not be handled like the plain refusal in the test before.
    EXPECT_EQ(sent(), (Strings{"user.get_friends", "user.del_friend", "user.del_friend"}));
    // A null cache differs from an empty list here: empty would mean no friends, while null makes
    // the next friend screen load again.
    EXPECT_TRUE(GlobalData::s_tempFriend.isNullish()) << "not brought back: dropped, to be asked for again";
    friends.removeFromParent(true);
    // The gateway still serves its standard list, so both friends come back from the server and
    // not from anything the client kept.
    auto& again = shown<PanelSocialFriend>("center_social_friend", "mPanelSocialFriend");
    EXPECT_EQ(sent().back(), "user.get_friends");
    EXPECT_EQ(rows(again.mList.get()).size(), 2u) << "as the server lists them";
}

// Answers the same question twice on the same row, first no and then yes, so a refusal by the
// player must leave the row able to ask again.
TEST_F(FriendGateway, AnAgreedDeletionStaysAndAnsweringNoSendsNothing) {
    auto& friends = shown<PanelSocialFriend>("center_social_friend", "mPanelSocialFriend");
    auto row = rows(friends.mList.get())[1];
    row->UI_btn_smallFun_0->dispatchEventWith(engine::events::Event::TRIGGERED);
    ASSERT_EQ(alerts.size(), 1u);
    alerts[0].group->no();
    settle(5);
    EXPECT_EQ(sent(), Strings{"user.get_friends"});
    EXPECT_EQ(GlobalData::s_tempFriend.length(), 2u);

    // The row object is the one pressed before. A second alert shows that the declined question
    // left nothing behind that blocks a new one.
    row->UI_btn_smallFun_0->dispatchEventWith(engine::events::Event::TRIGGERED);
    ASSERT_EQ(alerts.size(), 2u);
    alerts[1].group->ok();
    ASSERT_TRUE(settled());
    settle(30);
    // The pressed row was the second, 20011, so 20010 is left. s_tempSocial_friend has to be null
    // again once the deletion is done.
    EXPECT_EQ(uids(GlobalData::s_tempFriend), Strings{"20010"});
    EXPECT_TRUE(GlobalData::s_tempSocial_friend.isNullish());
    EXPECT_EQ(rows(friends.mList.get()).size(), 1u);
}

// Acceptance moves a record between the two caches without copying it, so whoever holds the record
// sees its later changes, such as the cleared status.
TEST_F(FriendGateway, AcceptingMovesTheSameRecordToTheFriends) {
    auto& requests = shown<PanelSocialRequest>("center_social_request", "mPanelSocialRequest");
    // Copying a Value that holds an object copies the handle, not the object. That makes the
    // comparison of object() further down a test of identity.
    const Value petra = GlobalData::s_tempFriendRequest[0];
    auto row = rows(requests.mList.get())[0];
    ASSERT_TRUE(row->mBtn_add);
    row->mBtn_add->dispatchEventWith(engine::events::Event::TRIGGERED);
    // The pressed row has index 0, so one less gives -1. It is set before the reply, just as in
    // the refusal.
    EXPECT_EQ(PanelSocialRequest::s_currRequestIndex, -1);
    ASSERT_TRUE(settled());
    settle(30);
    EXPECT_EQ(GlobalData::s_tempFriendRequest.length(), 0u);
    ASSERT_EQ(GlobalData::s_tempFriend.length(), 3u);
    // The two standard friends keep indexes 0 and 1 and the new one is appended at 2. His status
    // changes from the request screen's id to an empty text.
    const Value moved = GlobalData::s_tempFriend[2];
    EXPECT_EQ(moved.object(), petra.object()) << "the very same record";
    EXPECT_EQ(moved["status"].toString(), "");
    EXPECT_EQ(tags.back(), 0);
}

// Every player the friend screens list shows his leading hero and its level badge, a request and
// the friend it becomes once accepted alike.
TEST_F(FriendGateway, EveryListedPlayerShowsHisHeroAndANewFriendToo) {
    // Checks the requests first and then accepts one, since the record that was a request has to
    // carry enough to draw the hero in the friend list as well.
    auto& requests = shown<PanelSocialRequest>("center_social_request", "mPanelSocialRequest");
    auto asked = rows(requests.mList.get());
    ASSERT_FALSE(asked.empty());
    for (const auto& row : asked) EXPECT_TRUE(row->mAvatar) << "request " << row->data()["name"].toString();
    ASSERT_TRUE(asked[0]->mBtn_add);
    asked[0]->mBtn_add->dispatchEventWith(engine::events::Event::TRIGGERED);
    ASSERT_TRUE(settled());
    settle(30);
    requests.removeFromParent(true);
    auto& friends = shown<PanelSocialFriend>("center_social_friend", "mPanelSocialFriend");
    const auto listed = rows(friends.mList.get());
    // Compares the rows with the cache before the fixed count of 3, so a row the list failed to
    // build is told apart from a friend missing in the data.
    ASSERT_EQ(listed.size(), GlobalData::s_tempFriend.length());
    ASSERT_EQ(listed.size(), 3u) << "the two friends and the one accepted";
    for (const auto& row : listed) {
        SCOPED_TRACE(row->data()["name"].toString());
        ASSERT_TRUE(row->mAvatar) << "his hero";
        // An avatar object may exist and still hold nothing, so its children are counted too.
        EXPECT_GT(row->mAvatar->numChildren(), 0) << "drawn";
    }
}

// The search input is a native text that hangs on the host's stage and not on the panel. Removing
// the panel from the display tree does not take it along, so the test counts inputs after the
// application and again after the screen is left.
TEST_F(FriendGateway, ASearchFindsOnePlayerAndTheApplicationBringsTheScreenBack) {
    auto& search = shown<PanelSocialSearch>("center_social_search", "mPanelSocialSearch");
    platform::Host* host = GlobalData::s_mEngine->nativeStage();
    ASSERT_TRUE(host);
    ASSERT_TRUE(search.nt);
    EXPECT_EQ(search.nt->parent(), &host->stageRoot()) << "the input lies on the native stage";

    // Seven digits, one below the shortest id allowed. The refusal clears the input and shows the
    // rule's text without a request.
    search.nt->setText("1234567");
    search.mBtn_search->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(search.nt->text(), "");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].info.find("8 to 10 digits"), std::string::npos) << alerts[0].info;

    search.nt->setText("20030000");
    search.mBtn_search->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(search.nt->text(), "") << "cleared at once";
    ASSERT_TRUE(settled());
    settle(30);
    // The id must travel as a string; isString is checked apart, because toString would hide a
    // number.
    const Value asked = lastParams("user.get");
    ASSERT_TRUE(asked["uid"].isString()) << "the id goes as text";
    EXPECT_EQ(asked["uid"].toString(), "20030000");
    auto found = rows(search.mList.get());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->data()["name"].toString(), "Halvard");
    // The found player's record is marked with the search screen's id, as the requests are with
    // theirs; the rank and the hero come from the reply.
    EXPECT_EQ(found[0]->data()["status"].toString(), "center_social_search");
    EXPECT_EQ(found[0]->data()["current_rank"].toNumber(), 120);
    EXPECT_EQ(found[0]->data()["avatar"]["aid"].toString(), "A_1301_3|21");

    // Holding the old input keeps it alive, so a new one cannot be given the same address and the
    // comparison by pointer is sound.
    const auto before = search.nt;
    ASSERT_TRUE(found[0]->mBtn_add);
    found[0]->mBtn_add->dispatchEventWith(engine::events::Event::TRIGGERED);
    ASSERT_TRUE(settled());
    settle(30);
    // The application carries the uid of the found record, 20030, and not the id that was typed,
    // 20030000.
    EXPECT_EQ(lastParams("user.apply_friend")["fid"].toString(), "20030");
    EXPECT_TRUE(rows(search.mList.get()).empty()) << "no result after the application";
    ASSERT_TRUE(search.nt);
    EXPECT_NE(search.nt, before) << "a new input";
    EXPECT_FALSE(before->parent()) << "the old one is off the native stage";
    // A leftover input would stay visible over the new one, as nothing else on the panel owns it.
    // Exactly one may remain.
    int inputs = 0;
    for (int i = 0; i < host->stageRoot().numChildren(); ++i)
        if (dynamic_cast<native::text::NativeText*>(host->stageRoot().getChildAt(i).get())) ++inputs;
    EXPECT_EQ(inputs, 1) << "the old input is gone";

    // Leaving for another screen has to take the last input off the native stage as well, so the
    // same walk now expects none.
    showScreen("center_social_friend");
    settle(10);
    for (int i = 0; i < host->stageRoot().numChildren(); ++i)
        EXPECT_FALSE(dynamic_cast<native::text::NativeText*>(host->stageRoot().getChildAt(i).get()))
            << "no input is left once the screen is gone";
}

// The server answers with a uid but a null name, and that counts as no player. The reply is no
// refusal, so the screen itself must notice it.
TEST_F(FriendGateway, AnIdWithoutAPlayerShowsTheMessageAndNoRow) {
    gateway.scenario("user.get", R"({"data": {"uid": "20039999", "name": null}})");
    auto& search = shown<PanelSocialSearch>("center_social_search", "mPanelSocialSearch");
    search.nt->setText("20039999");
    search.mBtn_search->dispatchEventWith(engine::events::Event::TRIGGERED);
    ASSERT_TRUE(settled());
    settle(10);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].info.find("No player"), std::string::npos) << alerts[0].info;
    EXPECT_TRUE(rows(search.mList.get()).empty());
}

// Reads one field from every item of the list's data provider, where rows() sees only what is on
// display. Items scrolled out of view are included. A missing list or provider gives an empty
// result, and numbers come out as text.
Strings listed(lattice::controls::List* list, const char* field) {
    Strings out;
    if (!list || !list->dataProvider()) return out;
    for (int i = 0; i < list->dataProvider()->length(); ++i)
        out.push_back(list->dataProvider()->getItemAt(i)[field].toString());
    return out;
}

// Mails are shown newest first, but the server addresses them by their place in its own array. The
// client therefore stores that place in indexID_s before sorting, and a redisplay must not number
// them afresh.
TEST_F(FriendGateway, TheMailboxKeepsEachMailsServerPositionThroughARedisplay) {
    gateway.scenario("user.get_msg", R"({"data": {"new_num": 1,
        "data": [{"uid": "20011", "name": "Corvin", "msg": "older", "time": {"$date": 1772300000000}},
                 {"uid": "30001", "name": "Stranger", "msg": "newer", "time": {"$date": 1772360000000}}],
        "gift_msg": {"5": {"status": 1}, "7": {"status": 0}, "9": {"status": 1}, "3": {"status": 0}}}})");
    // The tab index is static and read on opening, so it is set before shown(). 0 is the mail tab,
    // 1 the friends to write to, 2 the gifts.
    PanelSocialMail::s_tabIndex = 0;
    auto& box = shown<PanelSocialMail>("center_social_mail", "mPanelSocialMail");
    ASSERT_TRUE(settled());
    settle(20);
    // The friends come first, because a mail from a friend shows the hero out of the friend's
    // record.
    EXPECT_EQ(sent(), (Strings{"user.get_friends", "user.get_msg"}));
    // The server's array has "older" at 0 and "newer" at 1; sorted by time the list reads newer,
    // older, so the stored positions read 1, 0.
    EXPECT_EQ(listed(box.mList.get(), "msg"), (Strings{"newer", "older"}));
    EXPECT_EQ(listed(box.mList.get(), "indexID_s"), (Strings{"1", "0"})) << "the server's positions";
    EXPECT_EQ(GlobalData::s_msg_new_num, 1);
    EXPECT_TRUE(box.mTag_a) << "mails exist";
    EXPECT_TRUE(box.mTag_b) << "a gift is unclaimed";
    // mMailListArr is in display order, so index 1 is the older mail, from the friend 20011. The
    // sender of the newer one, 30001, is in no friend list and gets a null avatar.
    const Value friendHero = box.mMailListArr[1]["avatar"];
    EXPECT_EQ(friendHero["aid"].toString(), "A_1301_3|12") << "a friend sender's assisting hero";
    EXPECT_TRUE(box.mMailListArr[0]["avatar"].isNull()) << "a stranger has none";
    ASSERT_TRUE(box.mPageNum);
    EXPECT_LE(box.mList->y() + box.mList->height(), box.mPageNum->y()) << "the list ends at the count's bar";

    // Makes the panel show its kept mails once more without a load. Numbering the already sorted
    // array again would turn the positions into 0, 1 and aim later deletions at the wrong mail.
    GlobalData::s_mEventDispatcher->dispatchEventWith(PanelSocialMail::UPDATE_MAIL_TAG);
    settle(20);
    EXPECT_EQ(sent().size(), 2u) << "the redisplay asks for nothing";
    EXPECT_EQ(listed(box.mList.get(), "indexID_s"), (Strings{"1", "0"})) << "still the server's positions";

    showScreen("center_social");
    settle(10);
    EXPECT_EQ(PanelSocialMail::s_tabIndex, 0);
}

// Opens directly on the gift tab by presetting the static index, and checks the order, the layout
// and the two tags for a mailbox with gifts but no mails.
TEST_F(FriendGateway, TheMailboxOpenedOnItsGiftTabListsUnclaimedGiftsFirst) {
    gateway.scenario("user.get_msg", R"({"data": {"new_num": 0, "data": [],
        "gift_msg": {"5": {"status": 1}, "7": {"status": 0}, "9": {"status": 1}, "3": {"status": 0}}}})");
    PanelSocialMail::s_tabIndex = 2;
    auto& box = shown<PanelSocialMail>("center_social_mail", "mPanelSocialMail");
    ASSERT_TRUE(settled());
    settle(20);
    EXPECT_EQ(box.mTabBar->selectedIndex(), 2);
    // Unclaimed gifts (status 0) lead, each group from the highest id down: 7 and 3, then 9 and 5.
    // The reply lists them as 5, 7, 9, 3.
    EXPECT_EQ(listed(box.mList.get(), "id"), (Strings{"7", "3", "9", "5"}));
    // The gift tab keeps the mailbox's own list layout: no paddings, gap 5, rows of one size.
    const auto layout = std::dynamic_pointer_cast<lattice::layout::VerticalLayout>(box.mList->layout());
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->gap(), 5);
    EXPECT_EQ(layout->horizontalAlign(), "center");
    EXPECT_EQ(layout->paddingTop() + layout->paddingRight() + layout->paddingBottom() + layout->paddingLeft(), 0);
    EXPECT_FALSE(layout->hasVariableItemDimensions());
    EXPECT_FALSE(box.mTag_a) << "no mails";
    EXPECT_TRUE(box.mTag_b);
    // The index was preset to 2, and leaving the screen must set it back. Being static, it would
    // otherwise outlive the panel and choose the tab of the next opening.
    showScreen("center_social");
    settle(10);
    EXPECT_EQ(PanelSocialMail::s_tabIndex, 0) << "the next opening shows the mail tab";
}

// Calls the sorting alone, with no gateway or panel. giftRows turns the object keyed by gift id
// into an array and writes the key into each row as id.
TEST(FriendMail, GiftsUnclaimedFirstEachGroupByIdDescending) {
    const Value gifts = platform::Json::parse(
        R"({"5": {"status": 1}, "7": {"status": 0}, "9": {"status": 1}, "3": {"status": 0}, "4": {}})");
    const Value rows = PanelSocialMail::giftRows(gifts);
    EXPECT_EQ(FriendGateway::uids(Value::newArray()), Strings{});
    Strings ids;
    for (std::size_t i = 0; i < rows.length(); ++i) {
        ids.push_back(rows[i]["id"].toString());
        // Each gift row carries index 3. Tests that build a gift record by hand set the same
        // value.
        EXPECT_EQ(rows[i]["index"].toNumber(), 3);
    }
    EXPECT_EQ(ids, (Strings{"7", "3", "9", "5", "4"})) << "a gift without a status is among the claimed";
    EXPECT_TRUE(PanelSocialMail::hasUnclaimedGift(gifts));
    // Id 4 has no status and id 5 has status 1. Neither counts as waiting, so a missing status is
    // read the same way in the tag as in the order. A null gift object has nothing waiting either.
    EXPECT_FALSE(PanelSocialMail::hasUnclaimedGift(platform::Json::parse(R"({"4": {}, "5": {"status": 1}})")));
    EXPECT_FALSE(PanelSocialMail::hasUnclaimedGift(Value::null()));
}

// Pins both ends of the allowed length: 7 digits are refused with 90049, 8 and 10 pass. The
// player's own id is long enough but refused with 90050; 0 means the search goes ahead.
TEST(FriendSearch, WhichTypedIdsAreSearched) {
    struct Case {
        const char* typed;
        int refusal;
    } cases[] = {{"", 90049}, {"1234567", 90049}, {"12345678", 0}, {"1234567890", 0}, {"10001234", 90050}};
    for (const auto& c : cases) EXPECT_EQ(PanelSocialSearch::refusal(c.typed, "10001234"), c.refusal) << c.typed;
}

// Latest login first: b at the current time, c an hour earlier, a two hours earlier. A record
// without login_time goes to the end.
TEST(FriendRow, FriendsAreListedByTheirLatestLogin) {
    const Value friends = Value::newArray({Value::newObject({{"uid", "a"}, {"login_time", date(kNowS - 7200)}}),
                                           Value::newObject({{"uid", "b"}, {"login_time", date(kNowS)}}),
                                           Value::newObject({{"uid", "none"}}),
                                           Value::newObject({{"uid", "c"}, {"login_time", date(kNowS - 3600)}})});
    const Value sorted = PanelSocialFriend::sortedByLogin(friends);
    EXPECT_EQ(FriendGateway::uids(sorted), (Strings{"b", "c", "a", "none"}));
    // Comparing with friends[1] shows two things: the sorted list holds the same records, and the
    // input kept its order. Had it been sorted in place, index 1 would now hold c.
    EXPECT_EQ(sorted[0].object(), friends[1].object()) << "the records are shared";
}

// The thresholds are minutes while the elapsed time is in seconds. Element 3 (30) ends the first
// text and element 2 (1440) the second: 1799 s is just under 30 minutes and gives 90651, 1800 s
// reaches them and gives 90650, and 1440 minutes or more gives 0, no text.
TEST(FriendRow, TheRecencyTextByMinutesSinceTheLogin) {
    const Value cd = Value::newArray({60, 5, 1440, 30});
    struct Case {
        double elapsedS;
        int id;
    } cases[] = {{600, 90651}, {1799, 90651}, {1800, 90650}, {7200, 90650}, {1440 * 60, 0}, {2 * 86400, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ItemSocialFriend::recencyTextId(c.elapsedS, cd), c.id) << c.elapsedS << " s ago";
    // With three elements, element 2 is 30. Ten minutes lie below it, which gives 90650, the text
    // of the second range.
    EXPECT_EQ(ItemSocialFriend::recencyTextId(600, Value::newArray({60, 5, 30})), 90650)
        << "without element 3 only element 2 counts";
}

TEST(FriendRow, TheTitleBadge) {
    // The table is global configuration, so the old one is kept and put back. EXPECT lets the test
    // run on after a mismatch, so the last line is reached even then.
    const Value previous = GlobalData::s_config_pvp_title;
    GlobalData::s_config_pvp_title = platform::Json::parse(
        R"([{"min": 1, "max": 10, "title": 1}, {"min": 11, "max": 100, "title": 3}, {"min": 101, "max": 1000, "title": 5}])");
    EXPECT_EQ(ItemSocialFriend::titleBadge(Value::undefined()), 6);
    EXPECT_EQ(ItemSocialFriend::titleBadge(Value::null()), 6);
    // The badge is the title of the range holding the rank, less one: rank 40 lies in 11 to 100
    // with title 3 and gives 2, rank 5 has title 1 and gives 0. A player without a rank gets 6.
    EXPECT_EQ(ItemSocialFriend::titleBadge(Value(40)), 2);
    EXPECT_EQ(ItemSocialFriend::titleBadge(Value(5)), 0);
    GlobalData::s_config_pvp_title = previous;
}

// The question is read as markup, so the name has to be escaped before it is put in. The text is
// replaced by a known one for the test and reset afterwards, since texts are shared by the whole
// process.
TEST(FriendRow, TheDeleteQuestionShowsTheNameAsItStands) {
    GlobalLanguageStr::setText("20182", "Remove (@0) from your friends?");
    const std::string question = ItemSocialFriend::deleteQuestion(Value::newObject({{"name", "<b>x</b>&y"}}));
    EXPECT_EQ(question.find("<b>x"), std::string::npos) << question;
    // All three special characters are replaced, the ampersand included. Escaping it after the
    // brackets would spoil their entities, so the exact string is compared.
    EXPECT_NE(question.find("&lt;b&gt;x&lt;/b&gt;&amp;y"), std::string::npos) << question;
    GlobalLanguageStr::resetForTests();
}


// ---- Mail rows and the mail pop-up ----

using com::pelvan::game::ui::element::ItemSocialMail;
using com::pelvan::game::ui::panel::PanelMail;
using com::pelvan::game::ui::screen::PanelPopHost;

// The mailbox with a pop-up layer of its own: pop-ups are put on a sprite of the stage, closing
// takes them all off and then runs the completion.
struct MailGateway : FriendGateway {
    std::shared_ptr<engine::display::Sprite> pops = std::make_shared<engine::display::Sprite>();
    std::shared_ptr<com::pelvan::game::Game> game = std::make_shared<com::pelvan::game::Game>();
    int closes = 0;
    // Runs after FriendGateway's constructor, so the connection, the caches and the screens are
    // ready. It adds what pop-ups need: a game object that knows the screens' layer, a sprite to
    // put them on, and hooks that open and close them there.
    MailGateway() {
        // The root knows the screens' layer, so the openers of the mail pop-up reach the router.
        game->mLayoutUICenter = screens;
        GlobalData::s_mGameClassObject = game;
        gpu.root().addChild(pops);
        // Returns the number of children as the pop-up's id. The close hook ignores the id, as it
        // clears the whole layer.
        PanelPopHost::get().openPopForPanel = [this](const std::shared_ptr<engine::display::DisplayObject>& panel) {
            pops->addChild(panel);
            return pops->numChildren();
        };
        PanelPopHost::get().closePopForPanel = [this](int, PanelPopHost::Done done) {
            ++closes;
            // The layer has to be emptied before the completion runs. A completion may open the
            // next pop-up, as answering a read mail does, and clearing afterwards would take that
            // one away too.
            pops->removeChildren(0, -1, true);
            if (done) done();
        };
        PanelMail::resetForTests();
        GlobalData::s_msg_new_num = 0;
    }
    // Runs before FriendGateway's destructor. The pop-up hooks hold this fixture's address and the
    // game holds the screens, so both ties are cut while the objects still exist. The hero count
    // and the system account are globals that some tests here set.
    ~MailGateway() override {
        game->mLayoutUICenter.reset();
        GlobalData::s_mGameClassObject.reset();
        com::pelvan::game::command::avatar::AvatarManager::clear();
        GlobalData::s_userData_avatarNum(0);
        PanelPopHost::resetForTests();
        PanelMail::resetForTests();
        GlobalData::s_mSYS = Value::null();
    }
    // Searches from the top of the layer down, so the newest mail pop-up is returned, or null when
    // none is open.
    std::shared_ptr<PanelMail> popUp() {
        for (int i = pops->numChildren() - 1; i >= 0; --i)
            if (auto mail = std::dynamic_pointer_cast<PanelMail>(pops->getChildAt(i))) return mail;
        return nullptr;
    }
    // Filters the displayed rows to mail rows, keeping their order from top to bottom.
    static std::vector<std::shared_ptr<ItemSocialMail>> mailRows(lattice::controls::List* list) {
        std::vector<std::shared_ptr<ItemSocialMail>> out;
        for (const auto& row : rows(list))
            if (auto mail = std::dynamic_pointer_cast<ItemSocialMail>(row)) out.push_back(mail);
        return out;
    }
    // Counts the text inputs left on the native stage. They are not children of the pop-up, so a
    // closed pop-up alone does not prove that its input is gone.
    int nativeInputs() const {
        platform::Host* host = GlobalData::s_mEngine->nativeStage();
        int n = 0;
        for (int i = 0; i < host->stageRoot().numChildren(); ++i)
            if (dynamic_cast<native::text::NativeText*>(host->stageRoot().getChildAt(i).get())) ++n;
        return n;
    }
    static void press(const std::shared_ptr<com::pelvan::game::ui::element::ZAV_Scale9Button>& button) {
        // ASSERT returns from press() and not from the calling test. A missing button is thus
        // reported without being dereferenced, and the test goes on.
        ASSERT_TRUE(button);
        button->dispatchEventWith(engine::events::Event::TRIGGERED);
    }
    long count(const std::string& method) {
        const Strings log = sent();
        return std::count(log.begin(), log.end(), method);
    }
    // Searches all dialogs recorded so far, not just the last. An empty text would match any of
    // them.
    bool alerted(const std::string& words) const {
        for (const auto& a : alerts)
            if (a.info.find(words) != std::string::npos) return true;
        return false;
    }
};

// The reading pop-up's heading names the sender whole up to 24 characters; a longer name (a
// system sender's) is cut at a character and ends in an ellipsis, where the heading would
// otherwise shrink its words until they no longer read.
TEST_F(MailGateway, TheReadingHeadingCutsAVeryLongSendersName) {
    // The heading is this label followed by the name, so the label is put before each expected
    // name.
    const std::string from = GlobalLanguageStr::getLanguageStr(Value(20174));
    std::string accented;
    for (int i = 0; i < 30; ++i) accented += "\u00e9";
    // The accented letter takes two bytes in UTF-8, so 24 of them are 48 bytes. A cut made by
    // counting bytes would keep 12 letters, or split one where the count is odd.
    const std::string first24Accented = accented.substr(0, 48);
    struct Case { std::string name, shown; };
    // The second case is exactly 24 characters long and stays whole, so the limit itself is still
    // allowed; an ellipsis is added only where something was cut.
    const Case cases[] = {
        {"Corvin", "Corvin"},
        {std::string(24, 'S'), std::string(24, 'S')},
        {std::string(200, 'S'), std::string(24, 'S') + "\u2026"},
        {accented, first24Accented + "\u2026"},
    };
    for (const Case& c : cases) {
        GlobalFunction::setMail(PanelMail::TYPE_MAIL_GET,
                                Value::newObject({{"name", c.name}, {"uid", "0"}, {"content", "Hi"}, {"num", 0}}));
        settle(5);
        auto mail = popUp();
        ASSERT_TRUE(mail && mail->mTxt_head) << c.name.size();
        EXPECT_EQ(mail->mTxt_head->text(), from + c.shown) << c.name.size();
        // Closed before the next case, so that popUp() cannot find the pop-up of the case before.
        mail->mBtn_close->dispatchEventWith(engine::events::Event::TRIGGERED);
        settle(5);
    }
}

// The mailbox a new player opens names each sender in plain words: a name the markup reader would
// read otherwise (a tag, an entity) is shown as it stands, and would look like broken markup to him.
TEST_F(MailGateway, TheMailboxANewPlayerOpensNamesEachSenderInPlainWords) {
    // Uses the standard mailbox reply unchanged, so this checks the names that reply holds; the
    // next test puts a name with markup in their place.
    PanelSocialMail::s_tabIndex = 0;
    auto& box = shown<PanelSocialMail>("center_social_mail", "mPanelSocialMail");
    ASSERT_TRUE(settled());
    settle(20);
    const auto listed = mailRows(box.mList.get());
    ASSERT_FALSE(listed.empty());
    for (const auto& row : listed) {
        ASSERT_TRUE(row->mTxt_title);
        const std::string name = row->mTxt_title->text();
        EXPECT_EQ(name.find_first_of("<>&"), std::string::npos) << name;
    }
}

// Walks through a session in one mailbox: open, claim a gift, redisplay, read a mail, delete it.
// The redisplay in the middle is the point, since the stored server positions have to survive it.
TEST_F(MailGateway, AfterAClaimAndTheRedisplayDeletingAMailSendsItsServerPosition) {
    // The stranger's name carries a tag, which shows as text.
    std::string mailbox = testing_net::defaultReply("user.get_msg");
    const std::size_t at = mailbox.find("\"Selka\"");
    // Stops the test if the standard reply no longer holds this sender; replace() would otherwise
    // throw on the position npos. The 7 is the name with its two quotes.
    ASSERT_NE(at, std::string::npos);
    mailbox.replace(at, 7, "\"<b>x</b>&y\"");
    gateway.scenario("user.get_msg", mailbox);
    PanelSocialMail::s_tabIndex = 0;
    auto& box = shown<PanelSocialMail>("center_social_mail", "mPanelSocialMail");
    ASSERT_TRUE(settled());
    settle(20);
    auto listed = mailRows(box.mList.get());
    ASSERT_EQ(listed.size(), 3u);
    // Three mails have server positions 0 to 2, and sorting by time puts position 2 in the first
    // row.
    EXPECT_EQ(listed[0]->data()["indexID_s"].toNumber(), 2) << "the newest is the server's last";
    EXPECT_EQ(listed[0]->mNormal != nullptr, true) << "a sender who is no friend shows the card back";
    EXPECT_TRUE(listed[2]->mAvatar) << "a friend's mail shows his assisting hero";
    ASSERT_TRUE(listed[1]->mTxt_title);
    EXPECT_EQ(listed[1]->mTxt_title->text(), "<b>x</b>&y") << "the name as it stands";

    // A gift claimed from its row while the mail tab is shown: the answer redisplays the tab.
    Value gift = box.mAwardListObj["102"];
    gift.set("id", "102");
    gift.set("index", 3);
    // Built by hand, because the gift list is not on display while the mail tab is. The data is
    // set before the row joins the stage.
    auto giftRow = std::make_shared<ItemSocialMail>();
    giftRow->setData(gift);
    gpu.root().addChild(giftRow);
    ASSERT_TRUE(giftRow->UI_btn_smallFun_0) << "an unclaimed gift has the claim button";
    press(giftRow->UI_btn_smallFun_0);
    ASSERT_TRUE(settled());
    settle(20);
    // gk is the gift's key in the mailbox, which the row takes from the id field.
    EXPECT_EQ(lastParams("user.get_gift_msg")["gk"].toString(), "102");
    EXPECT_EQ(box.mAwardListObj["102"]["status"].toNumber(), 1) << "the kept record is claimed";
    EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), 10000);
    EXPECT_EQ(GlobalData::s_userData()["medal"].toNumber(), 50);
    EXPECT_FALSE(box.mTag_b) << "no gift waits any more";
    EXPECT_FALSE(giftRow->UI_btn_smallFun_0) << "the button gives way to the label";
    EXPECT_EQ(giftRow->mTxt_title->text(), GlobalLanguageStr::getLanguageStr(Value(20377)));
    giftRow->removeFromParent(true);

    // The mail in the middle of the screen is the server's second (position 1).
    listed = mailRows(box.mList.get());
    ASSERT_EQ(listed.size(), 3u);
    ASSERT_EQ(listed[1]->data()["uid"].toString(), "30001");
    press(listed[1]->UI_btn_smallFun_0);
    settle(5);
    auto mail = popUp();
    ASSERT_TRUE(mail) << "the read button opens the mail";
    ASSERT_TRUE(mail->nt);
    // The same input field shows a received mail and takes a new one; here it has to be filled
    // with the mail's text.
    EXPECT_EQ(mail->nt->text(), "Want to trade heroes?");
    EXPECT_EQ(mail->mTxt_head->text(), GlobalLanguageStr::getLanguageStr(Value(20174)) + "<b>x</b>&y");
    ASSERT_TRUE(mail->mBtn_a && mail->mBtn_a->parent()) << "delete";
    EXPECT_LT(mail->mBtn_a->x(), mail->mBtn_b->x()) << "delete on the left, reply on the right";
    press(mail->mBtn_a);
    ASSERT_TRUE(settled());
    settle(20);
    const Value asked = lastParams("user.del_msg");
    EXPECT_EQ(asked["mnum"].toNumber(), 1) << "the server's position, not the row's";
    EXPECT_EQ(asked["uid"].toString(), "30001");
    EXPECT_EQ(asked["content"].toString(), "Want to trade heroes?");
    EXPECT_FALSE(popUp()) << "the pop-up closes";
    EXPECT_EQ(nativeInputs(), 0) << "and its input goes with it";
    const Strings log = sent();
    // Searches for user.get_msg from the deletion onward, because the load at opening is earlier
    // in the log and would satisfy a plain count. The positions have shifted on the server, so the
    // mailbox has to ask again.
    const auto deleted = std::find(log.begin(), log.end(), "user.del_msg");
    EXPECT_NE(std::find(deleted, log.end(), "user.get_msg"), log.end()) << "the mailbox asks again after a delete";
    EXPECT_EQ(std::count(log.begin(), log.end(), "user.read_msg"), 2) << "the claim and the read each report";
}

// The claim's reply holds new totals, not amounts to add. The gold goes from 100 to the 7000 of
// the reply; adding it would give 7100.
TEST_F(MailGateway, AClaimAnswerWithoutCoinsLeavesTheCoinsAndALevelChangePlaysOnlyWithLv) {
    gateway.scenario("user.get_gift_msg", R"({"data": {"gold": 7000, "coin": "many", "exp": 10}})");
    GlobalData::s_userData(platform::Json::parse(
        R"({"uid": "10001", "lv": 30, "exp": 0, "coin": 120, "gold": 100, "attrs": {"friend_len": 20, "avatar_len": 20}})"));
    Value gift = platform::Json::parse(R"({"id": "7", "index": 3, "status": 0, "info_type": 98101,
        "info_data": "Tester", "gift_dict": {"gold": 6900}})");
    auto row = std::make_shared<ItemSocialMail>();
    row->setData(gift);
    gpu.root().addChild(row);
    press(row->UI_btn_smallFun_0);
    ASSERT_TRUE(settled());
    settle(10);
    const Value& user = GlobalData::s_userData();
    // The reply's coin is a text, so the old 120 must stay while the well-typed fields beside it
    // are still applied.
    EXPECT_EQ(user["coin"].toNumber(), 120) << "a wrongly typed total changes nothing";
    EXPECT_EQ(user["gold"].toNumber(), 7000);
    EXPECT_EQ(user["exp"].toNumber(), 10);
    EXPECT_EQ(user["lv"].toNumber(), 30) << "no lv: the level stays";
    // The row was given a handle to this record, so the claimed status shows up here without
    // another load.
    EXPECT_EQ(gift["status"].toNumber(), 1);
    // The return value says whether the level changed. The user is at 30, so 30 gives false, and
    // 31 gives true and is stored.
    EXPECT_FALSE(ItemSocialMail::applyGiftClaim(Value::newObject(), platform::Json::parse(R"({"lv": 30})")))
        << "the same level is no change";
    EXPECT_TRUE(ItemSocialMail::applyGiftClaim(Value::newObject(), platform::Json::parse(R"({"lv": 31})")));
    EXPECT_EQ(GlobalData::s_userData()["lv"].toNumber(), 31);
    row->removeFromParent(true);
}

// A refused claim must leave no trace: status, button, user record and unread count all stay as
// they were.
TEST_F(MailGateway, ARefusedClaimKeepsTheButtonAndTheRecord) {
    gateway.scenario("user.get_gift_msg", R"({"return_code": 5, "data": {}})");
    Value gift = platform::Json::parse(R"({"id": "7", "index": 3, "status": 0, "info_type": 98101, "gift_dict": {"gold": 1}})");
    auto row = std::make_shared<ItemSocialMail>();
    row->setData(gift);
    gpu.root().addChild(row);
    press(row->UI_btn_smallFun_0);
    ASSERT_TRUE(settled());
    settle(10);
    EXPECT_EQ(gift["status"].toNumber(), 0);
    EXPECT_TRUE(row->UI_btn_smallFun_0);
    // The fixture's user record has no gold field at all, so any write by the claim would be
    // visible here.
    EXPECT_TRUE(GlobalData::s_userData()["gold"].isNullish()) << "nothing written";
    const Strings log = sent();
    EXPECT_EQ(std::count(log.begin(), log.end(), "user.read_msg"), 0);
    row->removeFromParent(true);
}

// The claim's answer is cut on its way back (the server credited the gift: its mailbox and record
// hold it) and the player presses Retry. A server that answers the action id again gives the
// answer; one that refuses a second claim makes the mailbox and the record be asked for again.
// Either way the row shows the gift claimed, the record the server's gold, and no refusal is told.
struct LostClaimAnswer : MailGateway, testing::WithParamInterface<bool> {
    // Runs ahead of both base destructors and drops the login data the test has set by hand.
    ~LostClaimAnswer() override { com::pelvan::game::global::GlobalLocalStore::s_login_SendData = Value::null(); }
};

TEST_P(LostClaimAnswer, TheRetryShowsWhatTheServerDid) {
    const bool refusedAgain = GetParam();   // the retry's answer: a refusal of a second claim, or the answer again
    // The answer the second request will get: a refusal, or the full standard reply as if the
    // server recognised the action.
    std::string claim = refusedAgain ? std::string(R"({"return_code": 5, "data": {}})")
                                     : testing_net::defaultReply("user.get_gift_msg");
    // Inserts the loss right after the opening brace, so the rest of the reply stays intact. The
    // first request is cut off and the second receives what follows.
    claim.insert(claim.find('{') + 1, R"("$mode": "reset", "$requests": 1,)");
    gateway.scenario("user.get_gift_msg", claim);
    GlobalData::s_userData(platform::Json::parse(
        R"({"uid": "10001", "lv": 30, "gold": 5000, "medal": 0, "attrs": {"friend_len": 20, "avatar_len": 200}})"));
    // Matches the uid in the user record and in the login reply below, where the fixture's own
    // value is a different one.
    SendAndSelect::s_uid = "10001";
    com::pelvan::game::global::GlobalLocalStore::s_login_SendData =
        platform::Json::parse(R"({"zone": "1", "pf": "local", "nowLoading": true})");
    // This test expects the retry dialog to reach the alert factory, so the game is started, which
    // the deletion test does without.
    game->start();
    PanelSocialMail::s_tabIndex = 2;
    auto& box = shown<PanelSocialMail>("center_social_mail", "mPanelSocialMail");
    ASSERT_TRUE(settled());
    settle(20);
    // Looks the row up afresh at each call, as the list may build its rows anew after a reply.
    // Returns null when the gift is not on display.
    auto giftRow = [&]() -> std::shared_ptr<ItemSocialMail> {
        for (const auto& row : mailRows(box.mList.get()))
            if (row->data()["id"].toString() == "102") return row;
        return nullptr;
    };
    ASSERT_TRUE(giftRow() && giftRow()->UI_btn_smallFun_0) << "the gift waits";

    // What the server holds once it has credited the gift.
    gateway.scenario("user.get_msg", R"({"data": {"new_num": 0, "data": [], "gift_msg": {
        "102": {"status": 1, "info_type": 98102, "info_data": {"rank": 25, "uname": "Kest"},
                "gift_dict": {"gold": 5000, "medal": 50}, "time": {"$date": 1772365200000}}}}})");
    gateway.scenario("user.login", R"({"data": {"uid": "10001", "lv": 30, "gold": 10000, "medal": 50,
        "attrs": {"friend_len": 20, "avatar_len": 200}}})");
    // Drops earlier dialogs, so that the first one found is the retry dialog and the count at the
    // end covers just what follows.
    alerts.clear();
    press(giftRow()->UI_btn_smallFun_0);
    ASSERT_TRUE(zavtest::pumpUntil([&] { return !alerts.empty(); })) << "the retry dialog";
    ASSERT_TRUE(alerts.back().group);
    alerts.back().group->ok();   // Retry
    // Waits for the second claim to reach the gateway. An empty queue means that the retry was
    // answered only once it is known to have been sent.
    ASSERT_TRUE(zavtest::pumpUntil([&] { return count("user.get_gift_msg") == 2; }));
    ASSERT_TRUE(settled());
    // Waits twice, because the refusal is followed by further requests for the mailbox and the
    // record; the frames between give the client time to send them.
    settle(30);
    ASSERT_TRUE(settled());
    settle(30);

    // Both runs must end here by different ways: the repeated answer carries the totals itself,
    // while after a refusal they come from the login reply.
    EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), 10000) << "the gold the server holds";
    EXPECT_EQ(GlobalData::s_userData()["medal"].toNumber(), 50);
    auto row = giftRow();
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->UI_btn_smallFun_0) << "no Claim offered";
    ASSERT_TRUE(row->mTxt_title);
    EXPECT_EQ(row->mTxt_title->text(), GlobalLanguageStr::getLanguageStr(Value(20377)));
    EXPECT_FALSE(box.mTag_b) << "no gift waits";
    EXPECT_EQ(alerts.size(), 1u) << "nothing told after the retry dialog: " << alerts.back().info;
    const std::string refusal = GlobalLanguageStr::getLanguageStr(Value(99005), 5);
    // Guards the next check: if the text were empty, alerted() would find it in any dialog.
    ASSERT_FALSE(refusal.empty());
    EXPECT_FALSE(alerted(refusal)) << "no refusal told";
    EXPECT_EQ(count("user.get_gift_msg"), 2) << "once, and once more for the Retry";
    EXPECT_EQ(count("user.login"), refusedAgain ? 1 : 0) << "the record asked for again only after a refusal";
    // The game has to accept input again after the retry; one left untouchable would ignore the
    // player.
    EXPECT_TRUE(game->touchable());
}

// Names the two runs by what the retry receives, so a failure report tells which one it was.
INSTANTIATE_TEST_SUITE_P(RetryAnswers, LostClaimAnswer, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "RefusedAgain" : "AnsweredAgain");
                         });

// Covers the friend tab and the two roles of the pop-up. The button mBtn_b sends in a pop-up that
// writes, but answers in one that reads, where it replaces the pop-up with a writing one.
TEST_F(MailGateway, WritingToAFriendAndReplyingToAMail) {
    GlobalData::s_mConfig_client.set("sys_help", 1);
    GlobalData::s_mConfig_client.set("sys_aid", "A_1001_3");
    // Holds just a uid and a name; the level 50 and the hero seen below are filled in when the
    // mailbox lists the account.
    GlobalData::s_mSYS = Value::newObject({{"uid", "10000"}, {"name", "GM"}});
    PanelSocialMail::s_tabIndex = 1;
    auto& box = shown<PanelSocialMail>("center_social_mail", "mPanelSocialMail");
    ASSERT_TRUE(settled());
    settle(20);
    auto listed = mailRows(box.mList.get());
    ASSERT_EQ(listed.size(), 3u) << "the system account, then the two friends";
    EXPECT_EQ(listed[0]->mTxt_title->text(), GlobalLanguageStr::getLanguageStr(Value(20172), "Ember Knight"));
    EXPECT_EQ(GlobalData::s_mSYS["lv"].toNumber(), 50);
    EXPECT_EQ(GlobalData::s_mSYS["avatar"]["slv"].toNumber(), 10);
    // The system account is put before the friends on display only. Added to the cache itself, it
    // would turn up in the friend screens too.
    EXPECT_EQ(GlobalData::s_tempFriend.length(), 2u) << "the friend cache itself is unchanged";

    press(listed[1]->UI_btn_smallFun_0);
    settle(5);
    auto mail = popUp();
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->mTxt_head->text(), GlobalLanguageStr::getLanguageStr(Value(20175)) + "Ilse");
    EXPECT_EQ(nativeInputs(), 1);
    press(mail->mBtn_b);
    // The refusal is raised without a request and leaves the pop-up open, so the text can be typed
    // and sent from the same one.
    EXPECT_TRUE(alerted(GlobalLanguageStr::getLanguageStr(Value(90048)))) << "an empty mail is refused";
    EXPECT_EQ(count("user.send_msg"), 0);
    mail->nt->setText("See you in the arena");
    press(mail->mBtn_b);
    ASSERT_TRUE(settled());
    settle(10);
    const Value asked = lastParams("user.send_msg");
    EXPECT_EQ(asked["ruid"].toString(), "20010");
    EXPECT_EQ(asked["content"].toString(), "See you in the arena");
    EXPECT_FALSE(popUp()) << "the answer closes the pop-up";
    EXPECT_TRUE(alerted(GlobalLanguageStr::getLanguageStr(Value(90054))));
    EXPECT_EQ(nativeInputs(), 0);

    // A mail read, then answered: the reading pop-up gives way to one addressed to its sender.
    GlobalFunction::setMail(PanelMail::TYPE_MAIL_GET, Value::newObject({{"name", "Corvin"}, {"uid", "20011"},
                                                                      {"content", "Hi"}, {"num", 0}}));
    settle(5);
    mail = popUp();
    ASSERT_TRUE(mail);
    press(mail->mBtn_b);
    settle(5);
    auto reply = popUp();
    ASSERT_TRUE(reply);
    // The old pop-up is still held by mail when reply is fetched, so two different pointers really
    // are two pop-ups.
    EXPECT_NE(reply, mail);
    EXPECT_EQ(PanelMail::mType, PanelMail::TYPE_MAIL_SEND);
    EXPECT_EQ(reply->mTxt_head->text(), GlobalLanguageStr::getLanguageStr(Value(20175)) + "Corvin");
    EXPECT_EQ(reply->nt->text(), "");
    // The reading pop-up's input must be gone before the new one counts; two would lie over each
    // other on the native stage.
    EXPECT_EQ(nativeInputs(), 1) << "only the new pop-up's input";
    reply->mBtn_close->dispatchEventWith(engine::events::Event::TRIGGERED);
    settle(5);
    EXPECT_EQ(nativeInputs(), 0) << "closing by the frame takes the input off too";
}

// Element 2 of the radio setting is the cost, 30, shown in the heading. The player has exactly 30
// coins, so the first broadcast passes and leaves 0, and the second fails.
TEST_F(MailGateway, ABroadcastCostsItsCoinsAndTooFewCoinsCloseThePopUp) {
    Value simple = GlobalData::s_mConfig_simple;
    simple.set("radio", Value::newArray({5, 1, 30, 10}));
    GlobalData::s_userData(platform::Json::parse(R"({"uid": "10001", "name": "Tester", "lv": 30, "coin": 30, "vip_lv": 0})"));
    GlobalFunction::setMail(PanelMail::TYPE_RADIO_SEND, Value::newObject({{"name", ""}}));
    settle(5);
    auto mail = popUp();
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->mTxt_head->text(), GlobalLanguageStr::getLanguageStr(Value(20380), 30));
    mail->nt->setText("two words");
    press(mail->mBtn_b);
    // The text rule is checked before anything is sent. A refused text keeps the pop-up open,
    // unlike too few coins further down.
    EXPECT_TRUE(alerted(GlobalLanguageStr::getLanguageStr(Value(90123))));
    EXPECT_TRUE(popUp()) << "a refusal leaves the pop-up open";
    mail->nt->setText("Tonight");
    press(mail->mBtn_b);
    ASSERT_TRUE(settled());
    settle(10);
    EXPECT_EQ(lastParams("user.send_bugle_radio")["msg"].toString(), "Tonight");
    EXPECT_EQ(GlobalData::s_userData()["coin"].toNumber(), 0) << "coins equal to the cost pass and are booked";
    EXPECT_FALSE(popUp());
    EXPECT_EQ(nativeInputs(), 0);

    GlobalFunction::setMail(PanelMail::TYPE_RADIO_SEND, Value::newObject({{"name", ""}}));
    settle(5);
    mail = popUp();
    ASSERT_TRUE(mail);
    // The text is valid, so only the 0 coins against a cost of 30 can stop it. The pop-up closes,
    // no request goes out and the balance does not go below zero.
    mail->nt->setText("Again");
    press(mail->mBtn_b);
    settle(5);
    EXPECT_FALSE(popUp()) << "too few coins close the pop-up";
    EXPECT_EQ(nativeInputs(), 0);
    EXPECT_EQ(count("user.send_bugle_radio"), 1) << "nothing more is sent";
    EXPECT_EQ(GlobalData::s_userData()["coin"].toNumber(), 0);
}

TEST(MailRules, TheBroadcastRules) {
    const std::string wide = "\xE5\xA5\xBD";   // one character of width 2
    auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    // The limit is a width of 48, not a count of characters or bytes: 48 narrow letters or 24 wide
    // ones fit, while 49 letters or 25 wide ones (width 50) give 20381. Blanks and tabs give
    // 90123, angle or round brackets 90122, and 0 lets the message pass.
    struct Case {
        std::string msg;
        int refused;
    } cases[] = {
        {"Hello", 0},
        {"a", 0},
        {"two words", 90123},
        {wide, 90123},                      // a space is appended first
        {wide + wide, 0},
        {repeat("a", 48), 0},
        {repeat("a", 49), 20381},
        {repeat(wide, 24), 0},
        {repeat(wide, 25), 20381},
        {"a<b", 90122},
        {"(hi)", 90122},
        {"tab\there", 90123},
    };
    for (auto c : cases) {
        // radioRefusal takes the text by reference and may change it, so each case works on its
        // own variable.
        std::string msg = c.msg;
        EXPECT_EQ(PanelMail::radioRefusal(msg), c.refused) << c.msg;
    }
    // Shows the change directly: a single wide character comes back with a space behind it. That
    // space is what makes the case in the table end in 90123.
    std::string one = wide;
    PanelMail::radioRefusal(one);
    EXPECT_EQ(one, wide + " ");
}

// Name and message are both typed by players and land in a line read as markup, so both are
// escaped; the level goes in as it is.
TEST(MailRules, TheTickerLineShowsTheNameAndTextAsTheyStand) {
    GlobalLanguageStr::setText("bugle", "[VIP@vip_lv] @uname: @msg");
    const std::string line = PanelMail::bugleLine(Value(3), "<b>x</b>&y", "1 < 2");
    EXPECT_EQ(line, "[VIP3] &lt;b&gt;x&lt;/b&gt;&amp;y: 1 &lt; 2");
    GlobalLanguageStr::resetForTests();
}

// The result is 1 for a full equipment bag, 2 for a full hero bag and 0 for neither. A bag is
// looked at only if the gift has something for it: 5 equipments against a limit of 2 do not hinder
// a gift of one hero.
TEST_F(MailGateway, ClaimChecksTheEquipmentBagFirstThenTheHeroBag) {
    Value simple = GlobalData::s_mConfig_simple;
    simple.set("equip_config", Value::newArray({2}));
    struct Case {
        const char* gifts;
        int equips, heroes;
        int refused;
    } cases[] = {
        {R"({"equip": {"E_1101_3": 1}, "avatar": {"A_1001_3": 1}})", 2, 3, 1},   // both full: equipment only
        {R"({"equip": {"E_1101_3": 1}})", 2, 0, 1},                              // equal to the limit is full
        {R"({"equip": {"E_1101_3": 1}})", 1, 3, 0},
        {R"({"avatar": {"A_1001_3": 1}})", 5, 3, 2},                             // equal to avatar_len is full
        {R"({"avatar": {"A_1001_3": 1}})", 0, 2, 0},
        {R"({"gold": 10})", 9, 9, 0},                                            // no bag asked
    };
    for (const auto& c : cases) {
        Value user = platform::Json::parse(R"({"uid": "10001", "attrs": {"avatar_len": 3}})");
        Value equips = Value::newObject();
        for (int i = 0; i < c.equips; ++i) equips.set("e" + std::to_string(i), Value::newObject());
        // The bag's fill is the number of entries here, so empty objects do. It is set before the
        // record is handed to GlobalData. The hero count is kept apart from the record and set on
        // its own.
        user.set("my_equips", equips);
        GlobalData::s_userData(user);
        GlobalData::s_userData_avatarNum(c.heroes);
        EXPECT_EQ(ItemSocialMail::claimRefusal(platform::Json::parse(c.gifts)), c.refused) << c.gifts;
    }
}

// info_data is an object here, whose fields fill the placeholders of the same name; for the
// welcome gift it is a plain text that fills @0.
TEST_F(MailGateway, AGiftMessageEscapesPlayerTextAndListsEachReward) {
    GlobalLanguageStr::setText("98102", "Rank @rank against @uname");
    GlobalLanguageStr::setText("90062", "[@0]");
    const Value gift = platform::Json::parse(
        R"({"info_type": 98102, "info_data": {"rank": 25, "uname": "<b>x</b>&y"}, "gift_dict": {"gold": 10, "medal": 5}})");
    const std::string message = ItemSocialMail::giftMessage(gift);
    EXPECT_EQ(message.find("<b>"), std::string::npos) << message;
    // rfind with position 0 can match at the very start only, so this checks how the message
    // begins.
    EXPECT_EQ(message.rfind("Rank 25 against &lt;b&gt;x&lt;/b&gt;&amp;y, [", 0), 0u) << message;
    // Each reward is preceded by a comma and the sentence itself has none, so two rewards make two
    // commas.
    EXPECT_EQ(std::count(message.begin(), message.end(), ','), 2) << "one part per reward: " << message;
    GlobalLanguageStr::resetForTests();
}

// The welcome gift reads as a sentence: its words, a comma and a space, then each reward.
TEST_F(MailGateway, TheWelcomeGiftReadsItsRewardsAfterACommaAndASpace) {
    GlobalLanguageStr::setText("98101", "Welcome, @0! A first gift from the realm");
    GlobalLanguageStr::setText("90062", "@0");
    const Value gift = platform::Json::parse(R"({"info_type": 98101, "info_data": "Tester", "gift_dict": {"gold": 100}})");
    const std::string message = ItemSocialMail::giftMessage(gift);
    EXPECT_EQ(message.rfind("Welcome, Tester! A first gift from the realm, ", 0), 0u) << message;
    // Looks for a comma directly before the reward's amount of 100, which is how the message would
    // read without the space.
    EXPECT_EQ(message.find(",1"), std::string::npos) << message;
    GlobalLanguageStr::resetForTests();
}

// Three reads against one unread mail: the count goes from 1 to 0 and stays there. Reading also
// reports to the server, so the test waits for those requests before it ends.
TEST_F(MailGateway, TheUnreadCountNeverDropsBelowZero) {
    GlobalData::s_msg_new_num = 1;
    for (int i = 0; i < 3; ++i) ItemSocialMail::read_msg();
    EXPECT_EQ(GlobalData::s_msg_new_num, 0);
    ASSERT_TRUE(settled());
}


// Requests for the mailbox are shared: whoever asks while one is under way is added to its waiting
// callers and served by the same answer. The mailbox must be filled by that answer although it did
// not start the request.
TEST_F(MailGateway, AMailboxAskingWhileAnotherScreensAskIsPendingIsAnsweredByIt) {
    using com::pelvan::game::ui::panel::MailFetch;
    PanelSocialMail::s_tabIndex = 2;
    auto& box = shown<PanelSocialMail>("center_social_mail", "mPanelSocialMail");
    ASSERT_TRUE(settled());
    settle(20);
    const long before = count("user.get_msg");
    // Another screen (the home screen's badge) asks, and the mailbox refreshes before the answer.
    int otherAnswers = 0;
    // No frame is run between this and the event, so the answer cannot have arrived when the
    // mailbox asks.
    MailFetch::send([&otherAnswers](const Value&) { ++otherAnswers; });
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_social_mail");
    EXPECT_TRUE(listed(box.mList.get(), "id").empty()) << "the refresh empties the list until the answer";
    ASSERT_TRUE(settled());
    settle(30);
    EXPECT_EQ(count("user.get_msg"), before + 1) << "one request serves both";
    EXPECT_EQ(otherAnswers, 1);
    EXPECT_EQ(listed(box.mList.get(), "id"), (Strings{"102", "101"})) << "the gift tab is filled, not left empty";

    // A request that gets no answer is forgotten: the next ask sends again.
    gateway.scenario("user.get_msg", R"({"return_code": 5, "data": {}})");
    MailFetch::send([&otherAnswers](const Value&) { ++otherAnswers; });
    ASSERT_TRUE(settled());
    settle(5);
    EXPECT_EQ(otherAnswers, 1);
    gateway.scenario("user.get_msg", testing_net::defaultReply("user.get_msg"));
    // Asked after the failure: the counter reaching 2 and not 3 shows that a new request was sent
    // and that the failed ask's callback was dropped, not kept for later.
    MailFetch::send([&otherAnswers](const Value&) { ++otherAnswers; });
    ASSERT_TRUE(settled());
    settle(5);
    EXPECT_EQ(otherAnswers, 2);
}

}  // namespace
