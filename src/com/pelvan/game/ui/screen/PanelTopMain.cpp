/*
 * Lays the bar out in one pass, where many parts take their position from a part placed before
 * them, so the build order carries the layout. After that the update methods only change texts,
 * ratios and the VIP badge, reading the player record afresh on each call. The timer drives the
 * two meters through the same update methods that other code calls, and both meters turn an energy
 * state (value, maximum, seconds to full) into text, countdown and bar ratio. The update methods
 * test their parts for null, so they may be called before the build. The timer's callback holds a
 * bare pointer to the bar, so the timer has to be stopped and unhooked before the bar goes away.
 */
#include "com/pelvan/game/ui/screen/PanelTopMain.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "com/pelvan/display/ProgressBar.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/GlobalPFExt.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/PanelCenterShopVIP.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"
#include "platform/utils/DateNow.h"
#include "platform/utils/Random.h"
#include "platform/utils/Timer.h"

namespace com::pelvan::game::ui::screen {

using com::pelvan::display::ProgressBar;
using element::ZAV_TextField;
using engine::events::Event;
using engine::events::listen;
using engine::events::TouchPhase;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using global::text;
using platform::Value;
using utils::Tools;

namespace {

constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t GREEN = 0x00FF00;

bool english() { return com::pelvan::global::MainConfig::s_isEnglish; }

// The record the bar shows (written only through PlayerRecord).
const Value& record() { return GlobalData::s_userData(); }

// A number of the record as a value to add to: 0 when it holds none.
double figure(const Value& user, const char* key) {
    // A missing or non-numeric entry converts to NaN, which would otherwise reach the label as
    // text.
    const double n = user[key].toNumber();
    return std::isnan(n) ? 0 : n;
}

std::string asText(double n) { return Value(n).toString(); }

// A label of the bar: the box, the font size, colour and alignment, the dark drop shadow.
std::shared_ptr<ZAV_TextField> label(const std::string& s, int w, int h, int size, std::uint32_t color,
                                     const std::string& align, bool touchable) {
    auto field = std::make_shared<ZAV_TextField>(s, w, h, false);
    field->setFontSize(size);
    field->setFontColor(color);
    field->setHAlign(align);
    field->shadowFilter(0x171717);
    // With touches off, a tap passes through the text to what lies under it.
    if (!touchable) field->setTouchable(false);
    return field;
}

std::shared_ptr<ProgressBar> bar(const char* background, const char* fill) {
    // Built on the first call and shared by all the bars made here, so a change to these settings
    // moves every meter.
    static const Value settings =
        Value::newObject({{"f", 10}, {"s", 10}, {"x", 3}, {"y", 3}, {"gapX", 3}});
    auto made = std::make_shared<ProgressBar>(GlobalFunction::getTexture(background), GlobalFunction::getTexture(fill),
                                              settings);
    made->setTouchable(false);
    return made;
}

// Reads the neighbour's current place, so the neighbour must have its text box and x set before
// this is called.
double rightEdge(engine::display::DisplayObject& o) { return o.x() + o.width(); }

// The countdown to the next point: the seconds to full modulo one period, as minutes and seconds.
// Nothing once full, for a stamp that is no date, or without a period.
std::string countdown(double sec, const Value& stamp, double periodMinutes, bool withNumber) {
    // Written as negated comparisons so that NaN fails them too: an unknown wait or a missing
    // period gives an empty text. The period test also keeps the divisor below from being zero.
    if (!(0 < sec) || !stamp.isDate() || !(periodMinutes > 0)) return {};
    // The remainder is the wait for the next point alone. With 400 seconds to full and a period of
    // 6 minutes, 400 modulo 360 leaves 40 seconds.
    const auto t = static_cast<std::int32_t>(std::trunc(std::fmod(sec, periodMinutes * 60)));
    const std::string time = Tools::timeFormat(t, false, true);
    // The fragment meter passes true and hands the message an extra 1; the energy meter passes the
    // time alone.
    return withNumber ? text(20013, time, 1) : text(20013, time);
}

// The minutes of one period from a configuration array, NaN when it is no array.
double periodOf(const char* key, std::size_t index) {
    // NaN is a usable answer here: countdown() refuses it and shows nothing, so a missing
    // configuration costs the countdown but not the meter.
    const Value& cfg = GlobalData::s_mConfig_simple[key];
    return cfg.isArray() ? cfg[index].toNumber() : std::nan("");
}

}  // namespace

PanelTopMain::PanelTopMain() = default;

PanelTopMain::~PanelTopMain() {
    // After clear() the pointer is null and nothing is left to do. If clear() never ran, the
    // listener must still be removed, since its lambda would call into a destroyed bar.
    if (mTimer) {
        mTimer->stop();
        if (mTimerListener) mTimer->removeEventListener(mTimerListener);
    }
}

// ---- Build ----

void PanelTopMain::initializeHandler(Event* _event) {
    PanelBase::initializeHandler(_event);
    PanelBase::mouseChildren(false);
    // Three tenths of the stage, 288 on a stage 960 wide. It is the box width of the name and of
    // both countdowns.
    const auto W = static_cast<int>(std::trunc(GlobalData::s_mStageWidth * 0.3));
    const Value user = record();
    const bool en = english();

    setBg("UI_bg_top_0_0000", true);

    // Has to exist before updateVip(), which returns at once without it, and before the coin
    // picture, which is placed from its right edge.
    mImg_bg_vip = GlobalFunction::createImage("UI_bg_top_vip_0000");
    mImg_bg_vip->setX(std::trunc((GlobalData::s_mStageWidth - mImg_bg_vip->width()) * 0.5));
    mImg_bg_vip->setY(0);
    addChild(mImg_bg_vip);
    updateVip();

    mTxt_uname = label(user["name"].isNullish() ? "" : user["name"].toString(), W, 35, 22, WHITE, "left", false);
    mTxt_uname->setX(70);
    mTxt_uname->setY(7);
    addChild(mTxt_uname);

    // Added before the level badge, so the badge is drawn over the bar where the two overlap.
    mBar_exp = bar("UI_bar_exp_1_0000", "UI_bar_exp_0_0000");
    mBar_exp->setScaleX(1.32);
    mBar_exp->setX(mTxt_uname->x() - 25);
    mBar_exp->setY(mTxt_uname->y() + 30);
    addChild(mBar_exp);

    mImg_ground_exp = GlobalFunction::createImage("UI_bg_lv_1_0000");
    mImg_ground_exp->setTouchable(false);
    mImg_ground_exp->setX(5);
    mImg_ground_exp->setY(8);
    addChild(mImg_ground_exp);

    // The 0 is a placeholder until updateExp() at the end of the build writes the level.
    mTxt_exp_num = label("0", 42, 35, 20, WHITE, "center", false);
    mTxt_exp_num->setX(mImg_ground_exp->x() + 8);
    mTxt_exp_num->setY(mImg_ground_exp->y() + 15);
    addChild(mTxt_exp_num);

    // The box is narrower in English, and the meter after it follows the box's right edge: 12 + 30
    // - 2 puts the bar at 40 in English, 5 + 50 + 5 at 60 otherwise. A change of width here
    // therefore moves the bar and its value too.
    mTxt_energy_title = label(text(20493), en ? 30 : 50, 35, 22, 0x99CCFF, "left", true);
    mTxt_energy_title->setX(en ? 12 : 5);
    mTxt_energy_title->setY(mImg_ground_exp->y() + mImg_ground_exp->height() + (en ? 3 : 2));
    addChild(mTxt_energy_title);
    const double energyY = mTxt_energy_title->y();

    mBar_en = bar("UI_bar_exp_5_0000", "UI_bar_exp_4_0000");
    mBar_en->setX(rightEdge(*mTxt_energy_title) + (en ? -2 : 5));
    mBar_en->setY(energyY + (en ? 5 : 6));
    addChild(mBar_en);

    // An HTML renderer instead of a plain label, because updateEn() colours the parts of the value
    // separately.
    mTxt_energy = GlobalTextStyle::getHtmlTextRenderer(20, WHITE, true);
    mTxt_energy->setFilter(GlobalFunction::getShadowFilters());
    mTxt_energy->setTouchable(false);
    mTxt_energy->setX(rightEdge(*mTxt_energy_title) + (en ? 3 : 10));
    mTxt_energy->setY(energyY + (en ? 4 : 5));
    addChild(mTxt_energy);

    mTxt_energy_time = label("", W, 24, 20, WHITE, "right", false);
    // The text is right-aligned, so the box is placed by its right edge, 5 inside the end of the
    // bar. With the bar at 60, a maxWidth() of 150 and W of 288, x is -83 and the box ends at 205;
    // a negative x is normal here.
    mTxt_energy_time->setX(mBar_en->x() + mBar_en->maxWidth() - W - 5);
    mTxt_energy_time->setY(energyY + (en ? 4 : 5));
    addChild(mTxt_energy_time);

    mImg_coin = GlobalFunction::createImage("UI_money_coin_0_0000");
    mImg_coin->setTouchable(false);
    mImg_coin->setX(mImg_bg_vip->x() + mImg_bg_vip->width() + 5);
    mImg_coin->setY(2);
    addChild(mImg_coin);

    mTxt_coin = label(asText(figure(user, "coin")), 200, 35, 20, 0xFFFF99, "left", false);
    mTxt_coin->setX(mImg_coin->x() + 70);
    mTxt_coin->setY(mImg_coin->y() + 2);
    addChild(mTxt_coin);

    // Hangs below the coin picture, and the fragment meter hangs below this one, so moving the
    // coin picture shifts the whole right-hand column.
    mImg_gold = GlobalFunction::createImage("UI_money_gold_0_0000");
    mImg_gold->setTouchable(false);
    mImg_gold->setScaleX(0.9);
    mImg_gold->setScaleY(0.9);
    mImg_gold->setX(mImg_coin->x() + 5);
    mImg_gold->setY(mImg_coin->y() + mImg_coin->height() - 3);
    addChild(mImg_gold);

    mTxt_gold = label(asText(figure(user, "gold")), 200, 35, 20, WHITE, "left", false);
    mTxt_gold->setX(mImg_gold->x() + 65);
    mTxt_gold->setY(mImg_gold->y());
    addChild(mTxt_gold);

    mTxt_fragment_power = label(global::GlobalLanguageStr::getStr(Value(90403), ""), en ? 70 : 50, 35, 22, 0xFFCC00,
                                "left", true);
    mTxt_fragment_power->setX(mImg_gold->x() + (en ? -19 : -14));
    mTxt_fragment_power->setY(mImg_gold->y() + mImg_gold->height() + (en ? -1 : 0));
    addChild(mTxt_fragment_power);
    const double fragmentY = mTxt_fragment_power->y();

    mBar_fragment_power = bar("UI_bar_exp_5_0000", "UI_bar_exp_fragment_power_0000");
    mBar_fragment_power->setX(mTxt_gold->x() - 20);
    mBar_fragment_power->setY(fragmentY + (en ? 8 : 6));
    addChild(mBar_fragment_power);

    mTxt_fragment = GlobalTextStyle::getHtmlTextRenderer(20, WHITE, true);
    mTxt_fragment->setFilter(GlobalFunction::getShadowFilters());
    mTxt_fragment->setTouchable(false);
    // The offsets add up to 15 past the title in other languages and to 3 before its right edge in
    // English, where the title's box is wider.
    mTxt_fragment->setX(rightEdge(*mTxt_fragment_power) + 15 + (en ? -18 : 0));
    mTxt_fragment->setY(fragmentY + 5 + (en ? 2 : 0));
    addChild(mTxt_fragment);

    mTxt_fragment_time = label("", W, 24, 20, WHITE, "right", false);
    mTxt_fragment_time->setX(mBar_fragment_power->x() + mBar_fragment_power->maxWidth() - W - 5);
    mTxt_fragment_time->setY(fragmentY + 5 + (en ? 2 : 0));
    addChild(mTxt_fragment_time);

    // Touches on the bar itself belong to its own tree: no subscription to end.
    addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &PanelTopMain::onTOUCH));
    // A repeat count of 0 lets the timer run until it is stopped.
    mTimer = std::make_shared<platform::utils::Timer>(TIMER_MS, 0);
    mTimerListener = mTimer->addEventListener(platform::utils::Timer::TIMER, [this] { onTIMER(); });
    mTimer->start();

    // The first filling waits until all the parts exist. Name, coins and gold were written as
    // their labels were made, so they are not repeated here.
    updateEn(Value::null());
    updateExp(0, -1);
    updateEnergy(Value::null());
}

