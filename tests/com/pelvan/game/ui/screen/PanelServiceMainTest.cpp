// The title screen on the sign-in layer: the zone it shows, the channel's start (the stored own
// account, the account pop-up in its mode, the notice page), the server list and the enter button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalPFExt.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/screen/PanelLogin.h"
#include "com/pelvan/game/ui/panel/PanelHelpNotice.h"
#include "com/pelvan/game/ui/screen/PanelServiceMain.h"
#include "com/pelvan/game/ui/screen/SignInFixture.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/events/Event.h"
#include "engine/display/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "platform/DesktopOpener.h"
#include "platform/store/EncryptedLocalStore.h"
#include "platform/store/TestStoreDir.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::game::ui::screen::PanelLogin;
using com::pelvan::game::ui::screen::PanelServiceMain;
using com::pelvan::net::SendAndSelect;
using signin::GlobalData;
using platform::Value;

// Dialog host that holds a single content: opening another simply replaces the former, and the
// flag passed to openOne is ignored. Tests also write content directly, either to drop what the
// screen's start opened or to pretend that a dialog stands over the title.
class OneDialog : public com::pelvan::game::GameHooks::PopUpContentManager {
public:
    std::shared_ptr<engine::display::DisplayObject> getContent() const override { return content; }
    void close() override { content.reset(); }
    void openOne(const std::shared_ptr<engine::display::DisplayObject>& c, bool) override { content = c; }
    std::shared_ptr<engine::display::DisplayObject> content;
};

// The constructor sets up store, transport, dialogs, channel and zones but shows no screen. A test
// first writes the stored account, zone or channel it needs and then calls showTitle, because the
// title screen acts on them while it starts.
struct TitleScreen : signin::SignInFixture {
    testing_store::TestStoreDir dir;
    std::shared_ptr<testing_net::FakeTransport> transport = std::make_shared<testing_net::FakeTransport>();
    std::shared_ptr<OneDialog> dialogs = std::make_shared<OneDialog>();

    TitleScreen() {
        platform::store::EncryptedLocalStore::configure(platform::store::StoreSettings::inDirectory(dir.path()));
        SendAndSelect::setTransport(transport);
        game->mPopUpContentManager = dialogs;
        GlobalLocalStore::s_pf_type_curr = "tvun";   // the Linux build: own accounts
        GlobalData::s_mEnqueue_isLoading = true;     // the sign-in layer loads nothing here
        // The third value is the opening time. For these tests 100 and 200 lie in the past and
        // 5000 is still to come, so "2-01" is in the table but cannot be the chosen zone.
        zones({{"1-01", "North", 100, 0}, {"1-02", "South", 200, 0}, {"2-01", "Later", 5000, 0}});
    }
    // What is reset here is static and would outlive the fixture, so a stored account or a waiting
    // hand-over could reach the next test. The body runs before the members are destroyed, so the
    // store is reset while dir still exists.
    ~TitleScreen() override {
        PanelServiceMain::stopHandOver();
        SendAndSelect::resetForTests();
        GlobalLocalStore::resetForTests();
        platform::store::EncryptedLocalStore::resetForTests();
    }

    // Builds a fresh sign-in layer, puts it into the stage tree and only then calls init, followed
    // by two settle steps so that the start can finish. The returned reference belongs to the
    // layer: it is dead once service is reset or showTitle runs again.
    PanelServiceMain& showTitle() {
        service = std::make_shared<com::pelvan::game::ui::stage::LayoutUIService>();
        service->setScaleX(0.5);
        service->setScaleY(0.5);
        game->mLayoutUIService = service;
        stackLayers();
        gpu.root().addChildAt(service, 1);
        service->init();
        settle(2);
        auto* title = dynamic_cast<PanelServiceMain*>(service->mPanelServiceMain.get());
        EXPECT_TRUE(title);
        return *title;
    }
    // A PanelNoticeQv can pass the first cast as well, so the second one rules it out. With no
    // content the first cast gives null and the answer is false.
    bool noticeShown() const {
        auto* notice = dynamic_cast<com::pelvan::game::ui::panel::PanelHelpNotice*>(dialogs->content.get());
        return notice && !dynamic_cast<com::pelvan::game::ui::panel::PanelNoticeQv*>(notice);
    }
    // Lists the methods in the order they were sent. Comparing the whole list makes a surplus
    // request fail a test just as a missing one does.
    std::vector<std::string> sentMethods() const {
        std::vector<std::string> out;
        for (const auto& c : transport->calls) out.push_back(c.envelope["method"].toString());
        return out;
    }
};

