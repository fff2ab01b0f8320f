// Friend and request lists kept in step (first match only, loose uid comparison), friend entries
// from user records, robot ids, the player-name rules in their order, the ticker's idle lines, the
// ticker reached through the home screen and the equipment detail hand-over.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "engine/display/Sprite.h"
#include "platform/Json.h"

namespace {

using com::pelvan::game::Game;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::RuleHooks;
using platform::Json;
using platform::Value;

class FriendsTest : public ::testing::Test {
protected:
    // Each message id gets a short word as its text, so the name cases can state which rule
    // answered instead of comparing ids.
    FriendsTest() {
        GlobalData::s_mConfig_msg = Json::parse(
            R"({"90011": "no name", "90122": "forbidden", "10012": "length", "90123": "blank"})");
    }
    // The tests fill statics in three places: the ticker list, the friend lists with messages and
    // root, and the ticker hook. All are cleared here, so the next test doesn't inherit them.
    ~FriendsTest() override {
        GlobalFunction::resetForTests();
        GlobalData::resetForTests();
        RuleHooks::resetForTests();
    }
    // Prints the entries in list order. The number n tells two entries with the same uid apart,
    // which is how a test sees which of them was removed.
    static std::string uids(const Value& list) {
        std::string out;
        for (const Value& e : list.array()->items) out += e["uid"].toString() + "/" + e["n"].toString() + " ";
        return out;
    }
};

TEST_F(FriendsTest, ListsLoseTheFirstMatchOnly) {
    // Uid 12 appears once as a number and once as text, and so does 5 in the requests. One removal
    // must take a single entry even though both would match.
    GlobalData::s_tempFriend = Json::parse(R"([{"uid": 12, "n": 1}, {"uid": "7", "n": 2}, {"uid": "12", "n": 3}])");
    GlobalData::s_tempFriendRequest = Json::parse(R"([{"uid": "5", "n": 1}, {"uid": 5, "n": 2}])");

    // With false the function removes by uid.
    GlobalFunction::changeFriendList(Value("99"), false);   // absent: nothing changes
    GlobalFunction::changeFriendRequestList(Value("99"));
    EXPECT_EQ(uids(GlobalData::s_tempFriend), "12/1 7/2 12/3 ");
    EXPECT_EQ(uids(GlobalData::s_tempFriendRequest), "5/1 5/2 ");

    GlobalFunction::changeFriendList(Value("12"), false);   // the number 12 matches "12"
    // Entry n 1 is gone, while n 3 with the same uid stays for a later call.
    EXPECT_EQ(uids(GlobalData::s_tempFriend), "7/2 12/3 ");
    GlobalFunction::changeFriendRequestList(Value(5), true);   // the flag is not used
    EXPECT_EQ(uids(GlobalData::s_tempFriendRequest), "5/2 ");

    // With true and a record, the record goes to the end of the list and the order of the others
    // is kept.
    GlobalFunction::changeFriendList(Value("8"), true, Json::parse(R"({"uid": "8", "n": 4})"));
    EXPECT_EQ(uids(GlobalData::s_tempFriend), "7/2 12/3 8/4 ");
    GlobalFunction::changeFriendList(Value("7"), true, Value::null());   // adding nothing removes instead
    EXPECT_EQ(uids(GlobalData::s_tempFriend), "12/3 8/4 ");
}

TEST_F(FriendsTest, LentHeroOfAFriend) {
    GlobalData::s_tempFriend =
        Json::parse(R"([{"uid": 3}, {"uid": 12, "avatar": {"aid": "A_1_2|9"}}, {"uid": "12", "avatar": {"aid": "x"}}])");
    // The result is the friend's avatar and not the friend entry. Uid 12 occurs twice, and the
    // first one in the list supplies the hero.
    EXPECT_EQ(GlobalFunction::searchFriendList(Value("12"))["aid"].toString(), "A_1_2|9");
    // A friend who has no avatar and a uid that is not in the list both give null, so a caller
    // can't tell the two apart by the result.
    EXPECT_TRUE(GlobalFunction::searchFriendList(Value(3)).isNull());   // no avatar
    EXPECT_TRUE(GlobalFunction::searchFriendList(Value("4")).isNull());
}

TEST_F(FriendsTest, FriendEntryFromAUserRecord) {
    // The lent hero is found in two steps. team_num 1 picks the second row of team, counting from
    // 0, and the first id in that row, "A_2_3|7", is the key into avatars.
    const Value user = Json::parse(R"({"uid": 41, "name": "Kim", "lv": 30, "vip_lv": 2, "x": 1,
        "team": [["A_1_1|1"], ["A_2_3|7", "A_1_1|1"]], "attrs": {"team_num": 1},
        "avatars": {"A_1_1|1": {"id": "A_1_1"}, "A_2_3|7": {"id": "A_2_3"}}})");
    // Comparing the whole text also pins the order of the keys and shows that fields such as x are
    // left out.
    const Value entry = GlobalFunction::formateUserDataToFriend(user);
    EXPECT_EQ(Json::stringify(entry),
              R"({"uid":41,"name":"Kim","lv":30,"vip_lv":2,"avatar":{"id":"A_2_3","aid":"A_2_3|7"}})");
    // The record had no aid in its avatars, and the entry's avatar has one. As both are the same
    // object, the call writes aid into the caller's own record, and later changes to either show
    // in both.
    EXPECT_TRUE(entry["avatar"].identical(user["avatars"]["A_2_3|7"]));   // shared, not copied

