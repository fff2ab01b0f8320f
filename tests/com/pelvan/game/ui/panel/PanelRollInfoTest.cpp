// The broadcast ticker: the VIP prefix and the squeeze of a line, the history of shown lines on the
// device, the lines of a reply (bought broadcasts last-first and escaped), the poll conditions and
// the show cycle on the manual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/panel/PanelRollInfo.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/display/Image.h"
#include "platform/store/EncryptedLocalStore.h"
#include "platform/store/TestStoreDir.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/TimerQueue.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::game::ui::panel::PanelRollInfo;
using com::pelvan::net::SendAndSelect;
using platform::Value;
using platform::store::EncryptedLocalStore;
using platform::store::StoreSettings;

struct Ticker : screentest::ScreenFixture {
    // The directory is a member so that it exists before the constructor points the store at it,
    // and it is destroyed only after the destructor body has reset the store.
    testing_store::TestStoreDir dir;

    Ticker() {
        EncryptedLocalStore::configure(StoreSettings::inDirectory(dir.path()));
        GlobalLocalStore::resetForTests();
        // The scenario's tables come first because the lines below overwrite single entries in
        // them. The radio row is set on the existing table, not on a new one.
        useScenarioConfiguration();
        GlobalData::s_mConfig_client = Value::newObject({{"is_vip", 1}});
        // In the radio row the first entry is the poll interval in minutes and the fourth the
        // level from which a player polls. The player of level 20 set up here is above the bar of
        // 10.
        GlobalData::s_mConfig_simple.set("radio", Value::newArray({5, 1, 0, 10}));
        GlobalData::s_userData(Value::newObject({{"lv", 20}}));
        GlobalData::s_traceRollInfoB = true;
        // A fixed server time makes the interval cases exact, as they are written as distances
        // from it.
        SendAndSelect::s_systemTimer_nowSecond = 2'000'000'000;
        GlobalLanguageStr::setText("bugle", "(@name) says: @msg");
        GlobalLanguageStr::setText("46500", "[@name] reached level @lv");
    }
    // The ticker keeps its history and the time of its last poll in static fields, which would
    // otherwise carry over into the next test.
    ~Ticker() override {
        PanelRollInfo::resetForTests();
        EncryptedLocalStore::resetForTests();
        GlobalLocalStore::resetForTests();
        SendAndSelect::resetForTests();
    }
    // The ticker is held by the stage as well as by the caller, so letting go of the returned
    // pointer does not remove it. Tests that need it gone call removeFromParent(true).
    std::shared_ptr<PanelRollInfo> ticker() {
        auto made = std::make_shared<PanelRollInfo>();
        gpu.root().addChild(made);
        return made;
    }
    static Value lines(std::initializer_list<const char*> texts) {
        Value list = Value::newArray();
        for (const char* t : texts) list.push(Value(t));
        return list;
    }
};

TEST_F(Ticker, TheVipPrefixAndTheSqueezeOfALine) {
    struct Case {
        const char* line;
        int level;
        const char* text;
    };
    // A prefix needs digits between two dollar signs. "$$Hello" has no digits and "$12 Hello" no
    // second sign, so both give -1 and keep their whole text, while "$3$" is a valid prefix with
    // nothing behind it.
    for (const Case& c : std::vector<Case>{{"$12$Hello", 12, "Hello"},
                                           {"$$Hello", -1, "$$Hello"},
                                           {"$12 Hello", -1, "$12 Hello"},
                                           {"Plain", -1, "Plain"},
                                           {"$3$", 3, ""}}) {
        SCOPED_TRACE(c.line);
        std::string text;
        EXPECT_EQ(PanelRollInfo::vipPrefix(c.line, &text), c.level);
        EXPECT_EQ(text, c.text);
    }
    // A line may measure 50, or 45 when the flag is set, and a longer one is shrunk by limit over
    // length: 60 gives 50/60, about 0.83. A line exactly at the limit keeps scale 1, and shorter
    // lines are not stretched.
    EXPECT_DOUBLE_EQ(PanelRollInfo::lineScale(60, false), 50.0 / 60);
    EXPECT_DOUBLE_EQ(PanelRollInfo::lineScale(50, false), 1);
    EXPECT_DOUBLE_EQ(PanelRollInfo::lineScale(46, true), 45.0 / 46);
    EXPECT_DOUBLE_EQ(PanelRollInfo::lineScale(45, true), 1);

    // Shown: the badge of level 12 on the button, and only the text behind the prefix.
    auto bar = ticker();
    bar->pushStr("$12$Hello");
    bar->setInfoStr();
    ASSERT_NE(bar->mVIPImage, nullptr);
    EXPECT_EQ(bar->mVIPImage->parent(), bar->mSendRedio.get());
    EXPECT_EQ(bar->mTxt_info->text().find('$'), std::string::npos) << bar->mTxt_info->text();
    EXPECT_NE(bar->mTxt_info->text().find("Hello"), std::string::npos);
}

