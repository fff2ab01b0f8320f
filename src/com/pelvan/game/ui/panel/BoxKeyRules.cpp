#include "com/pelvan/game/ui/panel/BoxKeyRules.h"

#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/PlayerRecordPatch.h"
#include "com/pelvan/game/ui/panel/IPanelTopMain.h"
#include "com/pelvan/utils/GameCalendar.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game::ui::panel::boxkey {

using global::GlobalData;
using global::PlayerRecordPatch;
using platform::Value;
using utils::GameCalendar;

namespace {

constexpr double DAY_MS = 86400000;

int presentYear(double nowMs) { return GameCalendar::fields(static_cast<std::int64_t>(std::floor(nowMs))).year; }
int presentMonth(double nowMs) { return GameCalendar::fields(static_cast<std::int64_t>(std::floor(nowMs))).month + 1; }

double count(const Value& item) {
    const double n = item.isObject() ? platform::ToNumber(item["num"]) : 0;
    return std::isfinite(n) ? n : 0;
}

}  // namespace

std::optional<std::array<double, 4>> windowOf(const Value& entry) {
    if (!entry.isArray() || entry.length() < 4) return std::nullopt;
    std::array<double, 4> w{};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!entry[i].isNumber()) return std::nullopt;
        w[i] = entry[i].toNumber();
        if (!std::isfinite(w[i]) || std::fabs(w[i]) > 100000) return std::nullopt;
    }
    return w;
}

double windowStart(const std::array<double, 4>& w, int year) {
    return static_cast<double>(GameCalendar::instant(year, static_cast<int>(w[0]) - 1, static_cast<int>(w[1])));
}

double windowEnd(const std::array<double, 4>& w, int year) {
    return static_cast<double>(GameCalendar::instant(year, static_cast<int>(w[2]) - 1, static_cast<int>(w[3]))) + DAY_MS;
}

WindowInfo checkTimeInfo(const Value& time, double nowMs) {
    WindowInfo info;
    const int year = presentYear(nowMs);
    const int month = presentMonth(nowMs);
    for (const char* kind : {TYPE_BOX, TYPE_KEY}) {
        const Value& list = time.isObject() ? time[kind] : Value::undefined();
        if (!list.isArray() || list.length() == 0) continue;
        const std::size_t n = list.length();
        std::size_t i = 0;
        bool matched = false;
        for (; i < n; ++i) {
            const auto w = windowOf(list[i]);
            if (w && static_cast<int>((*w)[0]) == month) {
                matched = true;
                break;
            }
        }
        if (!matched) i = n - 1;
        std::optional<std::array<double, 4>> chosen = matched ? windowOf(list[i]) : std::nullopt;
        if (const auto last = windowOf(list[i])) {
            const double end = windowEnd(*last, year);
            const bool over = kind == std::string(TYPE_BOX) ? end <= nowMs : end < nowMs;
            if (over) chosen = windowOf(list[(i + 1) % n]);
        }
        (kind == std::string(TYPE_BOX) ? info.box : info.key) = chosen;
    }
    return info;
}

std::optional<ActiveWindow> checkTime(const Value& time, double nowMs) {
    const int year = presentYear(nowMs);
    for (const char* kind : {TYPE_BOX, TYPE_KEY}) {
        const Value& list = time.isObject() ? time[kind] : Value::undefined();
        if (!list.isArray()) continue;
        for (std::size_t i = 0; i < list.length(); ++i) {
            const auto w = windowOf(list[i]);
            if (!w) continue;
            if (windowStart(*w, year) <= nowMs && nowMs <= windowEnd(*w, year))
                return ActiveWindow{kind, static_cast<std::int32_t>(i)};
        }
    }
    return std::nullopt;
}

BoxKeyStatus checkBtnGetStatus(const Value& record, const std::optional<ActiveWindow>& what, bool hasButton,
                               double nowMs) {
    BoxKeyStatus s;
    if (hasButton && what) {
        const Value& last = record.isObject() && record[what->id].isObject() ? record[what->id]["last_time"]
                                                                             : Value::undefined();
        const double t = last.isDate() ? last.dateMs() : last.isNumber() ? last.toNumber() : 0;
        s.isCan = !utils::Tools::checkIsSameDay(t, nowMs);
    }
    s.box = record.isObject() ? count(record[TYPE_BOX]) : 0;
    s.key = record.isObject() ? count(record[TYPE_KEY]) : 0;
    s.isOpen = s.key > 0 && s.box > 0;
    return s;
}

