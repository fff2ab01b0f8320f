// The PVP hub's tournament tab: the record from "user.my_extreme", the once-a-second check of the
// phase, the podium of the last tournament, the blessing windows and their claim, the buttons.
//
// - The record part of every reply runs always (the record, "update_timer", the claim's player
//   record fields); what draws runs only while this tab build is the hub's current one.
// - The tab is built only while the record's phase agrees with the client's timetable. A reply
//   that disagrees builds nothing; a later tick whose phase agrees builds it, a tick that still
//   disagrees asks again.
// - The blessing windows are daily windows on the game calendar (a window that runs past
//   midnight stays open after it); a tick notices a window's opening by the crossing test, so a
//   server clock with fractions of a second or a skipped tick still redraws the lines once.
#include "com/pelvan/game/ui/screen/PanelCenterPVP.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/ContestRules.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/PlayerRecord.h"
#include "com/pelvan/game/global/TournamentRecords.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/HeroCard.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/DailyWindow.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/GameCalendar.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"
#include "engine/textures/Texture.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"
#include "platform/utils/Timer.h"

namespace com::pelvan::game::ui::screen {

using engine::events::Event;
using engine::events::listen;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using global::GlobalData;
using global::GlobalFunction;
using global::text;
using platform::Value;
using utils::DailyWindow;
using utils::GameCalendar;

namespace {

constexpr const char* BG_PICTURE = "pic_extreme_bg_0";
constexpr const char* BUTTON_SKIN = "UI_btn_normalFun_0000";

// The server clock is kept in seconds and may carry a fraction, so this value may be fractional
// too: 12.3456 s gives 12345.6 ms.
double nowMs() { return net::SendAndSelect::s_systemTimer_nowSecond * 1000.0; }
// The window rules compare whole milliseconds. The clock is floored, so 12345.6 becomes 12345, and
// a clock that is not finite reads as 0 because casting it to an integer would be undefined.
std::int64_t nowWholeMs() {
    const double n = nowMs();
    return std::isfinite(n) ? static_cast<std::int64_t>(std::floor(n)) : 0;
}

// Fetched from the global store on each call. Code that runs after a reply has stored a new record
// must call this again instead of relying on a value read earlier.
const Value& record() { return GlobalData::s_useExtreme(); }
const Value& extremeConfig() { return GlobalData::s_mConfig_simple["extreme"]; }

// The last tournament's winners: an array of at most four entries. Any other value (a number, an
// object, a string) counts as no winners.
bool hasWinners(const Value& rec) { return rec["grant_data"].isArray(); }
// Copies the first four entries at most. The cap also protects the card tables, which have four
// places: a list of six winners yields indices 0 to 3, so kCardX and kCardY are not read past
// their end.
Value winners(const Value& rec) {
    const Value& list = rec["grant_data"];
    Value out = Value::newArray();
    if (!list.isArray()) return out;
    for (std::size_t i = 0; i < list.length() && i < 4; ++i) out.push(list[i]);
    return out;
}

// Loose comparison accepts a flag sent as 1 as well as true. A missing or null flag equals neither
// true nor false, so looseTrue and looseFalse are not opposites and each caller must pick the one
// it means.
bool looseTrue(const Value& v) { return platform::LooseEquals(v, Value(true)); }
bool looseFalse(const Value& v) { return platform::LooseEquals(v, Value(false)); }

// A record without a string phase gives the empty string. phaseAgrees treats that as disagreement,
// so an empty or null record does not get the tab built.
std::string phaseOf(const Value& rec) {
    const Value& p = rec["phase"];
    return p.isString() ? p.asString() : std::string();
}

std::string timeOf(const Value& clientPhase) {
    const Value& t = clientPhase["time"];
    return t.isString() ? t.asString() : std::string();
}

using global::ContestRules::blessWindow;

// Hours and minutes are taken from the occurrence on the game calendar, not the device's time
// zone. A window from 12:00 to 14:30 passes 12, "00", 14 and "30" to the text.
std::string windowLine(int textId, const DailyWindow::Occurrence& o) {
    const auto start = GameCalendar::fields(o.start);
    const auto end = GameCalendar::fields(o.end);
    return text(textId, start.hours, PanelCenterPVP::minuteText(start.minutes), end.hours,
                PanelCenterPVP::minuteText(end.minutes));
}

// Looks for a window index in the list of claims. The match is loose, so an entry "0" counts as 0.
// Anything that is not an array holds no claims, which leaves the button claimable.
bool listHas(const Value& list, int index) {
    if (!list.isArray()) return false;
    for (std::size_t i = 0; i < list.length(); ++i)
        if (platform::LooseEquals(list[i], Value(index))) return true;
    return false;
}

void alert(const std::string& info) { GlobalFunction::popAlert("", info, std::nullopt, true); }

// One of the last tournament's top players on the podium: the first hero in a frame of the place,
// the name and the zone; the champion's card carries the blessing label. A card without an entry
// draws nothing and ignores touches.
class headSprite : public engine::display::Sprite {
public:
    // The constructor stores the data and waits; the drawing is done by init once the card reaches
    // the stage.
    headSprite(Value data, int num) : _head_data(std::move(data)), _user_num(num) {
        addEventListener(Event::ADDED_TO_STAGE, listen(this, &headSprite::init));
    }

