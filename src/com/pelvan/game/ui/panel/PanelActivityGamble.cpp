/*
 * Runs a coin gamble from stake to payout and keeps the account's coins and gamble count in step
 * with the server's reply. The window and rung are worked out afresh from config, account and
 * clock, and the stake, texts and button state follow from them. A press sends the request; its
 * reply is checked and recorded first, then a touch lock is taken and a step counter, moved on by
 * the enter-frame handler, plays up to the reward. The ticker has its own request, whose lines and
 * time live in GlobalData and so outlast the panel.
 */
#include "com/pelvan/game/ui/panel/PanelActivityGamble.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/game/global/ActivityRecords.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemGambleCard.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_ScrollText.h"
#include "com/pelvan/game/ui/element/ZAV_TextPop.h"
#include "com/pelvan/game/ui/element/ZAV_TimeStatus.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::panel {

using element::ZAV_Scale9Button;
using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

const Value& gambleConfig() { return GlobalData::s_mConfig_ploy_system_simple["gamble"]; }
double now() { return net::SendAndSelect::s_systemTimer_nowSecond; }

// Takes a child off the display list, disposing it, and empties the field, so that the null tests
// in the other methods see it as gone. An empty field is left alone, which lets the removal
// handler run over children that were never made or were dropped earlier.
template <class T>
void drop(std::shared_ptr<T>& field) {
    if (field) {
        field->removeFromParent(true);
        field.reset();
    }
}

}  // namespace

PanelActivityGamble::PanelActivityGamble() = default;
PanelActivityGamble::~PanelActivityGamble() = default;

// Nothing is cached here: the answer changes by itself when the clock passes a limit or when a
// reply raises gamble_index. Callers that need several values from one moment should keep the
// returned state.
coinevents::GambleState PanelActivityGamble::getTimeOut() {
    const Value& user = GlobalData::s_userData();
    return coinevents::gambleState(gambleConfig(), user["add_time"], user["attrs"]["gamble_index"], now());
}

// The amount hangs on the current rung, so it moves to the next one as soon as a gamble has been
// recorded.
std::int32_t PanelActivityGamble::stake() { return coinevents::gambleStake(gambleConfig(), getTimeOut().curr); }

// Works on global data alone and touches no panel member, so the reply can be recorded after the
// panel has left. An empty answer means that nothing was written.
std::optional<std::int32_t> PanelActivityGamble::applyGamble(const Value& data) {
    // The coins after the bet: a whole number of coins, none below zero, and no fewer than the
    // bet leaves (it takes the stake at most); anything else is no balance (and the reply
    // unreadable).
    if (!utils::ReplyFields::isInt32(data) || utils::ReplyFields::toInt32(data) < 0) return std::nullopt;
    // Must be read before the new count is recorded below, or it would be the stake of the
    // following rung.
    const std::int32_t bet = stake();
    const Value& user = GlobalData::s_userData();
    // With 1000 coins and a stake of 100, a balance of 899 is refused, 900 is a gamble that lost
    // the whole stake, and 950 or 1500 are accepted as well.
    if (platform::ToNumber(data) < platform::ToNumber(user["coin"]) - bet) return std::nullopt;
    const std::int32_t balance = platform::ToInt32(platform::ToNumber(data));
    // Compares the new balance with the coins held before the bet, so it has to come before
    // ActivityRecords::gamble writes that balance to the account.
    const std::int32_t won = coinevents::gambleWon(bet, balance, platform::ToNumber(user["coin"]));
    // The count before this gamble; one more is recorded, so a stored 2 becomes 3.
    const std::int32_t made = platform::ToInt32(platform::ToNumber(user["attrs"]["gamble_index"]));
    global::ActivityRecords::gamble(balance, made + 1);
    return won;
}

