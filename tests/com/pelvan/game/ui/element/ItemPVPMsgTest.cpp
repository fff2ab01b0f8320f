// The battle report row: the replay button at and just before the oldest replay kept, a report
// without a replay id, the players' values escaped in the sentence, and the replay's hand-over
// to the battle scene.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/element/ItemPVPMsg.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/screen/PanelBaseFixture.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::element::ItemPVPMsg;
using com::pelvan::net::SendAndSelect;
using platform::Value;

// In milliseconds. It serves as the configured reload_time, the limit that a report's time is
// measured against.
constexpr double kReload = 1'772'000'000'000;

// The row runs without a server: requests stop in the fake transport until a test answers them by
// hand, alerts become plain strings, and the hand-over to the battle is caught as an event.
struct ItemPVPMsgTest : paneltest::PanelFixture {
    std::shared_ptr<testing_net::FakeTransport> transport = std::make_shared<testing_net::FakeTransport>();
    std::vector<std::string> alerts;
    std::vector<Value> stageGame;
    std::shared_ptr<ItemPVPMsg> row;

    ItemPVPMsgTest() {
        // These two sizes are the basis of the layout test, which expects the row as large as the
        // first and places the button by the second.
        addPicture("UI_pvp_bg_3_0000", 560, 120);
        addPicture("loadFight0000", 64, 64);
        lattice::core::LatticeControl::defaultTextRendererFactory = [] {
            return std::make_shared<paneltest::FormatLabel>();
        };
        GlobalLanguageStr::setText("32008", "Not recorded");
        GlobalLanguageStr::setText("32009", "Too old");
        GlobalLanguageStr::setText("25062", "(@uname) beat you, rank [@rank]");
        // Each alert is kept as its text, a bar and the aid of its button group, which is empty
        // when there is none. The lambda holds this fixture, so the destructor has to take it out
        // again.
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info,
                                                std::optional<com::pelvan::game::ui::panel::AlertButtonGroup> group) {
            alerts.push_back(info + "|" + (group && group->aid ? *group->aid : ""));
            return std::shared_ptr<engine::display::DisplayObject>();
        };
        GlobalData::s_mConfig_simple = Value::newObject({{"reload_time", Value::date(kReload)}});
        GlobalData::s_mEventDispatcher = std::make_shared<engine::events::EventDispatcher>();
        GlobalData::s_mEventDispatcher->addEventListener(
            "stage_game", engine::events::Listener([this](engine::events::Event*, const Value& d) { stageGame.push_back(d); }));
        SendAndSelect::resetForTests();
        SendAndSelect::setTransport(transport);
    }
    ~ItemPVPMsgTest() override {
        // The row goes first, while the alert factory and the transport it may use are still in
        // place.
        if (row) row->removeFromParent(true);
        GlobalFunction::s_alertFactory = nullptr;
        SendAndSelect::resetForTests();
    }
    static Value report(double time, Value cpb = "cpb_1") {
        Value data = Value::newObject({{"uname", "Mirava"}, {"rank", 25}});
        // An undefined value leaves the key out altogether, while "" puts in an empty id. The
        // tests need both forms of a report without a replay.
        if (!cpb.isUndefined()) data.set("cpb_id", cpb);
        return Value::newObject({{"time", Value::date(time)}, {"mtype", 25062}, {"data", data}});
    }
    ItemPVPMsg& build(const Value& record) {
        if (row) row->removeFromParent(true);
        row = std::make_shared<ItemPVPMsg>();
        show(row);
        // The row is on the stage before it gets its data, and the frame afterwards lets it lay
        // itself out, so sizes and positions can be read as soon as this returns.
        row->setData(record);
        frame();
        return *row;
    }
    void tap() {
        // The event is sent straight to the button, so it also arrives when the button is
        // disabled. That is how the tests reach the alerts explaining why there is no replay.
        row->replayButton()->dispatchEventWith(engine::events::Event::TRIGGERED);
    }
};

// The limit itself still counts as kept, and one millisecond earlier is too old. The last case is
// both too old and without an id, and expects the missing recording to be told, so that test comes
// first.
TEST_F(ItemPVPMsgTest, TheReplayIsOpenFromTheOldestKeptFightOn) {
    struct Case {
        double time;
        Value cpb;
        bool enabled;
        std::string alert;
    } cases[] = {
        {kReload, "cpb_1", true, ""},
        {kReload - 1, "cpb_1", false, "Too old|A_1207_5"},
        {kReload + 5000, Value(), false, "Not recorded|A_1207_6"},
        {kReload - 1, "", false, "Not recorded|A_1207_6"},
    };
    for (const auto& c : cases) {
        alerts.clear();
        transport->calls.clear();
        ItemPVPMsg& r = build(report(c.time, c.cpb));
        EXPECT_EQ(r.replayButton()->enabled(), c.enabled) << c.time;
        tap();
        if (c.alert.empty()) {
            EXPECT_TRUE(alerts.empty());
            ASSERT_EQ(transport->calls.size(), 1u);
            EXPECT_EQ(transport->calls[0].envelope["method"].toString(), "user.get_combat_playback");
            EXPECT_EQ(transport->calls[0].envelope["params"]["cpb_id"].toString(), "cpb_1");
        } else {
            ASSERT_EQ(alerts.size(), 1u);
            // The expected text is split at its bar: "Too old|A_1207_5" is searched as "Too old"
            // and as "|A_1207_5", so extra wording between the two does no harm.
            EXPECT_NE(alerts[0].find(c.alert.substr(0, c.alert.find('|'))), std::string::npos) << alerts[0];
            EXPECT_NE(alerts[0].find(c.alert.substr(c.alert.find('|'))), std::string::npos) << alerts[0];
            EXPECT_TRUE(transport->calls.empty()) << "nothing sent";
        }
    }
}