void PanelTopMain::clear() {
    // The timer goes first, so that no tick can reach a part that is being disposed.
    if (mTimer) {
        mTimer->stop();
        if (mTimerListener) mTimer->removeEventListener(mTimerListener);
        mTimerListener = 0;
        mTimer.reset();
    }
    // The badge among these may be null, as getVipImg() does not have to give a picture.
    removeAndDispose(mImg_grade, mTxt_uname, mTxt_exp_num, mImg_bg_vip, mTxt_energy, mTxt_energy_time,
                     mTxt_energy_title, mTxt_fragment_power, mImg_coin, mTxt_coin, mImg_gold, mTxt_gold, mBar_exp,
                     mBar_en, mBar_fragment_power, mTxt_fragment, mTxt_fragment_time);
    PanelBase::clear();
    // The level badge and the hint go with the layer's disposal of the remaining children.
    forget(mImg_ground_exp, mTxt_noVIP_shop);
}

// ---- Values ----

void PanelTopMain::updateAll() {
    updateName();
    updateScore(0);
    updateCoin(0);
    updateGold(0);
    updateExp(0, -1);
    updateEn(Value::null());
    updateVip();
    updateFragmentEn(Value::null());
    // Draws the fragment meter again after updateFragmentEn(), so after a full update its text has
    // the colours of the energy meter; the next timer tick draws it with the other set.
    updateEnergy(Value::null());
}