// An answer that is no array, or an empty one, leaves the kept lines and their time as they were.
// The false result then tells send_report not to touch the ticker.
bool PanelActivityGamble::applyReports(const Value& data) {
    if (!data.isArray() || data.length() == 0) return false;
    // The lines are gathered in a new array and put in place in one go, so the new answer replaces
    // the old lines and is not added to them.
    Value lines = Value::newArray();
    // The entries carry players' names: their texts are escaped before they reach the markup.
    const auto escaped = [](const Value& v) {
        return v.isString() ? Value(utils::Tools::escapeText(v.asString())) : v;
    };
    for (std::size_t i = 0; i < data.length(); ++i) {
        const Value& entry = data[i];
        // An entry that is not an object goes into the language text as one value. An object is
        // rebuilt field by field under the same keys, which leaves the reply itself unchanged.
        Value filled = escaped(entry);
        if (entry.isObject()) {
            filled = Value::newObject();
            for (const auto& [key, value] : entry.object()->members()) filled.set(key.str(), escaped(value));
        }
        lines.push(Value(global::GlobalLanguageStr::getLanguageStr(Value("gamble"), filled)));
    }
    GlobalData::s_gambleReportArr = lines;
    // The answer is kept with its time, so the next panels ask again only after the configured
    // refresh interval.
    GlobalData::s_gambleReportTimer = now();
    // Works as a flag: send_report tests whether this string is empty to learn if an answer was
    // ever kept.
    GlobalData::s_gambleReportStr = "reported";
    return true;
}

// ---- Building ----

void PanelActivityGamble::initializeHandler(Event* _event) {
    screen::PanelBase::initializeHandler(_event);
    setUIs();
}

