/*
 * Builds the title screen, picks the zone to play in, signs the player in and waits for the second
 * loading before the game takes over. Enter runs sendLoginService, whose request comes from
 * loginParams and the channel tables; re_user_login stores the answer in the global session state,
 * and reService_friend starts a timer that ends in handOverNow. The wait lives in process-wide
 * state, not in the screen, but clear stops it when the screen goes. The zone has to be settled
 * before changeService labels the button, and Enter does nothing while no zone is chosen.
 */
#include "com/pelvan/game/ui/screen/PanelServiceMain.h"

#include "com/pelvan/game/ui/panel/PanelHelpNotice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "com/pelvan/game/global/GlobalPFExt.h"
#include "com/pelvan/game/global/GlobalPFExtParts.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/SessionRecords.h"
#include "com/pelvan/game/manager/ConfigManager.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/screen/PanelLogin.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PanelServiceChange.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/stage/GuideTools.h"
#include "com/pelvan/game/ui/stage/LayoutUIAnimation.h"
#include "com/pelvan/game/ui/stage/LayoutUIService.h"
#include "com/pelvan/global/ChannelTable.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "platform/Host.h"
#include "platform/NativeEvent.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "platform/DesktopOpener.h"
#include "platform/utils/Timer.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::screen {

using com::pelvan::global::ChannelTable;
using com::pelvan::global::GlobalStaticConst;
using com::pelvan::global::MainConfig;
using engine::events::Event;
using engine::events::listen;
using game::global::GlobalPFExt;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalLocalStore;
using net::SendAndSelect;
using platform::Value;

