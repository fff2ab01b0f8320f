/*
 * Shows notices one at a time as a line that slides in from the right, rests and gives way to the
 * next. mArr is the queue and mStep the place in it: setInfoStr() puts the current line at the
 * right edge, onENTER_FRAME() slides it, setTimer() holds it, and onTIMER_COMPLETE() moves on and
 * may ask the server for news. mRoll is true while a line slides and false while it rests. A reply
 * replaces the queue through reGetRadio(), leaving out lines found in radioOldList, the stored
 * history of what was shown.
 */
#include "com/pelvan/game/ui/panel/PanelRollInfo.h"

#include <cmath>
#include <cstdlib>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "platform/text/TextFormat.h"
#include "platform/utils/Timer.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalLanguageStr;
using platform::Value;
using utils::Tools;

namespace {

// The member of a notice that names its text.
constexpr std::string_view NOTICE_TEXT = "rtype";

// Compares whole lines, including a leading "$level$" mark, which is why remember() must be given
// the line before the mark is cut off.
bool holdsLine(const Value& list, const std::string& line) {
    if (!list.isArray()) return false;
    for (const Value& item : list.array()->items)
        if (item.isString() && item.asString() == line) return true;
    return false;
}

// A bought broadcast's values with every text escaped: they are players' words.
Value escapedEntry(const Value& entry) {
    // The reply's own entry stays as it came; the escaped texts go into a copy.
    if (!entry.isObject()) return entry;
    Value copy = Value::newObject();
    for (const auto& [key, value] : entry.object()->members())
        copy.set(key.view(), value.isString() ? Value(Tools::escapeText(value.asString())) : value);
    return copy;
}

std::vector<std::string> bannedPatterns() {
    std::vector<std::string> all = Tools::BAN_LIST;
    all.insert(all.end(), Tools::BAN_LIST2.begin(), Tools::BAN_LIST2.end());
    return all;
}

}  // namespace

PanelRollInfo::PanelRollInfo() { init(); }

PanelRollInfo::~PanelRollInfo() {
    // Cleared before the timer is stopped, so a guarded callback still due can no longer reach the
    // object.
    mSubscriptions.clear();
    if (mTimer) {
        mTimer->stop();
        if (mTimerListener) mTimer->removeEventListener(mTimerListener);
    }
}

void PanelRollInfo::init() {
    grayImg = Tools::newQuad(640, 30, -35, 135, 0);
    grayImg->setAlpha(0.5);
    // onENTER_FRAME() shows the strip once a line slides, and onTIMER_COMPLETE() hides it again.
    grayImg->setVisible(false);
    addChild(grayImg);

    mTxt_info = global::GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mTxt_info->setWidth(GlobalData::s_mStageWidth + 200);
    auto format = std::make_shared<platform::text::TextFormat>(global::GlobalTextStyle::style_format(14, 0xFFFFFF, "left", false));
    format->leading = 2;
    mTxt_info->setTextFormat(format);
    mTxt_info->setIsHTML(true);

    mRoll_info = std::make_shared<engine::display::Sprite>();
    mRoll_info->setY(30);
    addChild(mRoll_info);
    mRoll_info->addChild(mTxt_info);

    const Value& radio = GlobalData::s_mConfig_simple["radio"];
    // radio[1] switches the send button on. A value that is no number fails the comparison and
    // leaves the button out.
    if (GlobalFunction::checkIOSvip() && platform::ToNumber(radio[1]) > 0) {
        // A negative pivot moves the content to the right, here by 45, which makes room for the
        // button.
        mRoll_info->setPivotX(-45);
        mSendRedio = std::make_shared<element::ZAV_Button>("", "UI_redio_btn_0_0000", false, false);
        mSendRedio->setX(-20);
        mSendRedio->setY(103);
        addChild(mSendRedio);
        mSendRedio->addEventListener(Event::TRIGGERED, engine::events::listen(this, &PanelRollInfo::button_triggeredHandler));
    }
    mArr = Value::newArray();
    mStep = 0;
    // The queue is still empty, but the text sprite stands at x 0, below the limit of 10. The
    // first frame allowed to run therefore goes straight to the hold, and the end of that hold
    // fills the queue with the tips.
    mRoll = true;
    radioOldList = loadHistory();
    addEventListener(Event::ENTER_FRAME, engine::events::listen(this, &PanelRollInfo::onENTER_FRAME));
}

