// The own-account pop-up: its modes (title, text, buttons, close button, backdrop), the register
// view and back, the register checks, the four commands with their params, the replies keeping
// the account the server names (sealed on the device), "login_status_out" and the inputs that hide
// while a dialog or a command runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/StoreNotices.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/screen/PanelLogin.h"
#include "com/pelvan/game/ui/screen/SignInFixture.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/events/EventDispatcher.h"
#include "lattice/display/Scale9Image.h"
#include "native/text/NativeText.h"
#include "platform/Json.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "platform/text/StageText.h"
#include "platform/store/EncryptedLocalStore.h"
#include "platform/store/TestStoreDir.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::game::ui::panel::AlertButtonGroup;
using com::pelvan::game::ui::screen::PanelLogin;
using com::pelvan::game::ui::stage::LayoutUIPop;
using com::pelvan::net::SendAndSelect;
using signin::GlobalData;
using platform::Value;

// ---- The rules without a stage ----

TEST(PanelLoginRules, RegisterChecks) {
    // A fault of 0 means the pair may be sent. Any other value is the id of the message to show:
    // 90067 here is the id the refusal test below finds in its alert.
    struct Case {
        const char* id;
        const char* password;
        int fault;
    };
    // The rows fix the order of the checks. An empty field gives 90067 whatever the other field
    // holds. An id that reads as a number is held to the phone rule and answers 90156, so "0x1F"
    // never reaches the mail rule. What is left must look like a mail address or answers 90155.
    const std::vector<Case> cases = {
        {"player@example.com", "pw1", 0},
        {"a.b-c_d@mail.example.tw", "pw1", 0},
        {"player@example.c", "pw1", 90155},   // one letter after the last dot
        {"player", "pw1", 90155},
        {"player@", "pw1", 90155},
        {"13800138000", "pw1", 0},           // eleven digits starting with 1
        {"1380013800", "pw1", 90156},        // ten digits
        {"03800138000", "pw1", 90156},       // eleven digits starting with 0
        {" 13800138000 ", "pw1", 90156},     // reads as a number, but starts with a blank
        {"0x1F", "pw1", 90156},              // a hexadecimal number is a number
        {"1e5", "pw1", 90156},
        {"", "pw1", 90067},
        {"player@example.com", "", 90067},
    };
    for (const Case& c : cases) {
        // The trace names the row by its id alone. The first and the last row share an id, so a
        // failure there is told apart by the expected fault, 0 or 90067.
        SCOPED_TRACE(std::string("'") + c.id + "'");
        EXPECT_EQ(PanelLogin::registerCheck(c.id, c.password), c.fault);
    }
}

// The text is cut by position, not by looking for the brackets: the first 5 characters, then those
// from 9 up to the length less 5. The first template has 32 characters, so its middle is 9 to 27,
// " the new password ". A translation whose placeholders stand elsewhere would lose or keep the
// wrong words. The password appears as one star per character.
TEST(PanelLoginRules, ThePasswordConfirmationCutsItsText) {
    // "Give " + [id] + " the new password " + [stars] + the full-width question mark.
    EXPECT_EQ(PanelLogin::passwordConfirmation("Give [id] the new password [pw]?", "me@x.tw", "abc"),
              "Give [me@x.tw] the new password [***]\xEF\xBC\x9F");
    // A text of 14 characters: the middle slice (9 to 9) is empty.
    EXPECT_EQ(PanelLogin::passwordConfirmation("ABCDEFGHIJKLMN", "id", "xy"), "ABCDE[id][**]\xEF\xBC\x9F");
    // With 5 characters the whole text is the first slice. The middle would run from 9 to 0 and
    // has to come out empty, neither failing nor repeating the text.
    EXPECT_EQ(PanelLogin::passwordConfirmation("short", "id", "x"), "short[id][*]\xEF\xBC\x9F");
}

