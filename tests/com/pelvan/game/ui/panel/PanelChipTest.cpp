// The fragment panel's rules: which sets are listed (kept sets, sets without pieces, counts that
// are no list), their order, the record written from the reply and the loss notice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/panel/PanelChip.h"
#include "com/pelvan/game/ui/screen/PanelBaseFixture.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/text/TextField.h"
#include "platform/utils/TimerQueue.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::panel::PanelChip;
using platform::Value;

// The order of the rows is kept, so the comparisons below check sorting and selection together.
std::vector<std::string> ids(const Value& rows) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < rows.length(); ++i) out.push_back(rows[i]["id"].toString());
    return out;
}

TEST(PanelChipRows, ListingRulesAndOrder) {
    // In the first case E_1101_3 has no pieces and is not kept, so it drops out, while the equally
    // empty E_3101_2 stays because it is kept. In the third, the stars at the end of the id come
    // first, giving 4, 3, 2, 2, and the two sets with 2 stars are ordered by type, 1102 before
    // 3101. Where counts are no list, only the kept set survives.
    struct Case {
        const char* what;
        Value equips;
        Value keep;
        std::vector<std::string> listed;
    } cases[] = {
        {"a set without pieces only when kept; a held set always",
         Value::newObject({{"E_1101_3", Value::newArray({0, 0, 0})}, {"E_1102_2", Value::newArray({0, 1})},
                           {"E_3101_2", Value::newArray({0, 0})}}),
         Value::newArray({"E_3101_2"}),
         {"E_1102_2", "E_3101_2"}},
        {"a kept set without an entry is listed with zeros",
         Value::newObject(), Value::newArray({"E_1103_4"}), {"E_1103_4"}},
        {"more stars first, then the lower type",
         Value::newObject({{"E_3101_2", Value::newArray({1, 0})}, {"E_1102_2", Value::newArray({1, 0})},
                           {"E_1103_4", Value::newArray({0, 1, 0, 0})}, {"E_1101_3", Value::newArray({1, 1, 1})}}),
         Value::newArray(),
         {"E_1103_4", "E_1101_3", "E_1102_2", "E_3101_2"}},
        {"counts that are no list count as none", Value::newObject({{"E_1101_3", "3"}, {"E_1103_4", Value::newObject()}}),
         Value::newArray({"E_1101_3"}), {"E_1101_3"}},
        {"no map at all", Value(), Value(), {}},
    };
    for (const auto& c : cases) {
        const Value rows = PanelChip::fragmentRows(c.equips, c.keep);
        EXPECT_EQ(ids(rows), c.listed) << c.what;
    }
    // The last part of the id gives the number of pieces, so E_1103_4 gets four zeros although it
    // has no entry. The sort keys are the parts of the id: "4" and "1103".
    const Value zeros = PanelChip::fragmentRows(Value::newObject(), Value::newArray({"E_1103_4"}))[0];
    EXPECT_EQ(zeros["data_base"].length(), 4u);
    EXPECT_EQ(zeros["data_base"][3].toNumber(), 0);
    EXPECT_EQ(zeros["sort_1"].toString(), "4");
    EXPECT_EQ(zeros["sort_2"].toString(), "1103");
    const Value notList = PanelChip::fragmentRows(Value::newObject({{"E_1101_3", "x"}}), Value::newArray({"E_1101_3"}))[0];
    EXPECT_EQ(notList["data_base"].length(), 3u) << "zero counts of the id's piece number";
}