    void setScale(double value) {
        setScaleY(value);
        setScaleX(value);
    }

private:
    // Runs once per card. It drops its own listener first, so putting the same card back on the
    // stage does not draw it again; setPVP_elite makes new cards for each build.
    void init(Event*) {
        removeEventListeners(Event::ADDED_TO_STAGE);
        addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &headSprite::onREMOVED_FROM_STAGE));
        // Leaving here also skips the touch listener added at the end of init, which is why an
        // empty place does not react to taps.
        if (_head_data.isNullish()) return;
        const char* frameName =
            _user_num == 0 ? "UI_extreme_bg_0050000" : _user_num == 1 ? "UI_pvp_icon_2_0001" : "UI_pvp_icon_2_0002";
        auto frame = GlobalFunction::createImage(frameName);
        frame->setPivotX(frame->width() / 2 - 2);
        frame->setPivotY(5);
        const shape::OtherTeam team(_head_data["data"]);
        // The hero card is kept in mCard while its view is on display and released in
        // onREMOVED_FROM_STAGE. If the team has no first hero, the frame is still drawn and the
        // labels are placed from the frame's own height.
        mCard = team.card(0);
        double pictureBottom = frame->height();
        if (mCard) {
            auto& picture = mCard.view;
            picture->setPivotX(static_cast<double>(static_cast<int>(picture->width()) >> 1));
            picture->setX(5);
            picture->setY(frame->height() - (_user_num == 0 ? 25 : 15));
            addChild(picture);
            const double s = _user_num == 0 ? 1.0 : 0.7;
            picture->setScaleX(s);
            picture->setScaleY(s);
            // Measured after the scale has been set, because the name and zone labels hang from
            // the picture's displayed bottom, and the lower places use 0.7 of the full size. The
            // frame is added after the picture and so covers its edge.
            pictureBottom = picture->y() + picture->height();
        }
        addChild(frame);
        const std::string name = _head_data["name"].isNullish() ? "" : _head_data["name"].toString();
        // The zone's name is the first field of its configuration row. A zone without a row gets
        // an empty label instead of its number.
        const Value& zoneRow = GlobalData::s_mConfig_zones[_head_data["zone"].toString()];
        const std::string zone = zoneRow.isArray() ? zoneRow[std::size_t{0}].toString() : "";
        auto label = [](const std::string& words, std::uint32_t colour) {
            auto field = global::GlobalTextStyle::getTextField(words, 15, colour, "center", 150, 29, "");
            field->setPivotX(static_cast<double>(static_cast<int>(field->width()) >> 1));
            return field;
        };
        auto plate = GlobalFunction::createImage("UI_extreme_bg_0170000");
        plate->setPivotX(plate->width() * 0.5);
        if (_user_num == 0) {
            // The label is chosen once, when the card is drawn. It does not go stale across a
            // phase change, since onTimerHandler takes the whole tab down when the client's phase
            // moves away from the record's.
            const bool grant = timeOf(GlobalFunction::getExtremeTime()) == "grant";
            auto info = label(text(grant ? 90312 : 90313), 0xFFFFFF);
            info->setY(pictureBottom - 30);
            auto txt1 = label(name, 0xFFCC33);
            // Each line overlaps the one above by 10. With labels 29 high and the picture ending
            // at 200, the lines start at 170, 189 and 208.
            txt1->setY(info->y() + info->height() - 10);
            auto txt2 = label(zone, 0xFFCC33);
            txt2->setY(txt1->y() + txt1->height() - 10);
            plate->setX(info->x());
            plate->setY(info->y() + 2);
            addChild(plate);
            addChild(info);
            addChild(txt1);
            addChild(txt2);
        } else {
            const std::uint32_t colour = _user_num == 1 ? 0xD2D9DE : 0xD2912E;
            auto txt1 = label(name, colour);
            txt1->setY(pictureBottom - 15);
            auto txt2 = label(zone, colour);
            txt2->setY(txt1->y() + txt1->height() - 10);
            plate->setX(txt1->x());
            plate->setY(txt1->y() + 2);
            plate->setHeight(plate->height() * 0.7);
            addChild(plate);
            addChild(txt1);
            addChild(txt2);
        }
        addEventListener(TouchEvent::TOUCH, listen(this, &headSprite::onTOUCH));
    }

    void onTOUCH(TouchEvent* e) {
        // Acts when the finger is lifted, so pressing or dragging over the card does nothing.
        if (_head_data.isNullish() || !e || !e->getTouch(this, TouchPhase::ENDED)) return;
        // The panel opened next gets no argument and finds the opponent in this global, so it has
        // to be filled before showPanel_Center is called.
        GlobalData::s_pvp_rival = Value::newObject(
            {{"data", _head_data["data"]}, {"name", _head_data["name"]}, {"lv", _head_data["lv"]}});
        GlobalFunction::showPanel_Center("equip_fun_change_pvp", false, true, Value::null(), false);
    }

    // Undoes what init built. The card does not listen for ADDED_TO_STAGE any more, so after this
    // it stays empty.
    void onREMOVED_FROM_STAGE(Event*) {
        utils::EngineTools::removeChildrenClear(this, true);
        removeEventListeners(Event::REMOVED_FROM_STAGE);
        mCard = {};
    }

    Value _head_data;
    int _user_num;
    shape::HeroCard mCard;
};