namespace {

bool isOneOf(std::string_view code, std::initializer_list<std::string_view> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool isQvChannel(const std::string& pf) { return isOneOf(pf, {"qvkt", "qvtstore", "qvnaver", "qvgoogle"}); }

double openingMs(const Value& zone) {
    if (!zone.isArray() || zone.length() < 2) return std::nan("");
    const Value& t = zone[1];
    if (t.isDate()) return t.dateMs();
    if (t.isNumber()) return t.toNumber();
    return std::nan("");
}

// An entry without a readable time gives NaN and counts as not opened. The time is in
// milliseconds, so 5000 has passed at second 6 but not at second 5.
bool openedBefore(const Value& zone, double nowSecond) {
    const double t = openingMs(zone);
    return std::isfinite(t) && t * 0.001 < nowSecond;
}

// ---- The channel table of "user.login" ----

// Where the two credentials go: token and uid are GlobalLocalStore's current credentials.
enum class Creds { TokenUid, TokenEmpty, EmptyUid, BaseUid, UidToken, BaseEmpty, EmptyEmpty };

// One channel's changes to the base login object. The flags are given by position after the
// credentials, in the order declared here, so a new flag belongs at the end or every row that sets
// flags shifts its meaning.
struct LoginRow {
    std::string_view code;
    Creds creds;
    bool sdkCheck = false;   // the channel's SDK signs in first when a credential is empty
    bool time = false;       // GlobalConfig::ppw_timer
    bool timestamp = false;  // the publisher's timestamp
    bool signUser = false;   // the publisher's sign and user id
    bool keepLocalKey = false;  // local_session_key keeps the base identity's
};

// In the order they are tested.
const std::vector<LoginRow>& androidRows() {
    // Read {"vqmad", BaseEmpty, false, false, true, true, true} as: no SDK check, no time, but
    // timestamp, sign with user id, and the kept local key. findRow takes the first match, so a
    // second row with the same code would have no effect.
    static const std::vector<LoginRow> rows = {
        {"qihoo", Creds::TokenEmpty},  {"wexad", Creds::TokenUid},  {"bralad", Creds::TokenUid},
        {"dwno1", Creds::TokenUid},    {"tvafw", Creds::TokenUid},  {"tvdx", Creds::TokenUid},
        {"kftx", Creds::TokenUid},     {"tv91", Creds::TokenUid},   {"tvuc", Creds::EmptyUid},
        {"tvdk", Creds::TokenUid},     {"tvwdj", Creds::UidToken, true},
        {"tvxm", Creds::TokenUid},     {"tvaz", Creds::TokenUid},   {"tv37w", Creds::TokenUid},
        {"tvbd", Creds::BaseUid},
        {"vqmad", Creds::BaseEmpty, false, false, true, true, true},
        {"tvjsad", Creds::TokenUid},   {"tvad", Creds::TokenUid},
        {"hobad", Creds::EmptyEmpty, false, false, false, true},
        {"tvndw", Creds::TokenUid},
        {"tvppw", Creds::TokenUid, true, true},   {"7k7k", Creds::TokenUid, true, true},
        {"anfeng", Creds::TokenUid, true, true},  {"bfyy", Creds::TokenUid, true, true},
        {"kugou", Creds::TokenUid, true, true},   {"gameBaby", Creds::TokenUid, true, true},
        {"sougou1", Creds::TokenUid, true, true}, {"sougou2", Creds::TokenUid, true, true},
        {"sougou3", Creds::TokenUid, true, true},
        {"tvjf", Creds::TokenUid},     {"qvkt", Creds::TokenUid},   {"qvtstore", Creds::TokenUid},
        {"qvnaver", Creds::TokenUid},  {"qvgoogle", Creds::TokenUid},
    };
    return rows;
}

const std::vector<LoginRow>& iosRows() {
    // No row here sets sdkCheck, so a login through this table does not wait for an SDK sign-in.
    static const std::vector<LoginRow> rows = {
        {"wexios", Creds::TokenUid},
        {"vqmios", Creds::EmptyEmpty, false, false, true, true},
        {"wexun", Creds::TokenUid},   {"tv91ios", Creds::TokenUid}, {"tvky", Creds::TokenUid},
        {"tvios", Creds::TokenUid},   {"tvjs", Creds::TokenUid},    {"tvpp", Creds::TokenEmpty},
        {"tvjsun", Creds::TokenUid},  {"tvun", Creds::TokenUid},
        {"pzios", Creds::EmptyEmpty, false, false, true, true},
        {"hobios", Creds::EmptyEmpty, false, false, false, true},
        {"ios1006", Creds::TokenUid},
    };
    return rows;
}

const LoginRow* findRow(const std::vector<LoginRow>& rows, const std::string& code) {
    for (const auto& row : rows)
        if (row.code == code) return &row;
    // Null means that the channel has no row, and loginParams then leaves the base object's
    // credentials and channel code as they are.
    return nullptr;
}

// Writes the row's fields; answers whether the SDK has to sign in first.
bool writeRow(Value& params, const LoginRow& row) {
    const std::string& token = GlobalLocalStore::s_pf_token_curr;
    const std::string& uid = GlobalLocalStore::s_pf_uid_curr;
    // Must happen for nearly every row, because the base object from getSendObj may bring a local
    // key of its own; a row with keepLocalKey sends that one on.
    if (!row.keepLocalKey) params.set("local_session_key", "");
    // The two Base cases leave out "session_key" on purpose, so the value of the base object
    // stays. UidToken swaps the two: the uid goes out as "session_key" and the token as
    // "sessionid".
    switch (row.creds) {
        case Creds::TokenUid: params.set("session_key", token); params.set("sessionid", uid); break;
        case Creds::TokenEmpty: params.set("session_key", token); params.set("sessionid", ""); break;
        case Creds::EmptyUid: params.set("session_key", ""); params.set("sessionid", uid); break;
        case Creds::BaseUid: params.set("sessionid", uid); break;
        case Creds::UidToken: params.set("session_key", uid); params.set("sessionid", token); break;
        case Creds::BaseEmpty: params.set("sessionid", ""); break;
        case Creds::EmptyEmpty: params.set("session_key", ""); params.set("sessionid", ""); break;
    }
    params.set("pf", std::string(row.code));
    if (row.time) params.set("time", com::pelvan::global::GlobalConfig::ppw_timer);
    if (row.timestamp) params.set("timestamp", GlobalLocalStore::s_pf_timestamp);
    if (row.signUser) {
        params.set("sign", GlobalLocalStore::s_pf_sign);
        params.set("userid", GlobalLocalStore::s_pf_userid);
    }
    params.set("mac", SendAndSelect::s_MACID);
    // The answer is read from the finished fields, not from the globals, so it follows the row's
    // credential case. For "tvwdj" an empty uid leaves "session_key" empty and asks for the SDK. A
    // field that is no string does not count as empty.
    if (!row.sdkCheck) return false;
    const Value& key = params["session_key"];
    const Value& id = params["sessionid"];
    return (key.isString() && key.asString().empty()) || (id.isString() && id.asString().empty());
}

// ---- The hand-over wait ----

struct HandOver {
    // Set for as long as a wait runs; handOverWaiting tests nothing else.
    std::unique_ptr<platform::utils::Timer> timer;
    // The progress seen at the last change, which the next tick compares with the current one.
    double lastProgress = -1;
    // Ticks in a row without a change; at one tick a second this is the number of seconds.
    int stalledTicks = 0;
    // Keeps a second dialog from opening over the first while the loading stays stuck.
    bool dialogShown = false;
    // Ends the dialog's button once the wait it belongs to has ended.
    std::shared_ptr<bool> life;
};

// One state for the process, so the timer's listener can reach it without holding a pointer to a
// title screen that may be gone.
HandOver& handOver() {
    static HandOver state;
    return state;
}

// A finished loading counts as 1 whatever the ratio says, so a wait that begins after the loading
// starts at full progress.
double loadProgress() {
    return GlobalData::s_load2Status >= 1 ? 1.0 : ui::stage::LayoutUIService::s_loadRatio;
}

// Chooses the way into the game by the player's name: a record without one is a new player, who
// goes to the first map, while a named one gets the main interface. Without a root object only the
// loading display and the sound setting are touched.
void handOverNow() {
    GlobalFunction::setLoading(false, false);
    GlobalFunction::setGameSoundInit(false);
    const auto game = GlobalData::s_mGameClassObject;
    if (!game) return;
    const Value& record = GlobalData::s_userData();
    const Value& name = record.isObject() ? record["name"] : Value::undefined();
    if (name.isNullish() || name.toString().empty()) {
        game->setBgImgToBACKGROUND();
        if (const auto& layer = game->mLayoutUIService; layer && layer->mPanelServiceMain) {
            // This copy of the pointer keeps the title screen alive through its removal and
            // disposal, even if the layer drops its own pointer on the way.
            auto title = layer->mPanelServiceMain;
            if (title->parent()) title->removeFromParent(false);
            title->dispose();
        }
        game->firstMap();
    } else {
        game->initUIGroup();
    }
}

// Runs once a second. While the loading is unfinished it watches for a standstill; once
// s_load2Status reaches 1 it ends the wait and hands over. With a limit of 10, ten ticks in a row
// at the same ratio open the dialog, and a change at the ninth starts the count again.
void onHandOverTick() {
    HandOver& state = handOver();
    if (GlobalData::s_load2Status < 1) {
        const double progress = loadProgress();
        // Any difference counts, not just growth, so a ratio that falls back when a retry starts
        // over also resets the count.
        if (progress != state.lastProgress) {
            state.lastProgress = progress;
            state.stalledTicks = 0;
            return;
        }
        ++state.stalledTicks;
        if (state.dialogShown || state.stalledTicks < PanelServiceMain::handOverSettings().noProgressSeconds) return;
        state.dialogShown = true;
        platform::utils::trace("PanelServiceMain: the second loading made no progress for " +
                               std::to_string(state.stalledTicks) + " s");
        const auto game = GlobalData::s_mGameClassObject;
        if (!game) return;
        // The dialog can outlast the wait. stopHandOver drops the only lasting reference to this
        // flag, so a late press finds it expired and does not restart a loading that no longer
        // matters.
        std::weak_ptr<bool> life = state.life;
        game->popAlert(global::text(90010), global::text(90028), global::text(99007), [life] {
            if (life.expired()) return;
            HandOver& again = handOver();
            // Allows the dialog again and starts a full new period, so a retry that also gets
            // stuck is reported after the same number of seconds.
            again.dialogShown = false;
            again.stalledTicks = 0;
            const auto root = GlobalData::s_mGameClassObject;
            if (root && root->mLayoutUIService) root->mLayoutUIService->retrySignInLoad();
        });
        return;
    }
    // The wait ends before the hand-over, so no further tick can hand over a second time, and the
    // title screen's own clear finds no wait to stop.
    PanelServiceMain::stopHandOver();
    handOverNow();
}

}  // namespace

// Hands out a reference to the one settings object. The tick reads noProgressSeconds anew each
// time, so a change also applies to a wait already running.
PanelServiceMain::HandOverSettings& PanelServiceMain::handOverSettings() {
    static HandOverSettings settings;
    return settings;
}

PanelServiceMain::PanelServiceMain() = default;
PanelServiceMain::~PanelServiceMain() = default;

// ---- Building ----

void PanelServiceMain::initializeHandler(Event*) {
    // Drops the listener first, so a return to the stage does not build the screen a second time.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    subscriptions().listen(GlobalData::s_mEventDispatcher, events::MainEvent::UPDATE_SERVICE_CHANGE,
                           listen(this, &PanelServiceMain::onUPDATE_SERVICE_CHANGE));
    listenForEscape();
    const double W = GlobalData::s_mStageWidth;
    const double H = GlobalData::s_mStageHeight;