// The result is an array whatever the store holds, and remember() relies on that when it reaches
// into the items unchecked.
Value PanelRollInfo::loadHistory() {
    const Value stored = global::GlobalLocalStore::getRadio();
    Value list = Value::newArray();
    if (stored.isArray())
        for (const Value& line : stored.array()->items)
            if (line.isString()) list.push(line);
    return list;
}

// Puts the text right after the current line, so it is shown next. With three lines and mStep 0 it
// goes to index 1; in an empty queue the place is cut from 1 to 0.
void PanelRollInfo::insertStr(const std::string& _str) {
    auto& items = mArr.array()->items;
    const std::size_t at = std::min(items.size(), static_cast<std::size_t>(std::max(0, mStep + 1)));
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), Value(_str));
}

void PanelRollInfo::pushStr(const std::string& _str) { mArr.push(Value(_str)); }

// Empties the queue only: a line on the screen and a running hold timer are left as they are.
void PanelRollInfo::clear() {
    mStep = 0;
    mArr = Value::newArray();
}

// Stops the sliding alone; a running hold timer needs delTimer() as well.
void PanelRollInfo::clearListener() {
    removeEventListener(Event::ENTER_FRAME, engine::events::listen(this, &PanelRollInfo::onENTER_FRAME));
}

// "$3$hello" gives 3 and the text "hello". Without a second mark, or with nothing between the two
// as in "$$hello", the answer is -1 and the text is the whole line, which is why it is filled in
// first.
std::int32_t PanelRollInfo::vipPrefix(const std::string& line, std::string* text) {
    if (text) *text = line;
    if (line.empty() || line[0] != '$') return -1;
    const auto second = line.find('$', 1);
    if (second == std::string::npos || second < 2) return -1;
    if (text) *text = line.substr(second + 1);
    return platform::ToInt32(platform::StringToNumber(line.substr(1, second - 1)));
}

// Narrows a long line to fit. Without a mark 50 characters fit, so 100 give a scale of 0.5; with
// one the limit is 45, so 90 give 0.5.
double PanelRollInfo::lineScale(int len, bool withPrefix) {
    if (!withPrefix) return len > 50 ? 50.0 / len : 1.0;
    return len < 46 ? 1.0 : 45.0 / len;
}

void PanelRollInfo::setInfoStr() {
    if (!GlobalFunction::checkIOSvip()) return;
    // With an empty queue the method ends here and does not set mRoll, so after a hold nothing
    // slides until a later call finds a line.
    if (mStep < 0 || static_cast<std::size_t>(mStep) >= mArr.length()) return;
    const Value& entry = mArr[static_cast<std::size_t>(mStep)];
    if (entry.isNullish()) return;
    const std::string line = entry.toString();
    // The badge belongs to the line before and must go even if the new line has none.
    if (mVIPImage) {
        mVIPImage->removeFromParent(true);
        mVIPImage.reset();
    }
    // Without the send button the text stands where the button would be.
    const double buttonX = mSendRedio ? mSendRedio->x() : -20;
    const double buttonY = mSendRedio ? mSendRedio->y() : 103;
    const double buttonW = mSendRedio ? mSendRedio->width() : 0;
    mTxt_info->setX(buttonX + buttonW - 40);
    mTxt_info->setY(buttonY);

    std::string text;
    const std::int32_t level = vipPrefix(line, &text);
    if (level >= 0) {
        mVIPImage = GlobalFunction::getVipImg(level, "");
        if (mVIPImage && mSendRedio) {
            mVIPImage->setX(107);
            mVIPImage->setY(45);
            // The badge hangs on the button and not on the sliding sprite, so it stays in place
            // while the text moves.
            mSendRedio->addChild(mVIPImage);
        }
        mTxt_info->setX(GlobalFunction::getVipLvWidth(level, 0) + 10);
    }
    // Starts the line just beyond the right edge of the stage; onENTER_FRAME() brings it in from
    // there.
    mRoll_info->setX(GlobalData::s_mStageWidth + 10);
    mTxt_info->setText(Tools::formatLineX(text, global::GlobalTextStyle::COLOR_W_B_Y_O, 1000, 20, false, "left"));
    // Joined once, at the first line shown; later changes to the two lists are not picked up.
    static const std::vector<std::string> banned = bannedPatterns();
    mTxt_info->setScaleX(lineScale(Tools::getCharLength(text, banned), level >= 0));
    mRoll = true;
    // The full line is stored, mark included, so that reGetRadio() recognises it when the server
    // sends it again. Lines of a cycling queue are not recorded.
    if (!isCycle) remember(line);
}