TEST_F(Ticker, TheHistoryKeepsTheLastHundredLinesAcrossARestart) {
    // The history is filled to its limit before the ticker is made, so a single new line is enough
    // to show which end is cut off.
    Value full = Value::newArray();
    for (int i = 0; i < 100; ++i) full.push(Value("old " + std::to_string(i)));
    GlobalLocalStore::setRadio(full);
    {
        auto bar = ticker();
        ASSERT_EQ(PanelRollInfo::radioOldList.length(), 100u);
        bar->pushStr("fresh");
        bar->setInfoStr();
        EXPECT_EQ(PanelRollInfo::radioOldList.length(), 100u);
        // The 101st line pushes out the oldest, "old 0", so the entries run from "old 1" to
        // "fresh" and the length stays at 100.
        EXPECT_EQ(PanelRollInfo::radioOldList[0].asString(), "old 1");
        EXPECT_EQ(PanelRollInfo::radioOldList[99].asString(), "fresh");
        bar->removeFromParent(true);
    }
    // A restart: the history comes back from the device and the line is not shown again.
    PanelRollInfo::radioOldList = Value::newArray();
    // The static list was emptied just before, so whatever the new ticker finds in it can only
    // have been read from the device.
    auto again = ticker();
    EXPECT_EQ(PanelRollInfo::radioOldList[99].asString(), "fresh");
    GlobalFunction::ROLL_LIST = lines({"tip"});
    // The reply brings one server line, and the single tip is placed behind it, which makes two
    // entries.
    again->reGetRadio(Value::newObject(
        {{"data", Value::newObject({{"sys", Value::newArray({Value::newObject({{"rtype", "bugle"}, {"name", "A"}, {"msg", "x"}})})}})}}));
    ASSERT_EQ(again->mArr.length(), 2u) << "a new server line and the tips";
    // The second reply replaces the list instead of adding to it: the length is still two, with
    // the new line first and the tip after it. The numeric rtype 46500 selects the language text
    // of that number.
    again->reGetRadio(Value::newObject({{"data", Value::newObject({{"sys", Value::newArray({Value::newObject({{"rtype", 46500}, {"name", "B"}, {"lv", 3}})})}})}}));
    EXPECT_EQ(again->mArr.length(), 2u);
    EXPECT_NE(again->mArr[0].asString().find("reached level 3"), std::string::npos);

    // A stored value that is no list of lines is an empty history.
    GlobalLocalStore::setRadio(Value("junk"));
    EXPECT_EQ(PanelRollInfo::loadHistory().length(), 0u);
}

TEST_F(Ticker, BoughtBroadcastsComeLastFirstAndShowTheirTagsLiterally) {
    const Value data = Value::newObject(
        {{"self", Value::newArray({Value::newObject({{"rtype", 46500}, {"name", "Me"}, {"lv", 9}})})},
         {"bugle", Value::newArray({Value::newObject({{"name", "Ann"}, {"msg", "first"}}),
                                    Value::newObject({{"name", "Bob"}, {"msg", "<font color='#ff0000' size='60'>BIG</font>"}})})},
         {"sys", Value::newArray({Value::newObject({{"rtype", 46500}, {"name", "Sys"}, {"lv", 1}})})},
         {"extra", 5}});
    // The four lines come out as self, then the bought broadcasts from last to first, then sys.
    // The key "extra" belongs to no known list and adds nothing. The bought rows carry no rtype,
    // yet they are still worded by the "bugle" text.
    const Value shown = PanelRollInfo::replyLines(data);
    ASSERT_EQ(shown.length(), 4u);
    EXPECT_NE(shown[0].asString().find("[Me]"), std::string::npos);
    EXPECT_NE(shown[1].asString().find("Bob"), std::string::npos) << "the last bought broadcast first";
    EXPECT_NE(shown[2].asString().find("Ann"), std::string::npos);
    EXPECT_NE(shown[3].asString().find("[Sys]"), std::string::npos);
    // A player typed this message, so its markup has to be escaped before it is put into the line.
    // Otherwise the broadcast could change the size and colour of the ticker's text.
    EXPECT_EQ(shown[1].asString().find("<font"), std::string::npos) << shown[1].asString();
    EXPECT_NE(shown[1].asString().find("&lt;font"), std::string::npos);

    // On the ticker the tag is text: no red font of size 60 enters the line's markup.
    auto bar = ticker();
    // The reply is shown at once when the ticker is idle, so the text field can be read without
    // running frames. The row used is Bob's, the one with the tag.
    bar->reGetRadio(Value::newObject({{"data", Value::newObject({{"bugle", Value::newArray({data["bugle"][1]})}})}}));
    EXPECT_EQ(bar->mTxt_info->text().find("size='60'"), std::string::npos) << bar->mTxt_info->text();
    EXPECT_NE(bar->mTxt_info->text().find("&lt;font"), std::string::npos) << bar->mTxt_info->text();

    // Missing or wrongly typed lists are skipped.
    EXPECT_EQ(PanelRollInfo::replyLines(Value::newObject({{"self", 3}, {"bugle", "x"}})).length(), 0u);
}

