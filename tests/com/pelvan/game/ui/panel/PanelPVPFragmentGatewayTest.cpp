// The holders list against the local test gateway: the opening's request goes without params and
// the default scenario's holders become rows of the hunted set with a missing piece each; a refresh
// is sent only more than 5 s of server time after the last accepted one; a refusal or a reply
// that is no list leaves the rows as they were; the fight button hands its target to the fragment
// formation and the list reopened from there still offers the missing pieces; back and the
// pop-up's own close; a reply for a list already closed builds nothing.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/element/ItemPVPFragment.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/TaskRowFixture.h"
#include "com/pelvan/game/ui/panel/PanelPVPFragment.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/shape/FragmentHunt.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "engine/support/RecordingEngine.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "platform/Json.h"
#include "platform/utils/Random.h"
#include "support/PumpUntil.h"

namespace {

using namespace testing_taskrow;
using com::pelvan::game::ui::element::ItemPVPFragment;
using com::pelvan::game::ui::panel::PanelPVPFragment;
using com::pelvan::game::ui::screen::PanelPopHost;
namespace shape = com::pelvan::game::ui::shape;

// The gateway is started at the same instant in milliseconds, 1765990000000, so a change here must
// be made in the constructor's argument too.
constexpr double kNow = 1'765'990'000;   // seconds

// Runs a real PanelPVPFragment against the gateway process. SetUp lays out the tables, the clock
// and the hunted set; a test then calls open(), waits with settled() and reads the result through
// rows() or ids(). Calls to other screens and pop-ups are read from world->log.
class HoldersGatewayTest : public testing_net::GatewayTest {
protected:
    HoldersGatewayTest() : GatewayTest({"--server-now", "1765990000000"}) {}
    void SetUp() override {
        GatewayTest::SetUp();
        gpu.engine->start();
        world.emplace();
        // One test below gives this command other replies, so the default one is set again before
        // each test.
        gateway.scenario(PanelPVPFragment::COMMAND, testing_net::defaultReply(PanelPVPFragment::COMMAND));
        // The refresh test and the refusal test move this clock by hand, so it is put back to kNow
        // for each test.
        SendAndSelect::s_systemTimer_nowSecond = kNow;
        GlobalData::s_mConfig_equip = Value::newObject(
            {{"E_1103_4", Value::newObject({{"id", "E_1103_4"}, {"name", "Flame Blade"}, {"pl", Value::newArray()}})}});
        GlobalData::s_mConfig_simple = Value::newObject({{"capacity_config", Value::newArray({10, 10, 0, 2})}});
        GlobalData::s_mUserData = Value::newObject({{"uid", 10001}, {"lv", 20}, {"attrs", Value::newObject()}});
        // The close is written to the log instead of being carried out, and its Done callback is
        // dropped. The list therefore stays where it is after a close event.
        PanelPopHost::get().closePopForPanel = [this](int id, PanelPopHost::Done) {
            world->log.push_back("close " + std::to_string(id));
        };
        // The set kept by an earlier hunt is forgotten before the new one starts. In the counts 0,
        // 3, 0, 1 the zeros stand at places 0 and 2, so those are the two pieces a holder may be
        // fought for.
        shape::resetHunt();
        shape::startHunt(Value::newObject({{"id", "E_1103_4"}, {"data_base", Value::newArray({0, 3, 0, 1})}}));
    }
    // The list leaves the stage while the world and the gateway still exist. The hooks and the
    // random source are static and outlive the fixture, so they are reset here; the close hook
    // holds a pointer to this fixture.
    void TearDown() override {
        if (list) list->removeFromParent(true);
        list.reset();
        world.reset();
        shape::resetHunt();
        platform::utils::setRandomSourceForTests(nullptr);
        PanelPopHost::resetForTests();
        com::pelvan::game::ui::element::ItemRowRegistry::resetForTests();
        GatewayTest::TearDown();
    }