void PanelTopMain::updateName() {
    if (!mTxt_uname) return;
    const Value& name = GlobalData::s_userData()["name"];
    mTxt_uname->setText(name.isNullish() ? "" : name.toString());
}

void PanelTopMain::updateVip() {
    if (!mImg_bg_vip) return;
    // The badge is replaced, not changed, on each call. The old one is disposed first, or badges
    // would pile up on the panel.
    if (mImg_grade) {
        mImg_grade->removeFromParent(true);
        mImg_grade.reset();
    }
    const bool on = GlobalFunction::checkIOSvip();
    mImg_grade = GlobalFunction::getVipImg(-1, "");
    if (mImg_grade) {
        // Puts the badge's origin on the panel's centre: a panel at 380 and 200 wide gives 480.
        mImg_grade->setX(std::trunc(mImg_bg_vip->x() + mImg_bg_vip->width() * 0.5));
        mImg_grade->setY(std::trunc(mImg_bg_vip->y() + mImg_bg_vip->height() * 0.5));
        addChild(mImg_grade);
        // With VIP switched off the badge is still made but hidden, and the hint below takes its
        // place.
        mImg_grade->setVisible(on);
    }
    if (on) return;
    // Removes the hint of an earlier call, so that repeated updates do not stack texts.
    if (mTxt_noVIP_shop) {
        mTxt_noVIP_shop->removeFromParent(true);
        mTxt_noVIP_shop.reset();
    }
    mTxt_noVIP_shop = GlobalTextStyle::getTextField(text(20093), 30, WHITE, "center",
                                                    static_cast<int>(std::trunc(mImg_bg_vip->width())), 46);
    mTxt_noVIP_shop->setX(mImg_bg_vip->x());
    mTxt_noVIP_shop->setY(std::trunc(mImg_bg_vip->y() + 30));
    addChild(mTxt_noVIP_shop);
}