void PanelRollInfo::remember(const std::string& line) {
    auto& items = radioOldList.array()->items;
    // At the limit the oldest line makes room, so a full history keeps its length.
    if (items.size() > RADIO_OLD_LENGTH - 1) items.erase(items.begin());
    items.emplace_back(line);
    global::GlobalLocalStore::setRadio(radioOldList);
}

void PanelRollInfo::onENTER_FRAME(Event*) {
    if (!mRoll || !GlobalData::s_traceRollInfoB) return;
    const double x = mRoll_info->x();
    // Each frame covers a fifth of the remaining way, cut to a whole number: 650 goes to 520, then
    // to 416. The limit of 10 keeps the step at 2 or more; below 5 it would be 0 and the line
    // would never arrive.
    if (x >= 10) {
        grayImg->setVisible(true);
        const double step = platform::ToInt32(std::fabs(x) * 0.2);
        mRoll_info->setX(x - step);
        return;
    }
    // During a guide the line stays where it is and this is asked again each frame; the hold
    // begins once the guide is over.
    if (GlobalData::s_currentGuide.empty()) setTimer();
}

void PanelRollInfo::setTimer() {
    // Cleared first, or the next frame would start the hold over again.
    mRoll = false;
    delTimer();
    mRoll_info->setX(5);
    mTimer = std::make_shared<platform::utils::Timer>(ROLL_TIME, 1);
    mTimerListener = mTimer->addEventListener(platform::utils::Timer::TIMER_COMPLETE,
                                              mSubscriptions.guard([this] { onTIMER_COMPLETE(); }));
    mTimer->start();
}

void PanelRollInfo::delTimer() {
    if (!mTimer) return;
    if (mTimerListener) mTimer->removeEventListener(mTimerListener);
    mTimerListener = 0;
    mTimer->stop();
    mTimer.reset();
}

void PanelRollInfo::onTIMER_COMPLETE() {
    checkSend(1);
    delTimer();
    // The length is made signed before 1 is taken off: an empty queue gives -1 and falls through
    // to the refill, where an unsigned value would wrap round.
    if (mStep < static_cast<std::int32_t>(mArr.length()) - 1) {
        ++mStep;
    } else if (isCycle) {
        mStep = 0;
    } else {
        // Called before ROLL_LIST is read, so the queue gets the list as the reset leaves it.
        GlobalFunction::resetRollInfo();
        mArr = Value::newArray();
        if (GlobalFunction::ROLL_LIST.isArray())
            for (const Value& tip : GlobalFunction::ROLL_LIST.array()->items) mArr.push(tip);
        mStep = 0;
    }
    setInfoStr();
    // The next frame shows the strip again if a line has started to slide; otherwise it stays
    // hidden.
    grayImg->setVisible(false);
}

