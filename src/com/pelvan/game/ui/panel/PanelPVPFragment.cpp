/*
 * Fetches a fresh list of opponents and turns it into list rows, both when the panel opens and
 * when the refresh button is accepted. Each request's reply goes to reService, which replaces
 * mData_list, has the inherited setList prepare the list and then lets addList fill it. addList
 * reads the hunted set anew and converts the raw replies into mRecords through static helpers that
 * touch no panel state. mReTimer is shared by opening and refresh and holds the server time of the
 * last accepted press.
 */
#include "com/pelvan/game/ui/panel/PanelPVPFragment.h"

#include <cmath>
#include <vector>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/command/equip/EquipData.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/ui/element/ItemPVPFragment.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/shape/FragmentHunt.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::text;
using platform::Value;

PanelPVPFragment::PanelPVPFragment() = default;
PanelPVPFragment::~PanelPVPFragment() = default;

// The match is not tied to the start of the id: "b_12" and "ab_3" both count as robots, and an
// empty id does not.
bool PanelPVPFragment::checkIsRobot(const std::string& _aid) { return _aid.find("b_") != std::string::npos; }

// Gathers the indexes of the missing pieces, then draws one. Counts [2, 0, null, "0"] give the
// candidates 1 and 3: null is skipped instead of being read as zero. The result 0 is ambiguous,
// since it stands for a drawn piece 0 as well as for no candidate at all, including when the
// argument is no list.
int PanelPVPFragment::getRandomNull(const Value& _arr) {
    Value missing = Value::newArray();
    for (std::size_t i = 0; _arr.isArray() && i < _arr.length(); ++i) {
        const Value& count = _arr[i];
        // Only a count that is a number (or a numeric text, or a flag) compares with 0.
        if (!(count.isNumber() || count.isString() || count.isBool())) continue;
        const double n = platform::ToNumber(count);
        // A text that is no number becomes NaN and must be ruled out on its own, because !(n > 0)
        // is true for NaN. Negative counts do pass as missing.
        if (!std::isnan(n) && !(n > 0)) missing.push(static_cast<int>(i));
    }
    if (missing.length() == 0) return 0;
    utils::Tools::randomArray(missing);
    return platform::ToInt32(platform::ToNumber(missing[0]));
}

// Entries that are skipped leave no gap, so a record's position can be lower than that of its
// opponent in the reply. A null uid becomes an empty text, which gives a record with empty ids
// that is not marked as a robot.
Value PanelPVPFragment::holderRecords(const Value& list, const std::string& setId, const Value& counts) {
    Value records = Value::newArray();
    for (std::size_t i = 0; list.isArray() && i < list.length(); ++i) {
        const Value& holder = list[i];
        if (!holder.isArray()) {
            platform::utils::trace(std::string(COMMAND).append(": an opponent that is no list is left out"));
            continue;
        }
        const std::string uid = holder[0].isNullish() ? std::string() : holder[0].toString();
        records.push(Value::newObject({{"id", uid},
                                       {"eid", setId},
                                       {"name", holder[1]},
                                       {"lvMax", holder[2]},
                                       {"vip_lv", holder[3]},
                                       {"data_base", holder[4]},
                                       {"isRobot", checkIsRobot(uid)},
                                       {"indexID_s", getRandomNull(counts)},
                                       {"uid", uid}}));
    }
    return records;
}

// Only the third colour depends on the energy: it is 0x990000 at exactly 0 and 0xFFCC66 otherwise,
// so even 0.5 keeps the lighter one.
std::string PanelPVPFragment::energyLine(double energy, int max) {
    const std::vector<std::uint32_t> colours{0xFFFFFF, 0xFFCC66, energy == 0 ? 0x990000u : 0xFFCC66u, 0x990000};
    return utils::Tools::formatLineX(text(90515) + text(90516, energy, max), utils::ColorList(colours), 23, 20, false,
                                     "left");
}

// Drops its own listener first, so that adding the panel to the stage again does not build the
// contents twice. The frame must be made before the texts and the button, which are placed from
// its measured edges. Without a frame, 640 by 730 at the origin is assumed, which puts the energy
// line at (50, 620).
void PanelPVPFragment::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    const std::string setId = shape::huntedSet().id;
    const module::equip::Equip item(setId);
    const auto definition = item.equipData();
    setPopPanelBg((definition ? definition->name : setId) + text(20437), 730, 640, true);
    const double frameX = mImg9_baseBg ? mImg9_baseBg->x() : 0;
    const double frameY = mImg9_baseBg ? mImg9_baseBg->y() : 0;
    const double frameW = mImg9_baseBg ? mImg9_baseBg->width() : 640;
    const double frameH = mImg9_baseBg ? mImg9_baseBg->height() : 730;

    const auto power = GlobalFunction::getFragmentPower();
    mPower_info = global::GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mPower_info->setText(energyLine(power.energy, power.max));
    mPower_info->setX(frameX + 50);
    mPower_info->setY(frameY + frameH - 110);
    addChild(mPower_info);

    mBtn_re = std::make_shared<element::ZAV_Scale9Button>(text(90413), 150, 70, "UI_btn_normalFun_0000", true, true);
    mBtn_re->setX(frameX + frameW - mBtn_re->width() - 40);
    mBtn_re->setY(frameY + frameH - 130);
    mBtn_re->addEventListener(Event::TRIGGERED, listen(this, &PanelPVPFragment::onTRIGGERED_re));
    addChild(mBtn_re);

    // Zero lets the first press through as soon as the server clock is above 5, however soon after
    // opening it comes.
    mReTimer = 0;
    sendService();
    addEventListener(CLOSE_PANEL_SELF_EVENT, listen(this, &PanelPVPFragment::CLOSE_PANEL_SELF));
}

void PanelPVPFragment::sendService() {
    net::SendServiceRPCFun::send_user_get_fragment_uids(
        screen::guardedReply(
            *this, [](const Value&) {}, [this](const Value& re) { reService(re); }),
        Value::null());
}

void PanelPVPFragment::reService(const Value& _re) {
    const Value& data = _re[net::SendAndSelect::DATA];
    if (!data.isArray()) {
        // The list stays as it was.
        platform::utils::trace(std::string(COMMAND).append(": the reply's data is no list; the opponents stay"));
        return;
    }
    // The data is stored before the list is rebuilt, because addList takes no argument and reads
    // mData_list.
    mData_list = data;
    setList();
    addList();
    if (mList) mList->setY(100);
}

void PanelPVPFragment::addList() {
    const shape::HuntedSet set = shape::huntedSet();
    // Every call draws the pieces again, so refilling the list from the same reply can offer
    // another piece for the same opponent.
    mRecords = holderRecords(mData_list, set.id, set.counts);
    if (!mList) return;
    mList->setY(100);
    mList->setHeight(500);
    setListTimer(mList, mRecords, element::ItemPVPFragment::registerRow(), false, -1);
}

void PanelPVPFragment::onTRIGGERED_re(Event*) {
    const double now = net::SendAndSelect::s_systemTimer_nowSecond;
    // The comparison is strict: after a press accepted at 100, one at 105 is ignored and one at
    // 105.5 passes. The time is noted when the request is sent, so the wait runs whatever the
    // reply brings.
    if (!(now - mReTimer > 5)) return;
    mReTimer = now;
    sendService();
}

void PanelPVPFragment::onBTN_NAME_BACK() { GlobalFunction::showPanel_Center("center_pvp", false, false, Value::null(), false); }

void PanelPVPFragment::CLOSE_PANEL_SELF(Event* e) { onCLOSE_PANEL_SELF(e); }

}  // namespace com::pelvan::game::ui::panel