    // The decorations lie under the buttons: the bar and the corners reach into the plate's row.
    mBg_line = GlobalFunction::createImage("UI_main_bg_modified_bar_0000");
    mBg_line->setY(H - mBg_line->height());
    mBg_line->setWidth(W);
    mBg_right = GlobalFunction::createImage("UI_main_bg_modified_0000");
    mBg_left = GlobalFunction::createImage("UI_main_bg_modified_0000");
    // A negative scale draws the picture to the left of its x, so the mirrored corner is placed at
    // its own width: one 200 wide at x 200 covers 0 to 200.
    mBg_left->setScaleX(-1);
    mBg_right->setX(W - mBg_right->width());
    mBg_left->setX(mBg_left->width());
    mBg_left->setY(H - mBg_right->height());
    mBg_right->setY(H - mBg_right->height());
    addChild(mBg_line);
    addChild(mBg_left);
    addChild(mBg_right);

    mImg_bgBtn = GlobalFunction::createImage("UI_selectService_btn_jryx_bg_0000");
    mImg_bgBtn->setTouchable(false);
    mImg_bgBtn->setAlpha(0.75);
    mImg_bgBtn->setPivotX(mImg_bgBtn->width() / 2);
    mImg_bgBtn->setPivotY(mImg_bgBtn->height() / 2);
    mImg_bgBtn->setX(std::trunc(W * 0.5));
    // The pivot is the plate's centre. On a stage 960 high with a plate 140 high the centre lies
    // at 880, ten above the bottom edge after half the height; the enter button then goes to 848
    // and the service button to 918.
    mImg_bgBtn->setY(std::trunc(H - mImg_bgBtn->height() / 2 - 10));
    addChild(mImg_bgBtn);

    mBtn_enterGame = GlobalFunction::createButtonEngine("UI_selectService_btn_jryx_0000");
    mBtn_enterGame->setName(BTN_NAME_ENTERGAME);
    mBtn_enterGame->setPivotX(mBtn_enterGame->width() / 2);
    mBtn_enterGame->setPivotY(mBtn_enterGame->height() / 2);
    addChild(mBtn_enterGame);
    mBtn_enterGame->setX(std::trunc(W * 0.5));
    mBtn_enterGame->addEventListener(Event::TRIGGERED, listen(this, &PanelServiceMain::onTRIGGERED));

