/*
 * Shows the player's fragment sets as tiles, with an energy readout above them. Entering the stage
 * makes the list and sends a request; the reply goes into the shared records through
 * applyFragments, and addList then reads the rows from the user data, not from the reply. The
 * UPDATE_FRAGMENT_LIST event sends the same request again, so every refresh takes this one path. A
 * timer updates the energy text alone. The event listener and the timer both end with the panel's
 * subscriptions.
 */
#include "com/pelvan/game/ui/panel/PanelChip.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "com/pelvan/game/global/ExchangeRecords.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PveHubHooks.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/EntryOrder.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/Subscription.h"
#include "engine/text/TextField.h"
#include "lattice/controls/List.h"
#include "lattice/layout/TiledRowsLayout.h"
#include "platform/utils/Timer.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using global::text;
using platform::Value;

namespace {

// Splits an id at each underscore and keeps empty pieces, so positions do not shift: "a_2_5" gives
// a, 2, 5 and "a__5" gives a, an empty piece and 5. An id without an underscore comes back whole
// as the one piece.
std::vector<std::string> parts(const std::string& id) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const auto at = id.find('_', start);
        out.push_back(id.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return out;
}

// A position past the end reads as an empty string, so an id with too few parts still makes a row.
std::string part(const std::vector<std::string>& p, std::size_t i) { return i < p.size() ? p[i] : std::string(); }

// One zero per piece: "5" gives five zeros. Text that is no number becomes NaN, which ToInt32
// turns into 0, so the list is empty; the limit of 64 keeps a malformed id from making a huge
// list.
Value zeros(const std::string& stars) {
    Value counts = Value::newArray();
    const double n = platform::ToNumber(Value(stars));
    for (int i = 0; i < platform::ToInt32(n) && i < 64; ++i) counts.push(0);
    return counts;
}

}  // namespace

PanelChip::PanelChip() = default;
PanelChip::~PanelChip() = default;

// Works in two passes: stored sets first, striking each one met off the kept ids, then a row of
// zeros for every kept id still left over.
Value PanelChip::fragmentRows(const Value& equips, const Value& keep) {
    std::vector<std::string> kept;
    if (keep.isArray())
        for (std::size_t i = 0; i < keep.length(); ++i) kept.push_back(keep[i].toString());
    auto takeKept = [&kept](const std::string& id) {
        const auto it = std::find(kept.begin(), kept.end(), id);
        if (it == kept.end()) return false;
        kept.erase(it);
        return true;
    };
    Value rows = Value::newArray();
    if (equips.isObject()) {
        for (const auto& [name, value] : equips.object()->members()) {
            const std::string key(name.view());
            const auto p = parts(key);
            // Stored counts that are no list count as none of the set's pieces.
            const Value counts = value.isArray() ? value : zeros(part(p, 2));
            Value row = Value::newObject(
                {{"id", key}, {"data_base", counts}, {"sort_1", part(p, 2)}, {"sort_2", part(p, 1)}});
            // Must run before the test and on its own line. Inside the condition, || would skip it
            // for a set that has pieces, its id would stay in the kept list, and the last loop
            // would add a second row of zeros for the same set.
            const bool wasKept = takeKept(key);
            if (GlobalFunction::getFragmentNumType(counts) > 0 || wasKept) rows.push(row);
        }
    }
    for (const std::string& id : kept) {
        const auto p = parts(id);
        rows.push(Value::newObject({{"id", id}, {"data_base", zeros(part(p, 2))}, {"sort_1", part(p, 2)}, {"sort_2", part(p, 1)}}));
    }
    // The third part of the id sorts downwards, then the second part upwards: x_2_4, x_1_4 and
    // x_3_5 come out as x_3_5, x_1_4, x_2_4.
    return shape::sortEntries(rows, {{"sort_1", shape::Down}, {"sort_2", shape::Up}});
}

void PanelChip::applyFragments(const Value& data) {
    // A reply of another shape leaves the stored records as they are.
    if (!data.isArray() || !data[0].isObject()) return;
    global::ExchangeRecords::myFragments(data[0]);
}

std::string PanelChip::lossNotice(const Value& lost) {
    if (!lost.isObject() || utils::Tools::getElementNum(lost) <= 0) return {};
    Value lines = Value::newArray();
    // The heading breaks at 18 units, while the set lines below get 1000, which in effect keeps
    // each on one line.
    lines.push(utils::Tools::formatLineX(text(90184), utils::ColorList(GlobalTextStyle::COLOR_W_Y_Y_G), 18, 20, false, "left"));
    lines.push("");
    for (const auto& [key, pieces] : lost.object()->members()) {
        const std::string id(key.view());
        const Value& name = GlobalData::s_mConfig_equip[id]["name"];
        // The name is escaped because it ends up in HTML text, where a "<" would be read as
        // markup. A set missing from the configuration shows its id instead.
        const std::string shown = utils::Tools::escapeText(name.isNullish() ? id : name.toString());
        // Three lost pieces end the line with {-3}; a value that is no list counts as 0.
        const std::string line = "[" + shown + text(20437) + "] {-" + std::to_string(pieces.isArray() ? pieces.length() : 0) + "}";
        lines.push(utils::Tools::formatLineX(line, utils::ColorList(GlobalTextStyle::COLOR_W_Y_Y_G), 1000, 20, false, "left"));
    }
    return utils::Tools::formatHtmlTextBr(lines, "center");
}