TEST_F(TitleScreen, AStoredZoneInTheFutureIsReplacedAndTheServerButtonNamesTheChoice) {
    GlobalLocalStore::setServiceId("2-01");
    PanelServiceMain& title = showTitle();
    EXPECT_EQ(GlobalData::s_mServiceID, "1-01");
    // Text 20160 is a template, and the 2 is the length of its marker "@0". Only the marker gives
    // way to the zone's name, so the check holds whatever wording surrounds it.
    EXPECT_EQ(title.mBtn_service->text(), text(20160).replace(text(20160).find("@0"), 2, "North"));
}

// No zone of the table has opened yet (whether the first one is listed or not): no zone is chosen,
// the server button says that no server is open yet rather than naming one, and Enter signs in
// nowhere. Once a zone opens, it is chosen and named.
TEST_F(TitleScreen, WithNoZoneOpenTheTitleSaysSoAndSignsInNowhere) {
    GlobalLocalStore::setPelvanUID("me@example.com");
    GlobalLocalStore::setPelvanPW("pw");
    for (const bool firstListed : {true, false}) {
        SCOPED_TRACE(firstListed ? "the first zone listed, opening later" : "only a later zone");
        // The second round finds the first round's layer still on the stage. It has to leave
        // before showTitle puts another one there, or two title screens would be up at once.
        if (service) {
            service->removeFromParent(true);
            service.reset();
        }
        if (firstListed) zones({{"1-01", "Dawn Vale", 5000, 0}, {"1-02", "South", 6000, 0}});
        else zones({{"3-01", "Later", 5000, 0}});
        GlobalLocalStore::setServiceId("");
        PanelServiceMain& title = showTitle();
        closePops();
        dialogs->content.reset();
        EXPECT_EQ(GlobalData::s_mServiceID, "");
        EXPECT_EQ(title.mBtn_service->text(), text(99013));
        // Forgets whatever the start has sent, so the list checked next holds only what Enter
        // itself causes.
        transport->calls.clear();
        title.mBtn_enterGame->dispatchEventWith(engine::events::Event::TRIGGERED);
        EXPECT_EQ(sentMethods(), std::vector<std::string>{}) << "no sign-in";
        if (firstListed) compareFrame("com/title-no-zone-open.png");
    }
    // A zone open: chosen and named.
    service->removeFromParent(true);
    service.reset();
    // An opening time of 100 has passed, unlike the 5000 and 6000 above, so the same zone id that
    // was refused before is now chosen.
    zones({{"1-01", "Dawn Vale", 100, 0}});
    PanelServiceMain& open = showTitle();
    EXPECT_EQ(GlobalData::s_mServiceID, "1-01");
    EXPECT_EQ(open.mBtn_service->text(), text(20160).replace(text(20160).find("@0"), 2, "Dawn Vale"));
}

TEST_F(TitleScreen, WithoutAStoredAccountTheAccountPopUpOpensInMode3AndNoNoticeShows) {
    PanelServiceMain& title = showTitle();
    ASSERT_TRUE(title.mPanelLogin);
    // Mode 3 goes with no stored account and keeps the notice page away. The binding view, mode 1,
    // differs in that the notice page comes up along with it.
    EXPECT_EQ(title.mPanelLogin->mStatus, 3);
    EXPECT_EQ(title.mPanelLogin->mPop_currID, 0);
    EXPECT_FALSE(noticeShown());
    EXPECT_TRUE(title.mBtn_login) << "the account button of an own-account channel";
    EXPECT_FALSE(title.mBtn_help) << "the help button is the wexad channel's";
}

TEST_F(TitleScreen, AStoredGuestAccountOf32CharactersOpensTheBindingView) {
    struct Case {
        std::size_t length;
        bool binding;
    };
    // The two lengths sit on either side of the limit, and the ids are otherwise alike, so length
    // alone decides: 31 characters bring no pop-up, 32 bring the binding view.
    for (const Case c : {Case{31, false}, Case{32, true}}) {
        SCOPED_TRACE(c.length);
        if (service) {
            closePops();
            service->removeFromParent(true);
            service.reset();
        }
        dialogs->content.reset();
        GlobalLocalStore::setPelvanUID(std::string(c.length, 'g'));
        GlobalLocalStore::setPelvanPW("pw");
        PanelServiceMain& title = showTitle();
        // The stored account id ends up in s_pf_token_curr and the stored password in
        // s_pf_uid_curr, which the field names do not suggest. The token is what a login later
        // sends as session_key.
        EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, std::string(c.length, 'g'));
        EXPECT_EQ(GlobalLocalStore::s_pf_uid_curr, "pw");
        EXPECT_EQ(bool(title.mPanelLogin), c.binding);
        if (title.mPanelLogin) {
            EXPECT_EQ(title.mPanelLogin->mStatus, 1);
        }
        EXPECT_TRUE(noticeShown()) << "no record is held yet";
    }
}

