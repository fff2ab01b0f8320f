// The help hub's rows and pop-ups: the entries' actions, the quit dialog, the forum address, the
// settings switches, the gift code and the name change (against the local test gateway), the
// notice page's web view, the terms agreement and the player's own servers.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemHelp.h"
#include "com/pelvan/game/ui/element/ItemHelpSetting.h"
#include "com/pelvan/game/ui/element/ItemMyService.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/HelpPopUps.h"
#include "com/pelvan/game/ui/panel/PanelHelpNotice.h"
#include "com/pelvan/game/ui/screen/PanelServiceForMine.h"
#include "com/pelvan/game/ui/screen/SignInFixture.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/StageWebViewBase.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "lattice/controls/List.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"
#include "lattice/display/Scale9Image.h"
#include "native/text/NativeText.h"
#include "platform/DesktopOpener.h"
#include "platform/HeadlessHost.h"
#include "platform/Host.h"
#include "platform/Json.h"
#include "platform/utils/Trace.h"
#include "support/PumpUntil.h"
#include "support/FakeOpener.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::game::global::text;
using com::pelvan::game::ui::element::ItemHelp;
using com::pelvan::game::ui::element::ItemHelpSetting;
using com::pelvan::game::ui::element::ItemMyService;
using com::pelvan::game::ui::panel::PanelHelpAwardCode;
using com::pelvan::game::ui::panel::PanelHelpNameChange;
using com::pelvan::game::ui::panel::PanelHelpSetting;
using com::pelvan::game::ui::panel::PanelHelpNotice;
using com::pelvan::game::ui::panel::PanelNoticeQv;
using com::pelvan::game::ui::screen::PanelServiceForMine;
using com::pelvan::global::GlobalStaticConst;
using com::pelvan::net::SendAndSelect;
using com::pelvan::sound::SoundManager;
using platform::Value;
using signin::GlobalData;
using Strings = std::vector<std::string>;

// Runs the help rows and pop-ups in a headless game, against a test gateway that belongs to the
// fixture. A test presses a control by dispatching TRIGGERED, then reads what the constructor's
// stubs noted: channel calls in calls, dialogs in alerts, log lines in traces. Requests that reach
// the gateway are waited for with settled() and read back from its log with sent() and
// lastParams(). Much of the state touched is static and outlives a test, so the destructor puts
// back what the constructor replaced, and tests that change other statics restore them at their
// end.
struct HelpScreens : signin::SignInFixture {
    testing_net::TestGateway gateway{{"--server-now", "2026-03-01T12:00:00Z"}};
    // One dialog the game asked for. The group holds the button labels and handlers, so a test
    // presses a button by calling group->ok() or group->no(). It is optional, so a test checks it
    // before using it.
    struct Alert {
        std::string info;
        std::optional<GlobalFunction::AlertButtonGroup> group;
    };
    std::vector<Alert> alerts;
    Strings calls;
    Strings traces;
    platform::utils::TraceHandler oldTrace;

    // The old connection and the request queue are cleared before connecting to this test's
    // gateway, so nothing left by an earlier test is answered here. The default replies cover the
    // three methods these screens send; a test that needs another answer overrides it with
    // gateway.scenario().
    HelpScreens() {
        testing_net::resetConnection();
        SendAndSelect::resetForTests();
        testing_net::connectTo(gateway);
        testing_net::serveDefaultReplies(gateway, {"user.get_reward_by_code", "user.change_name", "sys.get_user_zone"});
        useScenarioConfiguration();
        // Stands in for the real alert: it notes the text and the buttons and hands back an empty
        // sprite, so no dialog has to be laid out or touched. The lambda captures this, which is
        // why the destructor sets the factory back to null.
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info, auto group)
            -> std::shared_ptr<engine::display::DisplayObject> {
            alerts.push_back({info, group});
            return std::make_shared<engine::display::Sprite>();
        };
        // The gift code test counts plays of this sound, so a recording sound takes its place in
        // the shared library.
        for (const char* name : {"sound05"})
            SoundManager::soundLib[name] = std::make_shared<platform::media::RecordingSound>(name, 0, sounds);
        // The calls table is shared by all ItemHelp rows, so stubbing it once here reaches rows
        // made later by row(). Each stub writes its name and arguments as one string, which lets a
        // test compare the whole sequence of calls with a plain list.
        auto& c = ItemHelp::calls();
        c.showPanel = [this](const std::string& id) { calls.push_back("showPanel " + id); };
        c.popPanelHelp = [this](const std::string& path) { calls.push_back("popPanelHelp " + path); };
        // The suffix " +fallback" tells a row that hands over a fallback from one that does not:
        // the forum row is expected to give one, while entries such as ext_help_ky_user are
        // expected as a bare "extPF_bbs 66". The call is noted before the fallback runs.
        c.extPF_bbs = [this](int code, std::function<void()> fallback) {
            calls.push_back("extPF_bbs " + std::to_string(code) + (fallback ? " +fallback" : ""));
            // A channel without a forum of its own: the bridge calls the fallback.
            if (fallback) fallback();
        };
        c.popAppleComment = [this](bool url) { calls.push_back(std::string("popAppleComment ") + (url ? "true" : "false")); };
        c.extStatus = [this] { calls.push_back("extStatus"); };
        c.changeLogin = [this] { calls.push_back("changeLogin"); };
        c.getOtherSysHelp = [this](int code) { calls.push_back("getOtherSysHelp " + std::to_string(code)); };
        c.pfShare = [this](int index, const std::string& s) { calls.push_back("pfShare " + std::to_string(index) + " '" + s + "'"); };
        c.faceBook = [this] { calls.push_back("faceBook"); };
        c.outApp = [this] { calls.push_back("outApp"); };
        c.extPF_quit = [this] { calls.push_back("extPF_quit"); };
        c.quitGame = [this] { calls.push_back("quitGame"); };
        // setTraceHandler returns the handler it replaces. It is kept because the new one writes
        // into this fixture's traces and must be gone before the fixture is.
        oldTrace = platform::utils::setTraceHandler([this](std::string_view line) { traces.emplace_back(line); });
        // The starting record that later figures are measured against. With 100 coins, a rename
        // priced at 40 must leave 60, and a reply without gold must leave 5000.
        GlobalData::s_userData(platform::Json::parse(
            R"({"uid": "10001", "name": "Aldren", "lv": 30, "coin": 100, "gold": 5000, "energy": 80,
                "attrs": {"avatar_len": 50, "roulette": 3}})"));
    }
    // This body runs before the members are destroyed, so the handlers that capture this are taken
    // away while calls, alerts and traces still exist. The channel type, the stored login, the iOS
    // flag and the web view go back to neutral values, which lets a test change them without
    // cleaning up itself, even when an ASSERT leaves it early.
    ~HelpScreens() override {
        platform::utils::setTraceHandler(oldTrace);
        ItemHelp::resetForTests();
        GlobalFunction::s_alertFactory = nullptr;
        platform::DesktopOpener::resetForTests();
        GlobalLocalStore::s_pf_type_curr = "local";
        GlobalLocalStore::s_login_SendData = nullptr;
        GlobalStaticConst::s_isIOS = false;
        GlobalData::s_stageWebViewBase = nullptr;
        SendAndSelect::resetForTests();
        testing_net::resetConnection();
    }
    // Pumps until no request is left in the send queue, and returns what pumpUntil reports, so
    // callers wrap it in ASSERT_TRUE. Tests usually call settle() afterwards, to let the screens
    // act on the reply before they are examined.
    static bool settled() {
        return zavtest::pumpUntil([] { return SendAndSelect::s_serviceData.empty(); });
    }
    // Method names from the gateway's request log, in log order. The log is not emptied between
    // calls, so the result covers the whole test so far, not just the latest press.
    Strings sent() {
        Strings out;
        const Value log = platform::Json::parse(gateway.get("/__log"));
        for (std::size_t i = 0; i < log.length(); ++i) out.push_back(log[i]["envelope"]["method"].toString());
        return out;
    }
    // The params of the last request of the method, without the protocol's action id.
    std::string lastParams(const std::string& method) {
        // The loop does not stop at a match, so a later request of the same method overwrites an
        // earlier one. A method that was never sent leaves the empty object and comes back as
        // "{}".
        const Value log = platform::Json::parse(gateway.get("/__log"));
        Value found = Value::newObject();
        for (std::size_t i = 0; i < log.length(); ++i)
            if (log[i]["envelope"]["method"].toString() == method) found = log[i]["envelope"]["params"];
        // The members are copied into a new object in their logged order, leaving out actionID, so
        // the result can be compared as an exact JSON string.
        Value out = Value::newObject();
        if (found.isObject())
            for (const auto& [key, value] : found.object()->members())
                if (key != "actionID") out.set(key, value);
        return platform::Json::stringify(out);
    }
    // Opens a pop-up by the game's own route, so that it has a stage and its native input by the
    // time the test uses it. The layers have to be stacked first, because the pop-up is added to
    // them. P must be constructible without arguments.
    template <class P>
    std::shared_ptr<P> openPop() {
        stackLayers();
        auto pop = std::make_shared<P>();
        game->openPopForPanel(pop);
        settle(10);
        return pop;
    }
    // A row that is already on the stage when its data is set. The title is the same for all rows,
    // so differences in behaviour come from the name alone. The caller removes the row when done
    // with it.
    std::shared_ptr<ItemHelp> row(const std::string& name) {
        auto item = std::make_shared<ItemHelp>();
        gpu.root().addChild(item);
        item->setData(Value::newObject({{"name", name}, {"title", 20100}}));
        return item;
    }
    // The native stage under the drawn one. Text inputs such as nt are children of its root rather
    // than of their pop-up, so tests count its children to see that an input was taken away.
    platform::Host& host() { return *GlobalData::s_mEngine->nativeStage(); }
    bool traced(const std::string& part) const {
        for (const auto& t : traces)
            if (t.find(part) != std::string::npos) return true;
        return false;
    }
};

