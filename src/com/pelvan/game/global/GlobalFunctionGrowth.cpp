// Growth numbers of GlobalFunction: the experience curves, the enhancement preview and the
// warnings about heroes chosen to be consumed. The server applies the same formulas: the order of
// evaluation and the rounding are part of the rule.
#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/RuleCalculators.h"
#include "com/pelvan/utils/NumberRules.h"

namespace com::pelvan::game::global {

using com::pelvan::utils::NumberRules;
using platform::Value;

namespace {

double num(const Value& v) { return platform::ToNumber(v); }

// The loose addition of a running double and a stored value, taken back as a double.
}  // namespace

// Experience needed at a level: a * L * L + b * L + c, unless the table has its own figure. With a
// 10, b 20 and c 30, level 5 needs 250 + 100 + 30 = 380.
double GlobalFunction::getCurrLvMaxEXP(int _lv) {
    const Value& cfg = GlobalData::s_mConfig_simple["exp_config"];
    const double a = num(cfg[0]), b = num(cfg[1]), c = num(cfg[2]);
    const double L = _lv;
    double need = (L * (L * a)) + (L * b) + c;
    const Value& up = GlobalData::s_mConfig_simple["up_exp"];
    // The table is read one place ahead: level 5 looks at entry 6, by index or by text key. A
    // missing or zero entry keeps the formula's value.
    const Value& explicitNeed = up.isArray() ? up[static_cast<std::size_t>(_lv + 1)] : up[std::to_string(_lv + 1)];
    if (explicitNeed.toBoolean()) need = num(explicitNeed);
    // Tested last, so from the level limit on the answer is 0 even if the table holds a figure.
    if (L >= num(cfg[3])) return 0;
    return need;
}

Value GlobalFunction::getAvatarCfg(const std::string& _id) {
    // Cuts the instance part off: "h|57" reads row "h". Without a "|" the whole id is the key.
    const Value& row = GlobalData::s_mConfig_avatar[_id.substr(0, _id.find('|'))];
    return row.isNullish() ? Value::null() : row;
}

Value GlobalFunction::getAvatarEXP(const Value& _avatar) {
    const Value row = getAvatarCfg(_avatar["id"].toString());
    const double R = num(row["tl"][5]);
    const double g = num(_avatar["lv"]);
    const Value& curve = GlobalData::s_mConfig_simple["avatar_exp"];
    const double l = num(curve[0]), o = num(curve[1]), u = num(curve[2]);
    const double next = std::floor(R * (((l * g) * g + o * g) + u));
    // Closed form of the sum of the next formula over levels 1 to g - 1, so level 1 starts at 0.
    // With R 1, l 3, o 2 and u 1, level 3 gives 6 + 17 = 23. Rounding is done once on the total,
    // not per level.
    const double exp = std::floor(R * ((((l / 3) * g * g * g + ((o - l) / 2) * g * g) + (l / 6 - o / 2 + u) * g) - u));
    return Value::newObject({{"exp", exp}, {"next", next}});
}

// Two separate checks: with _isStar it looks for heroes at or above the star threshold, otherwise
// for the first hero with a positive getPithNum. A missing list means GlobalData::s_tempSell.
Value GlobalFunction::formateBetterItemsError(const Value& _arr, bool _isStar) {
    const Value& list = _arr.isNullish() ? GlobalData::s_tempSell : _arr;
    const int threshold = GlobalData::s_mConfig_simple["star_swallow_tips"].toInt32();
    double sOther = 0, s1 = 0, morph1 = 0;
    std::string name;
    Value res = Value::null();
    bool named = false;
    bool p = false;
    for (std::size_t i = 0; i < list.length(); ++i) {
        auto h = RuleCalculators::hero(list[i].toString(), Value::null(), false);
        const double star = h->getStar();
        if (_isStar && star >= threshold) {
            if (h->getType() != 1) {
                // A type 1 hero replaces the one held only if neither its morph nor its star is
                // lower; on a full tie the later hero wins.
                sOther = platform::ToInt32(NumberRules::max(sOther, star));
            } else if (h->morph() >= morph1 && star >= s1) {
                name = h->name();
                named = true;
                res = Value(h->resId());
                s1 = NumberRules::max(s1, star);
                morph1 = NumberRules::max(morph1, h->morph());
            }
        }
        if (!_isStar && h->getPithNum() > 0) {
            p = true;
            // The break skips the clear at the end of the loop, so this hero is cleared here.
            h->clear();
            break;
        }
        h->clear();
    }
    // A named type 1 hero takes precedence: s is then its star, even if another type reached a
    // higher one.
    if (named && !name.empty()) return Value::newObject({{"s", s1}, {"p", p}, {"name", name}, {"aid", res}});
    return Value::newObject({{"s", sOther}, {"p", p}});
}

}  // namespace com::pelvan::game::global