// Modes 3 and 4 share their title and text. What parts them is whether the player may leave, which
// the mode test on the pop-up layer checks.
TEST(PanelLoginRules, TheModesTitlesAndTexts) {
    EXPECT_EQ(PanelLogin::titleOf(1), 20246);
    EXPECT_EQ(PanelLogin::titleOf(3), 20221);
    EXPECT_EQ(PanelLogin::titleOf(4), 20221);
    EXPECT_EQ(PanelLogin::titleOf(99), 20455);
    EXPECT_EQ(PanelLogin::infoOf(1), 90154);
    EXPECT_EQ(PanelLogin::infoOf(3), 90153);
    EXPECT_EQ(PanelLogin::infoOf(4), 90153);
    EXPECT_EQ(PanelLogin::infoOf(99), 90177);
}

// ---- On the pop-up layer ----

class OneDialog : public com::pelvan::game::GameHooks::PopUpContentManager {
public:
    // A null content means that no dialog is up. The refusal test sets and drops the field by hand
    // to play a dialog that opens and closes.
    std::shared_ptr<engine::display::DisplayObject> getContent() const override { return content; }
    void close() override { content.reset(); }
    // A second dialog takes the place of the first, nothing is queued, and the flag is ignored.
    void openOne(const std::shared_ptr<engine::display::DisplayObject>& c, bool) override { content = c; }
    std::shared_ptr<engine::display::DisplayObject> content;
};

// One call of the alert factory, without its title. The group is optional as it is in the
// factory's signature; tests call its ok() in place of the player's press.
struct Alert {
    std::string info;
    std::optional<AlertButtonGroup> group;
};

// Whether the alert's message (laid out in lines) begins with the text of the id.
bool shows(const Alert& alert, int id) {
    // Just the first 16 bytes are compared, or the whole text if it is shorter, because line
    // breaks put in by the layout further on would spoil a full comparison.
    const std::string words = screentest::ScreenFixture::text(id);
    return alert.info.find(words.substr(0, std::min<std::size_t>(words.size(), 16))) != std::string::npos;
}

// Replaces what the pop-up talks to (transport, dialogs, alerts, device store) with parts that
// record, so a test reads what happened from alerts, outs and transport->calls. dir is declared
// first and so destroyed last, after the destructor's body has reset the store that lies in it.
struct LoginPopUp : signin::SignInFixture {
    testing_store::TestStoreDir dir;
    std::shared_ptr<testing_net::FakeTransport> transport = std::make_shared<testing_net::FakeTransport>();
    std::shared_ptr<OneDialog> dialogs = std::make_shared<OneDialog>();
    std::vector<Alert> alerts;
    std::vector<Value> outs;   // the data of each "login_status_out"
    // Keeps the panel alive after closePops(), so a test can still read its fields. Tests that
    // open several pop-ups reset it before the next open().
    std::shared_ptr<PanelLogin> pop;

    LoginPopUp() {
        // The store has to point at this test's own directory before a test stores an account or
        // opens a pop-up that reads one.
        platform::store::EncryptedLocalStore::configure(platform::store::StoreSettings::inDirectory(dir.path()));
        // Requests stay unanswered in transport->calls until a test answers them, which lets it
        // look at the pop-up while a command is running.
        SendAndSelect::setTransport(transport);
        game->mPopUpContentManager = dialogs;
        // The bind test expects this value back as the request's "pf".
        GlobalLocalStore::s_pf_type_curr = "tvun";
        // Alerts are recorded and not shown: the returned sprite is a bare one and
        // dialogs->content stays null. The function captures the fixture, so the destructor has to
        // take it away again.
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info,
                                                std::optional<AlertButtonGroup> group) {
            alerts.push_back({info, std::move(group)});
            return std::make_shared<engine::display::Sprite>();
        };
        GlobalData::s_mEventDispatcher->addEventListener(
            com::pelvan::game::events::MainEvent::LOGIN_STATUS_OUT,
            engine::events::Listener([this](engine::events::Event*, const Value& data) { outs.push_back(data); }));
    }
    ~LoginPopUp() override {
        // A test may end with its pop-up open. Its inputs are removed first, while the transport,
        // the store and the language are still as they were when it was built.
        if (pop) pop->delNT();
        // These are statics that outlive the fixture. A factory left in place would write into a
        // destroyed alerts vector, and the English test leaves its language switch on for this
        // destructor to turn off.
        GlobalFunction::s_alertFactory = nullptr;
        SendAndSelect::resetForTests();
        GlobalLocalStore::resetForTests();
        platform::store::EncryptedLocalStore::resetForTests();
        com::pelvan::global::MainConfig::s_isEnglish = false;
    }

    // Anything the pop-up reads while it is built (stored account, language) must be set before
    // this call. The returned reference is good for as long as pop or the layer holds the panel.
    PanelLogin& open(int mode) {
        stackLayers();
        pop = std::make_shared<PanelLogin>(mode);
        // The pop-up gets its own id from the opening call, and so only after it has been placed
        // on the layer.
        pop->mPop_currID = game->openPopForPanel(pop);
        settle();
        return *pop;
    }
    // The event goes straight to the button, so a press here says nothing about where the button
    // lies or whether a touch would reach it. The ASSERT leaves this helper alone; the calling
    // test goes on.
    void press(const std::shared_ptr<engine::display::DisplayObject>& button) {
        ASSERT_TRUE(button);
        button->dispatchEventWith(engine::events::Event::TRIGGERED);
    }
    // The request sent last: its method and params.
    const Value& lastSent() const { return transport->calls.back().envelope; }
    // Answers as a server that accepts the request as sent: method and params come back unchanged,
    // so the reply names the account of the request. A code other than 0 makes it a refusal.
    void answerLast(Value code = 0) {
        const std::size_t index = transport->calls.size() - 1;
        const Value& envelope = transport->calls[index].envelope;
        Value params = Value::newObject();
        // The params are copied member by member into a new object, so the reply does not share
        // the request's own object.
        for (const auto& [key, value] : envelope["params"].object()->members()) params.set(key, value);
        Value reply = Value::newObject({{"method", envelope["method"]}, {"params", params}, {"return_code", code},
                                        {"data", Value::newObject()}});
        transport->calls[index].onResult(reply);
    }
};