    // Replaces the list of an earlier call, so a test can open it several times. The panel is put
    // on the stage directly and not through the pop-up host, which is why its pop-up id is given
    // by hand; 1007 is the number the close event must report.
    PanelPVPFragment& open() {
        if (list) list->removeFromParent(true);
        list = std::make_shared<PanelPVPFragment>();
        list->mPop_currID = 1007;
        gpu.stage->addChild(list);
        gpu.engine->advanceTime(0.016);
        return *list;
    }
    // Counts from the start of the test and so includes the opening's request. A test that wants
    // the refreshes alone takes the difference from an earlier count.
    int sends() const { return countEvents(SendAndSelect::EVENT_SEND); }
    // Waits until every request sent has its answer (or its error).
    bool settled() {
        // Answers and errors are added up because either one ends a request. If a press sent
        // nothing, the sums already match and the wait ends at once, so a suppressed refresh costs
        // no timeout.
        return zavtest::pumpUntil([&] {
            return countEvents(SendAndSelect::EVENT_RE) + countEvents("error_broadcast") >= sends();
        });
    }
    // Runs one frame first so that pending changes reach the list. Without a list control or a
    // data provider the result is an empty array, not a failure.
    Value rows() {
        gpu.engine->advanceTime(0.016);
        Value out = Value::newArray();
        const auto& dp = list && list->mList ? list->mList->dataProvider() : nullptr;
        for (int i = 0; dp && i < dp->length(); ++i) out.push(dp->getItemAt(i));
        return out;
    }
    std::vector<std::string> ids() {
        const Value r = rows();
        std::vector<std::string> out;
        for (std::size_t i = 0; i < r.length(); ++i) out.push_back(r[i]["uid"].toString());
        return out;
    }