// The value operations show the record as it stands: a figure given writes nothing (the record
// changes through its own road, which tells the bar). The bar shows no score.
void PanelTopMain::updateScore(int) {}

void PanelTopMain::updateCoin(double) {
    const Value& user = record();
    // Without a record the label keeps the text it has.
    if (!user.isObject()) return;
    if (mTxt_coin) mTxt_coin->setText(asText(figure(user, "coin")));
}

void PanelTopMain::updateGold(double) {
    const Value& user = record();
    if (!user.isObject()) return;
    if (mTxt_gold) mTxt_gold->setText(asText(figure(user, "gold")));
}

void PanelTopMain::updateExp(int, double) {
    const Value& user = record();
    if (!user.isObject()) return;
    const double lv = user["lv"].toNumber();
    const double exp = user["exp"].toNumber();
    // The experience needed depends on the level, so it is looked up anew on each call.
    const double need = GlobalFunction::getCurrLvMaxEXP(platform::ToInt32(lv));
    if (mTxt_exp_num) mTxt_exp_num->setText(asText(std::isnan(lv) ? 0 : lv));
    // An experience of 150 out of 600 gives 0.25. Without a positive need the bar stands empty
    // instead of dividing by zero.
    if (mBar_exp) mBar_exp->setRatio(need > 0 ? exp / need : 0);
}

// ---- Meters ----