    mBtn_service = GlobalFunction::createButtonEngine(
        "UI_selectService_btn_jryx_0001", Value::newObject({{"t", global::text(20418)}, {"fs", 20}, {"fc", 0x111111}}));
    mBtn_service->setName(BTN_NAME_SERVICE);
    mBtn_service->setPivotX(mBtn_service->width() / 2);
    mBtn_service->setPivotY(mBtn_service->height() / 2);
    addChild(mBtn_service);
    mBtn_service->setX(mBtn_enterGame->x());
    mBtn_service->addEventListener(Event::TRIGGERED, listen(this, &PanelServiceMain::onTRIGGERED));

    mBtn_enterGame->setY(mImg_bgBtn->y() - 32);
    mBtn_service->setY(mImg_bgBtn->y() + 38);
    // The enter button's heartbeat: 1 to 1.06 and back, 0.5 s each way, 0.4 s between beats.
    stage::LayoutUIAnimation::heartbeat(mBtn_enterGame, 1, 1.06, 0.5, 0.4, global::gameJuggler());

    mLogo = GlobalFunction::createImage("ui_logo");
    mLogo->setX(std::trunc((W - mLogo->width()) * 0.5));
    const Value pos = manager::ConfigManager::getInstance().getUIPos("logo");
    // A missing layout entry, or one without a y, puts the logo at the top edge.
    const Value& logoY = pos.isObject() ? pos[manager::ConfigManager::POSY] : Value::undefined();
    mLogo->setY(logoY.isNullish() ? 0 : logoY.toNumber());
    addChild(mLogo);

    mTxt_version = global::GlobalTextStyle::getTextField("v" + MainConfig::VERSION_CURR, 20, 0xFFFFFF, "right",
                                                         static_cast<int>(std::trunc(W * 0.5)), 29);
    // The field is half the stage wide and right-aligned, so the text ends 30 before the right
    // edge: on a stage 640 wide it runs from 290 to 610.
    mTxt_version->setX(W * 0.5 - 30);
    mTxt_version->setY(H - 29);
    addChild(mTxt_version);

    // Channels with a server choice of their own skip this, and changeService asks the channel for
    // the zone instead. The stored zone is just a proposal; chooseZone replaces it when it cannot
    // be used.
    if (GlobalFunction::check_pf_usePelvanService()) {
        GlobalData::s_mServiceID = GlobalLocalStore::getServiceId();
        GlobalData::s_mServiceID_obj = GlobalLocalStore::getServiceIdObj();
        GlobalData::s_mServiceID =
            chooseZone(GlobalData::s_mServiceID, GlobalData::s_mConfig_zones, SendAndSelect::s_systemTimer_nowSecond);
    }
    changeService();

    // Both ways lead to initNotice: with a stored zone setAgreement calls it directly, without one
    // it is passed to the agreement panel as the callback.
    if (isQvChannel(GlobalLocalStore::s_pf_type_curr)) {
        setAgreement(GlobalLocalStore::getServiceId(), true, subscriptions().guard([this] { initNotice(); }));
    } else {
        initNotice();
    }
}

// Prefers the stored zone, then the first opened zone whose state is not above 0, then the first
// opened zone of any state. With "1-1" open in state 1, "1-2" open in state 0 and "1-3" not yet
// open, a stored "1-3" gives "1-2". The empty string means that nothing has opened or there is no
// table.
std::string PanelServiceMain::chooseZone(const std::string& stored, const Value& zones, double nowSecond) {
    if (!zones.isObject()) return "";
    const auto& table = zones.object();
    // A stored zone is kept whatever its state, so a returning player is not moved off a zone that
    // new players are steered away from.
    if (!stored.empty() && openedBefore(zones[stored], nowSecond)) return stored;
    for (const auto& [key, zone] : table->members()) {
        if (!openedBefore(zone, nowSecond)) continue;
        // An entry too short to hold a state passes as if its state were 0.
        if (zone.length() > 2 && zone[2].toInt32() > 0) continue;
        return key.str();
    }
    for (const auto& [key, zone] : table->members())
        if (openedBefore(zone, nowSecond)) return key.str();
    return "";
}

// Brings the service button's label in line with the current zone, and for a channel with its own
// servers first fetches that zone. It reads the global zone id, so whoever changes the id has to
// do so before calling.
void PanelServiceMain::changeService() {
    if (!GlobalFunction::check_pf_usePelvanService()) {
        // Leaves itself as the channel's update callback, so a server picked later in the
        // channel's own window can refresh the label.
        GlobalPFExt::s_serviceUpdateFun = subscriptions().guard([this] { changeService(); });
        const Value id = GlobalFunction::get_pf_selfServierID(GlobalLocalStore::s_pf_serverid);
        GlobalData::s_mServiceID = id.isNullish() ? std::string() : id.toString();
    }
    const Value& zones = GlobalData::s_mConfig_zones;
    if (GlobalData::s_mServiceID.empty() && GlobalFunction::check_pf_usePelvanService() && zones.isObject()) {
        // The zone table names no zone that has opened: no server to sign in to, and no zone named
        // as though it were one. Enter does nothing while no zone is chosen.
        if (mBtn_service) mBtn_service->setText(global::text(99013));
        return;
    }
    // Reached with an empty id when the channel named no server, or when there is no zone table to
    // choose from. Enter then has a zone to send.
    if (GlobalData::s_mServiceID.empty()) GlobalData::s_mServiceID = FALLBACK_ZONE;
    const Value& zone = zones.isObject() ? zones[GlobalData::s_mServiceID] : Value::undefined();
    // A zone missing from the table leaves the label as it was.
    if (zone.isArray() && zone.length() > 0 && mBtn_service)
        mBtn_service->setText(global::text(20160, zone[0].toString()));
}