TEST_F(TitleScreen, BackOnTheTitleScreenWithARecordHeldShowsNoNoticePage) {
    GlobalLocalStore::setPelvanUID("me@example.com");
    GlobalLocalStore::setPelvanPW("pw");
    // The record is set before the screen starts, since its presence is what holds the notice page
    // back. The stored account in turn keeps the account pop-up closed.
    GlobalData::s_userData(Value::newObject({{"uid", "10001"}, {"name", "Aldren"}}));
    PanelServiceMain& title = showTitle();
    EXPECT_FALSE(title.mPanelLogin);
    EXPECT_FALSE(noticeShown());
}

TEST_F(TitleScreen, AZonePickedInTheListIsStoredOnlyByASuccessfulLogin) {
    GlobalLocalStore::setPelvanUID("me@example.com");
    GlobalLocalStore::setPelvanPW("pw");
    GlobalLocalStore::setServiceId("1-01");
    PanelServiceMain& title = showTitle();
    dialogs->content.reset();
    title.mBtn_service->dispatchEventWith(engine::events::Event::TRIGGERED);
    settle();
    ASSERT_TRUE(title.mPanelServiceChange);
    EXPECT_EQ(title.mPanelServiceChange->mPop_currID, 0);
    // A tile's tap.
    GlobalData::s_mServiceID = "1-02";
    // The new zone must be in s_mServiceID before this event goes out, because the handler closes
    // the list and renames the server button from it at once.
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_service_change");
    EXPECT_FALSE(title.mPanelServiceChange) << "the list goes";
    EXPECT_EQ(title.mBtn_service->text(), text(20160).replace(text(20160).find("@0"), 2, "South"));
    // From here two zones are in play: the current choice is "1-02", which the login will carry,
    // while the store keeps "1-01" until a login succeeds.
    EXPECT_EQ(GlobalLocalStore::getServiceId(), "1-01");
    title.mBtn_enterGame->dispatchEventWith(engine::events::Event::TRIGGERED);
    ASSERT_EQ(sentMethods(), std::vector<std::string>{"user.login"});
    const Value& params = transport->calls[0].envelope["params"];
    EXPECT_EQ(params["zone"].toString(), "1-02");
    EXPECT_EQ(params["session_key"].toString(), "me@example.com");
    EXPECT_EQ(params["pf"].toString(), "tvun");
    EXPECT_EQ(GlobalLocalStore::getServiceId(), "1-01") << "nothing is stored before the reply";
    EXPECT_TRUE(GlobalLocalStore::s_login_SendData.isObject());
    GlobalData::s_load2Status = 0;   // the hand-over waits
    // The faked reply brings the request's own params back beside the data. They are copied member
    // by member, so the reply holds an object separate from the recorded call.
    Value echoed = Value::newObject();
    for (const auto& [key, value] : params.object()->members()) echoed.set(key, value);
    transport->calls[0].onResult(Value::newObject(
        {{"method", "user.login"}, {"params", echoed}, {"return_code", 0},
         {"data", Value::newObject({{"uid", "10001"}, {"sessionid", "s-1"}, {"name", ""}})}}));
    // The stored zone has stayed "1-01" through the tap and the sending, and changes only now. A
    // login that fails or never returns therefore leaves the previous zone for the next start.
    EXPECT_EQ(GlobalLocalStore::getServiceId(), "1-02");
}