void PanelTopMain::updateEn(const Value&) {
    const Value& user = record();
    if (!user.isObject()) return;
    const GlobalFunction::EnergyState st = GlobalFunction::getEnergy();
    const Value& stamp = user["energy"];
    if (mTxt_energy && mTxt_energy_time) {
        // Only the third colour varies: at 130 of 120 it turns green, at exactly 120 of 120 it
        // stays white.
        const std::vector<std::uint32_t> colours{WHITE, WHITE, st.max < st.energy ? GREEN : WHITE, WHITE};
        mTxt_energy->setText(Tools::formatLineX(text(90241, st.energy, st.max), colours, 100, 15, false, "left"));
        mTxt_energy_time->setText(countdown(st.sec, stamp, periodOf("energy_config", 2), false));
    }
    if (mBar_en) mBar_en->setRatio(st.energy / st.max);
    // A wait under 30 seconds asks for no notice; 30 itself does.
    if (!(st.sec < 30) && stamp.isDate()) scheduleNotice(st.sec);
}

void PanelTopMain::updateFragmentEn(const Value&) {
    if (!record().isObject()) return;
    // Shows the meter without asking for a notice, unlike updateEnergy().
    showFragment(false);
}

void PanelTopMain::updateEnergy(const Value&) {
    if (!record().isObject()) return;
    // The meter is drawn whether or not the conditions for a notice hold.
    showFragment(true);
    const GlobalFunction::EnergyState st = GlobalFunction::getFragmentPower();
    if (!(st.sec < 30) && GlobalData::s_userData()["attrs"]["fragment_energy"].isDate()) scheduleNotice(st.sec);
}

// Reads into the record without testing it, so callers first check that the record is an object.
void PanelTopMain::showFragment(bool energyColours) {
    const GlobalFunction::EnergyState st = GlobalFunction::getFragmentPower();
    const Value& stamp = GlobalData::s_userData()["attrs"]["fragment_energy"];
    const std::uint32_t c = st.max < st.energy ? GREEN : WHITE;
    if (mTxt_fragment) {
        const std::string value = text(90241, st.energy, st.max);
        if (energyColours) {
            const std::vector<std::uint32_t> colours{WHITE, WHITE, c, WHITE};
            mTxt_fragment->setText(Tools::formatLineX(value, colours, 100, 15, false, "left"));
        } else {
            // This variant takes five colours, the fourth a dark one, and another first size than
            // the variant above.
            const std::vector<std::uint32_t> colours{WHITE, WHITE, c, 0x000032, WHITE};
            mTxt_fragment->setText(Tools::formatLineX(value, colours, 15, 15, false, "left"));
        }
    }
    if (mTxt_fragment_time) mTxt_fragment_time->setText(countdown(st.sec, stamp, periodOf("capacity_config", 1), true));
    if (mBar_fragment_power) mBar_fragment_power->setRatio(st.energy / st.max);
}

void PanelTopMain::scheduleNotice(double s) {
    // The absolute difference matters when the device clock is set back: a jump of more than a
    // minute lets the next notice through instead of blocking it until the clock catches up. Both
    // meters share lastTime, so whichever asks first takes the minute and the other's request is
    // dropped.
    if (std::abs(lastTime - platform::utils::dateNowMs()) <= NOTICE_GAP_MS) return;
    lastTime = platform::utils::dateNowMs();
    // Picks one of the messages 96000 to 96004: a random 0.7 gives 96003.5, cut to 96003.
    const int id = static_cast<int>(platform::utils::randomNumber() * 5 + 96000);
    std::string msg = global::GlobalLanguageStr::getLanguageStr(Value(id));
    // A language without the picked message falls back to the first one.
    if (msg.empty()) msg = text(96000);
    game::global::GlobalPFExt::sendIOSlocalNotification(s, msg);
}

void PanelTopMain::onTIMER() {
    if (!GlobalData::s_gameIsOut) updateEn(Value::null());
    updateFragmentEn(Value::null());
}

void PanelTopMain::checkTimer(bool b) {
    // Null before the build and again after clear(). Stopping keeps the listener, so a later start
    // resumes the refresh.
    if (!mTimer) return;
    if (b) mTimer->start();
    else mTimer->stop();
}

// ---- Taps ----