// shown lists the buttons of the mode, and the other ones of the six must be hidden. Mode 3 is the
// one that cannot be left: it has no close button, and a touch on the backdrop does nothing.
TEST_F(LoginPopUp, EachModeShowsItsTitleTextButtonsAndCloseButton) {
    struct Case {
        int mode;
        int title;
        std::vector<const char*> shown;
        bool close;
        bool backdropCloses;
    };
    const std::vector<Case> cases = {
        {1, 20246, {PanelLogin::BTN_NAME_STATIC}, true, true},
        {3, 20221, {PanelLogin::BTN_NAME_LOGIN, PanelLogin::BTN_NAME_REGIST}, false, false},
        {4, 20221, {PanelLogin::BTN_NAME_LOGIN, PanelLogin::BTN_NAME_REGIST}, true, true},
        {99, 20455, {PanelLogin::BTN_NAME_PASSWORD}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Starts from true, so that the false expected for mode 3 can only come from opening it.
        LayoutUIPop::s_touch = true;
        PanelLogin& login = open(c.mode);
        EXPECT_EQ(login.mTxt_titile->text(), text(c.title));
        const std::vector<std::shared_ptr<engine::display::DisplayObject>> buttons = {
            login.mBtn_regist, login.mBtn_login, login.mBtn_back, login.mBtn_registTo, login.mBtn_static,
            login.mBtn_password};
        for (const auto& b : buttons) {
            const bool expected = std::find(c.shown.begin(), c.shown.end(), b->name()) != c.shown.end();
            EXPECT_EQ(b->visible(), expected) << b->name();
        }
        EXPECT_EQ(login.mBtn_close->visible(), c.close);
        EXPECT_EQ(LayoutUIPop::s_touch, c.backdropCloses);
        // Without the inputs there at this point, finding them gone after the close would prove
        // nothing.
        ASSERT_TRUE(login.mNT_id && login.mNT_pass);
        closePops();
        EXPECT_FALSE(login.mNT_id) << "the inputs leave with the pop-up";
        // Mode 3 turned this off. If closing did not turn it on again, the backdrop would stay
        // dead for the next pop-up.
        EXPECT_TRUE(LayoutUIPop::s_touch);
        pop.reset();
    }
}

TEST_F(LoginPopUp, TheRegisterViewEmptiesTheInputsAndTheLoginViewGetsThemBack) {
    // The account is stored before open(), since the inputs are filled as the pop-up is built.
    GlobalLocalStore::setPelvanUID("me@example.com");
    GlobalLocalStore::setPelvanPW("pw1");
    PanelLogin& login = open(4);
    EXPECT_EQ(login.getNT_id(), "me@example.com") << "the stored account is filled in";
    EXPECT_EQ(login.getNT_pass(), "pw1");
    press(login.mBtn_regist);
    // Type 2 is the register view, reached from the login view by its button; no test here opens a
    // pop-up in it directly.
    EXPECT_EQ(login.mType, 2);
    EXPECT_EQ(login.getNT_id(), "");
    EXPECT_EQ(login.getNT_pass(), "");
    EXPECT_EQ(login.mTxt_titile->text(), text(20222));
    EXPECT_FALSE(login.mBtn_close->visible()) << "mode 4's close button goes in the register view";
    EXPECT_FALSE(LayoutUIPop::s_touch);
    EXPECT_TRUE(login.mBtn_registTo->visible());
    EXPECT_TRUE(login.mBtn_back->visible());
    EXPECT_TRUE(login.inputsShown());
    press(login.mBtn_back);
    EXPECT_EQ(login.getNT_id(), "me@example.com");
    EXPECT_EQ(login.getNT_pass(), "pw1");
    // On return the account is back in the inputs alone, and both of these fields are empty again.
    EXPECT_EQ(login.m0_id, "");
    EXPECT_EQ(login.m0_pw, "");
    EXPECT_TRUE(login.mBtn_close->visible());
    EXPECT_TRUE(LayoutUIPop::s_touch);
    EXPECT_EQ(login.mTxt_titile->text(), text(20221));
}

TEST_F(LoginPopUp, RefusedChecksSendNothingAndTheirDialogBringsTheInputsBack) {
    PanelLogin& login = open(3);
    // The login button applies the same rule for missing fields as registerCheck: message 90067
    // and no request.
    press(login.mBtn_login);   // both inputs empty
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(shows(alerts[0], 90067)) << alerts[0].info;
    EXPECT_TRUE(transport->calls.empty());
    EXPECT_FALSE(login.inputsShown());
    // No frame runs between the press and the check, so it is the dialog's own answer that brings
    // the inputs back at once.
    alerts[0].group->ok();
    EXPECT_TRUE(login.inputsShown());

    press(login.mBtn_regist);
    // One letter after the last dot fails the mail rule, as in the table above, while the password
    // is filled so that 90067 cannot come first.
    login.setTxtID("player@example.c");
    login.setTxtPS("pw1");
    press(login.mBtn_registTo);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_TRUE(shows(alerts[1], 90155)) << alerts[1].info;
    EXPECT_TRUE(transport->calls.empty());
}

TEST_F(LoginPopUp, BindSendsWhateverTheInputsHold) {
    // These two values identify the guest account in the request: this one goes out as
    // def_session_key and the next as def_sessionid.
    GlobalLocalStore::s_pf_token_curr = std::string(32, 'g');   // the guest account
    GlobalLocalStore::s_pf_uid_curr = "guest-pw";
    PanelLogin& login = open(1);
    EXPECT_EQ(login.getNT_id(), "") << "a guest account's inputs start empty";
    // Both inputs are empty here. The login button would stop with 90067, but this one sends the
    // empty strings as they are and leaves the judgement to the server.
    press(login.mBtn_static);
    ASSERT_EQ(transport->calls.size(), 1u);
    const Value& sent = lastSent();
    EXPECT_EQ(sent["method"].toString(), "user.bind");
    EXPECT_EQ(sent["params"]["def_session_key"].toString(), std::string(32, 'g'));
    EXPECT_EQ(sent["params"]["def_sessionid"].toString(), "guest-pw");
    EXPECT_EQ(sent["params"]["session_key"].toString(), "");
    EXPECT_EQ(sent["params"]["sessionid"].toString(), "");
    EXPECT_EQ(sent["params"]["pf"].toString(), "tvun");
}

TEST_F(LoginPopUp, ASuccessKeepsTheAccountTheReplyNamesSealedAndAnnouncesIt) {
    PanelLogin& login = open(3);
    press(login.mBtn_regist);
    login.setTxtID("player@example.com");
    login.setTxtPS("secret42");
    press(login.mBtn_registTo);
    ASSERT_EQ(transport->calls.size(), 1u);
    EXPECT_EQ(lastSent()["method"].toString(), "user.register");
    EXPECT_EQ(lastSent()["params"]["session_key"].toString(), "player@example.com");
    EXPECT_EQ(lastSent()["params"]["sessionid"].toString(), "secret42");
    // The inputs change before the reply: the reply's params are kept, not the inputs.
    login.setTxtID("someone@else.tw");
    login.setTxtPS("other");
    answerLast();
    // The account is kept twice: in these two statics for the running session and in the device
    // store for the next start. By what they hold, s_pf_token_curr is the id and s_pf_uid_curr the
    // password.
    EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, "player@example.com");
    EXPECT_EQ(GlobalLocalStore::s_pf_uid_curr, "secret42");
    EXPECT_EQ(GlobalLocalStore::getPelvanUID(), "player@example.com");
    EXPECT_EQ(GlobalLocalStore::getPelvanPW(), "secret42");
    ASSERT_EQ(outs.size(), 1u);
    // Listeners see status 3 for a success and tell the command by type: 4 after a register, 3
    // after a login.
    EXPECT_EQ(outs[0]["status"].toInt32(), 3);
    EXPECT_EQ(outs[0]["type"].toInt32(), 4);
    ASSERT_FALSE(alerts.empty());
    EXPECT_NE(alerts.back().info.find("player@example.com"), std::string::npos);

    // No file of the device store holds the password in the clear.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
        if (!entry.is_regular_file()) continue;
        // Read as raw bytes, since a sealed file is not text and a translated read could change
        // what is searched.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find("secret42"), std::string::npos) << entry.path();
    }
}

