/*
 * Opening the pop-up draws its frame, builds the list and sends one request; the reply's entries
 * are picked by the contest's id and turned into rows, a status line and the list's layout. The
 * contest sits in a static field, so it has to be set before initializeHandler runs and stay set
 * until the reply is handled. standings and statusText work without the panel's own members;
 * addList joins their results.
 */
#include "com/pelvan/game/ui/panel/PanelActivityRankList.h"

#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemActivityList.h"
#include "com/pelvan/game/ui/element/ZAV_TimeStatus.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/ListReady.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/events/Event.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/layout/VerticalLayout.h"
#include "com/pelvan/utils/ValueText.h"

namespace com::pelvan::game::ui::panel {

using global::GlobalData;
using platform::Value;

PanelActivityRankList::PanelActivityRankList() = default;
PanelActivityRankList::~PanelActivityRankList() = default;

namespace {

using utils::textOf;

}  // namespace

PanelActivityRankList::Standings PanelActivityRankList::standings(const Value& entries, const std::string& type) {
    Standings out;
    // Entries that are no array give no rows and listed false.
    if (!entries.isArray()) return out;
    const std::string uid = textOf(GlobalData::s_userData()["uid"]);
    for (std::size_t i = 0; i < entries.length(); ++i) {
        const Value& e = entries[i];
        out.rows.push(Value::newObject({{"indexID_s", static_cast<std::int32_t>(i)},
                                        {"id", e[std::size_t{0}]},
                                        {"name", e[std::size_t{1}]},
                                        {"_$vip$_", e[std::size_t{2}]},
                                        {"numberIndex", e[std::size_t{3}]},
                                        {"status", type}}));
        // The empty check keeps a player without a uid from matching an entry whose own id text is
        // empty.
        if (!uid.empty() && textOf(e[std::size_t{0}]) == uid) out.listed = true;
    }
    return out;
}

std::string PanelActivityRankList::statusText(const Value& contest, bool listed, double nowMs) {
    const double end = contest["end_time"].isNullish() ? std::nan("") : platform::ToNumber(contest["end_time"]);
    // The comparison is strict, so at the very end time the countdown text still shows. A missing
    // end_time is NaN, compares false and takes the countdown branch too.
    if (nowMs > end) return listed ? global::text(90453) : global::text(90135);
    // Milliseconds become whole seconds, cut and not rounded: 61999 ms left gives 61.
    const double left = std::trunc((end - nowMs) * 0.001);
    return global::text(90134, textOf(contest["name"]),
                        utils::Tools::timeFormatToDate(platform::ToInt32(left), false));
}

void PanelActivityRankList::initializeHandler(engine::events::Event* _event) {
    PanelBase::initializeHandler(_event);
    setPopPanelBg(textOf(s_rankDataInfo["name"]), static_cast<double>(GlobalData::s_center_height_curr) - 121, 640, true);
    setList();
    net::SendServiceRPCFun::send_user_get_newzone_ranks(
        screen::guardedReply(*this, [](const Value&) {}, [this](const Value& re) { re_select(re); }), Value::null());
}

void PanelActivityRankList::setList() {
    shape::markListBusy(*this);
    delList();
    if (mList) return;
    auto layout = screen::topRowsLayout();
    layout->setGap(5);
    mList = screen::addStageWideList(*this, layout, 0, 0);
}

void PanelActivityRankList::re_select(const Value& _re) {
    // Emptying the list first means a reply without this contest's entries ends in the empty-list
    // text and not in old rows.
    mDataList = Value::newArray();
    if (!s_rankDataInfo.isNullish()) {
        const Value& list = _re[net::SendAndSelect::DATA][textOf(s_rankDataInfo["id"])];
        if (list.isArray()) mDataList = list;
    }
    addList();
}

void PanelActivityRankList::addList() {
    if (s_rankDataInfo.isNullish()) return;
    const Standings found = standings(mDataList, textOf(s_rankDataInfo["id"]));
    mRows = found.rows;
    if (mRows.length() > 0) {
        delTips();
        if (mList) setListTimer(mList, mRows, element::ItemActivityList::registerRow(), false, -1);
    } else {
        setTips(global::text(90138));
    }
    mStatus = statusText(s_rankDataInfo, found.listed, net::SendAndSelect::s_systemTimer_nowSecond * 1000);
    // addList makes a new status line on each call, so the previous one has to go first or two
    // would overlap.
    screen::removeAndDispose(mTimerStatus);
    mTimerStatus = std::make_shared<element::ZAV_TimeStatus>("panelranklist");
    mTimerStatus->refresh(0, mStatus, mStatus, {}, "", false);
    const double frameY = mImg9_baseBg ? mImg9_baseBg->y() : 0;
    const double frameH = mImg9_baseBg ? mImg9_baseBg->height() : static_cast<double>(GlobalData::s_center_height_curr) - 121;
    mTimerStatus->setX(mTimerStatus->x() + 30);
    mTimerStatus->setY(frameY + 85);
    addChild(mTimerStatus);
    if (mList) {
        // The list fills what the frame leaves: with frameY 0 and frameH 800 the status line is at
        // 85, the list starts at 125 and is 800 - 125 - 35 = 640 high.
        mList->setY(mTimerStatus->y() + 40);
        mList->setHeight(frameY + frameH - mList->y() - 35);
    }
}

void PanelActivityRankList::onBTN_NAME_BACK() {}

void PanelActivityRankList::onREMOVED_FROM_STAGE(engine::events::Event* _event) {
    // The field is static and outlives the panel, so a contest left in it would still be there at
    // the next opening.
    s_rankDataInfo = Value::null();
    screen::removeAndDispose(mTimerStatus);
    PanelCenterPVE::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