// The places of the four cards, relative to the background's y.
constexpr double kCardX[] = {320, 320, 160, 480};
// The index is the winner's position in the list: 0 stands at the top centre, 1 below it, 2 to the
// left and 3 to the right. The x values are absolute, while setPVP_elite adds the background's y
// to these.
constexpr double kCardY[] = {230, 435, 435, 435};

}  // namespace

// ---- Rules ----

PanelCenterPVP::TournamentEntry PanelCenterPVP::tournamentEntry(const Value& rec, const std::string& clientPhase) {
    // A status of 1 is the condition for any action on this button; every other status gives a
    // disabled button with the default label.
    const bool isF = platform::LooseEquals(rec["status"], Value(1));
    const std::string phase = phaseOf(rec);
    const Value& signedUp = rec["is_signup"];
    if (!isF) return {BATTLEINFO_BTN, 90255, false, false};
    if (phase == "signup") {
        // Someone who has already signed up keeps an enabled button, with label 90369 and without
        // the glow. afterSignUpdate brings an existing button to the same look after a sign-up, so
        // the two must be changed together.
        const bool done = looseTrue(signedUp);
        return {APPLY_BTN, done ? 90369 : 90255, true, !done};
    }
    // Disabled only while the client's own phase is the auditions' and the player is known not to
    // have signed up; a missing flag is not "false".
    const bool auditions = clientPhase == "audition" || clientPhase == "select_aud";
    // Both conditions must hold to disable the button. With is_signup false it is off while the
    // client is in "audition", yet on in "battle", where looking at the groups needs no sign-up.
    const bool enabled = !(looseFalse(signedUp) && auditions);
    return {BATTLEINFO_BTN, 90251, enabled, false};
}

bool PanelCenterPVP::phaseAgrees(const Value& rec, const Value& clientPhase) {
    const std::string phase = phaseOf(rec);
    // The empty check comes first because two missing phases would otherwise compare as equal and
    // build a tab from no data.
    if (phase.empty() || phase != timeOf(clientPhase)) return false;
    if (phase != "battle") return true;
    // In "battle" the match number has to fit too: phase_data [2] agrees while timeNum is 2 and
    // disagrees once it turns 3, which makes the tick fetch a new record. Without an array there
    // is no number to compare, and the phase alone decides.
    const Value& data = rec["phase_data"];
    if (!data.isArray()) return true;
    return platform::LooseEquals(data[std::size_t{0}], clientPhase["timeNum"]);
}

std::string PanelCenterPVP::minuteText(int minutes) { return minutes == 0 ? "00" : std::to_string(minutes); }

PanelCenterPVP::BlessLines PanelCenterPVP::blessLines(std::int64_t now, const Value& grantGift) {
    BlessLines out;
    const auto w1 = blessWindow(grantGift, 0);
    const auto w2 = blessWindow(grantGift, 1);
    // Both windows are needed because the state is defined by their order. Without one of them the
    // result stays None, with empty lines that setTime does not write to the screen.
    if (!w1 || !w2) return out;
    // A window open now may have started yesterday. With 22:00 to 02:00 and a clock at 01:00,
    // today's occurrence has not begun, so the line must use the open one or it would announce a
    // later start.
    const auto open1 = w1->holding(now);
    const auto open2 = w2->holding(now);
    // The occurrence each line shows: the one open now, else today's.
    const DailyWindow::Occurrence o1 = open1 ? *open1 : w1->onDayOf(now);
    const DailyWindow::Occurrence o2 = open2 ? *open2 : w2->onDayOf(now);
    if (open1 && open2) return out;   // overlapping windows: no state
    if (open1)
        out.state = BlessState::Window1;
    else if (open2)
        out.state = BlessState::Window2;
    else if (now < o1.start && now < o2.start)
        out.state = BlessState::Before;
    else if (o1.end <= now && now < o2.start)
        out.state = BlessState::Between;
    else if (o1.end <= now && o2.end <= now)
        out.state = BlessState::After;
    else
        return out;   // windows out of order
    // With windows 12:00 to 14:00 and 18:00 to 20:00, a clock at 15:00 gives Between: the first
    // line uses text 90302, the second 90300, both grey. At 19:00 the state is Window2, so the
    // second line turns to 90301 in white while the first keeps 90302.
    const bool firstOver = out.state == BlessState::Between || out.state == BlessState::Window2 ||
                           out.state == BlessState::After;
    out.first = windowLine(out.state == BlessState::Window1 ? 90301 : firstOver ? 90302 : 90300, o1);
    out.firstColour = out.state == BlessState::Window1 ? 0xFFFFFF : 0x808080;
    out.second = windowLine(out.state == BlessState::Window2 ? 90301 : out.state == BlessState::After ? 90302 : 90300, o2);
    out.secondColour = out.state == BlessState::Window2 ? 0xFFFFFF : 0x808080;
    return out;
}

std::optional<bool> PanelCenterPVP::blessButtonEnabled(BlessState state, bool isBless, const Value& claimed) {
    // This comes before the state is looked at, so without winners the button is off even when the
    // state is None.
    if (!isBless) return false;
    switch (state) {
        // The claims list holds window indices, 0 for the first and 1 for the second. Having
        // claimed the first window therefore does not block the second one.
        case BlessState::Window1: return !listHas(claimed, 0);
        case BlessState::Window2: return !listHas(claimed, 1);
        case BlessState::None: return std::nullopt;
        default: return false;
    }
}