// Mode 3 opens without a way out. A successful login adds the close button and makes the backdrop
// work, so the signed-in player can leave.
TEST_F(LoginPopUp, TheLoginShowsTheCloseButtonAfterItsSuccess) {
    PanelLogin& login = open(3);
    login.setTxtID("player@example.com");
    login.setTxtPS("secret42");
    press(login.mBtn_login);
    EXPECT_EQ(lastSent()["method"].toString(), "user.llogin");
    EXPECT_FALSE(login.mBtn_close->visible());
    answerLast();
    EXPECT_TRUE(login.mBtn_close->visible());
    EXPECT_TRUE(LayoutUIPop::s_touch);
    ASSERT_EQ(outs.size(), 1u);
    EXPECT_EQ(outs[0]["type"].toInt32(), 3);
}

TEST_F(LoginPopUp, AReplyWhoseAccountCannotBeReadIsAnErrorNotASuccess) {
    std::vector<Value> errors;
    SendAndSelect::s_SendServiceRPCDispatcher->addEventListener(
        "error_broadcast", engine::events::Listener([&errors](engine::events::Event*, const Value& data) { errors.push_back(data); }));
    // A number, a null and an array: none of them is a string, and all three arrive in a reply
    // whose return code is 0. The array even contains the right id, which must not be dug out of
    // it.
    for (const Value& key : {Value(1234), Value::null(), Value::newArray({"player@example.com"})}) {
        const std::string name = platform::Json::stringify(key);
        PanelLogin& login = open(3);
        login.setTxtID("player@example.com");
        login.setTxtPS("secret42");
        press(login.mBtn_login);
        // alerts keeps growing over the rounds, so just those added after this point belong to the
        // reply.
        const std::size_t dialogsBefore = alerts.size();
        errors.clear();
        const Value& envelope = transport->calls.back().envelope;
        // The params are built by hand because answerLast() would echo the good key. actionID is
        // copied from the request, so the account is all that is wrong with the reply.
        Value params = Value::newObject({{"actionID", envelope["params"]["actionID"]}, {"session_key", key},
                                         {"sessionid", "secret42"}});
        transport->calls.back().onResult(Value::newObject(
            {{"method", envelope["method"]}, {"params", params}, {"return_code", 0}, {"data", Value::newObject()}}));
        ASSERT_EQ(errors.size(), 1u) << name;
        // The error carries the client's own code in place of the server's 0, so a listener does
        // not take it for a success.
        EXPECT_EQ(errors.back()["return_code"].toNumber(), SendAndSelect::REPLY_UNREADABLE) << name;
        EXPECT_TRUE(outs.empty()) << name << ": nothing announced";
        for (std::size_t i = dialogsBefore; i < alerts.size(); ++i)
            EXPECT_EQ(alerts[i].info.find("player@example.com"), std::string::npos) << name << ": " << alerts[i].info;
        // Nothing was stored before in this test, so an empty id shows that the unreadable account
        // was not written in any form.
        EXPECT_EQ(GlobalLocalStore::getPelvanUID(), "") << name;
        EXPECT_FALSE(login.mBtn_close->visible()) << name;
        closePops();
        pop.reset();
    }
}