// ---- The help rows ----

TEST_F(HelpScreens, EachEntryNameMakesItsCallAndAnUnknownNamePlaysOnlyTheButtonSound) {
    using com::pelvan::global::MainConfig;
    // Names paired with the exact calls they must cause. Several names share one channel call and
    // differ only in its number, so the number is part of the expected string: ext_help_91_pf
    // gives 2, ext_help_91_FeedBack gives 3. The last two names have no action, and their empty
    // lists mean that no call at all may be noted.
    const struct {
        const char* name;
        Strings calls;
    } cases[] = {
        {"center_help_avatar", {"showPanel center_help_avatar"}},
        {"center_help_notice", {"popPanelHelp " + MainConfig::SERVER_ADDRESS_NOTICE}},
        {"center_help_help", {"popPanelHelp " + MainConfig::SERVER_ADDRESS_HELP_HELP}},
        {"center_help_setting", {"showPanel center_help_setting"}},
        {"center_help_award_code", {"showPanel center_help_award_code"}},
        {"center_help_name", {"showPanel center_help_name"}},
        {"ext_help_ky_user", {"extPF_bbs 66"}},
        {"ext_help_91_pf", {"extPF_bbs 2"}},
        {"ext_help_91_bbs", {"extPF_bbs 0"}},
        {"ext_help_91_FeedBack", {"extPF_bbs 3"}},
        {"ext_help_dk_accountmanager", {"extPF_bbs 4"}},
        {"ext_help_anzhi_accountmanager", {"extPF_bbs 44"}},
        {"ext_help_pp_accountmanager", {"extPF_bbs 55"}},
        {"pf_comment_gift_fun", {"popAppleComment true"}},
        {"ext_help_360_settings", {"extStatus"}},
        {"tw_change_login", {"changeLogin"}},
        {"tw_system_help", {"getOtherSysHelp 0"}},
        {"center_help_uid_change", {"getOtherSysHelp 2"}},
        {"pf_share", {"pfShare 0 ''"}},
        {"face_book", {"faceBook"}},
        {"no_such_entry", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        // The play counter is not reset between rows, so the check is on the difference. Exactly
        // one more play is expected even for a name without an action, since the sound belongs to
        // the press and not to the entry.
        const int before = played("btn1");
        auto item = row(c.name);
        item->mBtn->dispatchEventWith(engine::events::Event::TRIGGERED);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(played("btn1"), before + 1);
        EXPECT_TRUE(alerts.empty());
        item->removeFromParent(true);
    }
    // Pins the action table itself: its first entry and its size. Adding or removing an entry
    // fails here, as a reminder to bring the cases above into line. The quit and forum entries
    // have tests of their own below.
    EXPECT_EQ(ItemHelp::actions().front().first, "center_help_avatar");
    EXPECT_EQ(ItemHelp::actions().size(), 23u);
}

// The extra 15 is on the width alone, so the row is wider than its button but exactly as high.
TEST_F(HelpScreens, TheRowIsTheButtonWidthAndFifteen) {
    auto item = row("center_help_notice");
    EXPECT_EQ(item->width(), item->mBtn->width() + 15);
    EXPECT_EQ(item->height(), item->mBtn->height());
    EXPECT_EQ(item->mBtn->width(), ItemHelp::BUTTON_WIDTH);
    item->removeFromParent(true);
}

// Off iOS, OK quits the game and the other button goes to the channel's quit. On iOS, OK leaves
// the app, or changes the login on hobios, and the other button makes no call. That button still
// needs a handler, which is why group.no is asserted before it is called.
TEST_F(HelpScreens, TheQuitDialogsButtonsOnAndOffIosAndOnHobios) {
    const struct {
        bool ios;
        const char* pf;
        int noText;
        Strings okCalls;
        Strings noCalls;
    } cases[] = {
        {false, "local", 20250, {"quitGame"}, {"extPF_quit"}},
        {true, "local", 20251, {"outApp"}, {}},
        {true, "hobios", 20251, {"changeLogin"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pf) + (c.ios ? " iOS" : ""));
        // Both settings are in place before the row is built and pressed, so it doesn't matter at
        // which of those moments they are read. The fixture's destructor puts them back.
        GlobalStaticConst::s_isIOS = c.ios;
        GlobalLocalStore::s_pf_type_curr = c.pf;
        alerts.clear();
        auto item = row("center_help_quit");
        item->mBtn->dispatchEventWith(engine::events::Event::TRIGGERED);
        ASSERT_EQ(alerts.size(), 1u);
        const auto& group = *alerts[0].group;
        EXPECT_NE(alerts[0].info.find(text(90045)), std::string::npos);
        EXPECT_EQ(group.okUI.value_or(""), text(20249));
        EXPECT_EQ(group.noUI.value_or(""), text(c.noText));
        EXPECT_TRUE(group.closeA.isBool() && group.closeA.asBool());
        // Cleared before each handler, so a call is credited to the button that made it and not to
        // the row's own press or to the other button.
        calls.clear();
        group.ok();
        EXPECT_EQ(calls, c.okCalls);
        calls.clear();
        ASSERT_TRUE(group.no);
        group.no();
        EXPECT_EQ(calls, c.noCalls);
        item->removeFromParent(true);
    }
}

TEST_F(HelpScreens, AForumAddressOpensOnlyWhenTheOpenerTakesIt) {
    std::vector<Strings> launched;
    platform::DesktopOpener::setDesktopAvailable(true);
    // Notes the program and its arguments in one list instead of starting anything. Returning true
    // tells the opener that the launch worked, so in this test a refusal can only come from the
    // checks made before a launch.
    platform::DesktopOpener::setLauncher([&](const std::string& program, const Strings& args) {
        launched.push_back({program});
        for (const auto& a : args) launched.back().push_back(a);
        return true;
    });
    GlobalLocalStore::s_pf_type_curr = "tvky";
    // Puts the forum table into the client configuration, building that object first when there is
    // none. A null pointer sets the key to undefined, for the case with no table at all, which
    // differs from a table without an entry for the current channel.
    const auto withForum = [](const char* json) {
        Value client = GlobalData::s_mConfig_client.isObject() ? GlobalData::s_mConfig_client : Value::newObject();
        if (json) client.set("pf_bbs_url", platform::Json::parse(json));
        else client.set("pf_bbs_url", Value::undefined());
        GlobalData::s_mConfig_client = client;
    };
    // The table is looked up by channel, here "tvky". An https address is accepted; plain http to
    // another host, other schemes, an empty string and a value that is not a string are refused. A
    // missing entry or table ends the same way as a refused address.
    const struct {
        const char* name;
        const char* urls;
        bool opened;
    } cases[] = {
        {"https", R"({"tvky": "https://forum.example.com/board"})", true},
        {"plain http elsewhere", R"({"tvky": "http://x"})", false},
        {"a number", R"({"tvky": 12345})", false},
        {"javascript", R"({"tvky": "javascript:x"})", false},
        {"file", R"({"tvky": "file:///etc/passwd"})", false},
        {"empty", R"({"tvky": ""})", false},
        {"no channel entry", R"({"other": "https://forum.example.com/"})", false},
        {"no table", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        withForum(c.urls);
        launched.clear();
        alerts.clear();
        calls.clear();
        traces.clear();
        auto item = row("center_help_bbs");
        item->mBtn->dispatchEventWith(engine::events::Event::TRIGGERED);
        if (c.opened) {
            // An accepted address still goes through the channel first. The stub then runs the
            // fallback, as a channel without its own forum would, and it is the fallback that
            // opens the browser.
            EXPECT_EQ(calls, Strings{"extPF_bbs 0 +fallback"});
            ASSERT_EQ(launched.size(), 1u);
            EXPECT_EQ(launched[0], (Strings{platform::DesktopOpener::PROGRAM, "https://forum.example.com/board"}));
            EXPECT_TRUE(alerts.empty());
        } else {
            // The address is judged before the channel is asked, so a refused one reaches neither
            // the channel nor the opener, and the player gets a message instead of silence.
            EXPECT_TRUE(calls.empty()) << "no channel call";
            EXPECT_TRUE(launched.empty());
            ASSERT_EQ(alerts.size(), 1u);
            // Only the start of the message is compared, so the test does not depend on how the
            // rest of it is filled in.
            EXPECT_NE(alerts[0].info.find(text(90046).substr(0, 10)), std::string::npos);
            // A refused address must not be repeated in the log either, so the lines are searched
            // for a telling part of three of the refused ones.
            for (const auto& t : traces) {
                EXPECT_EQ(t.find("javascript:"), std::string::npos) << t;
                EXPECT_EQ(t.find("/etc/passwd"), std::string::npos) << t;
                EXPECT_EQ(t.find("http://x"), std::string::npos) << t;
            }
        }
        item->removeFromParent(true);
    }
}

// ---- Settings ----

TEST_F(HelpScreens, TheSwitchesFlipAtOnceAndStoreBothKeys) {
    // Both flags are static and shared with other tests. They are set to true here so that the
    // first press is a switch-off, and set to true again at the end.
    SoundManager::isMusicPlay = true;
    SoundManager::isSoundPlay = true;
    // Reads the stored settings back as text, so that one comparison covers both keys and their
    // values.
    const auto stored = [] { return platform::Json::stringify(GlobalLocalStore::getCurrMusic()); };
    // The id decides which switch the row becomes: 0 for music, 5 for sound. The title plays no
    // part in the checks.
    const auto make = [this](int id) {
        auto item = std::make_shared<ItemHelpSetting>();
        gpu.root().addChild(item);
        item->setData(Value::newObject({{"id", id}, {"title", "t"}}));
        return item;
    };
    // The switch names what a press does; the close buttons' word would read "Close" on it.
    const std::string turnOff = com::pelvan::game::global::GlobalLanguageStr::getLanguageStr(Value("setting_off"));
    EXPECT_EQ(turnOff, "Turn off");
    EXPECT_NE(turnOff, text(20121));
    auto music = make(0);
    EXPECT_EQ(music->mImg_bg_lv->text(), turnOff);
    // One press changes three things together: the flag, the label, which now offers switching on,
    // and the stored pair. The sound key is written as well, with its unchanged value 1.
    music->mImg_bg_lv->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_FALSE(SoundManager::isMusicPlay);
    EXPECT_EQ(music->mImg_bg_lv->text(), text(20120));
    EXPECT_EQ(stored(), R"({"music":0,"sound":1})");

    // Id 5 is the sound switch; it writes the music key too.
    auto sound = make(5);
    sound->mImg_bg_lv->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_FALSE(SoundManager::isSoundPlay);
    EXPECT_TRUE(!SoundManager::isMusicPlay);
    EXPECT_EQ(stored(), R"({"music":0,"sound":0})");

    // The same row is pressed again after the sound was switched off. The music goes back to 1
    // while the sound stays at 0, so a press must store the current state of both switches and not
    // the values from when the row was made.
    music->mImg_bg_lv->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_TRUE(SoundManager::isMusicPlay);
    EXPECT_EQ(music->mImg_bg_lv->text(), turnOff);
    EXPECT_EQ(stored(), R"({"music":1,"sound":0})");

    // A music row made while the music is off shows the switch-on label.
    SoundManager::getOnlyExample().setMusic(false);
    // The label comes from the state at the time the row gets its data, not from a default.
    // Without that, a reopened settings panel would offer to switch off music that is already off.
    auto again = make(0);
    EXPECT_EQ(again->mImg_bg_lv->text(), text(20120));
    for (auto* r : {music.get(), sound.get(), again.get()}) r->removeFromParent(true);
    SoundManager::isMusicPlay = true;
    SoundManager::isSoundPlay = true;
}

// Escape closes the settings as their close button does; another key does not, and a dialog over
// them keeps the key for itself.
TEST_F(HelpScreens, EscapeClosesTheSettingsUnlessADialogStandsOverThem) {
    // The smallest manager that can say whether a dialog is up: content is set while one stands
    // and null when none does. The test writes content directly, so no real dialog has to be
    // opened.
    struct OneDialog : com::pelvan::game::GameHooks::PopUpContentManager {
        std::shared_ptr<engine::display::DisplayObject> getContent() const override { return content; }
        void close() override { content.reset(); }
        void openOne(const std::shared_ptr<engine::display::DisplayObject>& c, bool) override { content = c; }
        std::shared_ptr<engine::display::DisplayObject> content;
    };
    auto dialogs = std::make_shared<OneDialog>();
    const auto kept = game->mPopUpContentManager;
    game->mPopUpContentManager = dialogs;
    // Key injection exists on the headless host only. The cast is to a reference, so on another
    // kind of host it throws at once instead of carrying on with a null pointer.
    auto& keys = dynamic_cast<platform::HeadlessHost&>(host());
    // A complete key stroke. The injected events do nothing until dispatchEvents() hands them on,
    // and settle() then gives the panel time to close before its stage is checked.
    const auto press = [&](unsigned code) {
        keys.injectKeyDown(code);
        keys.injectKeyUp(code);
        keys.dispatchEvents();
        settle(30);
    };
    auto settings = openPop<PanelHelpSetting>();
    ASSERT_TRUE(settings->stage());
    // 13 is Enter and 27 is Escape. The same open panel goes through all three strokes: Enter
    // leaves it, Escape under a dialog leaves it, and Escape closes it once the dialog is gone.
    press(13);
    EXPECT_TRUE(settings->stage()) << "Enter is not for the settings";
    dialogs->content = std::make_shared<engine::display::Sprite>();
    press(27);
    EXPECT_TRUE(settings->stage()) << "a dialog stands over the settings";
    dialogs->content.reset();
    press(27);
    EXPECT_FALSE(settings->stage());
    // The game keeps using this manager after the test, so the one it had before is put back.
    game->mPopUpContentManager = kept;
}

// ---- Gift code ----

TEST_F(HelpScreens, AGiftCodeReplyKeepsWhatItLacksAndShowsTheRewards) {
    // Notes only the type of each award shown. The reply's rewards object has the single key coin,
    // so exactly one entry is expected.
    std::vector<std::string> awards;
    com::pelvan::game::global::AwardHooks::get().popAward = [&](const std::string& type, const std::string&, const Value&,
                                                                 bool, const Value&) { awards.push_back(type); };
    // The reply's figures are new totals, not amounts to add. The record starts at 100 coins, and
    // the reply says 130 together with a reward of 30; the record must end at 130, where adding
    // the total would give 230. Gold and attrs are left out on purpose, to show that a missing key
    // leaves the stored value alone.
    gateway.scenario("user.get_reward_by_code",
                     R"({"data": {"coin": 130, "energy": 90, "info": "Thanks", "rewards": {"coin": 30}}})");
    const int nativeBefore = host().stageRoot().numChildren();
    auto pop = openPop<PanelHelpAwardCode>();
    ASSERT_TRUE(pop->nt);
    // The input is a child of the native stage, so closing the pop-up does not remove it by
    // itself. The child count taken before opening is compared again after closing.
    EXPECT_EQ(pop->nt->parent(), &host().stageRoot());
    pop->nt->setText("SPRING24");
    pop->mBtn_search->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(pop->nt->text(), "") << "emptied at once";
    ASSERT_TRUE(settled());
    settle(5);
    EXPECT_EQ(lastParams("user.get_reward_by_code"), R"({"code":"SPRING24"})");
    const Value& user = GlobalData::s_userData();
    EXPECT_EQ(user["coin"].toNumber(), 130);
    EXPECT_EQ(user["energy"].toNumber(), 90);
    EXPECT_EQ(user["gold"].toNumber(), 5000) << "no gold in the reply: the gold stays";
    EXPECT_EQ(user["attrs"]["roulette"].toNumber(), 3) << "no attrs in the reply: the attrs stay";
    EXPECT_EQ(played("sound05"), 1);
    EXPECT_EQ(awards, Strings{"coin"});

    // An empty code goes as it is.
    pop->mBtn_search->dispatchEventWith(engine::events::Event::TRIGGERED);
    ASSERT_TRUE(settled());
    EXPECT_EQ(lastParams("user.get_reward_by_code"), R"({"code":""})");
    closePops();
    EXPECT_EQ(host().stageRoot().numChildren(), nativeBefore) << "the input left with the pop-up";
}

TEST_F(HelpScreens, AGiftCodeReplyAfterThePopUpClosedStillPatchesTheRecord) {
    gateway.scenario("user.get_reward_by_code", R"({"data": {"gold": 7000, "attrs": {"avatar_len": 60}, "info": "x", "rewards": {}}})");
    auto pop = openPop<PanelHelpAwardCode>();
    pop->nt->setText("LATE1");
    pop->mBtn_search->dispatchEventWith(engine::events::Event::TRIGGERED);
    // The pop-up is closed before settled() pumps the reply in, so the answer finds its sender
    // gone. The player's record must still take the new values, because the server has already
    // granted them, while the pop-up's own part, such as the sound, must not run.
    closePops();
    ASSERT_TRUE(settled());
    settle(5);
    EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), 7000);
    EXPECT_EQ(GlobalData::s_userData()["attrs"]["avatar_len"].toNumber(), 60);
    EXPECT_EQ(played("sound05"), 0) << "nothing of the pop-up runs";
}

// ---- Name change ----

TEST_F(HelpScreens, TheNameChecksRunInOrderBeforeAnythingIsSent) {
    // The price is set through a second handle to the configuration object, which the pop-up then
    // reads. The later rename test relies on the same thing.
    Value simple = GlobalData::s_mConfig_simple;
    simple.set("rename", 100);
    // The price is 100, so 100 coins pass and 99 bring up the coin dialog. A message number means
    // that the name was turned down. The last column pins what stays in the input: the text is
    // kept for the confirmation and for the current name, and emptied in the other cases.
    const struct {
        const char* name;
        double coins;
        const char* typed;
        int message;        // 0: the confirmation
        bool coinDialog;
        const char* left;   // the input's text afterwards
    } cases[] = {
        {"coins equal to the price go on", 100, "Brannoc", 0, false, "Brannoc"},
        {"one coin short", 99, "Brannoc", 0, true, ""},
        {"one character", 100, "B", 10012, false, ""},
        {"a space", 100, "Bran noc", 90123, false, ""},
        {"empty", 100, "", 90011, false, ""},
        {"the current name", 100, "Aldren", 90288, false, "Aldren"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalData::s_userData()["coin"];
        Value user = GlobalData::s_userData();
        user.set("coin", c.coins);
        alerts.clear();
        // Each case gets a new pop-up, so text left by the case before cannot affect it. The coins
        // are set first, so the price check sees this case's amount.
        auto pop = openPop<PanelHelpNameChange>();
        ASSERT_TRUE(pop->nt);
        pop->nt->setText(c.typed);
        pop->mBtn_search->dispatchEventWith(engine::events::Event::TRIGGERED);
        ASSERT_FALSE(alerts.empty());
        const Alert& shown = alerts.back();
        if (c.coinDialog) {
            EXPECT_TRUE(shown.group.has_value());
        } else if (c.message == 0) {
            EXPECT_NE(shown.info.find("Brannoc"), std::string::npos) << shown.info;
            ASSERT_TRUE(shown.group);
            EXPECT_TRUE(shown.group->ok);
        } else {
            EXPECT_NE(shown.info.find(text(c.message).substr(0, 12)), std::string::npos) << shown.info;
        }
        EXPECT_EQ(pop->nt->text(), c.left);
        if (c.message == 90288) {
            // Both buttons bring the input back, still holding the name.
            ASSERT_TRUE(shown.group && shown.group->ok && shown.group->no);
            shown.group->no();
            EXPECT_TRUE(pop->mInputShown);
            EXPECT_EQ(pop->nt->text(), "Aldren");
        }
        closePops();
    }
    settle(5);
    // No confirmation was accepted in the loop, so no rename may be in the gateway's log. The
    // settle() before it gives a request sent by mistake the time to arrive there.
    for (const auto& m : sent()) EXPECT_NE(m, "user.change_name");
}

TEST_F(HelpScreens, ANameTheServerRefusesChangesNeitherNameNorCoinsAndAnAcceptedOneDoes) {
    Value simple = GlobalData::s_mConfig_simple;
    simple.set("rename", 40);
    // A return code other than success, with empty data. The request is still answered, so
    // settled() succeeds and the test can check that the refusal left the name and the 100 coins
    // alone.
    gateway.scenario("user.change_name", R"({"return_code": 17, "data": {}})");
    auto pop = openPop<PanelHelpNameChange>();
    pop->nt->setText("Brannoc");
    pop->mBtn_search->dispatchEventWith(engine::events::Event::TRIGGERED);
    ASSERT_TRUE(alerts.back().group && alerts.back().group->ok);
    // The search button only raised the confirmation; its OK handler is what sends the request.
    // The input is emptied and shown again right away, without waiting for the server.
    alerts.back().group->ok();
    EXPECT_EQ(pop->nt->text(), "") << "emptied at once, before the reply";
    EXPECT_TRUE(pop->mInputShown);
    ASSERT_TRUE(settled());
    settle(5);
    EXPECT_EQ(lastParams("user.change_name"), R"({"name":"Brannoc"})");
    EXPECT_EQ(GlobalData::s_userData()["name"].toString(), "Aldren");
    EXPECT_EQ(GlobalData::s_userData()["coin"].toNumber(), 100);

    gateway.scenario("user.change_name", R"({"data": {}})");
    // The name has to be typed again because the first attempt emptied the input.
    pop->nt->setText("Brannoc");
    pop->mBtn_search->dispatchEventWith(engine::events::Event::TRIGGERED);
    alerts.back().group->ok();
    ASSERT_TRUE(settled());
    settle(5);
    EXPECT_EQ(GlobalData::s_userData()["name"].toString(), "Brannoc");
    // The accepted reply carries no data, so the client works out the new balance itself: 100
    // coins less the price of 40 is 60. The name likewise comes from what was typed and not from
    // the reply.
    EXPECT_EQ(GlobalData::s_userData()["coin"].toNumber(), 60);
    EXPECT_NE(alerts.back().info.find("Brannoc"), std::string::npos);
    closePops();
}

// ---- The notice page and the terms ----

TEST_F(HelpScreens, TheNoticePageLoadsItsAddressInOneWebViewThatGoesWithIt) {
    using com::pelvan::global::MainConfig;
    // The server address is static, so it is saved here and put back at the end. The page paths
    // are rebuilt after the change and before a page uses them.
    const std::string server = MainConfig::s_SERVER_ADDRESS;
    MainConfig::s_SERVER_ADDRESS = "http://127.0.0.1:8800";
    MainConfig::buildPagePaths();
    const int nativeBefore = host().stageRoot().numChildren();
    auto page = std::make_shared<PanelHelpNotice>(MainConfig::SERVER_ADDRESS_NOTICE, "Notice");
    traces.clear();
    gpu.root().addChild(page);
    settle(2);
    ASSERT_TRUE(GlobalData::s_stageWebViewBase);
    EXPECT_TRUE(traced("http://127.0.0.1:8800/notice/?v=" + MainConfig::VERSION_CURR)) << "the headless view logs the page";
    EXPECT_TRUE(page->mBtn_close);
    EXPECT_TRUE(page->mBg_help_style_0) << "the notice page has its decorations";
    // A second page replaces the first view.
    auto second = std::make_shared<PanelHelpNotice>("", "Help");
    // There is one shared web view. The second page takes it over, and removing that page clears
    // it, so when the first page is removed afterwards it must cope with a view that is already
    // gone.
    gpu.root().addChild(second);
    second->removeFromParent(true);
    EXPECT_FALSE(GlobalData::s_stageWebViewBase);
    page->removeFromParent(true);
    EXPECT_FALSE(GlobalData::s_stageWebViewBase);
    EXPECT_EQ(host().stageRoot().numChildren(), nativeBefore) << "no native view or input remains";
    MainConfig::s_SERVER_ADDRESS = server;
}

// The page shows in the desktop's browser, never in the frame: the frame says that it opened there,
// or that it could not (no desktop, or an opener that does not start), instead of loading for ever.
TEST_F(HelpScreens, TheNoticePageSaysWhetherItOpenedInTheBrowser) {
    using com::pelvan::global::MainConfig;
    const std::string server = MainConfig::s_SERVER_ADDRESS;
    MainConfig::s_SERVER_ADDRESS = "https://pages.example.com";
    MainConfig::buildPagePaths();
    const std::string notice = "https://pages.example.com" + MainConfig::SERVER_ADDRESS_NOTICE;
    // The desktop column says whether there is a desktop at all, the starts column what the
    // launcher returns. Without a desktop the page reports failure even though the launcher would
    // have succeeded. In the last case both are fine and it is the address, plain http to another
    // host, that is refused, so it is not shown either.
    const struct {
        const char* name;
        const char* server;
        bool desktop;
        bool starts;
        int line;
        bool address;   // the page's address is given, to open it elsewhere
    } cases[] = {
        {"opened", "https://pages.example.com", true, true, 99701, true},
        {"the opener does not start", "https://pages.example.com", true, false, 99702, true},
        {"no desktop", "https://pages.example.com", false, true, 99702, true},
        {"an address the opener refuses", "http://pages.example.com", true, true, 99702, false},
    };
    EXPECT_NE(text(99701), text(99702));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the page is built, so the page forms its address from this case's server. The
        // path stays the same, which is why notice holds the expected text in the cases that show
        // an address.
        MainConfig::s_SERVER_ADDRESS = c.server;
        platform::DesktopOpener::setDesktopAvailable(c.desktop);
        platform::DesktopOpener::setLauncher([&](const std::string&, const Strings&) { return c.starts; });
        auto page = std::make_shared<PanelHelpNotice>(MainConfig::SERVER_ADDRESS_NOTICE, "Notice");
        gpu.root().addChild(page);
        settle(2);
        ASSERT_TRUE(page->mBg_loading_txt);
        EXPECT_EQ(page->mBg_loading_txt->text(), text(c.line));
        if (c.address) {
            ASSERT_TRUE(page->mBg_address_txt);
            EXPECT_EQ(page->mBg_address_txt->text(), "Its address, to open it elsewhere:\n" + notice)
                << "the address whole on a line of its own";
            // On lines of its own under the notice's, inside the frame, above the close button.
            const auto line = page->mBg_loading_txt->getBounds(page.get());
            // All the bounds are taken in the page's own coordinates, so they can be compared with
            // each other and with the close button's y, although the texts and the frame sit at
            // different depths.
            const auto where = page->mBg_address_txt->getBounds(page.get());
            const auto frame = page->mBg_img->getBounds(page.get());
            EXPECT_GE(where.y, line.y + line.height);
            EXPECT_GE(where.x, frame.x);
            EXPECT_LE(where.x + where.width, frame.x + frame.width);
            EXPECT_LE(where.y + where.height, page->mBtn_close->y());
        } else {
            EXPECT_FALSE(page->mBg_address_txt) << "a refused address is not offered";
        }
        EXPECT_TRUE(page->mBtn_close && page->mBtn_close->visible());
        page->removeFromParent(true);
    }
    // The last case left the refused http server behind. The next part needs an address that the
    // opener takes.
    MainConfig::s_SERVER_ADDRESS = "https://pages.example.com";
    // The desktop's opener starts, and then finds no browser to start ("no method available"):
    // once it has ended the page says it could not be opened.
    {
        SCOPED_TRACE("the opener starts no browser");
        // Drops the launcher stub, so that a child process is really started and the fake opener
        // can answer for it. The reset is followed by setDesktopAvailable(true), so a desktop is
        // stated again before the page opens.
        platform::DesktopOpener::resetForTests();
        platform::DesktopOpener::setDesktopAvailable(true);
        zavtest::FakeOpener noBrowser(3);
        auto page = std::make_shared<PanelHelpNotice>(MainConfig::SERVER_ADDRESS_NOTICE, "Notice");
        gpu.root().addChild(page);
        settle(2);
        ASSERT_TRUE(page->mBg_loading_txt);
        EXPECT_EQ(page->mBg_loading_txt->text(), text(99701)) << "on its way";
        // The launch itself succeeded, so the page first says that it opened. The failure is known
        // only when the child has ended; reaping it here must change the text at once, as there is
        // no settle() between this and the checks.
        platform::DesktopOpener::reapChildren(true);
        EXPECT_EQ(page->mBg_loading_txt->text(), text(99702));
        ASSERT_TRUE(page->mBg_address_txt);
        EXPECT_EQ(page->mBg_address_txt->text(), "Its address, to open it elsewhere:\n" + notice);
        // Both pointers are turned into plain addresses because their static types differ.
        EXPECT_EQ(static_cast<const void*>(page->mBg_address_txt->parent()), static_cast<const void*>(page->mBg_img.get()))
            << "one address line, in the frame";
        page->removeFromParent(true);
    }
    platform::DesktopOpener::resetForTests();
    MainConfig::s_SERVER_ADDRESS = server;
}

// Against the test gateway as its server, every notice and help page the client opens is the
// gateway's own plain page: the browser is given the page at the server's address, the sheet
// shows that address, and the gateway answers it.
TEST_F(HelpScreens, TheNoticeAndHelpPagesAreServedByTheTestGateway) {
    using com::pelvan::global::MainConfig;
    const std::string server = MainConfig::s_SERVER_ADDRESS;
    // The gateway's port is read at run time, so the address is built from it. Plain http reaches
    // the launcher here, unlike in the forum and notice cases, where the host is not the local
    // one.
    const std::string home = "http://127.0.0.1:" + std::to_string(gateway.port());
    MainConfig::s_SERVER_ADDRESS = home;
    MainConfig::buildPagePaths();
    platform::DesktopOpener::setDesktopAvailable(true);
    std::string opened;
    platform::DesktopOpener::setLauncher([&](const std::string&, const Strings& args) {
        opened = args.empty() ? std::string() : args[0];
        return false;   // no browser came up: the sheet gives the address
    });
    // Pointers to the static strings, so the loop uses the paths as buildPagePaths() left them and
    // makes no copies. A new page address should be added to this list, to check that the gateway
    // serves it.
    for (const std::string* path :
         {&MainConfig::SERVER_ADDRESS_NOTICE, &MainConfig::SERVER_ADDRESS_HELP_HELP, &MainConfig::SERVER_ADDRESS_HELP_EXTREME,
          &MainConfig::SERVER_ADDRESS_HELP_ADD_MAGIC, &MainConfig::SERVER_ADDRESS_HELP_ADD_RISE,
          &MainConfig::SERVER_ADDRESS_HELP_ADD_WASH, &MainConfig::SERVER_ADDRESS_HELP_ADD_BOOK,
          &MainConfig::SERVER_ADDRESS_HELP_ZONE_BOSS, &MainConfig::SERVER_ADDRESS_HELP_DN,
          &MainConfig::SERVER_ADDRESS_HELP_ADD_WELFARE, &MainConfig::SERVER_ADDRESS_HELP_QV,
          &MainConfig::SERVER_ADDRESS_HELR_AVATAR_CULTURE, &MainConfig::SERVER_ADDRESS_HELP_EXPLORATION,
          &MainConfig::SERVER_ADDRESS_HELP_MYSTERY_SHOP}) {
        SCOPED_TRACE(*path);
        // Emptied for each path, so that an address from the previous page cannot pass for this
        // one if the launcher is not called.
        opened.clear();
        auto page = std::make_shared<PanelHelpNotice>(*path, "Help");
        gpu.root().addChild(page);
        settle(2);
        EXPECT_EQ(opened, home + *path) << "the page at the server's address";
        ASSERT_TRUE(page->mBg_address_txt);
        EXPECT_NE(page->mBg_address_txt->text().find(home + *path), std::string::npos) << "the sheet gives it";
        // Asks the gateway directly for the same path, query included, which shows that the
        // address given to the browser is one that it answers.
        const std::string body = gateway.get(*path);
        EXPECT_NE(body.find("served by the local test gateway at " + home + "/"), std::string::npos) << body;
        page->removeFromParent(true);
    }
    platform::DesktopOpener::resetForTests();
    MainConfig::s_SERVER_ADDRESS = server;
    // The paths are rebuilt once the old server is back, so later tests don't see paths built for
    // this gateway.
    MainConfig::buildPagePaths();
}

// Width and height use separate scales, 2 and 1.5, so a mix-up of the two would show. The frame 0,
// 55, 640, 850 becomes x 30 * 2 + 40 = 100, y 125 * 1.5 = 187.5 cut to 187, width 580 * 2 = 1160
// and height 700 * 1.5 = 1050. The offset of 40 is added to x alone.
TEST_F(HelpScreens, TheViewRectangleIsInDevicePixelsWithTheLetterboxOnXOnly) {
    GlobalData::s_mStage_Engine_w = 2;
    GlobalData::s_mStage_Engine_h = 1.5;
    GlobalData::s_isNotFullScreenX = 40;
    const auto r = PanelHelpNotice::viewRectangle(0, 55, 640, 850, 150);
    EXPECT_EQ(r.x, 30 * 2 + 40);
    EXPECT_EQ(r.y, std::trunc(125 * 1.5));
    EXPECT_EQ(r.width, 580 * 2);
    EXPECT_EQ(r.height, std::trunc(700 * 1.5));
    // The fixture's destructor does not touch these three, so the test returns them to no scaling
    // and no offset itself.
    GlobalData::s_mStage_Engine_w = 1;
    GlobalData::s_mStage_Engine_h = 1;
    GlobalData::s_isNotFullScreenX = 0;
}

TEST_F(HelpScreens, TheTermsButtonShowsOnlyWhileBothBoxesAreTickedAndGoesOnOnceAfterClosing) {
    // Starts at true, on the line below, so the final EXPECT_FALSE holds only if the callback
    // really ran and found the page off the stage. The page is declared before it is assigned
    // because the callback refers to it.
    int next = 0;
    bool shownAtNext = true;
    std::shared_ptr<PanelNoticeQv> page;
    page = std::make_shared<PanelNoticeQv>("/help/qv", "Terms", true, [&] {
        ++next;
        shownAtNext = page->stage() != nullptr;
    });
    stackLayers();
    game->initFirstData();
    game->openPopUp(page, true);
    settle(2);
    ASSERT_TRUE(page->stage()) << "the pop-up manager shows the page";
    settle(2);
    ASSERT_TRUE(page->mOA_0 && page->mOB_0 && page->mBtn_close);
    EXPECT_FALSE(page->mBg_help_style_0) << "the first-time form has no decorations";
    EXPECT_FALSE(page->mBtn_close->visible());
    // Builds a finished touch on the given picture and dispatches it on the page itself, so the
    // page finds out from the touch's target which box was meant. The event lives on the stack, so
    // it is valid only during this call.
    const auto tap = [&](const std::shared_ptr<engine::display::Image>& box) {
        auto t = std::make_shared<engine::events::Touch>(0);
        t->setTarget(box.get());
        t->setPhase(engine::events::TouchPhase::ENDED);
        engine::events::TouchEvent e(engine::events::TouchEvent::TOUCH, engine::events::TouchList{t});
        page->dispatchEvent(&e);
    };
    // Each box has two pictures. Tapping the one ending in _0 ticks the box, and tapping mOA_1
    // clears it. The close button has to follow in both directions, not just appear once both
    // boxes have been ticked.
    tap(page->mOA_0);
    EXPECT_FALSE(page->mBtn_close->visible()) << "one box only";
    tap(page->mOB_0);
    EXPECT_TRUE(page->mBtn_close->visible());
    tap(page->mOA_1);
    EXPECT_FALSE(page->mBtn_close->visible()) << "a box cleared again";
    tap(page->mOA_0);
    EXPECT_TRUE(page->mBtn_close->visible());
    page->mBtn_close->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_FALSE(page->stage());
    // Called directly because the button's page is already off the stage. The second press must
    // not run the callback again, or the start-up would go on twice.
    page->onTRIGGERED_btns(nullptr);   // a second press
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(shownAtNext) << "the page is closed before the start-up goes on";
    page->removeFromParent(true);
    EXPECT_FALSE(GlobalData::s_stageWebViewBase);
}

// ---- The player's own servers ----

TEST_F(HelpScreens, OwnZonesAreListedByLevelThenAreaThenZoneNumber) {
    // The zone table that the entries are matched against. It holds 1-9 next to 1-10 to show that
    // zone numbers are compared as numbers: as text, 1-10 would come first.
    zones({{"1-02", "B", 10, 1}, {"1-07", "C", 10, 1}, {"2-03", "D", 10, 0}, {"1-9", "E", 10, 1}, {"1-10", "F", 10, 1}});
    const Value entries = platform::Json::parse(R"([
        {"zone": "2-03", "name": "a", "level": 30}, {"zone": "1-07", "name": "b", "level": 30},
        {"zone": "1-02", "name": "c", "level": 45}, {"zone": "1-10", "name": "d", "level": 20},
        {"zone": "1-9", "name": "e", "level": 20}, {"zone": "5-55", "name": "gone", "level": 99}])");
    // Level 45 comes first. The two at level 30 are ordered by area, 1-07 before 2-03, and the two
    // at level 20 by zone number, 9 before 10. Zone 5-55 has the highest level, 99, but is not in
    // the table, so it is dropped and noted in the log instead of heading the list.
    const Value sorted = PanelServiceForMine::completeAndSort(entries);
    Strings order;
    for (std::size_t i = 0; i < sorted.length(); ++i) order.push_back(sorted[i]["zone"].toString());
    EXPECT_EQ(order, (Strings{"1-02", "1-07", "2-03", "1-9", "1-10"})) << "a zone the table lacks is left out";
    // The zone id is split at the dash and both parts stay text, so the leading zero of "02" is
    // kept.
    EXPECT_EQ(sorted[0]["s_id"].toString(), "1");
    EXPECT_EQ(sorted[0]["b_id"].toString(), "02");
    EXPECT_TRUE(traced("5-55"));
    // Something that is not a list gives an empty list rather than an error, so a caller can go
    // through the result without checking it.
    EXPECT_EQ(PanelServiceForMine::completeAndSort(Value("not a list")).length(), 0u);
}

TEST_F(HelpScreens, TheRequestIsTheStoredLoginUnlessItIsLocal) {
    GlobalLocalStore::s_pf_token_curr = "tok";
    GlobalLocalStore::s_pf_type_curr = "tvky";
    GlobalLocalStore::s_pf_uid_curr = "u7";
    // A stored login whose pf is "local" is passed over, and the request is built from the current
    // token, channel and user id instead. The comparison is on the JSON text, so the order of the
    // keys counts too.
    GlobalLocalStore::s_login_SendData = platform::Json::parse(R"({"pf": "local", "key": "k"})");
    EXPECT_EQ(platform::Json::stringify(PanelServiceForMine::requestParams()),
              R"({"local_session_key":"","session_key":"tok","pf":"tvky","sessionid":"u7","mac":""})");
    // With any other channel the stored login is sent as it is, its own key included, and both
    // loading flags are added as false. None of the current token or user id is mixed in.
    GlobalLocalStore::s_login_SendData = platform::Json::parse(R"({"pf": "tvky", "key": "k"})");
    const Value stored = PanelServiceForMine::requestParams();
    EXPECT_EQ(platform::Json::stringify(stored), R"({"pf":"tvky","key":"k","holdLoading":false,"nowLoading":false})");
    EXPECT_FALSE(GlobalLocalStore::s_login_SendData["holdLoading"].asBool()) << "set on the stored object itself";
    // Without a stored login the request falls back to the current values, as it does for a local
    // one.
    GlobalLocalStore::s_login_SendData = nullptr;
    EXPECT_EQ(PanelServiceForMine::requestParams()["pf"].toString(), "tvky");
    // The token and the user id are not among the values that the fixture resets, so they are
    // emptied here.
    GlobalLocalStore::s_pf_token_curr = "";
    GlobalLocalStore::s_pf_uid_curr = "";
}

TEST_F(HelpScreens, AnEmptyZoneListShowsOnlyTheFrameAndTheMessage) {
    gateway.scenario("sys.get_user_zone", R"({"data": []})");
    auto list = openServerList();
    auto mine = std::make_shared<PanelServiceForMine>();
    // Adding the panel is what sends the request; the test asks for nothing itself. The log must
    // then hold that single request.
    list->addChild(mine);
    ASSERT_TRUE(settled());
    settle(5);
    EXPECT_EQ(sent(), Strings{"sys.get_user_zone"});
    // No list is made for an empty reply, so mList stays null and code that uses it has to allow
    // for that. The message is created in its place.
    EXPECT_FALSE(mine->mList);
    ASSERT_TRUE(mine->mTxt_empty);
    closePops();
}

TEST_F(HelpScreens, AZonesButtonChoosesItWithTheSoundAndOneAnnouncement) {
    zones({{"1-01", "North", 10, 0}, {"1-02", "East", 10, 0}});
    gateway.scenario("sys.get_user_zone", R"({"data": [{"zone": "1-02", "name": "Ilse", "level": 12}]})");
    auto list = openServerList();
    auto mine = std::make_shared<PanelServiceForMine>();
    list->addChild(mine);
    ASSERT_TRUE(settled());
    settle(20);
    ASSERT_TRUE(mine->mList);
    std::shared_ptr<ItemMyService> item;
    // The list builds its rows itself, so the row has to be looked for among the children of its
    // view port, once settle() has let them be created. The reply names one zone, so there is one
    // row to find.
    const auto& port = mine->mList->dataViewPort();
    for (int i = 0; i < port->numChildren(); ++i)
        if (auto r = std::dynamic_pointer_cast<ItemMyService>(port->getChildAt(i))) item = r;
    ASSERT_TRUE(item);
    int announced = 0;
    // Kept in a variable because removing the listener later needs the same object.
    const auto counter = engine::events::listen([&announced] { ++announced; });
    GlobalData::s_mEventDispatcher->addEventListener("update_service_change", counter);
    const int before = played("btn1");
    // The event is dispatched on the row and then on its button, to show that only the button
    // chooses the zone. The choice sets the shared service id and is announced once, so listeners
    // don't refresh twice.
    item->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(announced, 0) << "a tap on the row outside the button does nothing";
    item->mService->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(GlobalData::s_mServiceID, "1-02");
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(played("btn1"), before + 1);
    // The dispatcher is shared and the listener counts into a local variable, so it has to be
    // taken off before the test returns.
    GlobalData::s_mEventDispatcher->removeEventListener("update_service_change", counter);
    closePops();
}

}  // namespace