// Builds the children from back to front, since each addChild lays the new one over those before
// it. Later positions are taken from earlier children (table, report frame, dealer), so the order
// matters for the layout too.
void PanelActivityGamble::setUIs() {
    const double W = GlobalData::s_mStageWidth;
    const double C = GlobalData::s_center_height_curr;
    const Value& still = GlobalData::s_mConfig["client_config"]["gamble_avatar"];
    // A setting that is not a string becomes nullopt. Both nullopt and an empty string select the
    // animated dealer; a text with content names the still picture.
    _clientConfig = still.isString() ? std::optional<std::string>(still.asString()) : std::nullopt;
    const bool stillDealer = _clientConfig && !_clientConfig->empty();
    mStatus_clip_start = false;
    mStatus_clip = 0;
    mClip_timer = 0;
    mCfg_num = utils::Tools::getElementNum(gambleConfig()["return_coin"]);

    mImg_bg = GlobalFunction::createImage(BACKDROP, true);
    if (mImg_bg) {
        mImg_bg->setY(GlobalData::formatVScaleY(1) - 127);
        addChild(mImg_bg);
    }
    const double bgX = mImg_bg ? mImg_bg->x() : 0, bgY = mImg_bg ? mImg_bg->y() : 0;
    // The dealer clip is added to this private juggler, so it moves on when onENTER_FRAME_clip
    // advances it.
    mJuggler_clip = std::make_shared<engine::animation::Juggler>();
    mClip_person = map::EffectLayer::newMc("UI_gamble_clip_person_0_", static_cast<int>(bgX + 342),
                                           static_cast<int>(bgY + 270), 15, false);
    if (mClip_person) {
        mClip_person->setLoop(true);
        mClip_person->setScaleX(2);
        mClip_person->setScaleY(2);
        addChild(mClip_person);
        mJuggler_clip->add(mClip_person);
        mClip_person->stop();
        // Rests on frame 2, or on the last frame of a shorter clip: 2 frames give index 1, and a
        // clip without frames gives 0 and not -1.
        mClip_person->setCurrentFrame(std::min(2, std::max(mClip_person->numFrames() - 1, 0)));
    }
    if (stillDealer) {
        if (auto texture = GlobalFunction::getTexture(*_clientConfig)) {
            mImg_still = std::make_shared<engine::display::Image>(texture);
            mImg_still->setX(bgX + 198);
            mImg_still->setY(bgY + 280);
            addChild(mImg_still);
        }
        // With a still dealer the clip is hidden but kept, because the speech bubble is placed
        // from its position.
        if (mClip_person) {
            mClip_person->setVisible(false);
            mClip_person->setAlpha(0);
        }
    }
    // The second dealer picture stays hidden until the 61 dealer frames are over; it then takes
    // the clip's place, and endGamble swaps them back.
    mImg_person = GlobalFunction::createImage("UI_gamble_clip_person_1_0000");
    if (mImg_person) {
        mImg_person->setScaleX(2);
        mImg_person->setScaleY(2);
        mImg_person->setVisible(false);
        mImg_person->setX(bgX + 190);
        mImg_person->setY(bgY + 265);
        addChild(mImg_person);
    }
    mImg_light = GlobalFunction::createImage("UI_gamble_clip_light_1_0000");
    if (mImg_light) {
        mImg_light->setVisible(false);
        // The starting place is remembered because the sweep moves the picture itself; it is put
        // back there when the fade ends.
        mLight_x = (mImg_person ? mImg_person->x() : bgX + 190) + 5;
        mImg_light->setX(mLight_x);
        mImg_light->setY((mImg_person ? mImg_person->y() : bgY + 265) + mImg_light->height());
        addChild(mImg_light);
    }
    mImg_table = GlobalFunction::createImage("UI_gamble_clip_bg_0_0000");
    mImg_table->setX(-30);
    mImg_table->setY(C - 121 - mImg_table->height() + 30);
    addChild(mImg_table);
    mImg_report = GlobalFunction::createImage("UI_gamble_bg_1_0000");
    // The frame is never shown by this code, yet it must exist: the ticker's width, clip area and
    // position are all taken from it.
    mImg_report->setVisible(false);
    mImg_report->setX(std::trunc((W - mImg_report->width()) * 0.5));
    mImg_report->setY(mImg_table->y() - mImg_report->height());
    addChild(mImg_report);

    mBox_report = std::make_shared<engine::display::Sprite>();
    const platform::geom::Rectangle clip(0, 0, mImg_report->width() - 20, 300);
    mBox_report->setClipRect(&clip);
    mBox_report->setX(mImg_report->x() - 70);
    mBox_report->setY(mImg_report->y() - 60);
    // Starts with the lines kept from an earlier answer, so the ticker can show something before a
    // new reply comes, or when none is asked for.
    mTxt_report = std::make_shared<element::ZAV_ScrollText>(GlobalData::s_gambleReportArr,
                                                            static_cast<int>(mImg_report->width() - 20), 29, 5,
                                                            0xFFFFFF, 15, false);
    mBox_report->addChild(mTxt_report);
    addChild(mBox_report);

    mBox_talk = std::make_shared<engine::display::Sprite>();
    mImg_talk = std::make_shared<element::ZAV_TextPop>(250, 100, element::ZAV_TextPop::TEXTPOP_RIGHT);
    mBox_talk->addChild(mImg_talk);
    const double clipX = mClip_person ? mClip_person->x() : bgX + 342;
    const double clipY = mClip_person ? mClip_person->y() : bgY + 270;
    mBox_talk->setX(clipX - mImg_talk->width() + 20);
    mBox_talk->setY(clipY + 70);
    addChild(mBox_talk);

    mBox_info = std::make_shared<engine::display::Sprite>();
    double W0 = 0, H0 = 0;
    // This picture is made just to learn its size and is disposed at once. Without it both sizes
    // stay 0 and the box is still placed, from the stage alone.
    if (auto measure = GlobalFunction::createImage("UI_gamble_bg_0_0000")) {
        W0 = measure->width();
        H0 = measure->height();
        measure->dispose();
    }
    mBox_info->setX(std::trunc((W - W0) * 0.5) + 20);
    mBox_info->setY(C - 121 - H0 - 100);
    mBtn_gamble = std::make_shared<ZAV_Scale9Button>(global::text(20402), 150, 70, "UI_btn_normalFun_0000", true, true);
    mBtn_gamble->setX(std::trunc((W0 - mBtn_gamble->width()) * 0.5) + 205);
    mBtn_gamble->setY(std::trunc((H0 - mBtn_gamble->height()) * 0.5) + 10);
    mBtn_gamble->addEventListener(Event::TRIGGERED, listen(this, &PanelActivityGamble::onTRIGGERED_gamble));
    mBox_info->addChild(mBtn_gamble);
    _txt_coin = std::make_shared<element::ZAV_MutilTextFieldIcon>(global::text(20502), "", "UI_money_coin_0_0000",
                                                                   0xFFFFFF, 0xFFFFFF, 20);
    // The stake line ends to the left of the button, with a gap of 50 for English and 75 for other
    // languages.
    _txt_coin->setX(mBtn_gamble->x() - _txt_coin->width() - (com::pelvan::global::MainConfig::s_isEnglish ? 50 : 75));
    _txt_coin->setY(50);
    mBox_info->addChild(_txt_coin);
    mTxt_time = global::GlobalTextStyle::getTextField("", 20, 0xFFFFFF, "center", 200, 29);
    mTxt_time->setX(420);
    mTxt_time->setY(42);
    mBox_info->addChild(mTxt_time);
    addChild(mBox_info);

    mBox_notice = std::make_shared<engine::display::Sprite>();
    auto notice = GlobalFunction::createScale9Image("UI_bg_9slice_5_0000", 616, 100, platform::geom::Rectangle(30, 20, 50, 30));
    notice->setX((W - notice->width()) / 2);
    notice->setY(C - 2 * notice->height() - 20);
    mBox_notice->addChild(notice);
    auto line1 = global::GlobalTextStyle::getTextField(global::text(90143), 20, 0xFFCC66, "center", 400, 29);
    line1->setX(notice->x() + notice->width() / 2 - 210);
    line1->setY(22);
    auto line2 = global::GlobalTextStyle::getTextField(global::text(90504), 20, 0xFFFFFF, "center", 400, 29);
    line2->setX(notice->x() + notice->width() / 2 - 200);
    line2->setY(line1->height() + 25);
    // The two lines stand inside the notice panel.
    line1->setY(notice->y() + line1->y());
    line2->setY(notice->y() + line2->y());
    mBox_notice->addChild(line1);
    mBox_notice->addChild(line2);
    addChild(mBox_notice);

    // The callback puts the timer back at x 20. It tests the field because the timer is dropped
    // when the panel leaves.
    mTimerT = std::make_shared<element::ZAV_TimeStatus>(TIMER_NAME, subscriptions().guard([this](double) {
        if (mTimerT) mTimerT->setX(20);
    }));
    mTimerT->setFilter(GlobalFunction::getShadowFilters());
    mTimerT->setX(20);
    mTimerT->setY(140);
    const coinevents::GambleState state = getTimeOut();
    mTimerT->refresh(state.end, global::text(90491, utils::Tools::timeFormatAll(platform::ToInt32(state.end), true)),
                     global::text(90505), {}, "", false);
    addChild(mTimerT);

    subscriptions().listen(std::static_pointer_cast<engine::events::EventDispatcher>(shared_from_this()), Event::ENTER_FRAME,
                           listen(this, &PanelActivityGamble::onENTER_FRAME_clip));
    // The stake and time fields were made with empty texts; this fills them and sets the button
    // before the panel is used.
    update_gamble();
    send_report();
}

