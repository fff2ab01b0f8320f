/*
 * Builds the help menu as an array of {name, title} rows and hands it to the list control. The
 * rows depend on the platform flag, the channel code, the client configuration and the user
 * record, and are computed afresh whenever addList() runs, so a change in these shows only after
 * another run. An event on the shared dispatcher asks for that run through updateHelpGift().
 * addList() draws nothing while mList is null, which is why setList() goes before it in both
 * callers.
 */
#include "com/pelvan/game/ui/screen/PanelCenterHelp.h"

#include <string>
#include <utility>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"

namespace com::pelvan::game::ui::screen {

using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

using Entry = std::pair<const char*, int>;

// Compares the channel code exactly within the table of the running platform. "tvdk" gives one row
// (95003) when android is true and none when it is false; an unknown code gives an empty list, so
// just the common rows remain.
std::vector<Entry> channelEntries(bool android, const std::string& pf) {
    static const std::vector<std::pair<std::string, std::vector<Entry>>> androidTable = {
        {"tv91", {{"ext_help_91_pf", 95000}, {"ext_help_91_bbs", 95001}, {"ext_help_91_FeedBack", 95002}}},
        {"tvdk", {{"ext_help_dk_accountmanager", 95003}}},
        {"tvaz", {{"ext_help_anzhi_accountmanager", 95004}}},
        {"qihoo", {{"ext_help_360_settings", 95007}}},
        {"vqmad", {{"pf_share", 95020}, {"face_book", 95021}}},
        {"hobad", {{"tw_change_login", 95008}, {"tw_system_help", 95009}}}};
    static const std::vector<std::pair<std::string, std::vector<Entry>>> otherTable = {
        {"tv91ios", {{"ext_help_91_pf", 95000}, {"ext_help_91_bbs", 95001}, {"ext_help_91_FeedBack", 95002}}},
        {"tvpp", {{"ext_help_pp_accountmanager", 95005}}},
        {"hobios", {{"tw_change_login", 95008}, {"tw_system_help", 95009}}},
        {"vqmios", {{"pf_share", 95020}, {"face_book", 95021}}}};
    for (const auto& [code, list] : android ? androidTable : otherTable)
        if (code == pf) return list;
    return {};
}

}  // namespace

PanelCenterHelp::PanelCenterHelp() = default;
PanelCenterHelp::~PanelCenterHelp() = default;

Value PanelCenterHelp::entries() {
    Value list = Value::newArray();
    const auto add = [&list](const char* name, int title) { list.push(Value::newObject({{"name", name}, {"title", title}})); };
    add("center_help_notice", 20100);
    add("center_help_avatar", 20101);
    add("center_help_setting", 20102);
    add("center_help_help", 20103);
    add("center_help_name", 20305);
    // Building the rows also resets this shared flag, so entries() is not a pure query.
    GlobalData::s_weiboBinding = false;
    const std::string pf = global::GlobalLocalStore::s_pf_type_curr;
    for (const auto& [name, title] : channelEntries(com::pelvan::global::GlobalStaticConst::s_isAndroid, pf)) add(name, title);
    const Value& client = GlobalData::s_mConfig_client;
    // The forum row needs an address for this very channel: a "pf_bbs_url" table without an entry
    // for pf adds nothing.
    if (GlobalFunction::checkIOSvip() && client.has("pf_bbs_url") && !client["pf_bbs_url"][pf].isNullish())
        add("center_help_bbs", 20204);
    if (GlobalFunction::check_awardCode()) add("center_help_award_code", 20218);
    const Value& user = GlobalData::s_userData();
    const Value& comment = client["pf_comment_url"];
    // Only a boolean true in "comment_gift" hides the row as already taken. The level must reach
    // the whole-number part of the first "pf_comment_lv" value; a level that is not a number
    // compares false and hides the row.
    if (GlobalFunction::checkIOSvip() && !comment.isNullish() && !comment[pf].isNullish() &&
        !(user["attrs"]["comment_gift"].isBool() && user["attrs"]["comment_gift"].asBool()) &&
        platform::ToNumber(user["lv"]) >= platform::ToInt32(platform::ToNumber(GlobalData::s_mConfig_simple["pf_comment_lv"][std::size_t{0}])))
        add("pf_comment_gift_fun", 90174);
    if (GlobalFunction::check_usePelvanID()) add("pelvan_sys_change_password", 20450);
    if (pf == "tvky") add("ext_help_ky_user", 95011);
    if (pf == "qvkt" || pf == "qvtstore" || pf == "qvnaver" || pf == "qvgoogle") add("center_help_uid_change", 20456);
    add("center_help_quit", 20159);
    return list;
}

void PanelCenterHelp::initializeHandler(engine::events::Event* _event) {
    // The handler captures this, so the subscription must not outlive the panel; it is kept in
    // subscriptions() for that reason.
    if (GlobalData::s_mEventDispatcher)
        subscriptions().listen(GlobalData::s_mEventDispatcher, "update_hele_comment_gift_fun",
                               engine::events::listen([this](engine::events::Event*) { updateHelpGift(); }));
    PanelBase::initializeHandler(_event);
    setList();
    addList();
}

void PanelCenterHelp::addList() {
    const Value list = entries();
    if (!mList) return;
    mList->setWidth(GlobalData::s_VIPWidth.width);
    // The list ends where the navigation bar begins (121 above the centre area's end), so that its
    // last row can be scrolled into view whole.
    constexpr double LIST_Y = 80;
    // With a centre height of 900 the list is 900 - 121 - 80 = 699 high.
    mList->setHeight(static_cast<double>(GlobalData::s_center_height_curr) - 121 - LIST_Y);
    mList->setX(7);
    mList->setY(LIST_Y);
    setListTimer(mList, list, element::ItemRowRegistry::type(ROW_CLASS), false, -1);
}

// Rebuilds the whole list instead of removing one row, because entries() decides anew whether the
// gift row still belongs.
void PanelCenterHelp::updateHelpGift() {
    setList();
    addList();
}

void PanelCenterHelp::onREMOVED_FROM_STAGE(engine::events::Event* _event) { PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event); }

}  // namespace com::pelvan::game::ui::screen