    // A record without that team has no lent hero, and nothing fails.
    const Value lonely = Json::parse(R"({"uid": 42, "team": [], "attrs": {"team_num": 3}, "avatars": {}})");
    // Here the lent hero is undefined, whereas searchFriendList answers null. Team 3 lies past an
    // empty list, and the second record lacks team, attrs and avatars altogether.
    EXPECT_TRUE(GlobalFunction::formateUserDataToFriend(lonely)["avatar"].isUndefined());
    EXPECT_TRUE(GlobalFunction::formateUserDataToFriend(Json::parse("{}"))["avatar"].isUndefined());
}

TEST_F(FriendsTest, RobotIds) {
    // The text "bot" counts at any place in the id, but just in lower case.
    for (const auto& [uid, robot] : std::vector<std::pair<std::string, bool>>{
             {"bot12", true}, {"12bot", true}, {"a_bot_1", true}, {"Bot12", false}, {"12", false}, {"", false}}) {
        EXPECT_EQ(GlobalFunction::check_bot_user(uid), robot) << uid;
    }
}

TEST_F(FriendsTest, NameRulesInTheirOrder) {
    struct Case {
        Value name;
        const char* error;   // null: accepted
    };
    // Twenty letters are over the limit of 16, so the entry that uses them breaks the length rule
    // as well as the forbidden-character rule.
    const std::string long20(20, 'a');
    // The two length limits measure different things. One wide character is refused although it is
    // as wide as the accepted "ab", so the minimum counts characters and is two. The maximum
    // counts width: eight wide characters make 16 and pass, nine make 18 and fail, like 17 narrow
    // letters.
    const Case cases[] = {
        {Value(""), "no name"},
        {Value::null(), "no name"},
        {Value("a"), "length"},
        {Value("\u4e00"), "length"},
        {Value("\u4e00\u4e8c\u4e09\u56db\u4e94\u516d\u4e03\u516b\u4e5d"), "length"},   // nine: 18 wide
        {Value("\u4e00\u4e8c\u4e09\u56db\u4e94\u516d\u4e03\u516b"), nullptr},          // eight: 16 wide
        {Value("ab"), nullptr},
        {Value(std::string(16, 'a')), nullptr},
        {Value(std::string(17, 'a')), "length"},
        {Value("ab cd"), "blank"},
        {Value("ab\tcd"), "blank"},
        {Value("abcd\n"), "blank"},
        {Value("ab\u3000cd"), "blank"},   // ideographic space
        {Value("ab\u00a0cd"), "blank"},
        {Value("ab\u2009cd"), "blank"},
        {Value("ab\ufeffcd"), "blank"},
        {Value("ab\u200bcd"), nullptr},   // a zero-width space is no white space
        {Value("a<b"), "forbidden"},
        {Value("a(b"), "forbidden"},
        {Value("a;" + long20), "forbidden"},   // the forbidden word is found before the length
        {Value(" "), "length"},                // too short before it is blank
    };
    for (const Case& c : cases) {
        // The answer is the message text for a refused name and null for an accepted one, so a
        // caller tests for null and not for an empty text.
        const Value error = GlobalFunction::checkName(c.name);
        if (c.error) EXPECT_EQ(error.toString(), c.error) << c.name.toString();
        else EXPECT_TRUE(error.isNull()) << c.name.toString() << " gave " << error.toString();
    }
}