// The server list goes first, off the pop-up layer and then disposed. Clearing the pointer matters
// because a later tap on the service button or the screen's clear would otherwise dispose the same
// panel again.
void PanelServiceMain::onUPDATE_SERVICE_CHANGE(Event*) {
    if (mPanelServiceChange) {
        PanelPopHost::remove(mPanelServiceChange);
        utils::EngineTools::removeChildrenClear(mPanelServiceChange.get(), true, true);
        mPanelServiceChange->dispose();
        mPanelServiceChange = nullptr;
    }
    changeService();
}

// ---- The channel's start ----

void PanelServiceMain::addTopButton(std::shared_ptr<element::ZAV_Button>& slot, const std::string& picture, int textId,
                                    void (PanelServiceMain::*handler)(Event*)) {
    // The button is stored in the member passed as slot, which lets initNotice place the help
    // button beside it and clear dispose it. On a stage 640 wide a button 120 wide goes to x 515,
    // five from the edge.
    slot = GlobalFunction::createButtonEngine(
        picture, Value::newObject({{"t", global::text(textId)}, {"fs", 25}, {"fc", 0xFFFFFF}}));
    slot->setX(GlobalData::s_mStageWidth - slot->width() - 5);
    slot->setY(15);
    slot->addEventListener(Event::TRIGGERED, listen(this, handler));
    addChild(slot);
}

// Starts the channel's sign-in and notice once the screen stands. Channels with the built-in
// account get the login button and return early; the others go on to their SDK. The notice is
// shown either at once or from the callback handed to the SDK call, so each path has to end in one
// of the two for the player to see it.
void PanelServiceMain::initNotice() {
    const std::string& pf = GlobalLocalStore::s_pf_type_curr;
    if (GlobalFunction::check_usePelvanID()) {
        addTopButton(mBtn_login, "UI_regist_btn_0_0001", 20456, &PanelServiceMain::onTRIGGERED_login);
        if (pf == "wexad") {
            mBtn_help = GlobalFunction::createButtonEngine(
                "UI_regist_btn_0_0000", Value::newObject({{"t", global::text(95006)}, {"fs", 25}, {"fc", 0xFFFFFF}}));
            mBtn_help->setX(mBtn_login->x() - mBtn_help->width());
            mBtn_help->setY(mBtn_login->y());
            mBtn_help->addEventListener(Event::TRIGGERED, listen(this, &PanelServiceMain::onTRIGGERED_help));
            addChild(mBtn_help);
        }
        const std::string id = GlobalLocalStore::getPelvanUID();
        const std::string password = GlobalLocalStore::getPelvanPW();
        // Both halves of the stored account are needed; with either missing the login panel opens
        // and the current credentials stay untouched.
        if (id.empty() || password.empty()) {
            onSetLogin(3);
            return;
        }
        // loginParams reads these two globals later, so they have to be filled before the player
        // can press Enter.
        GlobalLocalStore::s_pf_token_curr = id;
        GlobalLocalStore::s_pf_uid_curr = password;
        if (GlobalFunction::check_loginUidIsStatic()) onSetLogin(1);
        // A player record from an earlier sign-in means that the notice is not shown again.
        if (GlobalData::s_userData().isObject()) return;
        GlobalFunction::popPanelHelp();
        return;
    }
    if (isQvChannel(pf)) addTopButton(mBtn_login, "UI_regist_btn_0_0001", 95015, &PanelServiceMain::onTRIGGERED_qvAgree);
    if (isOneOf(pf, {"qihoo", "tvxm", "pzios"})) {
        GlobalFunction::popPanelHelp();
        return;
    }
    const bool startedEarly =
        isOneOf(pf, {"hobios", "hobad", "qvkt", "qvtstore", "qvnaver", "qvgoogle", "vqmios", "vqmad"});
    if (!GlobalData::s_pf_init) {
        // The flag belongs to the process, not to the screen, so the SDK is started on the first
        // visit only. It is set before the call, so a callback that comes back here at once does
        // not start the SDK twice.
        GlobalData::s_pf_init = true;
        auto notice = [] { GlobalFunction::popPanelHelp(); };
        if (startedEarly) GlobalPFExt::extPF_login(notice);
        else GlobalPFExt::extPF_init(notice);
        return;
    }
    // On later visits these channels do nothing; the remaining ones sign in again, without the
    // notice callback.
    if (startedEarly || isOneOf(pf, {"tvpp", "tvky"})) return;
    GlobalPFExt::extPF_login();
}

void PanelServiceMain::setAgreement(const std::string& _isHadLocalData, bool _isFirst, std::function<void()> _function) {
    // A stored zone id stands for a player who has been here before: the agreement is skipped, and
    // the given callback is not used, as initNotice is called directly.
    if (!_isHadLocalData.empty()) {
        initNotice();
        return;
    }
    const auto game = GlobalData::s_mGameClassObject;
    if (!game) return;
    game->openPopUp(std::make_shared<panel::PanelNoticeQv>(MainConfig::SERVER_ADDRESS_HELP_QV, global::text(95015),
                                                           _isFirst, std::move(_function)),
                    true);
}

void PanelServiceMain::onTRIGGERED_login(Event*) { onSetLogin(4); }