TEST(PanelChipReply, TheSetMapIsWrittenOnlyFromAnObjectAndLossesAreListed) {
    GlobalData::resetForTests();
    GlobalData::s_userData(Value::newObject({{"fragment", Value::newObject({{"equips", Value::newObject({{"E_1", Value::newArray({1})}})}})}}));
    // Each reply fails one step deeper: it is no list, its first element is no object, or that
    // element's equips is no map. The E_1 record must outlive all three.
    for (const Value& bad : {Value::newObject(), Value::newArray({"x"}), Value::newArray({Value::newObject({{"equips", 3}})})})
        PanelChip::applyFragments(bad);
    EXPECT_EQ(GlobalData::s_userData()["fragment"]["equips"]["E_1"][0].toNumber(), 1) << "nothing of the wrong kind written";
    // The new map replaces the old one as a whole instead of being merged into it, so E_1 is gone
    // afterwards.
    PanelChip::applyFragments(Value::newArray({Value::newObject({{"equips", Value::newObject({{"E_2", Value::newArray({0, 1})}})}}), Value::newObject()}));
    EXPECT_TRUE(GlobalData::s_userData()["fragment"]["equips"]["E_1"].isUndefined());
    EXPECT_EQ(GlobalData::s_userData()["fragment"]["equips"]["E_2"][1].toNumber(), 1);

    EXPECT_EQ(PanelChip::lossNotice(Value::newObject()), "");
    EXPECT_EQ(PanelChip::lossNotice(Value()), "");
    GlobalLanguageStr::setText("90184", "Lost:");
    GlobalLanguageStr::setText("20437", " piece");
    // The name holds angle brackets on purpose: the notice must escape them, or "<Sword>" would be
    // read as a tag.
    GlobalData::s_mConfig_equip = Value::newObject({{"E_1101_3", Value::newObject({{"name", "Steel <Sword>"}})}});
    const std::string notice = PanelChip::lossNotice(Value::newObject({{"E_1101_3", Value::newArray({0, 2})}}));
    EXPECT_NE(notice.find("Lost:"), std::string::npos) << notice;
    EXPECT_NE(notice.find("Steel &lt;Sword&gt; piece"), std::string::npos) << notice;
    EXPECT_NE(notice.find("-2"), std::string::npos) << notice;
    // These globals outlive the test, so the texts and the equipment table are cleared for
    // whatever runs next in the same process.
    GlobalData::resetForTests();
    GlobalLanguageStr::resetForTests();
}

// Sets up all that the panel reads before it is shown: a fake transport that records calls, an
// event dispatcher, the energy text pattern, the capacity of 10 and a fixed time.
struct PanelChipTimer : paneltest::PanelFixture {
    std::shared_ptr<testing_net::FakeTransport> transport = std::make_shared<testing_net::FakeTransport>();
    PanelChipTimer() {
        com::pelvan::net::SendAndSelect::resetForTests();
        // The fake goes in after the reset, so that the reset cannot undo it.
        com::pelvan::net::SendAndSelect::setTransport(transport);
        GlobalData::s_mEventDispatcher = std::make_shared<engine::events::EventDispatcher>();
        GlobalLanguageStr::setText("20430", "@0/@1");
        GlobalData::s_mConfig_simple = Value::newObject({{"capacity_config", Value::newArray({10, 10})}});
        com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond = 10'000;
        // Two points refilled (ten minutes each) since the refill started.
        GlobalData::s_userData(Value::newObject({{"attrs", Value::newObject({{"fragment_energy", (10'000 - 1200) * 1000.0}})}}));
    }
    ~PanelChipTimer() override { com::pelvan::net::SendAndSelect::resetForTests(); }
    // Moves only the timers' clock, by one second. The server time that the energy is worked out
    // from stays put, so a test has to advance s_systemTimer_nowSecond itself.
    void tick() {
        rec.host.manualClock().advance(1000);
        platform::utils::runDueTimers();
    }
};

TEST_F(PanelChipTimer, TheEnergyIsShownAndItsTimerStopsWithThePanel) {
    auto chip = std::make_shared<PanelChip>();
    show(chip);
    ASSERT_TRUE(chip->energyText());
    EXPECT_TRUE(chip->energyText()->stage()) << "the energy text is shown";
    // The refill began at second 8,800 and it is now 10,000: 1,200 seconds at 600 a point make 2,
    // and the pattern "@0/@1" adds the capacity.
    EXPECT_EQ(chip->energyText()->text(), "2/10");
    ASSERT_EQ(transport->calls.size(), 1u);
    EXPECT_EQ(transport->calls[0].envelope["method"].toString(), "user.get_my_fragments");
    // Another 600 seconds make the third point, but the text changes only once the panel's timer
    // has run, hence the tick.
    com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond += 600;
    tick();
    EXPECT_EQ(chip->energyText()->text(), "3/10");
    chip->removeFromParent();
    // By now a fourth point would be due, so a timer still running would show "4/10". The text can
    // still be read because chip keeps the removed panel alive.
    com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond += 600;
    tick();
    tick();
    EXPECT_EQ(chip->energyText()->text(), "3/10") << "no tick after the panel left the stage";
}

}  // namespace
