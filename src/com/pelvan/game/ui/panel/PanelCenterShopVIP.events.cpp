// The event period texts of the shop-and-VIP screen.
#include "com/pelvan/game/ui/panel/PanelCenterShopVIP.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/CycleSchedule.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game::ui::panel {

using global::GlobalData;
using global::GlobalLanguageStr;
using platform::Value;
using utils::CycleSchedule;

namespace {

constexpr const char* DATE_FORMAT = "YYYY-MM-DD HH:NN";

std::string written(double ms) { return utils::Tools::dateFormatByMS(ms, DATE_FORMAT); }

// The first running period of a list.
std::string firstRunning(const Value& list, double now) {
    if (!list.isArray()) return "";
    // The search stops at the first running period even when its text cannot be filled, so the
    // result may be empty although a later period runs too.
    for (std::size_t i = 0; i < list.length(); ++i)
        if (CycleSchedule::active(list[i], now)) return PanelCenterShopVIP::fillPeriod(list[i]);
    return "";
}

// The text of the running cycle of {start, days, list}, each entry's text read by `textOf`.
template <class TextOf>
std::string cycleText(const Value& start, const Value& days, const Value& list, double now, TextOf textOf) {
    if (!list.isArray()) return "";
    // The running cycle does two jobs: its place picks the entry from the list, and its own start
    // and end are the dates written into the text. No running cycle or no place for it gives an
    // empty text.
    const auto cycle = CycleSchedule::cycle(start, days, now);
    if (!cycle) return "";
    const auto place = CycleSchedule::place(*cycle, list.length());
    if (!place) return "";
    return PanelCenterShopVIP::fillDates(textOf(list[*place]), cycle->startMs, cycle->endMs);
}

}  // namespace

// Both instants are in milliseconds, unlike the `now` of the callers, which is in seconds.
std::string PanelCenterShopVIP::fillDates(const Value& info, double startMs, double endMs) {
    if (!info.isString()) return "";
    return GlobalLanguageStr::replaceStrArr(info.asString(), {Value(written(startMs)), Value(written(endMs))});
}

std::string PanelCenterShopVIP::fillPeriod(const Value& period) {
    const auto start = CycleSchedule::dateMs(period["start_time"]);
    const auto end = CycleSchedule::dateMs(period["end_time"]);
    // One missing date is enough to give no text, so a half-filled period is never shown.
    if (!start || !end) return "";
    return fillDates(period["info"], *start, *end);
}

std::string PanelCenterShopVIP::ployCycleText(double now) {
    const Value& ploy = GlobalData::s_mConfig_ploy_cycle;
    // The entries of this list are the texts themselves, so they pass through unchanged; the
    // exchange cycle's entries are objects and need their "info" read.
    return cycleText(ploy["start_time"], ploy["cycle_days"], ploy["info"], now, [](const Value& v) { return v; });
}

PanelCenterShopVIP::DrawEventTexts PanelCenterShopVIP::drawEventTexts(double now) {
    DrawEventTexts texts;
    const Value& table = GlobalData::s_mConfig_wager_festival;
    for (const char* key : {"score", "coin"}) {
        const Value& list = table[key];
        if (!list.isArray()) continue;
        std::string text;
        // There is no break, so with periods 0 and 2 running the text is that of 2. A later
        // running period without a usable text also replaces an earlier good one with an empty
        // string.
        for (std::size_t i = 0; i < list.length(); ++i)
            if (CycleSchedule::active(list[i], now)) text = fillPeriod(list[i]);
        (std::string(key) == "score" ? texts.score : texts.coin) = text;
    }
    // Added after the loop, because the loop assigns the coin text and would overwrite anything
    // appended before it. It is added even when the table has no coin list.
    texts.coin += ployCycleText(now);
    return texts;
}

std::string PanelCenterShopVIP::festivalText(double now) {
    const Value& table = GlobalData::s_mConfig_festival;
    // At most one hero period and one equipment period are joined, in this order and without a
    // separator.
    return firstRunning(table["avatar"], now) + firstRunning(table["equip"], now);
}

std::string PanelCenterShopVIP::exchangeText(double now) {
    const Value& avatar = GlobalData::s_mConfig_exchange["avatar"];
    std::string text = cycleText(avatar["start_time"], avatar["cycle_days"], avatar["cycle_exchange"], now,
                                 [](const Value& v) { return v["info"]; });
    // The equipment text has no period of its own: it is appended whatever the time, with no dates
    // filled in, and skipped when it is not a string.
    const Value& equip = GlobalData::s_mConfig_exchange["equip"]["info"];
    if (equip.isString()) text += equip.asString();
    return text;
}

PanelCenterShopVIP::DrawEventTexts PanelCenterShopVIP::infoUIsA() {
    // The clock is read at the call, so the event box keeps the texts of the moment it was built
    // until setCasinoUI runs again.
    return drawEventTexts(net::SendAndSelect::s_systemTimer_nowSecond);
}

std::string PanelCenterShopVIP::infoUIsB() { return festivalText(net::SendAndSelect::s_systemTimer_nowSecond); }

std::string PanelCenterShopVIP::infoUIsC() { return exchangeText(net::SendAndSelect::s_systemTimer_nowSecond); }

}  // namespace com::pelvan::game::ui::panel