// A reply after the pop-up went still keeps and announces the account; the pop-up's own part
// (its dialog) does not run.
TEST_F(LoginPopUp, AReplyAfterThePopUpClosedKeepsTheAccount) {
    PanelLogin& login = open(4);
    login.setTxtID("player@example.com");
    login.setTxtPS("secret42");
    press(login.mBtn_login);
    closePops();
    // Gives up the fixture's hold on the panel before the reply comes. Keeping and announcing the
    // account therefore must not depend on the pop-up being there.
    pop.reset();
    const std::size_t dialogsBefore = alerts.size();
    answerLast();
    EXPECT_EQ(GlobalLocalStore::getPelvanUID(), "player@example.com");
    ASSERT_EQ(outs.size(), 1u);
    EXPECT_EQ(alerts.size(), dialogsBefore);
}

TEST_F(LoginPopUp, TheCloseButtonAnnouncesTheEndWithoutData) {
    PanelLogin& login = open(4);
    press(login.mBtn_close);
    ASSERT_EQ(outs.size(), 1u);
    // A success brings an object with status and type, while closing brings nothing. Listeners
    // have to test the data before reading those fields.
    EXPECT_TRUE(outs[0].isNullish());
}

TEST_F(LoginPopUp, TheInputsComeBackWhenARefusalsDialogCloses) {
    PanelLogin& login = open(3);
    login.setTxtID("player@example.com");
    login.setTxtPS("wrong");
    press(login.mBtn_login);
    EXPECT_FALSE(login.inputsShown());
    // The server refuses: the common error dialog shows, no reply function runs.
    dialogs->content = std::make_shared<engine::display::Sprite>();
    answerLast(Value(10021));
    // The command has ended by now, so what still hides the inputs is the open dialog. Settling
    // first gives the pop-up the chance to show them too early.
    settle(2);
    EXPECT_FALSE(login.inputsShown()) << "hidden under the error dialog";
    EXPECT_TRUE(outs.empty());
    // Nothing tells the pop-up that the dialog went. It has to notice the empty manager by itself
    // while the frames run.
    dialogs->content.reset();
    settle(2);
    EXPECT_TRUE(login.inputsShown());
}