// The interval excludes its start and includes its end, so consecutive ticks join without gap or
// overlap. With ticks at 11:59:59.4, 12:00:00.4 and 12:00:01.4, an opening at 12:00:00.0 is
// reported by the second tick and not by the third.
bool PanelCenterPVP::blessWindowOpened(std::int64_t lastMs, std::int64_t now, const Value& grantGift) {
    for (std::size_t i = 0; i < 2; ++i)
        if (const auto w = blessWindow(grantGift, i); w && w->openedBetween(lastMs, now)) return true;
    return false;
}

std::string PanelCenterPVP::termName(const Value& clientPhase) {
    const std::string time = timeOf(clientPhase);
    if (time == "signup") {
        // The end of sign-up on the game calendar (never shifted by hand).
        const double end = platform::ToNumber(clientPhase["end"]);
        return text(90351) + text(90376, utils::Tools::dateFormatByMS(end, "YYYY-MM-DD HH:NN:SS"));
    }
    if (time == "audition" || time == "select_aud") return text(90352);
    if (time == "battle") {
        static constexpr int kMatch[] = {90355, 90343, 90342, 90340, 90339};
        const double n = platform::ToNumber(clientPhase["timeNum"]);
        // The range and whole-number tests guard the array index. A timeNum of 2 picks entry 2,
        // text 90342; 7, 2.5 or a value that is not a number fails the tests before the cast, and
        // the line falls back to the general battle text.
        if (n >= 0 && n <= 4 && n == std::floor(n)) return text(90353) + " " + text(kMatch[static_cast<int>(n)]);
        return text(90353);
    }
    if (time == "grant") return " " + text(90354);
    return " " + text(90533);
}

Value PanelCenterPVP::applyExtremeGrant(const Value& data) {
    // The claim is written into the player's data before the energy field is examined, so a reply
    // without a usable energy date still counts as claimed.
    global::TournamentRecords::extremeGrant(data);
    const utils::ReplyFields fields(data, "user.extreme_grant");
    const Value* energy = fields.value("energy", utils::ReplyFields::Optional);
    if (!energy || energy->isNullish()) return Value::null();
    // Accepts a date or a number that is a valid time. Everything else becomes null, which tells
    // the drawing part in clickTournament to leave the energy date alone.
    if (energy->isDate() || (energy->isNumber() && GameCalendar::isValidTime(energy->toNumber()))) return *energy;
    return Value::null();
}

std::int32_t PanelCenterPVP::blessAmount(const Value& rec, const Value& userZone, const Value& grantGift) {
    // Passes the same shortened winners list the podium uses, so the amount and the cards are
    // based on one champion.
    return global::ContestRules::blessAmount(winners(rec), userZone, grantGift);
}

// ---- Timer and request ----

void PanelCenterPVP::setTournament(shape::TabToken token) {
    // The token must be stored before startPVPExtreme runs, because the request is bound to it;
    // with the previous token the reply would count as belonging to an earlier build and draw
    // nothing.
    mTournamentToken = token;
    startTimer_Extreme();
    startPVPExtreme();
}

void PanelCenterPVP::startTimer_Extreme() {
    // Ending the previous run first keeps a second call from leaving two timers and doubled
    // listeners behind.
    delTimer_Extreme();
    updateTimer = std::make_shared<platform::utils::Timer>(1000, 0);
    updateTimer->addEventListener(platform::utils::Timer::TIMER, subscriptions().guard([this] { onTimerHandler(); }));
    updateTimer->start();
    // This entry has no event of its own; it stops the timer when the subscriptions are cleared.
    // The callback holds its own pointer to the timer, so it still works after updateTimer has
    // been reset or replaced.
    mTournamentSubs.add(engine::events::Subscription(std::make_shared<bool>(true),
                                                     [timer = updateTimer] { timer->stop(); }));
    mTournamentSubs.listen(GlobalData::s_mEventDispatcher, "update_signup",
                           listen([this](Event*) { afterSignUpdate(); }));
    mTournamentSubs.listen(GlobalData::s_mEventDispatcher, "update_pvpelite_updateaward",
                           listen([this](Event*) { update_tag(); }));
}

void PanelCenterPVP::delTimer_Extreme() {
    mTournamentSubs.clear();
    if (updateTimer) updateTimer->stop();
    updateTimer = nullptr;
    // An empty object has no "time", so timeOf reads it as no phase until the next tick fills it.
    _currPhase = Value::newObject();
}

void PanelCenterPVP::startPVPExtreme() {
    // Holds the ticks back while the request is under way. If this stayed true, onTimerHandler
    // would find the old record still disagreeing and send another request every second.
    recMsg = false;
    net::SendServiceRPCFun::send_user_get_my_extreme(
        shape::tabReply(
            *this, *mTabs, mTournamentToken,
            [](const Value& re) {
                const Value& data = re[net::SendAndSelect::DATA];
                // A reply without data is stored as null, so the old record does not linger and
                // phaseOf gives an empty phase.
                GlobalData::s_useExtreme(data.isUndefined() ? Value::null() : data);
                // Compares the phase just stored, not the one before the reply. An empty phase
                // also differs from "signup", so a reply without data sends the event as well.
                if (phaseOf(GlobalData::s_useExtreme()) != "signup" && GlobalData::s_mEventDispatcher)
                    GlobalData::s_mEventDispatcher->dispatchEventWith("update_timer");
            },
            [this](const Value&) {
                // Set in the drawing part, so a reply to an earlier build of the tab does not
                // release the ticks of the current one.
                recMsg = true;
                if (phaseAgrees(record(), GlobalFunction::getExtremeTime())) setPVP_elite();
            }),
        Value::null());
}

