// VIP rules, badges and pay switches of GlobalFunction. Numbers from records and tables are read
// loosely (absent is NaN in arithmetic, 0 as an integer); integer conversions truncate through
// platform::ToInt32. Times are seconds on the server clock; dates count by their milliseconds x 0.001.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/PlayerRecord.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/PlayerView.h"
#include "com/pelvan/game/global/VipRules.h"
#include "com/pelvan/game/global/Position.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"

namespace com::pelvan::game::global {

using platform::Value;
using com::pelvan::utils::Tools;

namespace {

double now() { return com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond; }

const Value& vipConfig() { return GlobalData::s_mConfig_simple["vip_config"]; }

// The current zone's row of the server list.
const Value& zoneRow() { return GlobalData::s_mConfig_zones[GlobalData::s_mServiceID]; }


bool oneOf(const std::string& value, std::initializer_list<const char*> list) {
    return std::any_of(list.begin(), list.end(), [&](const char* s) { return value == s; });
}

// Gives the four-character level part of the VIP picture names, so the art must be named by that
// pattern.
std::string fourDigits(int level) { return Tools::fillStr(std::to_string(level), 4, "0", true); }

}  // namespace

// An absent entry, or one that is no number, reads as level 0 here and in the method below.
int GlobalFunction::geVipMaxLv() { return platform::ToInt32(platform::ToNumber(vipConfig()[2])); }

int GlobalFunction::geVipAllLv() { return platform::ToInt32(platform::ToNumber(vipConfig()[3])); }

double GlobalFunction::getVipRate() { return VipRules::rate(vipConfig(), zoneRow()[1], now()); }

// A fraction below 1 also counts as off, since it truncates to 0. Here the switch chooses which
// texts and pop-ups are shown; payCoinVip books coins and points whatever it says.
bool GlobalFunction::checkIOSvip() {
    const Value& isVip = GlobalData::s_mConfig_client["is_vip"];
    return !isVip.isNullish() && platform::ToInt32(platform::ToNumber(isVip)) != 0;
}

// A period end that is no date leaves no time rather than an unknown one, so no points are booked
// against it.
double GlobalFunction::getVIPTimeS() { return VipRules::timeLeft(GlobalData::s_userData(), now()); }

bool GlobalFunction::isInVipTime() { return getVIPTimeS() > 0; }

std::string GlobalFunction::getVIPTimeTxt() {
    const double t = getVIPTimeS();
    if (t <= 0) return text(20197);
    // The fraction is dropped, so 59.9 seconds left are formatted as 59.
    return Tools::timeFormatAll(platform::ToInt32(t), false);
}

// Takes the coins first, then books VIP points, and returns the line to show, or "" when there is
// nothing to say. The coins are gone even when the player has no VIP level or the period has
// ended: those cases return only after the first write.
std::string GlobalFunction::payCoinVip(int _coin, bool _noRate, int _noRateCoin) {
    // A payment is never negative: a price below zero (a stale record, a wrong figure) pays
    // nothing, earns no VIP points and announces nothing.
    if (_coin <= 0) return "";
    using Figures = std::vector<PlayerRecordPatch::Figure>;
    PlayerRecord::write([&](Value record) {
        const double held = platform::ToNumber(record["coin"]);
        // A total that is no number stays as it is rather than turning into NaN.
        if (!std::isfinite(held)) return Figures{};
        record.set("coin", held - _coin);
        return Figures{PlayerRecordPatch::Figure::Coin};
    });
    const Value& user = GlobalData::s_userData();
    // With _noRate the rate is fixed at 1, which also steers the message below to its
    // single-number form.
    const double rate = _noRate ? 1 : getVipRate();
    const int level = getVipLv();
    if (level == 0) return checkIOSvip() ? text(20195) : "";
    // A _noRate payment passes this check, so it earns its points even after the period has ended.
    if (getVIPTimeS() <= 0 && !_noRate) return checkIOSvip() ? text(20196) : "";
    // 100 coins at rate 1.5 add 150 points. With _noRate and _noRateCoin 30 the same 100 coins add
    // 30.
    const double added = _noRate ? double(_noRateCoin) : _coin * rate;
    // The new level and the points come back together and must be stored together, since the
    // points count within that level.
    const VipRules::Points after = VipRules::addPoints(vipConfig(), GlobalData::s_mConfig_vip, level, user["vip_exp"], added);
    const int i = after.level, points = after.points;
    // The VIP level shows again on the status bar when it went up.
    PlayerRecord::write([&](Value record) {
        record.set("vip_lv", i);
        record.set("vip_exp", points);
        // Both fields are stored either way; the figure is named only on a level change, so an
        // ordinary payment reports none.
        return i != level ? Figures{PlayerRecordPatch::Figure::Vip} : Figures{};
    });
    if (i != level) {
        if (checkIOSvip()) {
            PlayerView::get().popAward("_$vip$_", GlobalLanguageStr::getLanguageStr(Value(20203), i), Value(i), true, "");
        }
        // On a level change the pop-up stands in for the message, so the caller gets nothing more
        // to show.
        return "";
    }
    std::string amount;
    if (rate != 1) {
        // For 100 coins at rate 1.5 this is "100", the text 20193, then "1.5".
        amount = platform::NumberToString(_coin) + text(20193) + platform::NumberToString(rate);
    } else {
        amount = std::to_string(_noRate ? _noRateCoin : _coin);
    }
    // The amount is passed as a string, so it fills "@0" of text 20194; text 90027 is shown
    // without it.
    return checkIOSvip() ? GlobalLanguageStr::getLanguageStr(Value(20194), amount) : text(90027);
}

// All points ever counted up to now: those inside the current level plus the full need of each
// level below it. At level 3 with vip_exp 40 and needs of 100 and 200 for levels 1 and 2, the
// result is 340.
int GlobalFunction::getAllVipExp() {
    const int level = getVipLv();
    if (level == 0) return 0;
    int sum = platform::ToInt32(platform::ToNumber(GlobalData::s_userData()["vip_exp"]));
    for (int lv = 1; lv < level; ++lv) {
        sum = platform::ToInt32(sum + platform::ToNumber(getVipObj(lv)["need_exp"]));
    }
    return sum;
}

// The points needed to reach _lv from the start, without those held in the current level. For 3 it
// adds rows 2 and 1; for 1 or less the loop does not run and the result is 0. Missing rows are
// skipped.
double GlobalFunction::getVipEXP(int _lv) {
    double sum = 0;
    for (int lv = _lv - 1; lv >= 1; --lv) {
        const Value row = getVipObj(lv);
        if (row.isNullish()) continue;
        sum += platform::ToInt32(platform::ToNumber(row["need_exp"]));
    }
    return sum;
}

// A negative level means the player's own. Level 0 keeps the bare base width.
int GlobalFunction::getVipLvWidth(int _vipLv, double _scale) {
    const int n = _vipLv < 0 ? getVipLv() : _vipLv;
    double c = 0;
    if (n == 1) c = 0.5;
    else if (n >= 2 && n <= 10) c = 1;
    else if (n > 10) c = 2;
    // _scale only picks a formula and is not multiplied in: level 5 gives 110 at scale 1 and 65 at
    // any other scale, level 1 gives 95 or 57 (57.5 truncated).
    return platform::ToInt32(_scale == 1 ? c * 30 + 80 : c * 15 + 50);
}

// A negative level and an empty _fid both stand for the player. An id on the star list gets the
// star picture whatever its level is.
std::shared_ptr<engine::display::Image> GlobalFunction::getVipImg(int _vipLv, const std::string& _fid) {
    const int n = _vipLv < 0 ? getVipLv() : _vipLv;
    const std::string id = _fid.empty() ? platform::ToString(GlobalData::s_userData()["uid"]) : _fid;
    const Value& stars = GlobalData::s_mConfig_client["star_id"];
    bool star = false;
    if (stars.isArray()) {
        // Only string entries can match, so an id listed as a number is passed over.
        for (std::size_t i = 0; i < stars.length() && !star; ++i) star = stars[i].isString() && stars[i].asString() == id;
    }
    std::shared_ptr<engine::display::Image> image;
    if (star) {
        image = createImage("UI_star_icon_vip_0000");
        image->setPivotY(15);
    } else {
        image = createImage("UI_tag_vip_" + fourDigits(n));
        // The tag is placed by its centre, while the star above only has its vertical pivot moved;
        // the two sit differently at the same position.
        image->setPivotX(platform::ToInt32(image->width() * 0.5));
        image->setPivotY(platform::ToInt32(image->height() * 0.5));
    }
    image->setTouchable(false);
    return image;
}

// Unlike getVipImg, this ignores the star list and leaves the pivot as createImage set it.
std::shared_ptr<engine::display::Image> GlobalFunction::getVipImgTxt(int _vipLv) {
    const int n = _vipLv < 0 ? getVipLv() : _vipLv;
    auto image = createImage("UI_tag_vip_1_" + fourDigits(n));
    image->setTouchable(false);
    return image;
}

// Builds one numbered list: first the tips that apply to the level, then its gifts. Levels below 1
// have no list.
std::string GlobalFunction::getVIPgiftInfo(int _vip, std::uint32_t _color, std::uint32_t _color2, int size) {
    if (_vip < 1) return "";
    const Value row = getVipObj(_vip);
    const std::vector<std::uint32_t> colours{_color, _color2, _color, _color2};
    Value lines = Value::newArray();
    auto addLine = [&](const std::string& line) {
        lines.push(Value(Tools::formatLineX(line, colours, 100, size, false, "left")));
    };
    const Value& tips = GlobalData::s_mConfig_simple["vip_tips"];
    for (std::size_t t = 0; t < tips.length(); ++t) {
        const Value& tip = tips[t];
        const std::string key = platform::ToString(tip[1]);
        // A negative kind marks a plain value; 0 and 1 also serve as the index into a paired
        // value.
        const int kind = platform::ToInt32(platform::ToNumber(tip[2]));
        const Value& v = row[key];
        // These four tips are left out while the level does not grant them; an absent value reads
        // as 0 and is left out too.
        if (oneOf(key, {"battle_speed", "equip_lvmax", "explore_count", "explore_relive"}) && kind < 0 &&
            platform::ToInt32(platform::ToNumber(v)) < 1) {
            continue;
        }
        // When this is false the line is still written, with an empty value; battle_speed takes
        // that way.
        const bool shown = key != "battle_speed" && (kind < 0 ? !platform::LooseEquals(v, Value("")) : !v.isNullish());
        std::string valueText;
        if (shown) {
            // With swallow_rp holding 5 and 8, kind 0 shows 5 and kind 1 shows 8.
            const bool paired = (key == "swallow_rp" || key == "forge_rp") && (kind == 0 || kind == 1);
            const Value value = paired ? v[static_cast<std::size_t>(kind)] : v;
            // Written as a negated "greater than" so that NaN drops the line as well as 0 and
            // negatives.
            if (!(0 < platform::ToNumber(value))) continue;
            valueText = platform::ToString(value);
        }
        // Numbered by the lines kept so far, so a dropped tip leaves no gap.
        addLine(std::to_string(lines.length() + 1) + "." + GlobalLanguageStr::getLanguageStr(tip[0], valueText));
    }
    // Taken before the gifts are added, because lines grows in the loop while the gift numbers
    // count from a fixed start. After four tips, three gifts with the second one empty are
    // numbered 5 and 7.
    const std::size_t before = lines.length();
    const std::string heading = checkIOSvip() ? text(20198) : text(70002);
    const Value& gift = row["gift"];
    for (std::size_t i = 0; i < gift.length(); ++i) {
        if (!gift[i].toBoolean()) continue;   // its number stays taken
        addLine(std::to_string(i + before + 1) + "." + heading + "{ " + PlayerView::get().check_awardNmae(gift[i]) + "}");
    }
    for (int i = 0; i < 4; ++i) lines.push(Value(""));
    return Tools::formatHtmlTextBr(lines, "left");
}

// How much the share of the third weight grows when _var is added to it. Weights 50, 30 and 20
// with _var 10 give 30/110 - 20/100, about 0.073, before formatting.
std::string GlobalFunction::getVIP_avatarBetterPer(double _var) {
    const Value& weights = GlobalData::s_mConfig_simple["exp_multiple"];
    std::vector<std::string> keys;
    if (weights.isObject()) {
        for (const auto& member : weights.object()->members()) keys.push_back(member.first.str());
    }
    // The order decides which weight receives _var. Keys sort as text, so "10" comes before "9".
    std::sort(keys.begin(), keys.end());
    // A missing weight is NaN, which carries through the whole result.
    auto weight = [&](std::size_t i) { return i < keys.size() ? platform::ToNumber(weights[keys[i]]) : platform::ToNumber(Value()); };
    const double a = weight(0), b = weight(1), c = weight(2);
    return Position::toPercentage((c + _var) / (a + _var + b + c) - c / (a + b + c));
}

bool GlobalFunction::check_noPayList() { return oneOf(GlobalLocalStore::s_pf_type_curr, {"hobios", "hobad"}); }

std::string GlobalFunction::getPayOnlyStatus() {
    const Value& status = zoneRow()[3];
    return status.isNullish() ? std::string() : platform::ToString(status);
}

bool GlobalFunction::checkIsPayOnly() {
    // True while the zone's status differs from the player's pay_first. The comparison is loose
    // because the status has been turned into a string.
    return !platform::LooseEquals(Value(getPayOnlyStatus()), GlobalData::s_userData()["attrs"]["pay_first"]);
}

// Needs all three: the id of the month card, a pay_first that matches the zone's status, and the
// client switch above 0.
bool GlobalFunction::checkIsPayMon30(const std::string& _sid) {
    return _sid == platform::ToString(GlobalData::s_mConfig_simple["mon_card"][0]) && !checkIsPayOnly() &&
           platform::ToInt32(platform::ToNumber(GlobalData::s_mConfig_client["pay_fun_30"])) > 0;
}

}  // namespace com::pelvan::game::global