// In mode 99 the inputs change their meaning: the id input takes the current password and the
// password input the new one. The account's id comes from the device store, and the current
// password is checked against s_pf_uid_curr before anything is sent.
TEST_F(LoginPopUp, ChangingThePasswordNeedsTheCurrentOneAndKeepsTheNewOne) {
    GlobalLocalStore::setPelvanUID("me@example.com");
    GlobalLocalStore::s_pf_uid_curr = "old1";
    PanelLogin& login = open(99);
    EXPECT_EQ(login.getNT_id(), "");
    login.setTxtID("nope");
    login.setTxtPS("new22");
    press(login.mBtn_password);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(shows(alerts[0], 90180)) << alerts[0].info;
    alerts[0].group->ok();
    // Just the first input is corrected. "new22" stays from before the refusal and is the value
    // the request must carry.
    login.setTxtID("old1");
    press(login.mBtn_password);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_TRUE(transport->calls.empty()) << "the confirmation comes first";
    // The second alert is the confirmation, and its answer is what sends the request.
    alerts[1].group->ok();
    ASSERT_EQ(transport->calls.size(), 1u);
    EXPECT_EQ(lastSent()["method"].toString(), "user.change_password");
    EXPECT_EQ(lastSent()["params"]["session_key"].toString(), "me@example.com");
    EXPECT_EQ(lastSent()["params"]["sessionid"].toString(), "old1");
    EXPECT_EQ(lastSent()["params"]["new_sessionid"].toString(), "new22");
    answerLast();
    // The reply's params name both passwords. It is new_sessionid that is kept, for the session
    // and on the device; keeping sessionid would leave "old1" at the next start.
    EXPECT_EQ(GlobalLocalStore::s_pf_uid_curr, "new22");
    EXPECT_EQ(GlobalLocalStore::getPelvanPW(), "new22");
}