void PanelCenterPVP::onTimerHandler() {
    if (!recMsg) return;
    _currPhase = GlobalFunction::getExtremeTime();
    if (phaseAgrees(record(), _currPhase)) {
        // A reply that came a moment before the client's clock reached the same phase built
        // nothing; the first tick that agrees builds the tab.
        if (!blessBtn) setPVP_elite();
        else chechToBlessTime();
        return;
    }
    // The client has moved on to a new sign-up while the record still describes the finished
    // tournament. The open pop-up is closed before the tab beneath it is rebuilt.
    if (phaseOf(record()) == "grant" && timeOf(_currPhase) == "signup") {
        PanelPopHost::close(-1, nullptr);
    }
    // The old display goes first, then the new request clears recMsg, so the following ticks idle
    // until the reply. If that record disagrees as well, the next tick comes back here, which
    // limits the requests to about one a second.
    delPVP_elite();
    startPVPExtreme();
}

void PanelCenterPVP::chechToBlessTime() {
    const std::int64_t now = nowWholeMs();
    const std::int64_t last = mLastBlessCheckMs;
    // The time moves forward even when nothing is built, so the next comparison covers just the
    // span since the last check.
    mLastBlessCheckMs = now;
    if (!blessBtn) return;
    if (blessWindowOpened(last, now, extremeConfig()["grant_gift"])) setTime();
}

// ---- The tab's display ----