// Brings texts, button and bubble in line with the state of this moment. It runs after building
// and again after each finished gamble, when the reply has already moved the rung on.
void PanelActivityGamble::update_gamble() {
    const coinevents::GambleState state = getTimeOut();
    const std::string stakeText = state.can ? std::to_string(stake()) : std::string("--");
    if (_txt_coin) {
        _txt_coin->setTxt2(stakeText);
        // Once no gamble can be placed the stake line is removed for good; setUIs is the one place
        // that makes it again.
        if (!state.can) drop(_txt_coin);
    }
    if (mTxt_time)
        mTxt_time->setText(state.end > 0
                               ? global::text(90151, utils::Tools::timeFormatToDate(platform::ToInt32(state.end)))
                               : global::text(90144));
    if (mBtn_gamble) {
        mBtn_gamble->setEnabled(state.can);
        if (state.can)
            mBtn_gamble->showGlow(0, 0);
        else
            mBtn_gamble->clearGlow();
    }
    if (mImg_talk) mImg_talk->show(global::text(state.can ? 90148 : 90150), 0, 0, 0);
}

// ---- The gamble ----

void PanelActivityGamble::onTRIGGERED_gamble(Event*) {
    if (!mBtn_gamble) return;
    const coinevents::GambleState state = getTimeOut();
    // The button's state dates from the last update_gamble, whereas the stake is read anew. A
    // press on a disabled button falls through to the message below, which explains why nothing
    // happens.
    if (mBtn_gamble->enabled()) {
        const std::int32_t bet = stake();
        // Coins equal to the stake are enough: 100 coins pay a stake of 100, and 99 bring up the
        // message without a request being sent.
        if (platform::ToNumber(GlobalData::s_userData()["coin"]) < bet) {
            GlobalFunction::popErrorCoin(bet, {}, "");
            return;
        }
        send_gamble();
        return;
    }
    GlobalFunction::popError(global::text(state.end > 0 ? 90147 : 90144));
}

// The reply is handled by two functions. The first captures nothing and records the result in the
// account; the second needs the panel and starts the animation. An unreadable balance is noted and
// leads to neither lock nor animation.
void PanelActivityGamble::send_gamble() {
    // The game's request lock keeps every touch away while the reply is awaited; the panel's own
    // lock takes over when the reply starts the animation.
    net::SendServiceRPCFun::send_user_gamble(
        screen::guardedReply(*this,
                             [](const Value& re) {
                                 // The balance after the bet is the whole answer: without it the
                                 // player is told, as the stake may have been taken.
                                 auto won = applyGamble(re[net::SendAndSelect::DATA]);
                                 if (!won) utils::ReplyFields::noteUnreadable("user.gamble: data");
                                 return won;
                             },
                             [this](const Value&, std::optional<std::int32_t> won) {
                                 if (won) setClipStart(*won);
                             }),
        Value::null());
}