// The change-password view names the stored account in its text; with none stored (a device
// that could not keep it) the name is empty, and no placeholder is left in the words.
TEST_F(LoginPopUp, TheChangePasswordTextNamesTheStoredAccountEvenWhenNoneIsStored) {
    // With the empty id, the last check looks for "></FONT>", a colour tag with nothing in it.
    for (const std::string id : {"me@example.com", ""}) {
        SCOPED_TRACE(id);
        GlobalLocalStore::setPelvanUID(id);
        PanelLogin& login = open(99);
        ASSERT_TRUE(login.mTxt_info);
        const std::string words = login.mTxt_info->text();
        EXPECT_EQ(words.find("@0"), std::string::npos) << words;
        // The bracketed name is coloured: the id stands alone in its colour tag.
        EXPECT_NE(words.find(">" + id + "</FONT>"), std::string::npos) << words;
        closePops();
        pop.reset();
    }
}

// Typed into either input, the text is the input's value alone and is drawn with room after the
// label before it ("ID", "Pass"), not run into it: the ink of the typed text starts a few pixels
// right of the label's last ink.
TEST_F(LoginPopUp, TypedTextIsTheInputsValueAndStandsClearOfItsLabel) {
    // As the client lays it out on a screen of half the design's size: the stage in design points,
    // the pop-up layer unscaled, half a device pixel per point.
    gpu.engine->stage()->setStageWidth(640);
    gpu.engine->stage()->setStageHeight(960);
    pops->setScaleX(1);
    pops->setScaleY(1);
    GlobalData::s_mStage_Engine_h = 0.5;
    // The fixture's destructor does not reset this scale. A local guard does so even when an
    // ASSERT leaves the test early.
    struct Restore {
        ~Restore() { GlobalData::s_mStage_Engine_h = 1; }
    } restore;
    PanelLogin& login = open(4);
    struct Case {
        const char* name;
        std::shared_ptr<native::text::NativeText> PanelLogin::*input;
        const char* typed;
    };
    // The pointer to member lets both inputs go through the same steps on one open pop-up.
    for (const Case& c : {Case{"id", &PanelLogin::mNT_id, "player"}, Case{"pass", &PanelLogin::mNT_pass, "secret42"}}) {
        SCOPED_TRACE(c.name);
        native::text::NativeText& input = *(login.*c.input);
        // The picture taken before typing must show the label without a value; text already there
        // would be counted as label ink.
        ASSERT_EQ(input.text(), "");
        gpu.frame();
        const auto before = gpu.host.readScreen();
        // Injected text goes to the input that has the focus, and arrives when the host's events
        // are dispatched.
        input.assignFocus();
        gpu.host.injectText(c.typed);
        gpu.host.dispatchEvents();
        gpu.host.setFocus(nullptr);  // no caret in the picture
        EXPECT_EQ(input.text(), c.typed);
        gpu.frame();
        const auto after = gpu.host.readScreen();
        // The rows of the input: the first column the typing changed, and the label's last ink
        // (dark on the light row) before it.
        const platform::geom::Rectangle row = input.stageText().viewPort();
        // The width stands for "no changed column found", as -1 below stands for "no label ink
        // found".
        int typedFrom = before->width();
        for (int y = int(row.y); y < int(row.y + row.height); ++y)
            for (int x = 0; x < before->width(); ++x)
                if (before->getPixel32(x, y) != after->getPixel32(x, y)) typedFrom = std::min(typedFrom, x);
        // If nothing had been drawn, typedFrom would still be the full width and the gap check
        // would pass without any text. The check on labelTo guards the other end in the same way.
        ASSERT_LT(typedFrom, before->width());
        int labelTo = -1;
        for (int y = int(row.y); y < int(row.y + row.height); ++y)
            for (int x = 0; x < typedFrom; ++x)
                if ((before->getPixel32(x, y) & 0xFF) < 0x60) labelTo = std::max(labelTo, x);
        ASSERT_GE(labelTo, 0);
        // With label ink ending at column 40, typed ink may start at 46 but not at 45.
        EXPECT_GE(typedFrom - labelTo, 6) << "label ink ends at " << labelTo << ", typed ink starts at " << typedFrom;
    }
}

