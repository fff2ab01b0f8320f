/*
 * Fetches the player's audition reports and rebuilds the schedule line and the list from each
 * answer. The frame comes first, then the request; the reply stores the reports and starts one
 * fixed chain: drop the old line, draw a new one, make the list, fill it. The fill step reads the
 * stored reports, not the reply, so they must be stored before the chain starts.
 */
#include "com/pelvan/game/ui/panel/PanelPVPEliteSelect.h"

#include <cmath>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/ui/element/ItemPVPEliteSelect.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/ExtremeMatch.h"
#include "com/pelvan/game/ui/shape/ListReady.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/NumberRules.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/layout/VerticalLayout.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalLanguageStr;
using platform::Value;
using utils::NumberRules;

PanelPVPEliteSelect::PanelPVPEliteSelect() = default;
PanelPVPEliteSelect::~PanelPVPEliteSelect() = default;

PanelPVPEliteSelect::ScheduleLine PanelPVPEliteSelect::scheduleLine(double now) {
    const Value a = GlobalFunction::getExtremeStartEndTime("audition", -1);
    const double end = platform::ToNumber(a["end"]);
    // An end time that is not a number fails this test too and falls through to the selection's
    // line.
    if (end > now) {
        // The minutes to the next fight of the auditions' period, never 0.
        const double period = platform::ToNumber(shape::extreme::table()["time"]["auditions"][std::size_t{1}]);
        // Counts back from the end in whole periods; the remainder is the wait. With 754000 ms
        // left and a period of 5 minutes, 754000 mod 300000 leaves 154000 ms, shown as 2 minutes.
        const double r = std::fmod(end - now, period * 60000);
        // A period of 0 or one that is not a number makes the remainder NaN, which fails r > 0 and
        // ends as 1 minute.
        std::int32_t m = r > 0 ? NumberRules::toInt32(std::trunc(r / 1000 / 60)) : 0;
        if (m < 1) m = 1;
        return {GlobalLanguageStr::getLanguageStr(Value(90254), GlobalLanguageStr::Args{Value(m)}), 170};
    }
    // The selection's end as the game calendar writes it (the instant itself, never shifted).
    const double t = platform::ToNumber(GlobalFunction::getExtremeStartEndTime("select_aud", -1)["end"]);
    // Without a usable end time the sentence is still shown, with an empty date in it.
    const std::string when = std::isfinite(t) ? utils::Tools::dateFormatByMS(t, "YYYY-MM-DD HH:NN:SS") : std::string();
    return {GlobalLanguageStr::getLanguageStr(Value(90377), GlobalLanguageStr::Args{Value(when)}), 60};
}

Value PanelPVPEliteSelect::rowsOf(const Value& reports) {
    Value rows = Value::newArray();
    if (!reports.isArray()) return rows;
    // The test lowers p before the body runs, so p is a valid index inside it and an empty list
    // never enters.
    for (std::size_t p = reports.length(); p-- > 0;) {
        // A copy of the report (the reply stays as received) with its number.
        Value row = Value::newArray();
        const Value& report = reports[p];
        // A report that is not an array still gets a row, holding only its id.
        for (std::size_t i = 0; report.isArray() && i < report.length(); ++i) row.push(report[i]);
        // Three reports give the ids 3, 2, 1 from the top down.
        row.set("id", static_cast<double>(p + 1));
        rows.push(row);
    }
    return rows;
}

void PanelPVPEliteSelect::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    setPopPanelBg(GlobalLanguageStr::getLanguageStr(Value(90389)), static_cast<double>(GlobalData::s_center_height),
                  640, true);
    selectService();
}

void PanelPVPEliteSelect::selectService() {
    net::SendServiceRPCFun::send_user_get_reports(
        screen::guardedReply(
            *this,
            [](const Value& re) {
                // Data that is not an array counts as no reports, so the drawing step below is
                // handed an array in every case.
                const Value& data = re[net::SendAndSelect::DATA];
                return data.isArray() ? data : Value::newArray();
            },
            [this](const Value&, const Value& reports) {
                _report_data = reports;
                _reportFun(reports);
            }),
        Value::null());
}

// delUI has to come before setUI: setUI puts a new text into txt_time_infor, and the old one would
// stay on the screen with nothing left to remove it by.
void PanelPVPEliteSelect::_reportFun(const Value&) {
    delUI();
    setUI();
    update();
}

void PanelPVPEliteSelect::update() {
    setList();
    addList();
}

void PanelPVPEliteSelect::setUI() {
    const ScheduleLine line = scheduleLine(shape::extreme::nowMs());
    mScheduleWords = line.text;
    txt_time_infor = global::GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    txt_time_infor->setX(line.x);
    txt_time_infor->setY(90);
    txt_time_infor->setText(utils::Tools::formatLineX(
        line.text, utils::ColorList(std::vector<std::uint32_t>{0xFFFFFF, 0xFFCC66, 0xD23939, 0xFFFF00}), 27, 20, false,
        "left"));
    addChild(txt_time_infor);
}

void PanelPVPEliteSelect::delUI() { screen::removeAndDispose(txt_time_infor); }

void PanelPVPEliteSelect::setList() {
    shape::markListBusy(*this);
    delList();
    // If delList leaves the list in place, it is kept and no second one is laid over it; addList
    // therefore sets position and height again.
    if (mList) return;
    auto layout = screen::topRowsLayout();
    layout->setGap(5);
    mList = screen::addStageWideList(*this, layout, 0, 130);
}

void PanelPVPEliteSelect::addList() {
    if (!mList) return;
    mList->setY(130);
    // The list starts at 130 and stops 35 short of the centre height: 800 gives 635.
    mListH = static_cast<double>(GlobalData::s_center_height) - 165;
    mList->setHeight(mListH);
    if (!GlobalData::s_useExtreme()["is_signup"].toBoolean()) return;
    setListTimer(mList, rowsOf(_report_data), element::ItemPVPEliteSelect::registerRow(), false, -1);
}

void PanelPVPEliteSelect::clear() {
    delUI();
    PanelCenterPVE::clear();
}

void PanelPVPEliteSelect::onREMOVED_FROM_STAGE(Event* _event) {
    clear();
    PanelCenterPVE::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