// The empty first argument makes setAgreement open the panel even for a returning player, and
// without a callback nothing follows when it closes.
void PanelServiceMain::onTRIGGERED_qvAgree(Event*) { setAgreement("", false, nullptr); }

void PanelServiceMain::onTRIGGERED_help(Event*) {
    const Value& config = GlobalData::s_mConfig_client;
    const Value& urls = config.isObject() ? config["help_url"] : Value::undefined();
    const Value& address = urls.isObject() ? urls[GlobalLocalStore::s_pf_type_curr] : Value::undefined();
    if (!address.isString() || address.asString().empty()) return;
    // The opener takes a web address only and starts the desktop's opener with it as one argument.
    platform::DesktopOpener::openWebAddress(address.asString());
}

// Opens the login panel in the given mode. mPanelLogin stays set after a panel is closed, so from
// the second call on all open pop-ups are closed first, whether or not the old login panel was
// still among them.
void PanelServiceMain::onSetLogin(int _status) {
    if (mPanelLogin) PanelPopHost::close(-1);
    mPanelLogin = std::make_shared<PanelLogin>(_status);
    PanelPopHost::open(mPanelLogin);
    mPanelLogin->mPop_currID = 0;
    // Assigned to the same member each time, so the screen holds one such subscription;
    // onLOGIN_STATUS_OUT cancels it when the event arrives.
    mLoginOut = engine::events::Subscription::listen(GlobalData::s_mEventDispatcher, events::MainEvent::LOGIN_STATUS_OUT,
                                                     listen(this, &PanelServiceMain::onLOGIN_STATUS_OUT));
}

void PanelServiceMain::onLOGIN_STATUS_OUT(Event*) {
    mLoginOut.cancel();
    PanelPopHost::close(-1);
}

// ---- Buttons ----

void PanelServiceMain::onTRIGGERED(Event* _event) {
    // Both buttons share this handler and are told apart by name. An event from anything other
    // than a ZAV_Button is ignored.
    auto* source = _event ? dynamic_cast<element::ZAV_Button*>(_event->currentTarget()) : nullptr;
    if (!source) return;
    const std::string name = source->name();
    if (name == BTN_NAME_ENTERGAME) {
        if (GlobalData::s_mServiceID.empty()) return;
        const std::string& pf = GlobalLocalStore::s_pf_type_curr;
        // Without a token these channels have to sign in first. This tap sends no login request,
        // and the callback merely shows the notice, so the player has to press Enter again.
        if (GlobalLocalStore::s_pf_token_curr.empty() && isOneOf(pf, {"tvpp", "tv91ios", "tv37w"})) {
            GlobalPFExt::extPF_login([] { GlobalFunction::popPanelHelp(); });
            return;
        }
        sendLoginService();
    } else if (name == BTN_NAME_SERVICE) {
        if (!GlobalFunction::check_pf_usePelvanService()) {
            GlobalPFExt::changeService();
            return;
        }
        // An earlier list may still be open, since the pointer outlives a plain close. It is taken
        // off the layer before it is disposed, and before the new one is opened.
        if (mPanelServiceChange) {
            PanelPopHost::remove(mPanelServiceChange);
            mPanelServiceChange->dispose();
        }
        mPanelServiceChange = std::make_shared<PanelServiceChange>();
        PanelPopHost::open(mPanelServiceChange);
        mPanelServiceChange->mPop_currID = 0;
    }
}

// ---- The login ----

Value PanelServiceMain::loginParams() {
    // The request is built in layers: the base object, then the zone and busy flags, then the
    // channel's row, then the fields of the local channel. Later steps overwrite earlier ones, so
    // their order decides which credentials are sent.
    Value params = GlobalLocalStore::getSendObj(SendAndSelect::s_MACID);
    if (!params.isObject()) params = Value::newObject();
    params.set("zone", GlobalData::s_mServiceID);
    params.set("holdLoading", true);
    params.set("nowLoading", true);
    const std::string& pf = GlobalLocalStore::s_pf_type_curr;
    bool sdkFirst = false;
    // Android looks for a row directly, while elsewhere the channel must also be one that
    // iosBranch accepts. A channel without a row keeps the credentials of the base object.
    if (GlobalStaticConst::s_isAndroid) {
        if (const LoginRow* row = findRow(androidRows(), pf)) sdkFirst = writeRow(params, *row);
    } else if (ChannelTable::iosBranch(pf)) {
        if (const LoginRow* row = findRow(iosRows(), pf)) sdkFirst = writeRow(params, *row);
        GlobalPFExt::sendReturnReminder();
    }
    // Null tells sendLoginService to send nothing: the SDK is asked to sign in first, and the
    // half-filled request is dropped.
    if (sdkFirst) {
        game::global::pfext::callOn(game::global::pfext::instanceOf(MainConfig::classMainExtension), "tvLogin");
        return Value::null();
    }
    if (pf == GlobalLocalStore::PF_TYPE_LOCAL) {
        params.set("local_session_key", "");
        params.set("session_key", GlobalLocalStore::s_pf_token_curr);
        params.set("pf", pf);
        params.set("sessionid", GlobalLocalStore::s_pf_uid_curr);
        params.set("mac", "");
        GlobalPFExt::sendReturnReminder();
    }
    if (GlobalFunction::check_isApplePay()) params.set("ios_token", GlobalData::s_notificationsIOS_token);
    return params;
}