void PanelCenterPVP::setPVP_elite() {
    // blessBtn doubles as the sign that the tab is built. Clearing first keeps a repeated call
    // from stacking a second set of display objects over the first.
    if (blessBtn) delPVP_elite();
    const Value& rec = record();
    mIsF = platform::LooseEquals(rec["status"], Value(1));
    mIsBless = hasWinners(rec);
    // Fixes the entry button's name below, and clickTournament chooses its action by that name.
    // The condition matches the one in tournamentEntry, so label and action belong together.
    _isapply = mIsF && phaseOf(rec) == "signup";
    user_arr.clear();
    const double W = GlobalData::s_mStageWidth;
    const double H = static_cast<double>(GlobalData::s_center_height_curr);

    mImgBg = GlobalFunction::createImage(BG_PICTURE, true);
    mImgBg->setY(H - 121 - mImgBg->height() + 20);
    // Inserted at index 0 to lie beneath everything the hub already shows, including the tab bar.
    addChildAt(mImgBg, 0);
    const double bgY = mImgBg->y();

    const auto zonesLink = GlobalFunction::get_HelpLink(text(90335));
    _spRule = zonesLink.ui;
    if (_spRule) {
        _spRule->setX(10);
        _spRule->setY(110);
        _spRule->addEventListener(TouchEvent::TOUCH, listen(this, &PanelCenterPVP::onPith2));
        addChild(_spRule);
    }
    const auto rulesLink = GlobalFunction::get_HelpLink(text(90252));
    _spRule1 = rulesLink.ui;
    if (_spRule1) {
        _spRule1->setX(W - rulesLink.w - 20);
        _spRule1->setY(110);
        _spRule1->addEventListener(TouchEvent::TOUCH, listen(this, &PanelCenterPVP::onPith1));
        addChild(_spRule1);
    }

    bottom_bg = GlobalFunction::createScale9Image("UI_bg_9slice_7_0000", 616, 85, platform::geom::Rectangle(30, 30, 50, 50));
    // Truncated to keep the panel on a whole pixel: a stage 641 wide gives 12.5, which becomes 12.
    bottom_bg->setX(std::trunc((W - 616) * 0.5));
    bottom_bg->setY(H - 121 - 85 + 5);
    addChild(bottom_bg);

    txt_time_infor = global::GlobalTextStyle::getTextField(text(90253), 20, 0xFFCC66, "center", 550, 40, "");
    txt_time_infor->setX(static_cast<double>(static_cast<int>(W - txt_time_infor->width()) >> 1));
    txt_time_infor->setY(bottom_bg->y() + 15);
    addChild(txt_time_infor);

    first_time_txt = GlobalFunction::createTextField(280, 40, "", "", 20, 0xFFFFFF, false);
    first_time_txt->setX(bottom_bg->x() + 15);
    first_time_txt->setY(bottom_bg->y() + bottom_bg->height() * 0.5 - 8);
    addChild(first_time_txt);
    second_time_txt = GlobalFunction::createTextField(280, 40, "", "", 20, 0xFFFFFF, false);
    second_time_txt->setHAlign("right");
    second_time_txt->setX(bottom_bg->x() + bottom_bg->width() - second_time_txt->width() - 45);
    second_time_txt->setY(first_time_txt->y());
    addChild(second_time_txt);

    awardBtn = std::make_shared<element::ZAV_Scale9Button>(text(90249), 150, 70, BUTTON_SKIN, true, true);
    awardBtn->setName(AWARD_BTN);
    awardBtn->setX(30);
    awardBtn->setY(bottom_bg->y() - awardBtn->height());
    awardBtn->addEventListener(Event::TRIGGERED, listen(this, &PanelCenterPVP::clickTournament));
    addChild(awardBtn);
    // Has to follow the placing of awardBtn, because the badge takes its position from the button
    // and must be added later to lie on top of it.
    update_tag();

    blessBtn = std::make_shared<element::ZAV_Scale9Button>(text(90250), 150, 70, BUTTON_SKIN, true, true);
    blessBtn->setName(BLESS_BTN);
    blessBtn->setPivotX(static_cast<double>(static_cast<int>(blessBtn->width()) >> 1));
    blessBtn->setX(static_cast<double>(static_cast<int>(W) >> 1));
    blessBtn->setY(awardBtn->y() - 1);
    blessBtn->showGlow(0, 0);
    blessBtn->addEventListener(Event::TRIGGERED, listen(this, &PanelCenterPVP::clickTournament));
    addChild(blessBtn);

    // Label, enabled state and glow come from this one result. The enabled state and glow are
    // applied near the end of the build, after the button exists.
    const TournamentEntry entry = tournamentEntry(rec, timeOf(GlobalFunction::getExtremeTime()));
    battleinfoBtn = std::make_shared<element::ZAV_Scale9Button>(text(entry.label), 150, 70, BUTTON_SKIN, true, true);
    battleinfoBtn->setName(_isapply ? APPLY_BTN : BATTLEINFO_BTN);
    battleinfoBtn->setX(W - battleinfoBtn->width() - 20);
    battleinfoBtn->setY(awardBtn->y() - 1);
    battleinfoBtn->addEventListener(Event::TRIGGERED, listen(this, &PanelCenterPVP::clickTournament));
    addChild(battleinfoBtn);

    // The podium: four empty cards without winners, else one card per winner.
    const Value top = winners(rec);
    // winners has already cut the list to four, so the card tables cover every index in either
    // case.
    const std::size_t cards = mIsBless ? top.length() : 4;
    for (std::size_t i = 0; i < cards; ++i) {
        const Value entryData = mIsBless ? top[i] : Value::null();
        // The banner depends on the first winner alone: it appears when the champion comes from
        // the player's own zone, whatever the zones of the other three.
        if (i == 0 && mIsBless && entryData.isObject() &&
            platform::LooseEquals(entryData["zone"], GlobalData::s_userData()["zone"])) {
            winS = GlobalFunction::createImage("UI_extreme_bg_0040000");
            winS->setX(W * 0.05);
            winS->setY((_spRule1 ? _spRule1->y() : 110) + 50);
            addChild(winS);
        }
        // An entry that is not an object is passed as null, so its place stays empty and the later
        // winners keep their positions.
        auto card = std::make_shared<headSprite>(entryData.isObject() ? entryData : Value::null(), static_cast<int>(i));
        card->setX(kCardX[i]);
        card->setY(bgY + kCardY[i]);
        addChild(card);
        user_arr.push_back(card);
    }

    const Value phaseNow = GlobalFunction::getExtremeTime();
    if (mIsF) {
        term_txt = GlobalFunction::createTextField(300, 60, utils::Tools::formatLine(termName(phaseNow), "\n", 18), "",
                                                   14, 0xFFCC66, false);
        term_txt->setHAlign("center");
        term_txt->setVAlign("bottom");
        term_txt->setX(battleinfoBtn->x() - 75);
        term_txt->setY(battleinfoBtn->y() - term_txt->height());
        addChild(term_txt);
    }

    if (!mIsBless) blessBtn->setEnabled(false);
    if (!mIsF) battleinfoBtn->setEnabled(false);
    else battleinfoBtn->setEnabled(entry.enabled);
    if (battleinfoBtn->enabled() && entry.glows) battleinfoBtn->showGlow(0, 0);
    else battleinfoBtn->clearGlow();

    // Must be set in the same step as the first setTime. With an older value here, the next tick
    // would find an opening that these lines already show and redraw them for nothing.
    mLastBlessCheckMs = nowWholeMs();
    setTime();
}

void PanelCenterPVP::delPVP_elite() {
    removeAndDispose(mImgBg, winS, bottom_bg, txt_time_infor, first_time_txt, second_time_txt);
    // The links' touch handlers are members of this hub, so they are detached before the links are
    // disposed.
    if (_spRule) _spRule->removeEventListeners(TouchEvent::TOUCH);
    if (_spRule1) _spRule1->removeEventListeners(TouchEvent::TOUCH);
    removeAndDispose(_spRule, _spRule1);
    if (mTag_a) {
        utils::EngineTools::removeChildrenClear(mTag_a.get(), true, true);
        mTag_a->removeFromParent(true);
        mTag_a = nullptr;
    }
    // onTimerHandler takes an empty blessBtn to mean that the tab needs building, so the buttons
    // must not outlive the rest of the display.
    removeAndDispose(awardBtn, blessBtn, battleinfoBtn);
    while (!user_arr.empty()) {
        user_arr.back()->removeFromParent(true);
        user_arr.pop_back();
    }
    removeAndDispose(term_txt);
    // Comes last, once mImgBg, which draws this picture, has been disposed.
    GlobalFunction::delTextureByBD(BG_PICTURE);
}