void PanelChip::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    subscriptions().listen(GlobalData::s_mEventDispatcher, UPDATE_FRAGMENT_LIST, listen([this] {
                               setList();
                               selectFragment();
                           }));
    mBox_fragment = std::make_shared<engine::display::Sprite>();
    addChild(mBox_fragment);
    mBox_fragment->setY(140);
    mInfo = GlobalTextStyle::getTextField(text(90658), 20, 0xFFFFFF, "left", 300, 46);
    mInfo->setX(10);
    mInfo->setY(mInfo->height() + 5);
    mBox_fragment->addChild(mInfo);
    // The hunt energy beside the info line, kept current by a one-second timer that stops with
    // the panel's subscriptions (when it leaves the stage).
    mTxt_fPower = GlobalTextStyle::getTextField("", 20, 0xFFFFFF, "right", 200, 35);
    mTxt_fPower->setX(GlobalData::s_mStageWidth - 200 - 10);
    mTxt_fPower->setY(mInfo->y());
    mBox_fragment->addChild(mTxt_fPower);
    // The list must exist before the request goes out, since the reply's addList fills it.
    setList();
    selectFragment();
    // Fills the text at once; otherwise it would stay blank until the timer's first tick a second
    // later.
    updateFragmentEn();
    // A repeat count of 0 lets the timer run until it is stopped.
    mTimer_fragment = std::make_shared<platform::utils::Timer>(1000, 0);
    mTimer_fragment->addEventListener(platform::utils::Timer::TIMER, subscriptions().guard([this] { updateFragmentEn(); }));
    mTimer_fragment->start();
    // The closure holds its own reference to the timer, so it can still stop it after
    // mTimer_fragment has been set to null.
    subscriptions().add(engine::events::Subscription(std::make_shared<bool>(true), [timer = mTimer_fragment] { timer->stop(); }));
    if (screen::PveHubHooks::check("M14_1") == -1)
        if (const auto& clear = global::RuleHooks::get().clearAnimation) clear(true);
}

// The timer is stopped and released first; clearing the subscriptions then drops the event
// listener and the guarded tick.
void PanelChip::onREMOVED_FROM_STAGE(Event*) {
    if (mTimer_fragment) mTimer_fragment->stop();
    mTimer_fragment = nullptr;
    subscriptions().clear();
}

void PanelChip::selectFragment() {
    // The reply is handled in two steps. The first captures no panel: it stores the records and
    // builds the notice text. The second works on the panel, showing the notice if there is one
    // and refilling the list.
    net::SendServiceRPCFun::send_user_get_my_fragments(
        screen::guardedReply(
            *this,
            [](const Value& re) {
                const Value& data = re[net::SendAndSelect::DATA];
                applyFragments(data);
                // Entry 0 of the data holds the records and entry 1 the lost pieces by set id.
                return data.isArray() ? lossNotice(data[1]) : std::string();
            },
            [this](const Value&, const std::string& notice) {
                if (!notice.empty()) {
                    sound::SoundManager::getOnlyExample().playSound("stun", -1);
                    GlobalFunction::AlertButtonGroup buttons;
                    buttons.aid = "A_1009_5";
                    GlobalFunction::popTips("", notice, buttons, false);
                }
                addList();
            }),
        Value::null());
}

void PanelChip::setList() {
    // The update event calls this each time, so an existing list is kept and only its rows are
    // refreshed later.
    if (mList) return;
    auto layout = std::make_shared<lattice::layout::TiledRowsLayout>();
    layout->setPaddingTop(10);
    layout->setPaddingRight(10);
    layout->setPaddingBottom(60);
    // Room for the rows' names, which reach 19 units left of the row (the list clips at its edge).
    layout->setPaddingLeft(30);
    layout->setHorizontalGap(0);
    layout->setVerticalGap(50);
    layout->setHorizontalAlign(lattice::layout::TiledRowsLayout::HORIZONTAL_ALIGN_LEFT);
    layout->setVerticalAlign(lattice::layout::TiledRowsLayout::VERTICAL_ALIGN_TOP);
    layout->setUseSquareTiles(false);
    // A centre height of 960 leaves 960 - 121 - 150 = 689 for the list.
    const double h = static_cast<double>(GlobalData::s_center_height_curr) - 121 - 150;
    mList = screen::addStageWideList(*this, layout, h, 220);
    mList->setX(30);
    mList->setWidth(GlobalData::s_mStageWidth);
}

void PanelChip::addList() {
    const Value rows = fragmentRows(GlobalData::s_userData()["fragment"]["equips"], GlobalData::s_mConfig_simple["fragment_keep"]);
    // An earlier "no rows" message goes first, so it does not stay on screen once there are rows.
    delTips();
    if (rows.length() > 0)
        setListTimer(mList, rows, element::ItemRowRegistry::type(ROW_CLASS), false, -1);
    else
        setTips(text(90182));
}

void PanelChip::updateFragmentEn() {
    if (!mTxt_fPower) return;
    const auto power = GlobalFunction::getFragmentPower();
    mTxt_fPower->setText(text(20430, power.energy, power.max));
}

}  // namespace com::pelvan::game::ui::panel