TEST_F(FriendsTest, TickerLinesStopAtTheFirstEmptyText) {
    Value texts = Value::newObject();
    for (int id = 46000; id < 46005; ++id) texts.set(std::to_string(id), "line " + std::to_string(id));
    // The empty text ends the list, and the text after it checks that reading doesn't skip the gap
    // and go on.
    texts.set("46005", "");
    texts.set("46006", "never");
    GlobalData::s_mConfig_msg = texts;
    // The list is rebuilt by this call alone; changing the messages has no effect on ROLL_LIST
    // until it runs again.
    GlobalFunction::resetRollInfo();
    std::vector<std::string> lines;
    for (const Value& line : GlobalFunction::ROLL_LIST.array()->items) lines.push_back(line.toString());
    // Sorting both sides of the comparison into one order keeps the test from depending on how the
    // ticker arranges its lines.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"line 46000", "line 46001", "line 46002", "line 46003", "line 46004"}));

    // Every line up to the last id, none past it.
    for (int id = 46000; id < 46100; ++id) texts.set(std::to_string(id), "line " + std::to_string(id));
    // The old list is kept to compare identity. The new texts reach the configuration without
    // assigning it again, because texts and s_mConfig_msg are the same object; they also fill the
    // gap left at 46005.
    const Value before = GlobalFunction::ROLL_LIST;
    GlobalFunction::resetRollInfo();
    EXPECT_FALSE(GlobalFunction::ROLL_LIST.identical(before));   // a new list each time
    // Ids 46000 to 46098 are 99 lines. Id 46099 has a text too, yet it lies past the last id that
    // is read.
    EXPECT_EQ(GlobalFunction::ROLL_LIST.length(), 99u);
    for (const Value& line : GlobalFunction::ROLL_LIST.array()->items) EXPECT_NE(line.toString(), "line 46099");
}

TEST_F(FriendsTest, TickerThroughTheHomeScreen) {
    auto ticker = std::make_shared<engine::display::Sprite>();
    // The hook is set before anything else, so each null below comes from the missing root or the
    // missing screens and not from the hook.
    RuleHooks::get().getRoll = [ticker] { return ticker; };
    EXPECT_EQ(GlobalFunction::radioPanel(), nullptr);   // no root
    auto game = std::make_shared<Game>();
    GlobalData::s_mGameClassObject = game;
    EXPECT_EQ(GlobalFunction::radioPanel(), nullptr);   // no screens yet
    game->mLayoutUICenter = std::make_shared<com::pelvan::game::ui::stage::LayoutUICenter>();
    EXPECT_EQ(GlobalFunction::radioPanel(), ticker);
    // Calling an empty std::function throws, so radioPanel has to look at the hook before using
    // it; the test expects a null pointer here.
    RuleHooks::get().getRoll = nullptr;
    EXPECT_EQ(GlobalFunction::radioPanel(), nullptr);
}

// A router that records what it is asked for.
class RecordingRouter : public com::pelvan::game::ui::stage::LayoutUICenter::Router {
public:
    // The router only refers to the log. The test owns the vector and must keep it alive for as
    // long as panels can be shown.
    explicit RecordingRouter(std::vector<std::string>& log) : mLog(log) {}
    void init(com::pelvan::game::ui::stage::LayoutUICenter&) override {}
    void showPanel(com::pelvan::game::ui::stage::LayoutUICenter&, const std::string& id, bool isF, bool noSave,
                   const Value& data, bool closePopAll) override {
        // std::to_string turns each flag into 0 or 1, in the order isF, noSave, closePopAll. "010"
        // therefore means that noSave alone is set.
        mLog.push_back(id + " " + std::to_string(isF) + std::to_string(noSave) + std::to_string(closePopAll) + " " +
                       Json::stringify(data));
    }
    void clearListener(com::pelvan::game::ui::stage::LayoutUICenter&) override {}

private:
    std::vector<std::string>& mLog;
};

TEST_F(FriendsTest, EquipmentDetailIsNotRecorded) {
    std::vector<std::string> routed;
    // The factory is installed before the screen object is made, so the screen gets the recording
    // router whenever it asks for one.
    com::pelvan::game::ui::stage::LayoutUICenter::setRouterFactory(
        [&routed] { return std::make_unique<RecordingRouter>(routed); });
    auto game = std::make_shared<Game>();
    GlobalData::s_mGameClassObject = game;
    game->mLayoutUICenter = std::make_shared<com::pelvan::game::ui::stage::LayoutUICenter>();
    GlobalFunction::setDetaiEquip(Json::parse(R"({"id": "E_1001_3", "isSoul": false})"));
    // An empty value still opens the panel; it arrives as null data instead of cancelling the
    // call.
    GlobalFunction::setDetaiEquip(Value());
    // This call routes nothing: the expected log holds just the two lines from setDetaiEquip.
    GlobalFunction::delDetaiAvatar();
    EXPECT_EQ(routed, (std::vector<std::string>{R"(panelequipattrs 010 {"id":"E_1001_3","isSoul":false})",
                                                "panelequipattrs 010 null"}));
    // The factory captured a local vector by reference, and the fixture's destructor doesn't reset
    // this class. Without this line a later test could get a router that writes to a vector that
    // is gone.
    com::pelvan::game::ui::stage::LayoutUICenter::resetForTests();
}

}  // namespace