std::optional<Trade> tradeOf(const Value& boxKeyConfig, const std::string& kind) {
    const Value& pair = boxKeyConfig.isObject() && boxKeyConfig["exchange"].isObject() ? boxKeyConfig["exchange"][kind]
                                                                                     : Value::undefined();
    if (!pair.isArray() || pair.length() < 2 || !pair[std::size_t{0}].isNumber() || !pair[std::size_t{1}].isNumber())
        return std::nullopt;
    const Trade t{pair[std::size_t{0}].toNumber(), pair[std::size_t{1}].toNumber()};
    if (!std::isfinite(t.cost) || !std::isfinite(t.gain)) return std::nullopt;
    return t;
}

bool tradeAffordable(const Value& boxKeyConfig, const Value& record, const std::string& kind) {
    const auto trade = tradeOf(boxKeyConfig, kind);
    if (!trade) return false;
    const double owned = std::trunc(record.isObject() ? count(record[kind]) : 0);
    return owned >= trade->cost;
}

bool storeBoxKey(const Value& data) {
    using Step = PlayerRecordPatch::Step;
    static const PlayerRecordPatch patch({Step{"attr_box_key", {"attrs", "box_key"}, PlayerRecordPatch::Mode::Replace,
                                               PlayerRecordPatch::Figure::None, PlayerRecordPatch::Expect::Object}});
    if (!data.isObject() || !data["attr_box_key"].isObject()) return false;
    patch.apply(data);
    return true;
}

void applyOpen(const Value& data) {
    if (!data.isObject()) return;
    using Step = PlayerRecordPatch::Step;
    using Mode = PlayerRecordPatch::Mode;
    using Expect = PlayerRecordPatch::Expect;
    using Figure = PlayerRecordPatch::Figure;
    static const PlayerRecordPatch patch({
        Step{"attr_box_key", {"attrs", "box_key"}, Mode::Replace, Figure::None, Expect::Object},
        Step{"coin", {"coin"}, Mode::Replace, Figure::None, Expect::Number},
        Step{"gold", {"gold"}, Mode::Replace, Figure::None, Expect::Number},
        Step{"medal", {"medal"}, Mode::Replace, Figure::None, Expect::Number},
        Step{"score", {"score"}, Mode::Replace, Figure::None, Expect::Number},
        Step{"mark", {"mark"}, Mode::Replace, Figure::None, Expect::Number},
        Step{"dust", {"attrs", "dust"}, Mode::Replace, Figure::None, Expect::Number},
        Step{"dn_stone", {"attrs", "dn_stone"}, Mode::Replace, Figure::None, Expect::Number},
        Step{"exp", {"exp"}, Mode::Replace, Figure::None, Expect::Number},
        Step{"lv", {"lv"}, Mode::Replace, Figure::None, Expect::Number},
        Step{"fragment_energy", {"attrs", "fragment_energy"}, Mode::Replace, Figure::None, Expect::Date},
        Step{"fragment_energy_extra", {"attrs", "fragment_energy_extra"}, Mode::Replace, Figure::None, Expect::Number},
        Step{"energy_extra", {"attrs", "energy_extra"}, Mode::Replace, Figure::None, Expect::Number},
        Step{"energy", {"energy"}, Mode::Replace, Figure::None, Expect::Date},
        Step{"avatar_soul", {"avatar_soul"}, Mode::Replace, Figure::None, Expect::Number},
        Step{"equip_soul", {"equip_soul"}, Mode::Replace, Figure::None, Expect::Number},
        Step{"culture_book", {"attrs", "culture_book"}, Mode::Replace, Figure::None, Expect::Number},
        Step{"get_avatars", {"avatars"}, Mode::MergeEntries},
        Step{"get_equips", {"my_equips"}, Mode::MergeEntries},
    });
    patch.apply(data);
    const utils::ReplyFields fields(data, "user.box_key_gift");
    if (const Value* frag = fields.fields("get_fragments", utils::ReplyFields::Optional)
                                .object("fragment", utils::ReplyFields::Optional)) {
        static const PlayerRecordPatch fragments(
            {Step{"fragment", {"fragment", "equips"}, Mode::MergeEntries}});
        fragments.apply(Value::newObject({{"fragment", *frag}}));
    }
    if (auto* bar = IPanelTopMain::current()) {
        if (const auto exp = fields.number("exp", utils::ReplyFields::Optional)) {
            const auto lv = fields.number("lv", utils::ReplyFields::Optional);
            bar->updateExp(lv ? platform::ToInt32(*lv) : 0, *exp);
        }
        bar->updateCoin(0);
        bar->updateGold(0);
    }
    GlobalData::s_userData_avatarNum(utils::Tools::getElementNum(GlobalData::s_userData()["avatars"]));
}

}  // namespace com::pelvan::game::ui::panel::boxkey