    // Members are destroyed in reverse order, so the engine, declared first, outlives the world
    // and the list.
    zavtest::RecordingEngine gpu;
    std::optional<TaskRowWorld> world;
    std::shared_ptr<PanelPVPFragment> list;
};

TEST_F(HoldersGatewayTest, TheOpeningAsksWithoutParamsAndListsTheHoldersWithAMissingPieceEach) {
    open();
    ASSERT_TRUE(settled());
    // The gateway's own log shows what arrived there, so this checks the request as sent and not
    // as the panel meant it.
    const Value log = platform::Json::parse(gateway.get("/__log"));
    ASSERT_EQ(log.length(), 1u);
    const Value request = log[0]["envelope"];
    EXPECT_EQ(request["method"].toString(), "user.get_fragment_users");
    ASSERT_TRUE(request["params"].isObject());
    // An actionID may be present, but any other key fails the test; an empty params object passes
    // as well.
    for (const auto& [key, value] : request["params"].object()->members()) EXPECT_EQ(key, "actionID") << "no data of its own";
    EXPECT_EQ(ids(), (std::vector<std::string>{"20061", "b_1_2", "20077", "b_2_7"}));
    const Value r = rows();
    for (std::size_t i = 0; i < r.length(); ++i) {
        EXPECT_EQ(r[i]["eid"].toString(), "E_1103_4");
        // No random source is set here, so the draw may give either missing piece and both are
        // accepted.
        const double piece = r[i]["indexID_s"].toNumber();
        EXPECT_TRUE(piece == 0 || piece == 2) << piece;
        EXPECT_EQ(r[i]["isRobot"].toBoolean(), r[i]["uid"].toString().find("b_") != std::string::npos);
    }
    EXPECT_EQ(r[0]["name"].toString(), "Corwen");
    EXPECT_EQ(r[0]["data_base"].length(), 2u);
}

// The wait is counted from the last refresh that was sent, not from the last press. With presses
// at 100, 103, 105.5 and 108, 103 is too early, 105.5 is 5.5 s after 100 and goes out, and 108 is
// 2.5 s after that and does not: two sent. Exactly 5 s, as in 100 and 105, is still too early. The
// press at 3 shows that a new list counts from 0, not from its opening.
TEST_F(HoldersGatewayTest, ARefreshIsSentOnlyMoreThanFiveSecondsAfterTheLastAcceptedOne) {
    struct Case {
        std::vector<double> presses;   // server seconds
        int sent;                      // refreshes sent
    } cases[] = {{{100, 105}, 1}, {{100, 106}, 2}, {{100, 103, 105.5, 108}, 2}, {{3}, 0}};
    for (const auto& c : cases) {
        // A new list for each case starts its own wait; otherwise the press at 100 would be
        // measured against the 106 of the case before.
        open();
        ASSERT_TRUE(settled());
        const int before = sends();
        for (double at : c.presses) {
            SendAndSelect::s_systemTimer_nowSecond = at;
            list->onTRIGGERED_re(nullptr);
            ASSERT_TRUE(settled());
        }
        EXPECT_EQ(sends() - before, c.sent) << c.presses.size() << " presses from " << c.presses[0];
    }
}

// The cases share one list and their order matters: the first two must leave the four rows
// standing, and the empty list, which is a valid reply and clears them, comes last.
TEST_F(HoldersGatewayTest, ARefusalOrAReplyThatIsNoListLeavesTheRowsAsTheyWere) {
    open();
    ASSERT_TRUE(settled());
    ASSERT_EQ(ids().size(), 4u);
    struct Case {
        const char* what;
        const char* reply;
        std::size_t rows;
    } cases[] = {
        {"an error code", R"({"return_code": 3, "data": []})", 4},
        {"data that is no list", R"({"data": {"20061": "Corwen"}})", 4},
        {"an empty list", R"({"data": []})", 0},
    };
    double now = 1000;
    for (const auto& c : cases) {
        gateway.scenario(PanelPVPFragment::COMMAND, c.reply);
        // Steps of 10 s keep each press beyond the 5 s wait, so every case really sends its
        // request.
        now += 10;
        SendAndSelect::s_systemTimer_nowSecond = now;
        list->onTRIGGERED_re(nullptr);
        ASSERT_TRUE(settled()) << c.what;
        EXPECT_EQ(ids().size(), c.rows) << c.what;
    }
}

TEST_F(HoldersGatewayTest, TheFightHandsItsTargetToTheFormationAndTheReopenedListStillOffersMissingPieces) {
    // Every draw from pieces 0 and 2 gives 2; from a team (no counts) it would give 0.
    platform::utils::setRandomSourceForTests([] { return 0.1; });
    open();
    ASSERT_TRUE(settled());
    const Value chosen = rows()[2];
    ASSERT_EQ(chosen["uid"].toString(), "20077");
    // This row is made apart from the list's own rows but is given the same record, so its button
    // acts on the data the list holds.
    auto row = std::make_shared<ItemPVPFragment>();
    row->setData(chosen);
    // Entries from the opening are dropped, so the comparison below also proves that no close was
    // logged.
    world->log.clear();
    row->onTRIGGERED_btns(nullptr);
    EXPECT_EQ(world->log, Log{"screen center_pvp_fragment_embattle 010 null"}) << "the list stays open";
    const Value& target = GlobalData::s_fragment_data;
    EXPECT_EQ(target["id"].toString(), "E_1103_4") << "the set";
    EXPECT_EQ(target["uid"].toString(), "20077") << "the opponent";
    EXPECT_EQ(target["eid"].toString(), "E_1103_4");
    EXPECT_EQ(target["indexID_s"].toNumber(), 2) << "the piece the row showed";
    EXPECT_EQ(target["name"].toString(), "Ysolde");
    // The same object is shared, not a copy. Choosing the target therefore changes id in the
    // list's record to the set's id, while uid goes on naming the opponent.
    EXPECT_TRUE(rows()[2].identical(target)) << "the list's record itself";
    row->removeFromParent(true);

    // The formation screen's back opens a new list while the facade holds the holder.
    open();
    ASSERT_TRUE(settled());
    const Value again = rows();
    ASSERT_EQ(again.length(), 4u);
    // The facade now holds the opponent, whose data_base is a team and not piece counts. Getting 2
    // in all rows shows that the counts came from the set kept at the start of the hunt.
    for (std::size_t i = 0; i < again.length(); ++i) {
        EXPECT_EQ(again[i]["indexID_s"].toNumber(), 2) << "still a piece the player lacks";
        EXPECT_EQ(again[i]["eid"].toString(), "E_1103_4");
    }
}

TEST_F(HoldersGatewayTest, AReplyForAListThatLeftTheStageBuildsNothing) {
    open();
    // The answer arrives after this removal, and settled() waits for it, so the checks below run
    // once the late reply has been handled.
    list->removeFromParent(true);   // closed before the answer came
    ASSERT_TRUE(settled());
    EXPECT_FALSE(list->mList) << "no rows for a list that is gone";
    EXPECT_EQ(list->records().length(), 0u);
}

TEST_F(HoldersGatewayTest, BackOpensTheHubAndTheCloseEventClosesThePopUp) {
    open();
    ASSERT_TRUE(settled());
    world->log.clear();
    list->onBTN_NAME_BACK();
    // The event is dispatched on the panel itself, and the id in the log is the one open() gave
    // it. The single close entry also shows that going back asks for no close of its own.
    list->dispatchEventWith(PanelPVPFragment::CLOSE_PANEL_SELF_EVENT);
    EXPECT_EQ(world->log, (Log{"screen center_pvp 000 null", "close 1007"}));
}

}  // namespace