void PanelTopMain::onTOUCH(engine::events::TouchEvent* _event) {
    if (!_event) return;
    // The panel is asked first because it is a child of the bar, and a touch on it would also
    // count as a touch on the bar.
    if (mImg_bg_vip) {
        if (const auto tv = _event->getTouch(mImg_bg_vip.get())) {
            // An unfinished touch on the panel ends here and does not go on to the dialog test.
            if (tv->phase() != TouchPhase::ENDED) return;
            // Written before the screen opens, so that it comes up on the right tab: 2 for VIP, 1
            // for the shop.
            panel::PanelCenterShopVIP::s_selectType = GlobalFunction::checkIOSvip() ? 2 : 1;
            GlobalFunction::showPanel_Center("center_shopAndVIP");
            return;
        }
    }
    const auto t = _event->getTouch(this);
    if (t && t->phase() == TouchPhase::ENDED) popInfo();
}

void PanelTopMain::popInfo() {
    const Value& user = GlobalData::s_userData();
    if (!user.isObject()) return;
    const double lv = user["lv"].toNumber();
    // The fourth entry of the configuration is the level limit. At or above it the dialog shows a
    // fixed text in place of the experience still missing, which at 150 of 600 would be 450.
    const bool top = !(lv < GlobalData::s_mConfig_simple["exp_config"][std::size_t{3}].toNumber());
    const double need = GlobalFunction::getCurrLvMaxEXP(platform::ToInt32(lv));
    const int vip = GlobalFunction::getVipLv();
    const std::string vipTime = GlobalFunction::getVIPTimeTxt();
    const std::string progress = top ? text(20231) : text(20134, need - user["exp"].toNumber());
    auto line = [](const std::string& s) { return Tools::formatLineX(s, nullptr, 21, 20, false, "left"); };
    const Value& zone = GlobalData::s_mConfig_zones[GlobalData::s_mServiceID];
    std::vector<std::string> lines{
        line(text(20167, zone[std::size_t{0}])),
        line(text(20168, net::SendAndSelect::s_uid)),
        line(text(20132, user["lv"])),
        line(text(20133, user["exp"])),
        line(progress),
        Tools::getLine(40, "-", {}, 20),
    };
    // The VIP part has three outcomes: nothing when VIP is switched off, an invitation at level 0,
    // and otherwise level, progress and remaining time.
    if (GlobalFunction::checkIOSvip()) {
        if (vip != 0) {
            lines.push_back(line(text(20187, user["vip_lv"])));
            if (vip < GlobalFunction::geVipMaxLv()) {
                // The need is read under the current level's key, so with 1000 needed and 300 held
                // the line says 700.
                const double needExp = GlobalData::s_mConfig_vip[std::to_string(vip)]["need_exp"].toNumber();
                lines.push_back(line(text(20189, needExp - user["vip_exp"].toNumber())));
            } else {
                lines.push_back(line(text(20188, GlobalFunction::getAllVipExp())));
            }
            // The level outlasts the time: a player whose VIP time has run out keeps the level
            // lines but gets another closing line.
            if (GlobalFunction::getVIPTimeS() > 0) {
                lines.push_back(line(text(20190, vipTime)));
                lines.push_back(Tools::formatLineX(text(20201, GlobalFunction::getVipRate()), GlobalTextStyle::COLOR_W_Y_Y_G,
                                                   25, 15, false, "center"));
            } else {
                lines.push_back(
                    Tools::formatLineX(text(20196), GlobalTextStyle::COLOR_W_W_Y_G, 25, 15, false, "center"));
            }
        } else {
            lines.push_back(Tools::formatLineX(text(20200), GlobalTextStyle::COLOR_W_W_Y_G, 21, 20, false, "left"));
            lines.push_back(Tools::formatLineX(text(20195), GlobalTextStyle::COLOR_W_W_Y_G, 21, 20, false, "left"));
        }
    }
    std::string info;
    for (const auto& l : lines) info += l + "\n";

    // The dialog shows the picture of the team's first hero; a team without one shows none.
    GlobalFunction::AlertButtonGroup group;
    const Value& first = user["team"][std::size_t{0}][std::size_t{0}];
    // An empty id counts as no hero, so no Avatar is built from it.
    if (!first.isNullish() && !first.toString().empty()) {
        const module::avatar::Avatar hero(first.toString());
        group.res = hero.resId();
    }
    GlobalFunction::popAlert(user["name"].isNullish() ? "" : user["name"].toString(), info, group, true);
}

}  // namespace com::pelvan::game::ui::screen