TEST_F(ItemPVPMsgTest, TheRowIsAsLargeAsItsFramePictureAtItsOwnSize) {
    ItemPVPMsg& r = build(report(kReload));
    EXPECT_EQ(r.width(), 560);
    EXPECT_EQ(r.height(), 120);
    ASSERT_TRUE(r.replayButton());
    // That is 451: the row's width less the button's own 64 and a margin of 45. The y below is 28,
    // the middle of the height.
    EXPECT_EQ(r.replayButton()->x(), 560 - 64 - 45);
    EXPECT_EQ(r.replayButton()->y(), (120 - 64) / 2);
}

TEST_F(ItemPVPMsgTest, ThePlayersValuesAreEscapedInTheSentence) {
    Value r = report(kReload);
    // A handle on the report's own data, so the name set through it is the one reportText() reads.
    Value data = r["data"];
    data.set("uname", "<b>Evil</b>&co");
    const std::string text = ItemPVPMsg::reportText(r);
    EXPECT_EQ(text.find("<b>"), std::string::npos) << text;
    // The ampersand is escaped exactly once: "&co" becomes "&amp;co", and the "&" of "&lt;" is not
    // escaped a second time.
    EXPECT_NE(text.find("&lt;b&gt;Evil&lt;/b&gt;&amp;co"), std::string::npos) << text;
    EXPECT_NE(text.find("[25]"), std::string::npos) << text;
}

TEST_F(ItemPVPMsgTest, AReportWithoutItsValuesNeverShowsARawPlaceholder) {
    GlobalLanguageStr::setText("25161", "On @date you beat (@uname), rank [@rank]");
    GlobalLanguageStr::setText("report_unknown_date", "an earlier day");
    GlobalLanguageStr::setText("report_unknown_player", "another player");
    GlobalLanguageStr::setText("report_unknown_value", "?");
    // A missing key, an empty string, an undefined value and a date that is not a number must all
    // lead to the same replacement words.
    const struct {
        const char* name;
        Value data;
        const char* shown;
    } cases[] = {
        {"nothing", Value::newObject(), "On an earlier day you beat (another player), rank [?]"},
        {"empty, undefined and a bad date",
         Value::newObject({{"date", Value::date(std::numeric_limits<double>::quiet_NaN())}, {"uname", ""},
                           {"rank", Value::undefined()}}),
         "On an earlier day you beat (another player), rank [?]"},
        {"all there", Value::newObject({{"date", Value::date(kReload)}, {"uname", "Mirava"}, {"rank", 3}}),
         "beat (Mirava), rank [3]"},
    };
    for (const auto& c : cases) {
        const std::string text =
            ItemPVPMsg::reportText(Value::newObject({{"mtype", 25161}, {"data", c.data}}));
        EXPECT_NE(text.find(c.shown), std::string::npos) << c.name << ": " << text;
        // None of the values used contains an at sign, so any left in the sentence is a
        // placeholder that was not filled.
        EXPECT_EQ(text.find('@'), std::string::npos) << c.name << ": " << text;
        EXPECT_EQ(text.find("undefined"), std::string::npos) << c.name << ": " << text;
    }
    // A row whose record has no time at all.
    Value record = report(kReload);
    record.set("mtype", 25161);
    // The row takes the sentence's date from the report's time. With no time there is nothing to
    // take, and the sentence must still not show "undefined".
    record.set("time", Value::undefined());
    build(record);
    EXPECT_EQ(ItemPVPMsg::reportText(row->data()).find("undefined"), std::string::npos);
}

TEST_F(ItemPVPMsgTest, TheReplayReplyGoesToTheBattleScene) {
    build(report(kReload));
    tap();
    ASSERT_EQ(transport->calls.size(), 1u);
    // The reply repeats the parameters of the request actually sent, so it matches that request.
    const Value reply = Value::newObject({{"method", "user.get_combat_playback"},
                                          {"params", transport->calls[0].envelope["params"]},
                                          {"return_code", 0},
                                          {"data", Value::newObject({{"cid", "E_001_1"}})}});
    transport->calls[0].onResult(reply);
    // The event carries the whole reply under "re", beside the name of the function the battle
    // scene is to run.
    ASSERT_EQ(stageGame.size(), 1u);
    EXPECT_EQ(stageGame[0]["fun"].toString(), "loadPVP");
    EXPECT_EQ(stageGame[0]["re"]["data"]["cid"].toString(), "E_001_1");
    // report() puts no date into the data, so a date found here was written by the row.
    EXPECT_TRUE(row->data()["data"]["date"].isDate()) << "the row writes the report's date";
}

}  // namespace