void PanelServiceMain::sendLoginService() {
    const Value params = loginParams();
    if (params.isNullish()) return;
    // Stored before sending because PanelServiceForMine::requestParams reuses this request. When
    // the SDK has to sign in first, the previous one stays in place.
    GlobalLocalStore::s_login_SendData = params;
    net::SendServiceRPCFun::send_user_login(&PanelServiceMain::re_user_login, params);
}

// Turns a login reply into the global session state and then starts the wait for the loading. The
// order matters: the player record is read first and can still reject the reply; uid, session id
// and zone follow; the local user record, whose key is made of uid and zone, comes after them.
void PanelServiceMain::re_user_login(const Value& _re) {
    if (isNoAnswer(_re)) return;
    const Value& params = _re[SendAndSelect::PARAMS];
    const Value& data = _re[SendAndSelect::DATA];
    // Null, false, 0 and the empty string all count as no params; an empty object passes.
    const bool hasParams = !params.isNullish() && !(params.isBool() && !params.asBool()) &&
                           !(params.isNumber() && params.toNumber() == 0) &&
                           !(params.isString() && params.asString().empty());
    // The tests run from left to right, so SessionRecords::login sees the data only when the
    // params are there and the data is an object.
    if (!hasParams || !data.isObject() || !global::SessionRecords::login(data)) {
        // Nothing to log in with: the player stays on the title screen, told, with the loading the
        // Enter put up taken down, and may enter again.
        platform::utils::trace("user.login: a success reply without params or a readable player record: no hand-over");
        GlobalFunction::setLoading(false, false);
        GlobalFunction::popError(global::text(99011));   // a sign-in changed nothing: its own words
        return;
    }
    const utils::ReplyFields fields(data, "user.login");
    const Value* pfInfo = fields.value("pf_info", utils::ReplyFields::Optional);
    GlobalData::s_pfUserInfo = pfInfo ? *pfInfo : Value::null();
    const Value* avatars = fields.object("avatars", utils::ReplyFields::Optional);
    GlobalData::s_userData_avatarNum(avatars ? utils::Tools::getElementNum(*avatars) : 0);
    GlobalData::s_tempTeamID = 0;
    // Accepts a number as well as a string, so a uid sent as 501 becomes "501"; anything else
    // becomes the empty string.
    auto textOf = [&fields](const char* name) -> std::string {
        const Value* v = fields.value(name);
        if (!v || !(v->isString() || v->isNumber())) return std::string();
        return v->toString();
    };
    SendAndSelect::s_uid = textOf("uid");
    SendAndSelect::s_sessionid = textOf("sessionid");
    SendAndSelect::s_userCurrPF = GlobalLocalStore::getPF();

    if (!s_adStatus) {
        // Marked before the channel is looked at, so the first login of the process uses up this
        // one chance even when the channel has no talk class.
        s_adStatus = true;
        if (GlobalLocalStore::s_pf_type_curr == GlobalLocalStore::PF_TYPE_tvIOS && !MainConfig::classTalkClass.isNullish())
            game::global::pfext::callOn(game::global::pfext::staticInstance(MainConfig::classTalkClass), "onLogin",
                                      {Value(SendAndSelect::s_uid)});
    }
    const std::string& zone = GlobalData::s_mServiceID;
    GlobalLocalStore::setSessionId(SendAndSelect::s_sessionid);
    // This is the zone that initializeHandler reads back at the next start and offers to
    // chooseZone.
    GlobalLocalStore::setServiceId(zone);
    if (!GlobalData::s_mServiceID_obj.isObject()) GlobalData::s_mServiceID_obj = Value::newObject();
    // The time of this login by zone, turned from the server's seconds into milliseconds: second 6
    // is stored as 6000. Other zones keep theirs, because the object is extended and not replaced.
    GlobalData::s_mServiceID_obj.set(zone, SendAndSelect::s_systemTimer_nowSecond * 1000);
    stage::GuideTools::loadGuide();
    GlobalLocalStore::setServiceIdObj(GlobalData::s_mServiceID_obj);

    // Uid 501 in zone "3-12" gives the key "501_3-12", so the same account has a separate local
    // record in each zone.
    const std::string key = SendAndSelect::s_uid + "_" + zone;
    const Value stored = GlobalLocalStore::getCurrUserData(key);
    GlobalData::s_tempAvatarLock = Value::null();
    if (stored.isObject()) {
        Value local = stored;
        // The stored record comes from an earlier login, so its session id is out of date and has
        // to be replaced before the record becomes the current one.
        local.set("uid", SendAndSelect::s_uid);
        local.set("sessionid", SendAndSelect::s_sessionid);
        GlobalData::s_localUser = local;
        const Value& lock = local["avatarLock"];
        GlobalData::s_tempAvatarLock = lock.isNullish() ? Value::null() : lock;
    } else {
        Value local = Value::newObject({{"uid", SendAndSelect::s_uid},
                                        {"sessionid", SendAndSelect::s_sessionid},
                                        {"avatarLock", Value::newObject()}});
        GlobalData::s_localUser = local;
        GlobalData::s_tempAvatarLock = local["avatarLock"];
        // Written at once for a first login in this zone, so the next login finds a record and
        // takes the branch above.
        GlobalLocalStore::setCurrUserData(key, local);
    }
    GlobalData::s_msg_new_num = fields.int32("msg_num", utils::ReplyFields::Optional).value_or(0);
    GlobalData::s_friendReques_new_num = fields.int32("apply_num", utils::ReplyFields::Optional).value_or(0);
    // The tutorial's progress is loaded by the tutorial when it comes (nothing is stored yet).
    GlobalPFExt::showPfWindow(0);
    GlobalPFExt::setPFLog();
    SendAndSelect::s_serviceId = zone;
    reService_friend();
}

