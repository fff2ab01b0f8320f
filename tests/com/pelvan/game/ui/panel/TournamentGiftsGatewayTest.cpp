// The gifts screen against the local test gateway: the opening asks for the prizes without
// params, and a rebuild of five bet rows made while the tournament record has no player list asks
// for the record once; its answer gives the bet rows their texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/TaskRowFixture.h"
#include "com/pelvan/game/ui/panel/PanelPVPaward.h"
#include "com/pelvan/game/ui/panel/TournamentGifts.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "engine/support/RecordingEngine.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"

namespace {

using namespace testing_taskrow;
using com::pelvan::game::ui::panel::PanelPVPaward;
using com::pelvan::game::ui::screen::PanelPopHost;
namespace gifts = com::pelvan::game::ui::panel::gifts;

// Runs the screen against a gateway process with a real request log, so the count of requests is
// taken from what the server received, not just from what the client meant to send.
class GiftsGatewayTest : public testing_net::GatewayTest {
protected:
    GiftsGatewayTest() : GatewayTest({"--server-now", "1765990000000"}) {}
    // The globals are written after the world is built, so these values are the ones the screen
    // finds. The null record and tab 1 together are what make the bet rows ask for the players.
    void SetUp() override {
        GatewayTest::SetUp();
        gpu.engine->start();
        world.emplace();
        gateway.scenario("user.extreme_gifts", R"({"data": {"gamble": {
            "0|1|1|20002|1-02": 0, "1|1|1|20002|1-02": 0, "2|1|0|20009|2-01": 0, "3|1|1|20002|1-02": 1, "4|1|0|20009|2-01": 0}}})");
        serveDefaultReplies({"user.my_extreme"});
        const Value config = platform::Json::parse(testing_net::defaultReply("sys.get_config"))["data"]["cfg"];
        GlobalData::s_mConfig_simple = config["system_simple"];
        GlobalData::s_mConfig_zones = config["zone_config"];
        GlobalData::s_mUserData = Value::newObject({{"uid", 10001}, {"name", "Aldren"}, {"lv", 30}});
        GlobalData::s_useExtreme(Value::null());
        GlobalData::s_tempPVP_Elite_award_tab_id = 1;
        gifts::GiftsContext::current().reset();
    }
    // The screen goes first, while the world and the base fixture it runs on still exist. The
    // check covers a test that ended before making one.
    void TearDown() override {
        if (screen) screen->removeFromParent(true);
        screen.reset();
        world.reset();
        gifts::GiftsContext::current().reset();
        PanelPopHost::resetForTests();
        com::pelvan::game::ui::element::ItemRowRegistry::resetForTests();
        GatewayTest::TearDown();
    }
    int sends() const { return countEvents(SendAndSelect::EVENT_SEND); }
    // Advances frames until answers and broadcast errors together reach the number of sends. The
    // sends are counted anew on each turn, so a request made meanwhile is waited for too, and an
    // error ends the wait like an answer.
    bool settled() {
        return zavtest::pumpUntil([&] {
            gpu.engine->advanceTime(0.016);
            return countEvents(SendAndSelect::EVENT_RE) + countEvents("error_broadcast") >= sends();
        });
    }
    // Counts calls of one method in the gateway's log; the comparison adds 1 for a match and 0
    // otherwise.
    int logged(const std::string& method) {
        const Value log = platform::Json::parse(gateway.get("/__log"));
        int n = 0;
        for (std::size_t i = 0; i < log.length(); ++i) n += log[i]["envelope"]["method"].toString() == method;
        return n;
    }

    zavtest::RecordingEngine gpu;
    std::optional<TaskRowWorld> world;
    std::shared_ptr<PanelPVPaward> screen;
};

TEST_F(GiftsGatewayTest, FiveBetRowsWithoutThePlayerListAskForTheRecordOnce) {
    screen = std::make_shared<PanelPVPaward>();
    screen->mPop_currID = 1010;
    gpu.stage->addChild(screen);
    // Waits up to ten frames for the first request. Without it settled() would return at once,
    // since 0 answers already match 0 sends.
    for (int i = 0; i < 10 && sends() == 0; ++i) gpu.engine->advanceTime(0.016);
    ASSERT_TRUE(settled());
    // The first wait can end on the prizes' answer before the rebuild has sent the request for the
    // record; the second covers that request.
    ASSERT_TRUE(settled());
    EXPECT_EQ(logged("user.extreme_gifts"), 1);
    EXPECT_EQ(logged("user.my_extreme"), 1);
    ASSERT_EQ(screen->rows().length(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_FALSE(screen->rows()[i]["info"].isNull()) << i << ": the answer's rebuild has the texts";
    EXPECT_EQ(screen->rows()[4]["key"].toString(), "3|1|1|20002|1-02") << "the claimed bet last";
}

}  // namespace
