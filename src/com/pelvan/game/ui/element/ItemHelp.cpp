/*
 * Turns a press on the row's button into one action. init builds the button and listens to it,
 * btn_Triggered looks the entry's name up in a fixed table, and the action found there either goes
 * straight out through the replaceable set in calls() or runs a method of the row that needs more
 * steps, such as the quit question. The password pop-up is the one thing the row keeps beyond its
 * button, and it is cleaned up when the row leaves the stage.
 */
#include "com/pelvan/game/ui/element/ItemHelp.h"

#include "com/pelvan/game/global/GlobalPFExt.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/screen/PanelLogin.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "platform/DesktopOpener.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;
using game::global::GlobalPFExt;
using global::GlobalData;
using global::GlobalFunction;
using global::text;
using platform::Value;

namespace {

// Each member is a thin wrapper around one global function, so replacing a member redirects that
// call alone and leaves the others working.
ItemHelp::Calls defaultCalls() {
    ItemHelp::Calls c;
    c.showPanel = [](const std::string& id) { GlobalFunction::showPanel_Center(id, false, true, Value::null(), false); };
    c.popPanelHelp = [](const std::string& path) { GlobalFunction::popPanelHelp(path); };
    c.extPF_bbs = [](int code, std::function<void()> fallback) { GlobalPFExt::extPF_bbs(code, std::move(fallback)); };
    c.popAppleComment = [](bool url) { GlobalFunction::popAppleComment(url); };
    c.extStatus = [] { GlobalPFExt::extStatus(); };
    c.changeLogin = [] { GlobalPFExt::changeLogin(); };
    c.getOtherSysHelp = [](int code) { GlobalPFExt::getOtherSysHelp(code); };
    c.pfShare = [](int index, const std::string& str) { GlobalPFExt::pfShare(index, str); };
    c.faceBook = [] { GlobalPFExt::faceBook(); };
    c.outApp = [] { GlobalPFExt::outApp(); };
    c.extPF_quit = [] { GlobalPFExt::extPF_quit(); };
    c.quitGame = [] { GlobalFunction::quitGame(); };
    return c;
}

// A configuration value that counts as set: a non-empty text, a non-zero number, true or an object.
bool isSet(const Value& v) {
    if (v.isString()) return !v.asString().empty();
    // The comparison of the number with itself is false for NaN, so NaN counts as not set, like 0.
    if (v.isNumber()) return v.toNumber() != 0 && v.toNumber() == v.toNumber();
    if (v.isBool()) return v.asBool();
    // An empty object or array still counts as set; null and undefined do not.
    return v.isObject() || v.isArray();
}

// calls() is looked up when the button is pressed, not when the table is built, so a replacement
// installed later still takes effect. The null fallback means the SDK call gets nothing to run in
// its place.
ItemHelp::Action sdkPage(int code) {
    return [code](ItemHelp&) { ItemHelp::calls().extPF_bbs(code, nullptr); };
}

// The lambda keeps the bare pointer, so id must outlive the table; the string literals passed
// below do.
ItemHelp::Action screen(const char* id) {
    return [id](ItemHelp&) { ItemHelp::calls().showPanel(id); };
}

}  // namespace

// Made on first use and handed out by reference, so a change through it holds for every row until
// resetForTests.
ItemHelp::Calls& ItemHelp::calls() {
    static Calls c = defaultCalls();
    return c;
}

void ItemHelp::resetForTests() { calls() = defaultCalls(); }