// Begins the wait for the second loading; the argument is not read. Stopping first ends a wait
// still running and, through its expired flag, disarms the button of any dialog that wait had
// opened.
void PanelServiceMain::reService_friend(const Value&) {
    HandOver& state = handOver();
    stopHandOver();
    state.life = std::make_shared<bool>(true);
    // Starting from the current progress means that a loading already stuck counts from the first
    // tick on.
    state.lastProgress = loadProgress();
    state.stalledTicks = 0;
    state.dialogShown = false;
    // One tick a second, which is why stalledTicks can be compared with noProgressSeconds
    // directly.
    state.timer = std::make_unique<platform::utils::Timer>(1000, 0);
    state.timer->addEventListener(platform::utils::Timer::TIMER, [] { onHandOverTick(); });
    state.timer->start();
}

bool PanelServiceMain::handOverWaiting() { return bool(handOver().timer); }

void PanelServiceMain::stopHandOver() {
    HandOver& state = handOver();
    // A listener may destroy its own timer (the tick that ends the wait).
    if (state.timer) state.timer->stop();
    state.timer.reset();
    // From here on a dialog left open by this wait does nothing when its button is pressed.
    state.life.reset();
    state.dialogShown = false;
    state.stalledTicks = 0;
}

// ---- Tear-down ----

void PanelServiceMain::onREMOVED_FROM_STAGE(Event* _event) {
    clear();
    PanelBase::onREMOVED_FROM_STAGE(_event);
}

void PanelServiceMain::listenForEscape() {
    // Makes a repeated call replace the listener; otherwise Escape would be handled twice.
    stopListeningForEscape();
    platform::Host* host = GlobalData::s_mEngine ? GlobalData::s_mEngine->nativeStage() : nullptr;
    if (!host) return;
    mKeyHost = host;
    // Heard after every pop-up and control (they listen at their depth, at most 0).
    constexpr int kLast = -1000000;
    // The listener belongs to the host, which may outlive this screen. The weak pointer is tested
    // before any member is used, so a key press after the screen's end does not reach through a
    // dangling this.
    std::weak_ptr<bool> alive = mEscapeAlive;
    mEscapeListener = host->addEventListener(
        [this, alive](platform::NativeEvent& event) {
            if (alive.expired()) return;
            // Key code 27 is Escape. This listener is called late, so a press that something else
            // has used arrives with defaultPrevented set and must not close the program as well.
            if (event.type != platform::NativeEvent::Type::KeyDown || event.keyCode != 27 || event.defaultPrevented)
                return;
            const auto& game = GlobalData::s_mGameClassObject;
            if (!game || !stage()) return;
            // While any pop-up is open, Escape does not leave the program, even if that pop-up
            // ignored the key.
            if (game->isPopUp_Open() || (game->mLayoutUIPop && !game->mLayoutUIPop->mArr.empty())) return;
            event.preventDefault();
            game::global::GlobalPFExt::outApp();
        },
        kLast);
}

void PanelServiceMain::stopListeningForEscape() {
    if (mKeyHost && mEscapeListener) mKeyHost->removeEventListener(mEscapeListener);
    // Reset after removal, so a second call, such as clear following an earlier stop, has nothing
    // left to remove.
    mKeyHost = nullptr;
    mEscapeListener = 0;
}

// Takes the screen apart from the outside in: first what could still call into it (the key
// listener, the wait, the heartbeat, the login subscription), then its pop-ups, then its children,
// and the base class last.
void PanelServiceMain::clear() {
    stopListeningForEscape();
    // The login's wait belongs to this screen; a login after the title screen went waits anew.
    if (handOverWaiting()) stopHandOver();
    // The heartbeat runs on the game's juggler, which goes on after this screen, so its tween has
    // to be taken off before the button is disposed.
    if (auto* juggler = global::gameJuggler(); juggler && mBtn_enterGame)
        juggler->removeTweens(Value(std::static_pointer_cast<engine::display::DisplayObject>(mBtn_enterGame)));
    mLoginOut.cancel();
    // The pop-ups this screen opened go with it (off the pop-up layer at once).
    if (mPanelServiceChange) {
        // The pop-ups hang on the pop-up layer and not on this screen, so clearing the screen's
        // children would not reach them.
        PanelPopHost::remove(mPanelServiceChange);
        utils::EngineTools::removeChildrenClear(mPanelServiceChange.get(), true, true);
    }
    if (mPanelLogin) PanelPopHost::remove(mPanelLogin);
    removeAndDispose(mBg_left, mBg_right, mBg_line, mTxt_version, mImg_bgBtn, mLogo, mPanelServiceChange, mPanelLogin,
                     mBtn_login, mBtn_help);
    // Disposes the children still attached, the enter and service buttons among them, which is why
    // their pointers are dropped only after this.
    utils::EngineTools::removeChildrenClear(this, true, true);
    forget(mBtn_enterGame, mBtn_service);
    PanelBase::clear();
}

}  // namespace com::pelvan::game::ui::screen