void PanelCenterPVP::setTime() {
    // Nothing to write to before the build or after delPVP_elite.
    if (!first_time_txt || !second_time_txt || !blessBtn) return;
    const Value& grantGift = extremeConfig()["grant_gift"];
    const BlessLines lines = blessLines(nowWholeMs(), grantGift);
    // With None there is nothing valid to show, so the lines keep their present text and colour.
    if (lines.state != BlessState::None) {
        first_time_txt->setText(lines.first);
        first_time_txt->setColor(lines.firstColour);
        second_time_txt->setText(lines.second);
        second_time_txt->setColor(lines.secondColour);
    }
    // clickTournament reads these two flags to decide whether a claim is possible now. It checks
    // mIsBless before them, so they need no update while there are no winners.
    if (mIsBless && lines.state != BlessState::None) {
        first_status = lines.state == BlessState::Window1;
        second_status = lines.state == BlessState::Window2;
    }
    const auto enabled = blessButtonEnabled(lines.state, mIsBless, GlobalData::s_userData()["records"]["extreme_grant"]);
    // An empty result is not the same as false: it leaves the button in whatever state it had.
    if (enabled) blessBtn->setEnabled(*enabled);
}

void PanelCenterPVP::update_tag() {
    // The gift event can arrive repeatedly, so the old badge is removed before a new one is made.
    if (mTag_a) {
        mTag_a->removeFromParent(true);
        mTag_a = nullptr;
    }
    // The listener starts together with the timer, before the first reply has built the tab, so
    // the event may come when there is no button to mark.
    if (!awardBtn) return;
    // A missing count turns into NaN and then 0. The badge function may return nothing, in which
    // case the button stays without a badge.
    const double count = platform::ToNumber(record()["gifts_count"]);
    mTag_a = GlobalFunction::getTagPopTip(platform::ToInt32(count), false);
    if (!mTag_a) return;
    mTag_a->setPivotY(mTag_a->height());
    // Sits near the button's right edge: with x 30 and width 150 the badge goes to 160, which is
    // 20 short of the edge.
    mTag_a->setX(std::trunc(awardBtn->x() + awardBtn->width() - 40) + 20);
    mTag_a->setY(awardBtn->y() + 20);
    addChild(mTag_a);
}

void PanelCenterPVP::afterSignUpdate() {
    // Like the gift event, this one can arrive while the tab is not built.
    if (!battleinfoBtn) return;
    battleinfoBtn->setText(global::GlobalLanguageStr::getStr(Value(90369), ""));
    battleinfoBtn->clearGlow();
}

const std::shared_ptr<element::ZAV_Scale9Button>& PanelCenterPVP::tournamentButton(const std::string& name) const {
    // The function returns a reference, so an unknown name needs an empty pointer that outlives
    // the call.
    static const std::shared_ptr<element::ZAV_Scale9Button> none;
    if (name == AWARD_BTN) return awardBtn;
    if (name == BLESS_BTN) return blessBtn;
    // The entry button carries one of two names, depending on the phase. Asking for "applyBtn"
    // outside the sign-up phase therefore gives the empty pointer.
    if (battleinfoBtn && battleinfoBtn->name() == name) return battleinfoBtn;
    return none;
}

// ---- Actions ----