TEST_F(Ticker, APollWaitsForItsIntervalTheLevelAnIdleLineAndNoBattle) {
    const double now = SendAndSelect::s_systemTimer_nowSecond;
    struct Case {
        const char* name;
        Value radio;
        int lv;
        double lastTime;
        int timeOut;
        bool battle;
        std::string guide;
        bool due;
    };
    // Each row changes one condition of the first, so a wrong answer points to that condition. An
    // interval of 5 means 300 seconds: 299 seconds after the last poll it is too early, 301
    // seconds after it the poll is due. A last time of 0 lies so far back that the interval has
    // always passed.
    const std::vector<Case> cases{
        {"first poll", Value::newArray({5, 1, 0, 10}), 20, 0, 0, false, "", true},
        {"below the level", Value::newArray({5, 1, 0, 10}), 9, 0, 0, false, "", false},
        {"a row without a level: no level bar", Value::newArray({5, 1, 0}), 9, 0, 0, false, "", true},
        {"within the interval", Value::newArray({5, 1, 0, 10}), 20, now - 299, 0, false, "", false},
        {"past the interval", Value::newArray({5, 1, 0, 10}), 20, now - 301, 0, false, "", true},
        {"interval 0: every time", Value::newArray({0, 1, 0, 10}), 20, now - 1, 0, false, "", true},
        {"negative interval: never", Value::newArray({-1, 1, 0, 10}), 20, 0, 0, false, "", false},
        {"a request pending", Value::newArray({5, 1, 0, 10}), 20, 0, 3, false, "", false},
        {"a battle loaded", Value::newArray({5, 1, 0, 10}), 20, 0, 0, true, "", false},
        {"a tutorial runs", Value::newArray({5, 1, 0, 10}), 20, 0, 0, false, "A", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalData::s_mConfig_simple.set("radio", c.radio);
        GlobalData::s_userData(Value::newObject({{"lv", c.lv}}));
        PanelRollInfo::lastTime = c.lastTime;
        SendAndSelect::s_serviceTimeOutNum = c.timeOut;
        // The pointer only stands for a loaded battle and really points at this fixture. pollDue
        // may compare it with null but must not follow it.
        com::pelvan::game::module::map::GameMap::currentMap =
            c.battle ? reinterpret_cast<com::pelvan::game::module::map::GameMap*>(this) : nullptr;
        GlobalData::s_currentGuide = c.guide;
        EXPECT_EQ(PanelRollInfo::pollDue(1), c.due);
    }
    // The last row leaves the guide set to "A", and these statics are cleared here so that later
    // tests can poll again.
    com::pelvan::game::module::map::GameMap::currentMap = nullptr;
    GlobalData::s_currentGuide.clear();
    SendAndSelect::s_serviceTimeOutNum = 0;
}

TEST_F(Ticker, ALineSlidesInStandsFiveSecondsAndTheTipsFollowFromTheirFirst) {
    GlobalLanguageStr::setText("46000", "tip one");
    GlobalLanguageStr::setText("46001", "tip two");
    // The level bar of 99 is above the player's 20, so no poll can put new lines into the list
    // while the clock runs.
    GlobalData::s_mConfig_simple.set("radio", Value::newArray({5, 1, 0, 99}));   // no polls
    auto bar = ticker();
    bar->pushStr("news");
    bar->setInfoStr();
    // A line starts at 650 and slides left to about 10. Once it stands there, mRoll is false and
    // the timer for its stay is running.
    EXPECT_EQ(bar->mRoll_info->x(), 650);
    settle(60);
    EXPECT_LT(bar->mRoll_info->x(), 10 + 1);
    EXPECT_FALSE(bar->mRoll) << "standing";
    ASSERT_NE(bar->mTimer, nullptr);
    // The stay is 5000 milliseconds: after 4999 nothing may have moved on, and the last
    // millisecond fires the timer. The clock is advanced by hand, so timers run only when
    // runDueTimers() is called.
    gpu.host.manualClock().advance(4999);
    platform::utils::runDueTimers();
    EXPECT_EQ(bar->mStep, 0);
    gpu.host.manualClock().advance(1);
    platform::utils::runDueTimers();
    // The list was used up: the tips, from their first line.
    EXPECT_EQ(bar->mStep, 0);
    // Every tip the language table words (the two set here among them).
    ASSERT_GE(bar->mArr.length(), 2u);
    ASSERT_EQ(bar->mArr.length(), GlobalFunction::ROLL_LIST.length());
    EXPECT_EQ(bar->mArr[0].asString(), GlobalFunction::ROLL_LIST[0].asString());
    // mStep is 0 before and after the change of list, so it cannot show that anything happened.
    // The running flag and the start position of 650 prove that a new line has set off.
    EXPECT_TRUE(bar->mRoll);
    EXPECT_EQ(bar->mRoll_info->x(), 650);
    // Disposing must also stop the timer, since one that fired later would work on a ticker that
    // has left the stage.
    bar->removeFromParent(true);
    // Disposed, the ticker's timer is gone and a late reply changes nothing.
    EXPECT_EQ(bar->mTimer, nullptr);
}

}  // namespace