// Takes the lock that endGamble gives back, or the removal handler if the panel leaves earlier.
// Counters and fade are reset before the flag is raised, so the first counted frame starts from
// zero.
void PanelActivityGamble::setClipStart(std::int32_t _coin) {
    mLock.take();
    mLight_alpha = 1;
    mCoinNum = _coin;
    mStatus_clip = 0;
    mClip_timer = 0;
    mStatus_clip_start = true;
    if (mClip_person) mClip_person->play();
    if (mBox_talk) mBox_talk->setVisible(false);
    // A still dealer has no dealer frames and no light to play. The steps begin at 2, so the cards
    // come on the next frame and the reward 31 frames later.
    if (_clientConfig && !_clientConfig->empty()) {
        if (mClip_person) {
            mClip_person->stop();
            mClip_person->setCurrentFrame(0);
        }
        mStatus_clip = 2;
    }
}

void PanelActivityGamble::onENTER_FRAME_clip(Event* _event) {
    // The clip is advanced by the seconds passed, while the steps below count frames; a slow
    // display therefore lengthens the steps.
    if (auto* frame = dynamic_cast<engine::events::EnterFrameEvent*>(_event); frame && mJuggler_clip)
        mJuggler_clip->advanceTime(frame->passedTime());
    if (!mStatus_clip_start) return;
    switch (mStatus_clip) {
        case 0:
            mClip_timer += 1;
            // The counter is raised before the test, so the step ends on the 61st frame. It goes
            // back to zero because step 3 uses the same counter.
            if (mClip_timer > 60) {
                if (mClip_person) {
                    mClip_person->setVisible(false);
                    mClip_person->stop();
                    mClip_person->setCurrentFrame(std::min(2, std::max(mClip_person->numFrames() - 1, 0)));
                }
                if (mImg_person) mImg_person->setVisible(true);
                mClip_timer = 0;
                mStatus_clip = 1;
            }
            break;
        case 1:
            if (!mImg_light) {
                mStatus_clip = 2;
                break;
            }
            // The fade is counted on its own value: from 1 in steps of 0.2 it ends on the sixth
            // frame, whatever precision the picture keeps its alpha in.
            mImg_light->setVisible(true);
            mLight_alpha -= 0.2;
            mImg_light->setAlpha(std::max(mLight_alpha, 0.0));
            // The light moves one unit to the left per frame, six in all, while it fades.
            mImg_light->setX(mImg_light->x() - 1);
            if (mLight_alpha <= 0) {
                mImg_light->setX(mLight_x);
                mStatus_clip = 2;
            }
            break;
        case 2:
            // The step moves on before the cards are made, so they are built once and not on each
            // later frame.
            mStatus_clip = 3;
            setCard();
            break;
        case 3:
            mClip_timer += 1;
            if (mClip_timer > 30) endGamble();
            break;
        default:
            break;
    }
}

// Puts the steps and pictures back to rest, gives back the touch lock and then shows the result.
// mCoinNum is left alone because the result text below is chosen by it.
void PanelActivityGamble::endGamble() {
    mClip_timer = 0;
    mStatus_clip = 0;
    mStatus_clip_start = false;
    if (mImg_light) {
        mImg_light->setVisible(false);
        mImg_light->setAlpha(1);
    }
    mLight_alpha = 1;
    const bool stillDealer = _clientConfig && !_clientConfig->empty();
    // For a still dealer the clip must stay hidden, or it would appear together with the still
    // picture.
    if (mClip_person && !stillDealer) mClip_person->setVisible(true);
    if (mImg_person) mImg_person->setVisible(false);
    if (mBox_talk) mBox_talk->setVisible(true);
    mLock.release();
    sound::SoundManager::getOnlyExample().playSound("cure", -1);
    // A gamble that brought nothing back (the balance fell by the stake or more) is no payout: the
    // player is told so, not shown a reward of nothing or of coins taken.
    if (mCoinNum > 0)
        GlobalFunction::showReward2(Value::newObject({{"info", global::text(90146)},
                                                      {"icon", stillDealer ? *_clientConfig : std::string("A_1096_6")}}),
                                    Value::newObject({{"coin", mCoinNum}}));
    else
        GlobalFunction::popError(global::text(90708), false, "");
    update_gamble();
    // The balance was written when the reply came; the coin display is told here, after the cards
    // have shown the amount.
    GlobalFunction::updateCoin();
    send_report();
}