// Built once and shared by the rows. A new entry needs a name not yet listed, because the search
// stops at the first match and a second one would not be reached.
const std::vector<std::pair<std::string, ItemHelp::Action>>& ItemHelp::actions() {
    using com::pelvan::global::MainConfig;
    static const std::vector<std::pair<std::string, Action>> table = {
        {"center_help_avatar", screen("center_help_avatar")},
        {"center_help_notice", [](ItemHelp&) { calls().popPanelHelp(MainConfig::SERVER_ADDRESS_NOTICE); }},
        {"center_help_help", [](ItemHelp&) { calls().popPanelHelp(MainConfig::SERVER_ADDRESS_HELP_HELP); }},
        {"center_help_bbs", [](ItemHelp& row) { row.forum(); }},
        {"center_help_setting", screen("center_help_setting")},
        {"center_help_quit", [](ItemHelp& row) { row.quitDialog(); }},
        {"center_help_award_code", screen("center_help_award_code")},
        {"ext_help_ky_user", sdkPage(66)},
        {"ext_help_91_pf", sdkPage(2)},
        {"ext_help_91_bbs", sdkPage(0)},
        {"ext_help_91_FeedBack", sdkPage(3)},
        {"ext_help_dk_accountmanager", sdkPage(4)},
        {"ext_help_anzhi_accountmanager", sdkPage(44)},
        {"ext_help_pp_accountmanager", sdkPage(55)},
        {"center_help_name", screen("center_help_name")},
        {"pf_comment_gift_fun", [](ItemHelp&) { calls().popAppleComment(true); }},
        {"ext_help_360_settings", [](ItemHelp&) { calls().extStatus(); }},
        {"pelvan_sys_change_password", [](ItemHelp& row) { row.changePassword(); }},
        {"tw_change_login", [](ItemHelp&) { calls().changeLogin(); }},
        {"tw_system_help", [](ItemHelp&) { calls().getOtherSysHelp(0); }},
        {"center_help_uid_change", [](ItemHelp&) { calls().getOtherSysHelp(2); }},
        {"pf_share", [](ItemHelp&) { calls().pfShare(0, ""); }},
        {"face_book", [](ItemHelp&) { calls().faceBook(); }},
    };
    return table;
}

ItemHelp::ItemHelp() = default;
ItemHelp::~ItemHelp() = default;

// The factory is registered on the first call; later calls find the name taken and return the type
// already stored.
lattice::controls::renderers::ItemRendererType ItemHelp::rowType() {
    if (!ItemRowRegistry::has(CLASS_NAME))
        return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemHelp>(); });
    return ItemRowRegistry::type(CLASS_NAME);
}

// Walks from the client configuration to the channel map to the current channel, and gives "" as
// soon as a step is missing or of the wrong kind. A non-zero number as the address comes back as
// its text, so the caller still has to check that it is a web address.
std::string ItemHelp::forumAddress() {
    const Value& client = GlobalData::s_mConfig_client;
    if (!client.isObject()) return "";
    const Value& urls = client["pf_bbs_url"];
    if (!isSet(urls) || !urls.isObject()) return "";
    const Value& address = urls[global::GlobalLocalStore::s_pf_type_curr];
    return isSet(address) ? address.toString() : std::string();
}

void ItemHelp::init(const Value& _data) {
    ItemBase::init(_data);
    // A null or missing title gives a button without a caption instead of a language lookup on
    // nothing.
    const Value& title = _data["title"];
    mBtn = std::make_shared<ZAV_Scale9Button>(title.isNullish() ? std::string() : global::GlobalLanguageStr::getLanguageStr(title),
                                              BUTTON_WIDTH, BUTTON_HEIGHT, "", true, true);
    addChild(mBtn);
    mBtn->addEventListener(Event::TRIGGERED, listen(this, &ItemHelp::btn_Triggered));
}

// The row is 15 wider than its button, so a button 230 wide makes a row of 245. Before init, or
// after clearChildren, there is no button and the size stays as it was.
void ItemHelp::layoutWH() {
    if (!mBtn) return;
    setWidth(mBtn->width() + 15);
    setHeight(mBtn->height());
}

// Empty on purpose of the row's design: the button's own listener does the work, so a tap on the
// row beside it has no effect.
void ItemHelp::onTRIGGERED(Event*) {}