void PanelCenterPVP::clickTournament(Event* _event) {
    auto* button = _event ? dynamic_cast<element::ZAV_Scale9Button*>(_event->currentTarget()) : nullptr;
    if (!button) return;
    const std::string name = button->name();
    const Value& rec = record();
    if (name == AWARD_BTN) {
        GlobalFunction::showPanel_Center("center_pvp_elite_award", false, true, Value::null(), false);
        return;
    }
    if (name == BLESS_BTN) {
        // Each refusal has its own text, tested in this order: 90297 without winners, 90303 when
        // the button is off inside a window, 90298 outside both windows.
        if (!mIsBless) return alert(text(90297));
        if (first_status || second_status) {
            if (!blessBtn->enabled()) return alert(text(90303));
            net::SendServiceRPCFun::send_user_get_extreme_grant(
                shape::tabReply(
                    *this, *mTabs, mTournamentToken,
                    [](const Value& re) { return applyExtremeGrant(re[net::SendAndSelect::DATA]); },
                    [this](const Value& re, const Value& energy) {
                        if (blessBtn) {
                            blessBtn->setEnabled(false);
                            blessBtn->clearGlow();
                        }
                        // The refill date only when the reply carries one; without it the energy stays.
                        if (!energy.isNullish()) global::PlayerRecord::setEnergyStamp(energy);
                        // Fetched again because the reply comes later, when the record seen at the
                        // time of the tap may have been replaced.
                        const Value& rec2 = record();
                        const std::int32_t amount = blessAmount(rec2, GlobalData::s_userData()["zone"],
                                                                extremeConfig()["grant_gift"]);
                        const auto view = GlobalFunction::getAwardByType("energy", amount, false, Value::null(), "",
                                                                         true, -1, nullptr);
                        std::string message = view.msg;
                        std::string hero;
                        // Copied out because winners returns a temporary array; the reference
                        // below points into this copy and would dangle without it. The champion's
                        // first hero is shown with the award, and without one the pop-up keeps the
                        // plain award text.
                        const Value champion = winners(rec2)[std::size_t{0}];
                        const Value& first = champion["data"][std::size_t{0}];
                        if (champion.isObject() && first.isArray() && !first[std::size_t{0}].isNullish()) {
                            hero = first[std::size_t{0}].toString();
                            message = text(90358, champion["name"].toString()) + view.msg;
                        }
                        (void)re;
                        GlobalFunction::popAward("energy", message, Value(amount), false, hero);
                    }),
                Value::null());
            blessBtn->showGlow(0, 0);
            return;
        }
        return alert(text(90298));
    }
    if (name == APPLY_BTN) {
        if (!mIsF) return alert(text(90337));
        // Entry 16 of start_lv is the level needed to sign up. If it is not a number the level
        // test is skipped, since every comparison with NaN would be false anyway.
        const double need = platform::ToNumber(GlobalData::s_mConfig_simple["start_lv"][std::size_t{16}]);
        const double lv = platform::ToNumber(GlobalData::s_userData()["lv"]);
        if (std::isfinite(need) && lv < need) return alert(text(90318, std::to_string(platform::ToInt32(need))));
        GlobalData::s_tempIsApplyorChangeTeam = false;
        panel::AlertButtonGroup group;
        group.ok = subscriptions().guard([] {
            GlobalFunction::showPanel_Center("center_pvp_elite_battle", false, true, Value::null(), false);
        });
        group.no = [] { GlobalFunction::functionNull(); };
        group.aid = "A_2009_5";
        GlobalFunction::popAlert("", utils::Tools::formatLineX(text(90258), global::GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left"),
                                 std::move(group), true);
        return;
    }
    if (name == BATTLEINFO_BTN) {
        if (!mIsF) return alert(text(90338));
        const std::string phase = phaseOf(rec);
        if (phase == "battle" || phase == "grant") {
            GlobalData::s_extreme_groupIndex = 0;
            GlobalFunction::showPanel_Center("center_pvp_elite_group_select", false, true, Value::null(), false);
        } else if (phase == "audition" || phase == "select_aud") {
            // Needs a flag known to be true. A missing flag takes the path below, although
            // tournamentEntry leaves the button enabled for it; the player then sees the time left
            // instead of the selection panel.
            if (looseTrue(rec["is_signup"])) {
                GlobalFunction::showPanel_Center("center_pvp_elite_select", false, true, Value::null(), false);
                return;
            }
            const Value t = GlobalFunction::getExtremeStartEndTime("select_aud", -1);
            const double end = platform::ToNumber(t["end"]);
            if (!std::isfinite(end)) return;
            // Clamped at zero so that a phase already past its end does not show a negative time.
            // With 90500 ms left the text receives 90 seconds, the fraction being cut off.
            const double left = std::max(0.0, end - nowMs());
            alert(utils::Tools::formatLineX(text(90299, utils::Tools::timeFormatAll(static_cast<std::int32_t>(left * 0.001), false)),
                                            global::GlobalTextStyle::COLOR_W_Y_R_Y, 21, 20, false, "left"));
        }
    }
}

void PanelCenterPVP::onPith1(TouchEvent* e) {
    // The link is checked because get_HelpLink may have given none, and getTouch needs it as the
    // target. Only a lifted finger opens the help.
    if (!e || !_spRule1 || !e->getTouch(_spRule1.get(), TouchPhase::ENDED)) return;
    GlobalFunction::popPanelHelp(com::pelvan::global::MainConfig::SERVER_ADDRESS_HELP_EXTREME);
}

void PanelCenterPVP::onPith2(TouchEvent* e) {
    if (!e || !_spRule || !e->getTouch(_spRule.get(), TouchPhase::ENDED)) return;
    const Value& zones = record()["my_zone_list"];
    if (!zones.isArray()) {
        // The next cycle's sign-up, on the game calendar.
        const double start = platform::ToNumber(GlobalFunction::getExtremeStartEndTime("signup", -1)["start"]);
        // The cycle is given in minutes and the start in milliseconds: a cycle of 10080 adds
        // 604800000 ms, which is seven days. If either is not a finite number, no message is
        // shown.
        const double cycle = platform::ToNumber(extremeConfig()["time"]["cycle"]);
        if (!std::isfinite(start) || !std::isfinite(cycle)) return;
        alert(text(90360, utils::Tools::dateFormatByMS(start + cycle * 60 * 1000, "YYYY-MM-DD HH:NN:SS")));
        return;
    }
    std::vector<std::string> lines;
    lines.push_back(utils::Tools::formatLineX(global::GlobalLanguageStr::getStr(Value(90402), ""),
                                              global::GlobalTextStyle::COLOR_G_G_R_R, 1000, 20, false, "left"));
    const Value& own = GlobalData::s_userData()["zone"];
    for (std::size_t i = 0; i < zones.length(); ++i) {
        const Value& row = GlobalData::s_mConfig_zones[zones[i].toString()];
        // A zone without a configuration row is listed by its raw id, so the list stays complete.
        const std::string name = row.isArray() ? row[std::size_t{0}].toString() : zones[i].toString();
        const bool mine = platform::LooseEquals(zones[i], own);
        lines.push_back(utils::Tools::formatLineX(name, mine ? global::GlobalTextStyle::COLOR_DR : global::GlobalTextStyle::COLOR_DG,
                                                  1000, 20, false, "left"));
    }
    // The HTML formatter takes a Value array, so the finished lines are moved into one, with the
    // heading first.
    Value list = Value::newArray();
    for (auto& l : lines) list.push(l);
    GlobalFunction::popInforAlert(text(90335), utils::Tools::formatHtmlTextBr(list, "center"));
}

}  // namespace com::pelvan::game::ui::screen