TEST_F(LoginPopUp, TheEnglishLayoutMovesTheRowsAndTheInputs) {
    PanelLogin& plain = open(4);
    // The numbers are copied out now, since the first pop-up is closed and released before the
    // second is opened.
    const double rowY = plain.mBg_txt1->y();
    const double buttonGap = plain.mBtn_login->y() - plain.mBg_txt2->y();
    const double idY = plain.mNT_id->y();
    const double passY = plain.mNT_pass->y();
    closePops();
    pop.reset();
    // Set between the two pop-ups, because the layout is chosen when the panel is built.
    com::pelvan::global::MainConfig::s_isEnglish = true;
    PanelLogin& english = open(4);
    EXPECT_EQ(rowY, 165);
    // The parts do not move by one common amount: the first row goes down by 45 (165 to 210) and
    // both inputs by 42, while the login button comes 8 closer to the second row.
    EXPECT_EQ(english.mBg_txt1->y(), 210);
    EXPECT_EQ(buttonGap, 65);
    EXPECT_EQ(english.mBtn_login->y() - english.mBg_txt2->y(), 57);
    EXPECT_EQ(english.mNT_id->y() - idY, 42);
    EXPECT_EQ(english.mNT_pass->y() - passY, 42);
    EXPECT_TRUE(english.mNT_pass->stageText().displayAsPassword());
    EXPECT_FALSE(english.mNT_id->stageText().displayAsPassword());
}

}  // namespace

// A sign-in on a device whose store has no room left: the write of the account fails as a full
// device's does, the game goes on signed in for this session, says so in one notice, and the next
// start does not remember the account.
TEST_F(LoginPopUp, ASignInOnAFullDeviceGoesOnAndSaysTheDeviceCannotRememberIt) {
    com::pelvan::game::global::StoreNotices::install();
    // The fault is chosen by entry name: both account entries fail with ENOSPC, and any other
    // write would succeed. So if a later write stays in the session, that is due to the store's
    // own state and not to this fault.
    platform::store::EncryptedLocalStore::setWriteFaultForTests([](const std::string& name) {
        return name == GlobalLocalStore::LOCAL_KEY_PELVAN_UID || name == GlobalLocalStore::LOCAL_KEY_PELVAN_PW ? ENOSPC : 0;
    });
    PanelLogin& login = open(3);
    press(login.mBtn_regist);
    login.setTxtID("player@example.com");
    login.setTxtPS("secret42");
    press(login.mBtn_registTo);
    ASSERT_NO_THROW(answerLast());
    EXPECT_EQ(GlobalLocalStore::getPelvanUID(), "player@example.com");
    EXPECT_EQ(GlobalLocalStore::getPelvanPW(), "secret42");
    ASSERT_EQ(outs.size(), 1u) << "the sign-in is announced as on any device";
    // Two writes fail, id and password, yet one notice is expected. Counting over all alerts
    // leaves room for the dialog of the successful register.
    EXPECT_EQ(std::count_if(alerts.begin(), alerts.end(), [](const Alert& a) { return shows(a, 99201); }), 1);
    EXPECT_TRUE(platform::store::EncryptedLocalStore::sessionOnly());
    // A later write goes to the session too, and no second notice follows.
    GlobalLocalStore::setGameLanguage("en");
    EXPECT_EQ(GlobalLocalStore::getGameLanguage(), "en");
    EXPECT_EQ(std::count_if(alerts.begin(), alerts.end(), [](const Alert& a) { return shows(a, 99201); }), 1);

    // The next start reads what the device holds: no account.
    platform::store::EncryptedLocalStore::setWriteFaultForTests(nullptr);
    // The fault is lifted first, so that the empty account read afterwards comes from what was
    // never written and not from a store that still fails. Closing drops the values held for the
    // session.
    platform::store::EncryptedLocalStore::close();
    EXPECT_EQ(GlobalLocalStore::getPelvanUID(), "");
    EXPECT_FALSE(platform::store::EncryptedLocalStore::sessionOnly());
}