// ---- The digit cards ----

void PanelActivityGamble::setCard() {
    // The cards of the last gamble stay on show after its reward, until this call or the panel's
    // removal clears them.
    delCard();
    mBox_card = std::make_shared<engine::display::Sprite>();
    const std::string digits = coinevents::gambleDigits(mCoinNum);
    for (int i = 0; i < 5; ++i) {
        auto card = std::make_shared<element::ItemGambleCard>();
        card->mXX = i * 120;
        card->setX(card->mXX);
        mBox_card->addChild(card);
        // Five cards are made whatever the length of the digit string; a card beyond its end gets
        // an empty digit.
        const std::string digit = static_cast<std::size_t>(i) < digits.size() ? digits.substr(static_cast<std::size_t>(i), 1) : "";
        card->init(Value::newObject({{"indexID_s", digit}, {"id", i}}));
    }
    // Five cards at steps of 120 make a row of 600. On a stage 640 wide the box stands at 20 + 60
    // = 80.
    mBox_card->setX(std::trunc((GlobalData::s_mStageWidth - 600) * 0.5) + 60);
    mBox_card->setY((mImg_table ? mImg_table->y() : 0) + 110);
    addChild(mBox_card);
}

void PanelActivityGamble::delCard() {
    if (mBox_card) {
        utils::EngineTools::removeChildrenClear(mBox_card.get(), true);
        mBox_card->removeFromParent(true);
    }
    mBox_card.reset();
}

// ---- The report ticker ----

void PanelActivityGamble::send_report() {
    const double t = now();
    // The setting is in minutes and the clock in seconds: 5 becomes 300.
    const double interval = platform::ToNumber(gambleConfig()["radio"][std::size_t{1}]) * 60;
    const bool due = t > 0 && std::isfinite(interval) && t - GlobalData::s_gambleReportTimer >= interval;
    // With an interval of 300 and an answer kept at 1000, a call at 1299 sends nothing and one at
    // 1300 asks again. As long as no answer has been kept, a request goes out whatever the clock
    // says.
    if (!due && !GlobalData::s_gambleReportStr.empty()) return;
    net::SendServiceRPCFun::send_user_get_gamble_reports(
        screen::guardedReply(*this, [](const Value& re) { return applyReports(re[net::SendAndSelect::DATA]); },
                             [this](const Value&, bool changed) {
                                 // The ticker is refilled when new lines were stored, and it
                                 // starts again from the top.
                                 if (!changed || !mTxt_report || !mImg_report) return;
                                 mTxt_report->setData(GlobalData::s_gambleReportArr);
                                 mTxt_report->setY(0);
                             }),
        Value::null());
}

// Can run in the middle of the animation, so the lock is given back and the steps are stopped
// before the pictures go.
void PanelActivityGamble::onREMOVED_FROM_STAGE(Event* _event) {
    delCard();
    if (mJuggler_clip) mJuggler_clip->purge();
    mLock.release();
    mStatus_clip_start = false;
    drop(mBtn_gamble);
    drop(mImg_bg);
    drop(mImg_report);
    drop(mImg_table);
    drop(mTxt_report);
    drop(mTxt_time);
    drop(mClip_person);
    drop(mImg_still);
    drop(mImg_light);
    drop(mImg_talk);
    drop(mImg_person);
    drop(mTimerT);
    drop(_txt_coin);
    // Clears what the boxes still hold without a field of its own, such as the notice panel and
    // its two lines, before the boxes themselves are dropped.
    for (auto* box : {mBox_info.get(), mBox_talk.get(), mBox_report.get(), mBox_notice.get()})
        if (box) utils::EngineTools::removeChildrenClear(box, true);
    drop(mBox_info);
    drop(mBox_talk);
    drop(mBox_report);
    drop(mBox_notice);
    utils::EngineTools::removeChildrenClear(this, true);
    mJuggler_clip.reset();
    screen::PanelBase::onREMOVED_FROM_STAGE(_event);
    // The backdrop's texture is deleted last, after the image that draws with it has been
    // disposed.
    GlobalFunction::delTextureByBD(BACKDROP);
}

}  // namespace com::pelvan::game::ui::panel