// A sign-in answered with a record the client cannot take (none, a list, totals no player can
// hold) is told, and leaves the title screen as the player found it: the loading the Enter put up
// gone, no hand-over, the record not taken, and Enter Game and the account button answer.
TEST_F(TitleScreen, ASignInThatCannotBeReadLeavesTheTitleUsable) {
    GlobalLocalStore::setPelvanUID("me@example.com");
    GlobalLocalStore::setPelvanPW("pw");
    GlobalData::s_mConfig_simple = Value::newObject({{"exp_config", Value::newArray({3, 20, 200, 80})}});
    game->start();   // listens to the requests, as at start-up: the loading shows over the title
    PanelServiceMain& title = showTitle();
    closePops();
    dialogs->content.reset();
    // Builds a sound record and then sets one member: coin, gold and lv are replaced, exp is
    // added. Each case made with it thus has a single flaw, and a refusal can be put down to that
    // member.
    const auto record = [](const char* member, Value value) {
        Value data = Value::newObject({{"uid", "10001"}, {"sessionid", "s-1"}, {"name", "Aldren"}, {"lv", 30},
                                       {"coin", 100}, {"gold", 5000}});
        data.set(member, std::move(value));
        return data;
    };
    // The values probe different limits. 1e308 is still a finite double, so a test for infinity
    // alone would let it through, and 2147483648 is one more than the largest signed 32-bit
    // number, 2147483647.
    const std::pair<const char*, Value> cases[] = {
        {"no record", Value::null()},
        {"a list", Value::newArray({1, 2})},
        {"coins without end", record("coin", "Infinity")},
        {"gold past every count", record("gold", 1e308)},
        {"a level below one", record("lv", -1)},
        {"a level past 32 bits", record("lv", 2147483648.0)},
        {"a level past the top", record("lv", 81)},
        {"experience of a fraction", record("exp", 0.5)},
    };
    // All cases run on the same title screen, so each round also shows that the failed sign-in
    // before it left nothing behind that blocks the next.
    for (const auto& [name, data] : cases) {
        SCOPED_TRACE(name);
        transport->calls.clear();
        title.mBtn_enterGame->dispatchEventWith(engine::events::Event::TRIGGERED);
        ASSERT_EQ(sentMethods(), std::vector<std::string>{"user.login"});
        EXPECT_TRUE(game->mLayoutLoading) << "the loading shows while the sign-in is on its way";
        Value echoed = Value::newObject();
        for (const auto& [key, value] : transport->calls[0].envelope["params"].object()->members()) echoed.set(key, value);
        transport->calls[0].onResult(
            Value::newObject({{"method", "user.login"}, {"params", echoed}, {"return_code", 0}, {"data", data}}));
        settle();
        EXPECT_FALSE(game->mLayoutLoading) << "the loading is gone";
        EXPECT_FALSE(PanelServiceMain::handOverWaiting()) << "no hand-over";
        EXPECT_TRUE(GlobalData::s_userData().isNullish()) << "the record is not taken";
        EXPECT_TRUE(dialogs->content) << "told";
        EXPECT_TRUE(game->touchable());
        // Emptied so that the next round's "told" check sees a dialog opened by its own reply and
        // not this one.
        dialogs->content.reset();
        // Enter Game answers: the sign-in goes again.
        transport->calls.clear();
        title.mBtn_enterGame->dispatchEventWith(engine::events::Event::TRIGGERED);
        EXPECT_EQ(sentMethods(), std::vector<std::string>{"user.login"});
        // The repeated sign-in gets no reply here, so its pending data and its loading are cleared
        // by hand. Otherwise they would still be there for the account button and for the next
        // round.
        SendAndSelect::s_serviceData.clear();
        GlobalFunction::setLoading(false, false);
        // The account button answers: the account pop-up opens.
        ASSERT_TRUE(title.mBtn_login);
        title.mBtn_login->dispatchEventWith(engine::events::Event::TRIGGERED);
        EXPECT_TRUE(title.mPanelLogin);
        closePops();
    }
    // The configuration is static, so the table set for this test is taken out again.
    GlobalData::s_mConfig_simple = Value::null();
}

TEST_F(TitleScreen, EnterOnTvppWithoutATokenSignsInInsteadOfLoggingIn) {
    GlobalLocalStore::s_pf_type_curr = "tvpp";
    GlobalData::s_pf_init = true;
    PanelServiceMain& title = showTitle();
    // Cleared after the screen has started, so the token is missing at the moment of the press
    // whatever the start put there.
    GlobalLocalStore::s_pf_token_curr.clear();
    title.mBtn_enterGame->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_TRUE(sentMethods().empty());
    GlobalLocalStore::s_pf_token_curr = "pp-token";
    title.mBtn_enterGame->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(sentMethods(), std::vector<std::string>{"user.login"});
    // No zone: enter does nothing.
    transport->calls.clear();
    // The login above was never answered. Its pending data goes first, so that the silence after
    // the next press is due to the missing zone alone; the token is still set.
    SendAndSelect::s_serviceData.clear();
    GlobalData::s_mServiceID.clear();
    title.mBtn_enterGame->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_TRUE(sentMethods().empty());
}