void ItemHelp::btn_Triggered(Event*) {
    // Played before the name is checked, so an entry with a missing or unknown name is still
    // heard.
    soundTriggered(false);
    const Value row = data();
    const Value& name = row["name"];
    if (!name.isString()) return;
    for (const auto& [entry, action] : actions()) {
        // Names are compared whole and with case, so "Face_Book" would not match "face_book".
        if (entry != name.asString()) continue;
        // The return right after the action limits a press to one action.
        action(*this);
        return;
    }
}

void ItemHelp::forum() {
    const std::string address = forumAddress();
    // Only a web address the desktop opener takes goes on; anything else counts as none (and is
    // not written to the log: it comes from the server's configuration).
    if (address.empty() || !platform::DesktopOpener::isWebAddress(address)) {
        // A missing address is an ordinary case and leaves no trace; only one that was refused
        // does.
        if (!address.empty()) platform::utils::trace("center_help_bbs: the forum address is no web address; nothing opened");
        GlobalFunction::popError(text(90046));
        return;
    }
    // The address is captured by value because the callback may run after this method has
    // returned. It is handed over as the fallback, so whether the browser opens is up to
    // extPF_bbs.
    calls().extPF_bbs(0, [address] {
        try {
            platform::DesktopOpener::openWebAddress(address);
        } catch (...) {
            // The hand-over to the browser failing leaves the game as it was.
        }
    });
}

// Fills in the two buttons for the platform and then shows one shared question. The button actions
// capture nothing, so they do not depend on the row still being there when one is pressed.
void ItemHelp::quitDialog() {
    using panel::AlertButtonGroup;
    AlertButtonGroup group;
    group.okUI = text(20249);
    group.closeA = Value(true);
    if (com::pelvan::global::GlobalStaticConst::s_isIOS) {
        // On iOS the first button leaves (the "hobios" channel switches the account instead) and the
        // second only closes the dialog.
        group.ok = [] {
            // The channel is read at the press, not when the question opens.
            if (global::GlobalLocalStore::s_pf_type_curr == "hobios") calls().changeLogin();
            else calls().outApp();
        };
        group.no = [] { GlobalFunction::functionNull(); };
        group.noUI = text(20251);
    } else {
        // Off iOS both buttons act: the first calls quitGame, the second extPF_quit.
        group.ok = [] { calls().quitGame(); };
        group.no = [] { calls().extPF_quit(); };
        group.noUI = text(LEAVE_GAME_TEXT);
    }
    GlobalFunction::popAlert("",
                             utils::Tools::formatLineX(text(90045), global::GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left"),
                             group, true);
}

// Each call makes a fresh pop-up, so input left in an earlier one does not carry over.
void ItemHelp::changePassword() {
    if (mPanelLogin) {
        // The old pop-up is detached here only if it hangs on this row; otherwise the row just
        // lets go of its reference.
        if (mPanelLogin->parent() == this) mPanelLogin->removeFromParent(false);
        mPanelLogin = nullptr;
    }
    mPanelLogin = std::make_shared<screen::PanelLogin>(99);
    // Without a game object nothing is opened, but the pop-up is still made and kept, so the line
    // after this can use it.
    if (const auto game = GlobalData::s_mGameClassObject) game->openPopForPanel(mPanelLogin);
    // Set after opening, so 0 is the value that stands even if opening wrote another.
    mPanelLogin->mPop_currID = 0;
}

// The pop-up is opened through the game and not added to the row, so clearing the row's own
// children would not reach it. It is emptied and removed first, then the base class cleans the
// row.
void ItemHelp::onREMOVED_FROM_STAGE(Event* _event) {
    if (mPanelLogin) {
        utils::EngineTools::removeChildrenClear(mPanelLogin.get(), true, true);
        mPanelLogin->removeFromParent(true);
    }
    ItemBase::onREMOVED_FROM_STAGE(_event);
    mPanelLogin = nullptr;
}

void ItemHelp::clearChildren() {
    ItemBase::clearChildren();
    // With the pointer null, layoutWH leaves the size alone until init makes a new button.
    mBtn = nullptr;
}

}  // namespace com::pelvan::game::ui::element