// radio[0] is the interval in minutes and radio[3] the lowest level: with an interval of 5 and a
// rate of 1, more than 300 seconds must have passed. A negative interval turns the asking off. The
// difference is taken without its sign, so a clock set far back also makes a request due.
bool PanelRollInfo::pollDue(double _rate) {
    if (!GlobalData::s_currentGuide.empty()) return false;
    const Value& radio = GlobalData::s_mConfig_simple["radio"];
    const double lv = platform::ToNumber(GlobalData::s_userData()["lv"]);
    if (lv < platform::ToNumber(radio[3])) return false;
    const double x = platform::ToNumber(radio[0]) * _rate;
    if (x < 0) return false;
    return std::fabs(lastTime - net::SendAndSelect::s_systemTimer_nowSecond) > x * 60 &&
           net::SendAndSelect::s_serviceTimeOutNum == 0 && module::map::GameMap::currentMap == nullptr;
}

bool PanelRollInfo::checkSend(double _rate) {
    if (!pollDue(_rate)) return false;
    sendGetRadio();
    return true;
}

void PanelRollInfo::sendGetRadio() {
    // Noted when sending and not on the reply, so a request that gets no answer is not repeated
    // before the interval has passed.
    lastTime = net::SendAndSelect::s_systemTimer_nowSecond;
    net::SendServiceRPCFun::send_user_get_radio(mSubscriptions.guard([this](const Value& re) { reGetRadio(re); }),
                                                Value::newObject());
}

// The order here is the order of showing: "self", then "bugle" from its last entry to its first,
// then "sys". A list that is absent adds nothing.
Value PanelRollInfo::replyLines(const Value& data) {
    Value lines = Value::newArray();
    const utils::ReplyFields fields(data, "user.get_radio");
    const auto notices = [&](const char* key) {
        const Value* list = fields.list(key, utils::ReplyFields::Optional);
        if (!list) return;
        for (const Value& entry : list->array()->items)
            lines.push(Value(GlobalLanguageStr::getLanguageStr(entry[NOTICE_TEXT], entry)));
    };
    notices("self");
    if (const Value* bugle = fields.list("bugle", utils::ReplyFields::Optional)) {
        const auto& items = bugle->array()->items;
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            lines.push(Value(GlobalLanguageStr::getLanguageStr(Value("bugle"), escapedEntry(*it))));
    }
    notices("sys");
    return lines;
}

void PanelRollInfo::reGetRadio(const Value& _re) {
    // Runs even when the reply brings no data; the queue is then empty, and the next end of a hold
    // refills it with the tips.
    clear();
    const Value& data = _re["data"];
    if (data.toBoolean()) {
        const Value lines = replyLines(data);
        // Only the server's lines are checked against the history. The tips added below them may
        // repeat.
        for (const Value& line : lines.array()->items)
            if (!holdsLine(radioOldList, line.asString())) pushStr(line.asString());
        if (GlobalFunction::ROLL_LIST.isArray())
            for (const Value& tip : GlobalFunction::ROLL_LIST.array()->items) mArr.push(tip);
        isCycle = false;
        // The first line starts at once instead of waiting for a hold to end.
        setInfoStr();
    }
}

void PanelRollInfo::button_triggeredHandler(Event*) {
    const int lv = GlobalFunction::checkGameFunIsOpenByType("center_radio");
    // A negative result means that sending is open; any other value is put into the notice as its
    // number.
    if (lv < 0) {
        if (const auto& clearAnimation = global::RuleHooks::get().clearAnimation) clearAnimation(false);
        GlobalFunction::setMail("type_radio_send", Value::newObject({{"name", ""}}));
    } else {
        GlobalFunction::popError(GlobalLanguageStr::getLanguageStr(Value(90129), lv), false, "A_1082_6");
    }
}

void PanelRollInfo::dispose() {
    clearListener();
    delTimer();
    // A reply still on its way then finds its guard closed and does not touch the disposed sprite.
    mSubscriptions.clear();
    engine::display::Sprite::dispose();
}

// Resets the memory only: the stored history is left alone, and init() reads it again.
void PanelRollInfo::resetForTests() {
    radioOldList = Value::newArray();
    lastTime = 0;
}

}  // namespace com::pelvan::game::ui::panel