// The help button of "wexad" hands the channel's help address to the desktop's opener as its one
// argument; an address of another kind, or none, opens nothing.
TEST_F(TitleScreen, TheHelpButtonOpensTheChannelsHelpAddressInTheBrowser) {
    GlobalLocalStore::s_pf_type_curr = "wexad";
    com::pelvan::global::GlobalStaticConst::s_isAndroid = true;
    GlobalData::s_mConfig_client = Value::newObject({{"self_login", 1}});
    std::vector<std::vector<std::string>> opened;
    platform::DesktopOpener::setDesktopAvailable(true);
    // Records the program followed by its arguments and reports success without starting anything.
    // One opened address gives one entry such as {PROGRAM, address}.
    platform::DesktopOpener::setLauncher([&](const std::string& program, const std::vector<std::string>& args) {
        opened.push_back(args);
        opened.back().insert(opened.back().begin(), program);
        return true;
    });
    PanelServiceMain& title = showTitle();
    ASSERT_TRUE(title.mBtn_help);
    EXPECT_EQ(title.mBtn_help->y(), title.mBtn_login->y());
    // The help button's right edge meets the account button's left edge, with no gap, and both
    // stand at the same height.
    EXPECT_EQ(title.mBtn_help->x() + title.mBtn_help->width(), title.mBtn_login->x());
    title.onTRIGGERED_help();
    EXPECT_TRUE(opened.empty()) << "no help address in the configuration";
    // Both addresses are tried but a single entry is expected afterwards, so the file address was
    // refused. The "?" and "&" of the other must arrive unchanged inside one argument.
    for (const char* address : {"file:///etc/passwd", "https://help.example.com/wexad?a=1&b=2"}) {
        GlobalData::s_mConfig_client = Value::newObject({{"self_login", 1},
                                                         {"help_url", Value::newObject({{"wexad", address}})}});
        title.onTRIGGERED_help();
    }
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (std::vector<std::string>{platform::DesktopOpener::PROGRAM, "https://help.example.com/wexad?a=1&b=2"}));
    // The launcher holds a reference to the local list opened, so it must be dropped before the
    // test returns.
    platform::DesktopOpener::resetForTests();
    com::pelvan::global::GlobalStaticConst::s_isAndroid = false;
}

// Escape on the title screen leaves the game like a window's close button, but only when nothing
// is open over it: the account pop-up and a dialog keep the key, and a screen that has gone hears
// nothing.
TEST_F(TitleScreen, EscapeLeavesTheGameOnlyFromTheBareTitleScreen) {
    std::vector<int> exits;
    // Leaving the game is replaced by noting the exit code, so the test process goes on and the
    // presses that count can be counted. The function refers to a local list and is taken out
    // again at the end.
    com::pelvan::game::global::GlobalPFExt::s_exitApplication = [&](int code) { exits.push_back(code); };
    // Injected keys wait until dispatchEvents hands them out, so a check made before that call
    // would prove nothing.
    const auto escape = [&] {
        gpu.host.injectKeyDown(27);
        gpu.host.injectKeyUp(27);
        gpu.host.dispatchEvents();
    };
    // No stored account: the account pop-up is open, and Escape is not for the title screen.
    PanelServiceMain& title = showTitle();
    ASSERT_TRUE(title.mPanelLogin);
    escape();
    EXPECT_TRUE(exits.empty());
    closePops();
    settle(2);
    // Another key, or a dialog open: nothing.
    gpu.host.injectKeyDown(13);
    gpu.host.dispatchEvents();
    // A bare sprite is enough: that the dialog host has content is what keeps the key from the
    // title screen, not the kind of dialog.
    dialogs->content = std::make_shared<engine::display::Sprite>();
    escape();
    EXPECT_TRUE(exits.empty());
    dialogs->content.reset();
    escape();
    EXPECT_EQ(exits, std::vector<int>{0});
    // Gone from the stage: the key is no longer the title screen's.
    service->removeFromParent(true);
    service.reset();
    escape();
    EXPECT_EQ(exits, std::vector<int>{0});
    com::pelvan::game::global::GlobalPFExt::s_exitApplication = nullptr;
}

}  // namespace
