/*
 * Answers the hero draw screens' questions about free draws, requests, layout and event text. Most
 * functions work on their arguments alone; the free-draw state and the event texts also read the
 * global tables and player record, so their answers can change between calls. A screen takes
 * `freeState`, turns it into a `FreeShow` and from that picks the label.
 */
#include "com/pelvan/game/ui/panel/DrawRules.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/panel/PanelCenterShopVIP.h"
#include "com/pelvan/utils/CycleSchedule.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game::ui::panel::casino {

using global::GlobalData;
using global::GlobalFunction;
using platform::Value;
using utils::CycleSchedule;

namespace {

const Value& wagerAvatar() { return GlobalData::s_mConfig_simple["wager_avatar"]; }

// A missing or non-numeric entry becomes NaN, which fails the `> 1` tests of the medal counters
// and so shows none.
double entry(const Value& list, std::size_t index) { return list[index].isNumber() ? list[index].asDouble() : std::nan(""); }

// Empty parts are kept, so positions stay fixed: "a__b" gives three parts and an empty text gives
// one.
std::vector<std::string> split(const std::string& text, char at) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t to = text.find(at, from);
        parts.push_back(text.substr(from, to == std::string::npos ? std::string::npos : to - from));
        if (to == std::string::npos) break;
        from = to + 1;
    }
    return parts;
}

}  // namespace

Pool poolOfName(const std::string& panelName) { return panelName == POINT_POOL ? Pool::Score : Pool::Coin; }

const char* wagerType(Pool pool) { return pool == Pool::Score ? WAGER_SCORE : WAGER_COIN; }

int kindOf(Pool pool) { return pool == Pool::Score ? 0 : 1; }

bool allowanceLeft() { return global::wager::allowanceLeft(GlobalData::s_userData()["records"], wagerAvatar()); }

FreeShow FreeState::show() const {
    // The allowance is tested before the clock, so a used-up point pool shows no countdown even
    // while the waiting time runs.
    if (!allowance) return FreeShow::UsedUp;
    return waiting() ? FreeShow::Countdown : FreeShow::Free;
}

FreeState freeState(Pool pool) {
    FreeState state;
    state.secondsLeft = GlobalFunction::checkWagerTime(kindOf(pool));
    // The coin pool has no daily limit, so the player record is not consulted for it.
    state.allowance = pool == Pool::Coin || allowanceLeft();
    return state;
}

FreeLabel freeLabel(FreeShow show) {
    if (show == FreeShow::UsedUp) return {90437, 0x666666, false};
    // Countdown would land here too, so callers must single it out before asking for a label.
    return {90441, 0x00FF33, true};
}

Value drawParams(Pool pool, int times, bool free, std::optional<int> heroCount) {
    Value params = Value::newObject({{"wager_type", wagerType(pool)}, {"times", times}});
    if (heroCount) params.set("avatar_len", *heroCount);
    params.set("free", free ? 1 : 0);
    return params;
}

// Point pool: 0 paid, 1 free; coin pool: 2 paid, 3 free.
int revealType(bool coinPool, bool free) { return (coinPool ? 2 : 0) + (free ? 1 : 0); }

Milestone milestone(double period, double count) {
    // With period 10 the cycle is 11: count 3 leaves 8, and count 22 leaves the full 11, which
    // selects text 90445.
    const double cycle = period + 1;
    const double rest = std::fmod(count, cycle);
    const double left = cycle - rest;
    Milestone m;
    m.left = platform::ToInt32(left);
    // A count of 0 also leaves a full cycle but no milestone has been reached yet, so it is kept
    // apart from the case below.
    if (count == 0) m.textId = 90426;
    else if (std::isfinite(left) && left == cycle) m.textId = 90445;
    else m.textId = 90426;
    return m;
}

std::optional<double> singleMedals(const Value& w) {
    const double v = entry(w, 12);
    if (v > 1) return v;
    return std::nullopt;
}

std::optional<double> tenMedals(const Value& w) {
    // The entry is divided before the test, so 10 gives 1 and shows nothing, while 25 gives 2.5.
    const double v = entry(w, 13) / 10;
    if (v > 1) return v;
    return std::nullopt;
}

std::string backing(Pool pool, const Value& coinHeroes, int box) {
    if (pool == Pool::Score) return "UI_bg_colorbottom_1_0000";
    // The first hero's id fixes which part is the star: if it has three parts, part 2 is read from
    // the chosen box's id. An id too short for that, or an empty part, counts as star 0.
    const std::size_t n = split(coinHeroes[std::size_t{0}].toString(), '_').size();
    const auto parts = split(coinHeroes[static_cast<std::size_t>(box)].toString(), '_');
    int star = 0;
    if (n >= 1 && n - 1 < parts.size()) {
        const double v = platform::StringToNumber(parts[n - 1]);
        star = !parts[n - 1].empty() ? platform::ToInt32(v) : 0;
    }
    return star > 5 ? "UI_bg_colorbottom_3_0000" : "UI_bg_colorbottom_2_0000";
}

PriceBar priceBar(Pool pool, double stageWidth, double buttonWidth) {
    if (pool == Pool::Score) return {-6, stageWidth - buttonWidth + 2, 1, 90, 410, 0xFFFFFF, 20393};
    return {-7, stageWidth - buttonWidth + 3, 2, 100, 405, 0xFFCC00, 20394};
}

ListSpot resultItemSpot(int i, double itemW, double itemH) {
    // Item 7 falls in column 2 of row 1.
    return {double(i % 5) * itemW, std::floor(double(i) / 5) * itemH};
}

double resultListX(int n, double stageWidth) {
    // The list is centred by its widest row, at most five items: on a 640 stage, 3 items start at
    // 170 and 5 or more at 70.
    return static_cast<int>((stageWidth - 100.0 * std::min(n, 5)) * 0.5);
}

int backgroundRaise(double height) { return platform::ToInt32(height * 0.4); }

// ---- Hub event text ----

std::string hubFestivalText(double now) {
    std::string text;
    const Value& table = GlobalData::s_mConfig_wager_festival;
    if (table.isObject()) {
        for (const auto& [key, list] : table.object()->members()) {
            (void)key;
            if (!list.isArray()) continue;
            for (std::size_t i = 0; i < list.length(); ++i) {
                const Value& p = list[i];
                // Periods that overlap all add their text, joined with no separator of its own.
                if (CycleSchedule::active(p, now)) text += PanelCenterShopVIP::fillPeriod(p);
            }
        }
    }
    return text + PanelCenterShopVIP::ployCycleText(now);
}

std::string hubEventText(double now) {
    return hubFestivalText(now) + PanelCenterShopVIP::festivalText(now) + PanelCenterShopVIP::exchangeText(now);
}

std::string eventBoxHtml(const std::string& text, std::uint32_t colour) {
    // The first colour is for plain text, the rest for marked spans.
    const std::vector<std::uint32_t> colours{colour, 0xFF0000, 0xFF0000, 0xFF0000};
    return utils::Tools::formatLineX(text, colours, 1000, 20, false, "left");
}

}  // namespace com::pelvan::game::ui::panel::casino
