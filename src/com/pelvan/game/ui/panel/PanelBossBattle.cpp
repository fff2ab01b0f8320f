/*
 * Runs the boss fight page: it builds the scene, polls the server for the boss's state, and shows
 * the boss's health, a scrolling report and a ranking strip. Entry and poll replies replace
 * mBoss_data whole, while fight and revive replies merge fields into it, and the display methods
 * then read that shared record. A timer tick drives both the poll and the report, and stops when a
 * state reply says that the boss has ended. Fight and revive replies first write the player's data
 * in static functions, then redraw the page. setUIboss has to run before a reply is shown, as it
 * makes the widgets and jugglers that replies use.
 */
#include "com/pelvan/game/ui/panel/PanelBossBattle.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/display/ProgressBar.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/RewardRecords.h"
#include "com/pelvan/game/ui/element/ItemBossRank.h"
#include "com/pelvan/game/ui/element/ItemBossTeam.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/panel/BossOverlay.h"
#include "com/pelvan/game/ui/panel/IPanelTopMain.h"
#include "com/pelvan/game/ui/panel/PanelBossEnd.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/stage/LayoutUIBottom.h"
#include "com/pelvan/game/ui/stage/LayoutUITop.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/filters/BlurFilter.h"
#include "engine/text/TextField.h"
#include "engine/utils/Callback.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/layout/VerticalLayout.h"
#include "lattice/textures/Scale9Textures.h"
#include "platform/geom/Rectangle.h"
#include "platform/utils/Random.h"
#include "com/pelvan/utils/ValueText.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;
using utils::ReplyFields;

namespace {

constexpr const char* UPDATE_SHOP_COIN = "update_shop_coin";

const Value& userData() { return GlobalData::s_userData(); }
using utils::textOf;
bool truthy(const Value& v) { return v.toBoolean(); }
// Null and undefined become NaN, so a missing field fails the isfinite checks in bloodOf and
// applyRebornRecord instead of passing for a real amount such as 0.
double numberOf(const Value& v) { return v.isNullish() ? std::nan("") : platform::ToNumber(v); }

// A boss state's ranking (in the entry's and the poll's reply), when it comes, is a list of players.
// Of another shape it cannot be read: the player is told, and the screen keeps the strip it shows.
void readRanking(const Value& re, const char* command) {
    const ReplyFields fields(re[net::SendAndSelect::DATA], command);
    const Value* ranks = fields.list("rank_list", ReplyFields::Typed);
    if (!ranks) return;
    for (const Value& row : ranks->array()->items)
        if (!row.isObject()) {
            // One bad row is enough: it is noted with the command's name and the scan ends, so a
            // list with ten bad rows gives one note.
            ReplyFields::noteUnreadable(std::string(command) + ": a rank_list row");
            return;
        }
}

void playSound(const std::string& name) { sound::SoundManager::getOnlyExample().playSound(name); }

void music(const std::string& track) {
    auto& sounds = sound::SoundManager::getOnlyExample();
    sounds.setAllMusic(false, true);
    sounds.playMusic(track, 0.8);
}

// setUIboss hides the two bars and onREMOVED_FROM_STAGE shows them again. The calls have to stay
// paired, or the rest of the game is left without its bars.
void rootLayersVisible(bool visible) {
    if (auto& game = GlobalData::s_mGameClassObject) {
        if (game->mLayoutUITop) game->mLayoutUITop->setVisible(visible);
        if (game->mLayoutUIBottom) game->mLayoutUIBottom->setVisible(visible);
    }
}

// Labels made here lie over buttons and the scene, so they are untouchable and a tap on the text
// reaches what is below.
std::shared_ptr<element::ZAV_TextField> label(const std::string& text, int w, int h, const std::string& align) {
    auto field = std::make_shared<element::ZAV_TextField>(text, w, h);
    field->style("", 20, 0xFFFFFF, align);
    field->shadowFilter(0x171717);
    field->setTouchable(false);
    return field;
}

std::shared_ptr<com::pelvan::display::ProgressBar> healthBar() {
    auto bar = std::make_shared<com::pelvan::display::ProgressBar>(
        GlobalFunction::getTexture("UI_boss_blood_bg_0000"), GlobalFunction::getTexture("UI_boss_blood_bar_0000"),
        Value::newObject({{"f", 13}, {"s", 18}, {"x", 0}, {"y", 0}}));
    bar->addTop(GlobalFunction::getTexture("UI_boss_bar_light_0_0000"), -2, 0);
    if (bar->top()) bar->top()->setX(bar->width() - 30);
    bar->setTouchable(false);
    return bar;
}

template <class T>
void drop(std::shared_ptr<T>& child) {
    // The caller's pointer is emptied after the removal, so dropping the same field twice does
    // nothing. The tear-down relies on this, since clearClip_boss may already have dropped its
    // clips.
    if (!child) return;
    child->removeFromParent(true);
    child = nullptr;
}

// The words of a report entry: the text of its type with the entry's values; the players' own
// words (their names) are escaped before they go into the line's markup.
// A report's line; none for a strike or killing blow whose striker has no name or whose damage is
// no number (the line would say "null hits the boss for lots.").
std::string reportText(const Value& entry) {
    Value values = Value::newObject();
    const Value& data = entry["data"];
    const std::string type = entry["type"].isString() ? entry["type"].asString() : std::string();
    // For example, a "zb_attack" whose attack_hp is the string "500" gives an empty line, because
    // the value must be a number. setReport then moves on to the next entry.
    if ((type == "zb_attack" || type == "zb_kill") &&
        (!data["name"].isString() || data["name"].asString().empty() || !data["attack_hp"].isNumber()))
        return std::string();
    // Values that are not strings pass through unchanged. An entry without a data object still
    // gets its text, with no values to fill in.
    if (data.isObject())
        for (const auto& [key, value] : data.object()->members())
            values.set(key, value.isString() ? Value(utils::Tools::escapeText(value.asString())) : value);
    const Value& textId = entry["type"];
    return global::GlobalLanguageStr::getLanguageStr(textId, values);
}

}  // namespace

PanelBossBattle::PanelBossBattle() = default;
PanelBossBattle::~PanelBossBattle() = default;

// ---- Record parts ----

void PanelBossBattle::applyFightRecord(const Value& data) {
    if (!data.isObject()) return;
    global::RewardRecords::attackZoneBoss(data);
    // The bar is redrawn after the rewards are written, so that it shows the new values. A reply
    // without kill_gifts leaves it alone.
    if (auto* bar = IPanelTopMain::current()) {
        if (data["kill_gifts"].isObject()) {
            bar->updateExp();
            bar->updateEn();
        }
    }
}

// Returns the coins paid, worked out from the balances: with 120 coins before and 100 in the
// reply, 20 were paid. The result is 0 when the reply has no coin number or there is no player
// record, and then nothing is written.
std::int32_t PanelBossBattle::applyRebornRecord(const Value& data) {
    const ReplyFields fields(data, "user.reborn");
    const auto coin = fields.number("coin");
    if (!coin) return 0;
    const Value& player = userData();
    if (!player.isObject()) return 0;
    const double before = numberOf(player["coin"]);
    std::int32_t paid = 0;
    // A balance that is not lower than before counts as no payment, yet it is still stored below.
    // The old balance has to be read before that store, or the difference is lost.
    if (std::isfinite(before) && *coin < before) {
        paid = platform::ToInt32(before - *coin);
        GlobalFunction::payCoinVip(paid);
    }
    global::RewardRecords::reborn(*coin);
    return paid;
}

// Splits the health into two halves, one for each bar. With max_hp 1000 a half is 500: 750 left
// gives lower 1 and upper 0.5, 250 left gives lower 0.5 and upper 0, and exactly 500 gives lower 1
// and upper 0. Full health and unreadable numbers give no result.
std::optional<PanelBossBattle::Blood> PanelBossBattle::bloodOf(const Value& boss) {
    if (!boss.isObject()) return std::nullopt;
    const double max = numberOf(boss["max_hp"]);
    const double cur = numberOf(boss["current_hp"]);
    if (!std::isfinite(max) || !std::isfinite(cur) || cur >= max) return std::nullopt;
    // Rounds half up, so an odd maximum of 101 gives halves of 51. The check below keeps a zero or
    // negative half from becoming the divisor.
    const double half = std::floor(max * 0.5 + 0.5);
    if (half <= 0) return std::nullopt;
    if (cur > half) return Blood{1, (cur - half) / half};
    return Blood{cur / half, 0};
}

// The time t is in milliseconds, the other arguments in seconds. The first count covers the
// minimum wait, the second what is left until t, and at most one of them is above 0. With t
// 100000, reliveTime 30 and minReliveTime 10, now 75 gives 100 - 30 + 10 - 74 = 6, so {6, 0}. At
// now 81 the first count reaches 0 and the result is {0, 19}.
PanelBossBattle::Wait PanelBossBattle::waitOf(double t, double reliveTime, double minReliveTime, double now) {
    const double w = std::ceil(t * 0.001 - reliveTime + minReliveTime - (now - 1));
    if (w > 0) return {w, 0};
    const double r = std::ceil(t * 0.001 - now);
    return {0, r > 0 ? r : 0};
}

// ---- Life cycle ----

void PanelBossBattle::initializeHandler(Event* _event) {
    screen::PanelBase::initializeHandler(_event);
    subscriptions().listen(GlobalData::s_mEventDispatcher, UPDATE_SHOP_COIN, listen(this, &PanelBossBattle::updateCoin));
    // Comes before setUIboss, which takes mHeader off again and moves mBtn_back if they exist by
    // then.
    setHeaderFun("", "", true);
    setUIboss();
}

void PanelBossBattle::updateCoin(Event*) {
    // The label exists from setUIboss until the tear-down, so a coin event outside that span is
    // ignored.
    if (_mTxt_currentCoin) _mTxt_currentCoin->setTxt2(textOf(userData()["coin"]));
}

void PanelBossBattle::setUIboss() {
    // Earlier frame handlers are removed first, so that a repeated call of this method leaves one.
    removeEventListeners(Event::ENTER_FRAME);
    addEventListener(Event::ENTER_FRAME, listen(this, &PanelBossBattle::onENTER_FRAME_boss));
    // The jugglers are separate so that setReport can purge the report's scroll without cutting
    // off a revive slide that is still running.
    mJuggler_report = std::make_unique<engine::animation::Juggler>();
    mJuggler_other = std::make_unique<engine::animation::Juggler>();
    mJuggler_reLife = std::make_unique<engine::animation::Juggler>();
    mBossIsOver = false;
    mClip_boss_status = 0;
    mTimer_report = 0;
    mReportIndex = 0;
    mReportArr = Value::newArray();
    mReportArrTemp.clear();
    mService = true;
    mCfg_boss = GlobalData::s_mConfig_simple["zone_boss"];
    mTimer_report_cfg = ZoneBossRecord::reportTimer(mCfg_boss);
    // The tick stays off while the page is built. reService_status starts it when the first state
    // reply has come.
    stopSecondTick();
    rootLayersVisible(false);
    if (mHeader) {
        mHeader->removeFromParent(true);
        mHeader = nullptr;
    }

    const double W = GlobalData::s_mStageWidth;
    const double CH = GlobalData::s_center_height_curr;
    const Value& relive = mCfg_boss["relive_coin"];
    // A missing or short price list gives an empty label instead of a read past its end.
    // checkReborn refuses the revive in the same case.
    auto price = [&relive](std::size_t i) { return relive.isArray() && i < relive.length() ? textOf(relive[i]) : ""; };

    mBox_a = std::make_shared<engine::display::Sprite>();
    addChildAt(mBox_a, 0);
    mBg_stage = GlobalFunction::createImage("UI_boss_bg_1_", true);
    // Blend mode "none" draws the backdrop without mixing in what lies behind it, so an image with
    // transparent parts would not suit here.
    mBg_stage->setBlendMode("none");
    mBg_stage->setTouchable(false);
    // This is the backdrop's resting height. clearClip_boss puts the image back here, so a new
    // position has to be changed in this field and not on the image alone.
    mBg_stage_yy = -110;
    mBg_stage->setY(mBg_stage_yy);
    mBox_a->addChild(mBg_stage);
    auto panel = GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", static_cast<int>(W + 5), 260,
                                                   platform::geom::Rectangle(110, 55, 70, 20));
    panel->setTouchable(false);
    panel->setY(CH - 260);
    mBox_a->addChild(panel);
    auto divider = std::make_shared<engine::display::Quad>(2, panel->height() - 30, 0x9A6E3D);
    divider->setX(panel->x() + 10 + panel->width() / 2);
    divider->setY(panel->y() + (panel->height() - divider->height()) / 2);
    mBox_a->addChild(divider);

    mBtn_inter2 = std::make_shared<element::ZAV_Button>("", "UI_boss_btn_fight_0000");
    // Truncated so that the button starts on a whole pixel: a stage of 640 and a button of 201
    // give 219.5, which becomes 219.
    mBtn_inter2->setX(std::trunc((W - mBtn_inter2->width()) / 2));
    mBtn_inter2->setY(panel->y() - mBtn_inter2->height() + 2);
    mBtn_inter2->addEventListener(Event::TRIGGERED, listen(this, &PanelBossBattle::onTRIGGERED_fight));
    addChild(mBtn_inter2);

    auto hint = GlobalFunction::createTextField(120, 30, global::text(90405), "", 20, 0x111111, false);
    hint->setX(divider->x() + 2);
    hint->setY(mBtn_inter2->y() + mBtn_inter2->height() + 20);
    addChild(hint);

    mBox_re = std::make_shared<engine::display::Sprite>();
    mBox_reSuper = std::make_shared<engine::display::Sprite>();
    mBox_re->setVisible(false);
    mBox_reSuper->setVisible(false);
    auto superBtn = std::make_shared<element::ZAV_Button>("", "UI_boss_reborn_0000");
    superBtn->addEventListener(Event::TRIGGERED, listen(this, &PanelBossBattle::onTRIGGERED_rebornSuper));
    mBox_reSuper->addChild(superBtn);
    auto reBtn = std::make_shared<element::ZAV_Button>("", "UI_boss_reborn_super_0000");
    reBtn->addEventListener(Event::TRIGGERED, listen(this, &PanelBossBattle::onTRIGGERED_reborn));
    mBox_re->addChild(reBtn);
    addChild(mBox_reSuper);
    addChild(mBox_re);
    mBox_reSuper->setX(0);
    mBox_reSuper->setY(panel->y() - superBtn->height() + 5);
    mBox_re->setX(W - reBtn->width());
    mBox_re->setY(panel->y() - reBtn->height() + 5);
    // super_relive is a share, so 0.5 is shown as 50. A missing value becomes NaN, which ToInt32
    // turns into 0.
    auto bonus = label(global::text(20372, platform::ToInt32(numberOf(mCfg_boss["super_relive"]) * 100)), 165, 35,
                       "center");
    bonus->setY(superBtn->height() - bonus->height() - 5);
    mBox_reSuper->addChild(bonus);
    auto superPrice = std::make_shared<element::ZAV_MutilTextFieldIcon>("", price(1), "UI_money_coin_0_0000", 0xFFFFFF,
                                                                         0xFFFFFF, 20);
    superPrice->shadowFilter(0x171717);
    superPrice->setX(140);
    superPrice->setY(mBox_reSuper->height() - superPrice->height());
    mBox_reSuper->addChild(superPrice);
    auto rePrice = std::make_shared<element::ZAV_MutilTextFieldIcon>("", price(0), "UI_money_coin_0_0000", 0xFFFFFF,
                                                                      0xFFFFFF, 20);
    rePrice->shadowFilter(0x171717);
    rePrice->setX(80);
    rePrice->setY(mBox_re->height() - superPrice->height());
    mBox_re->addChild(rePrice);

    auto frame = GlobalFunction::createImage("UI_boss_bg_0_0000");
    frame->setTouchable(false);
    frame->setY(mBtn_inter2->y() - 35);
    addChild(frame);
    mTxtLast = label("", static_cast<int>(frame->width()), 35, "center");
    mTxtLast->setX(frame->width() - mTxtLast->width() + 150);
    mTxtLast->setY(frame->y());
    addChild(mTxtLast);
    // This image is made for its width alone, which the caption takes over. It is disposed without
    // being added to the stage.
    auto measure = GlobalFunction::createImage("UI_boss_bg_5_0000");
    auto caption = label(global::text(20368), static_cast<int>(measure->width()), 35, "left");
    measure->dispose();
    caption->setX(frame->x() + 20);
    caption->setY(frame->y());
    addChild(caption);
    mTxt_enhance = label("", 180, 46, "left");
    // Placed by the bounds of the drawn text and not by the field's width, so the line follows the
    // caption closely however long its translation is.
    mTxt_enhance->setX(caption->x() + caption->textBounds().width + 10);
    mTxt_enhance->setY(caption->y() + caption->textBounds().height - 30);
    addChild(mTxt_enhance);

    _mBox = std::make_shared<engine::display::Sprite>();
    _mBox->setTouchable(false);
    _mBox->setVisible(false);
    _bgCoin = GlobalFunction::createImage("UI_wordbg_yellow_0_0000");
    _bgCoin->setScaleX(1.2);
    _bgCoin->setScaleY(1.2);
    _mBox->addChild(_bgCoin);
    _mTxt_currentCoin = std::make_shared<element::ZAV_MutilTextFieldIcon>(
        global::text(90406), textOf(userData()["coin"]), "UI_money_coin_0_0000", 0x171717, 0x171717, 20);
    _mTxt_currentCoin->setX(_bgCoin->x() + 40);
    _mTxt_currentCoin->setY(_bgCoin->y() + 2);
    _mBox->addChild(_mTxt_currentCoin);
    _timer = GlobalFunction::createImage("UI_activity_time_0000");
    _timer->setX(_mTxt_currentCoin->x() + _timer->width() / 2 + 20);
    _timer->setY(_mTxt_currentCoin->y() + _mTxt_currentCoin->height() + 10);
    _mBox->addChild(_timer);
    mTxt_timer = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mTxt_timer->setFilter(GlobalFunction::getShadowFilters());
    mTxt_timer->setX(_timer->x() + _timer->width());
    mTxt_timer->setY(_timer->y() - 2);
    _mBox->addChild(mTxt_timer);
    // Centred by the coin backdrop, whose width already includes the 1.2 scale. The width of the
    // whole box would also count the timer row and could shift the backdrop off centre.
    _mBox->setX(mBtn_inter2->x() + mBtn_inter2->width() / 2 - _bgCoin->width() / 2);
    _mBox->setY(mBtn_inter2->y() + 20);
    addChild(_mBox);

    // mBlood_halfA stands for the lower half of the boss's health and mBlood_halfB for the upper
    // half, which empties first. The light on the lower bar stays hidden until check_blood finds
    // the upper half used up.
    mBlood_halfA = healthBar();
    if (mBlood_halfA->top()) mBlood_halfA->top()->setVisible(false);
    mBlood_halfA->setX(8);
    mBlood_halfA->setY(mBg_stage->y() + 10);
    addChild(mBlood_halfA);
    mBlood_halfB = healthBar();
    mBlood_halfB->setX(8);
    mBlood_halfB->setY(mBlood_halfA->y() + 30);
    addChild(mBlood_halfB);

    mBoss_box = std::make_shared<engine::display::Sprite>();
    // Makes the boss three times on the same spot: plain, tinted red and tinted white, the tinted
    // copies hidden at first. An alpha of 0 means no filter. The pivot lies in the middle, so the
    // stored resting position is the image's centre.
    auto bossImage = [this, W](std::uint32_t tint, double alpha, bool visible) {
        auto image = GlobalFunction::createImage("UI_boss_ui_0_0000");
        image->setPivotX(image->width() / 2);
        image->setPivotY(image->height() / 2);
        mClip_boss_xx = W / 2;
        mClip_boss_yy = image->height() / 2 - 90;
        image->setX(mClip_boss_xx);
        image->setY(mClip_boss_yy);
        if (alpha > 0) {
            auto blur = engine::filters::BlurFilter::create(1, 1, 1);
            blur->setUniformColor(true, tint, alpha);
            image->setFilter(blur);
        }
        image->setVisible(visible);
        mBoss_box->addChild(image);
        return image;
    };
    mBoss = bossImage(0, 0, true);
    mBoss_red = bossImage(0x990000, 0.7, false);
    mBoss_white = bossImage(0xFFFFFF, 0.5, false);
    // The clip begins at -90 because the image's top edge lies there: a 600 high image has its
    // centre at 300 - 90 = 210 and so its top at -90. If the offset in bossImage changes, this one
    // has to change with it.
    const platform::geom::Rectangle bossClip(0, -90, W, mBoss->height());
    mBoss_box->setClipRect(&bossClip);
    // Index 1 puts the boss right above the backdrop box at index 0 and below the buttons, frame
    // and health bars, although those were added earlier.
    addChildAt(mBoss_box, 1);
    if (mBtn_back) mBtn_back->setY(20 - mBtn_back->height());

    mBox_report = std::make_shared<engine::display::Sprite>();
    // The clip hides a new line while it waits below the box, and old lines once they have
    // scrolled out at the top.
    const platform::geom::Rectangle reportClip(0, 0, REPORT_W, REPORT_H);
    mBox_report->setClipRect(&reportClip);
    mBox_report->setX(panel->x() + 15);
    mBox_report->setY(panel->y() + 25);
    addChild(mBox_report);

    mTimer_count = 0;
    // Stays true until reService_status clears it. Meanwhile timerFun does not call
    // check_selfFight, as the first state has not come yet.
    mService_status = true;
    // The first function checks the ranking's shape and takes nothing from the page. The second
    // one draws, and so needs the page.
    net::SendServiceRPCFun::send_user_enter_zoneboss(screen::guardedReply(
        *this, [](const Value& re) { readRanking(re, "user.enter_zoneboss"); }, [this](const Value& re) { reService_status(re); }));
    music(sound::SoundManager::SOUND_COMBAT_4);
}

void PanelBossBattle::reService_status(const Value& _re) {
    mService_status = false;
    mTimer_count = 0;
    // A reply without a record sets null, which drops the earlier state. check_other, setRankList
    // and check_blood test for an object before they read it.
    mBoss_data = _re[net::SendAndSelect::DATA].isObject() ? _re[net::SendAndSelect::DATA] : Value::null();
    // Runs one step at once, so the page does not wait for the tick. mService_status has to be
    // cleared before this, or the step would skip check_selfFight.
    timerFun();
    check_other();
    setRankList();
    setFightOther();
    // A boss that has ended needs no more polling, so the tick stops here and the start below is
    // not reached.
    if (mBoss_data.isObject() && truthy(mBoss_data["is_end"])) {
        stopSecondTick();
        return;
    }
    // The first check keeps a poll reply from starting a second tick beside the running one. The
    // second keeps the tick off after the tear-down, which sets mService to false.
    if (!secondTickRunning() && mService) startSecondTick([this] { timerFun(); });
}

void PanelBossBattle::timerFun() {
    if (!mService) return;
    mTimer_count += 1;
    // With mTimer_report_cfg at 5, four calls run check_selfFight and the fifth sends the poll
    // instead. Fight and revive replies set the count back to 0, which puts the next poll off by a
    // full interval.
    if (mTimer_count >= mTimer_report_cfg) {
        mTimer_count = 0;
        net::SendServiceRPCFun::send_user_get_zoneboss(screen::guardedReply(
            *this, [](const Value& re) { readRanking(re, "user.get_zoneboss"); }, [this](const Value& re) { reService_status(re); }));
    } else if (!mService_status) {
        check_selfFight();
    }
    mTimer_report += 1;
    // A line is tried on every second call, which normally leaves the half-second scroll of the
    // line before it time to finish.
    if (static_cast<long long>(mTimer_report) % 2 == 0) setReport();
}

// ---- Report ----

void PanelBossBattle::check_other() {
    Value fresh = Value::newArray();
    if (mBoss_data.isObject() && mBoss_data["report_list"].isArray() && mBoss_data["report_list"].length() > 0) {
        Value list = mBoss_data["report_list"];
        auto& items = list.array()->items;
        std::reverse(items.begin(), items.end());
        fresh = list;
    }
    // Keeps the log from growing for as long as the page is open: above REPORT_KEEP entries it
    // starts over with the fresh ones, read from 0. The ids in mReportArrTemp are kept, so a line
    // that was already shown does not come back.
    if (mReportArr.length() > REPORT_KEEP) {
        mReportIndex = 0;
        mReportArr = Value::newArray();
        for (std::size_t i = 0; i < fresh.length(); ++i) mReportArr.push(fresh[i]);
    } else {
        // Fresh entries go behind the old ones, so mReportIndex still points at the same entry.
        Value joined = Value::newArray();
        for (std::size_t i = 0; i < mReportArr.length(); ++i) joined.push(mReportArr[i]);
        for (std::size_t i = 0; i < fresh.length(); ++i) joined.push(fresh[i]);
        mReportArr = joined;
    }
}

// Shows at most one line per call. The loop passes over entries whose id was handled before or
// that give no words, and returns after the first one it can show, or when the log is used up.
void PanelBossBattle::setReport() {
    while (true) {
        if (!mReportArr.isArray() || mReportArr.length() == 0) return;
        // The index rests at the log's length, so entries that check_other appends later are
        // picked up from there.
        if (mReportIndex >= static_cast<int>(mReportArr.length())) {
            mReportIndex = static_cast<int>(mReportArr.length());
            return;
        }
        const Value entry = mReportArr[static_cast<std::size_t>(mReportIndex)];
        if (!mBox_report) return;
        const std::string key = textOf(entry["data"]["id"]);
        if (std::find(mReportArrTemp.begin(), mReportArrTemp.end(), key) != mReportArrTemp.end()) {
            mReportIndex += 1;
            continue;
        }
        // The id is stored before the words are made, so an entry that gives an empty line is not
        // tried again when a later poll repeats it.
        mReportArrTemp.push_back(key);
        // Stops a scroll that is still running. Otherwise its tweens and the new ones would both
        // set the height of the same lines.
        if (mJuggler_report) mJuggler_report->purge();
        mReportIndex += 1;
        const std::string words = reportText(entry);
        if (words.empty()) continue;
        // mReportLines runs parallel to the children of mBox_report: a text is added here with its
        // line, and delReportUI erases the first text with the first child.
        mReportLines.push_back(words);
        auto line = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
        line->setWidth(REPORT_W);
        line->setText(utils::Tools::formatLineX(words, utils::ColorList({0x171717, 0x171717, 0x003300, 0x990000}), 14, 20,
                                                false, "left"));
        line->setX(10);
        // The line starts right below the clip and so is out of sight until the scroll lifts it
        // in.
        line->setY(REPORT_H);
        mBox_report->addChild(line);
        // The line holds this callback itself, so a strong pointer to it here would be a cycle
        // that keeps the line alive.
        std::weak_ptr<com::pelvan::display::TextFieldHtmlRenderer> weak = line;
        // The scroll starts from the layout callback because the text's height, which decides how
        // far to move, is read from the laid-out text.
        line->mLayoutFun = subscriptions().guard([this, weak](const std::vector<Value>&) {
            auto shown = weak.lock();
            if (!shown || !mBox_report || !mJuggler_report) return;
            const double h = shown->getTextSnapshotFrame().height;
            const int n = mBox_report->numChildren();
            // Moves the new line and the older ones up by the new line's height. At a height of 24
            // the new line goes from REPORT_H to REPORT_H - 24, and a line that stood there goes
            // to REPORT_H - 48.
            for (int i = 0; i < n; ++i) {
                auto child = mBox_report->getChildAt(i);
                auto tween = std::make_shared<engine::animation::Tween>(Value(child), 0.5);
                tween->animate("y", child->y() - h);
                // One tween carries the callback, so delReportUI runs once per scroll and not once
                // per line.
                if (i == n - 1)
                    tween->setOnComplete(engine::utils::Callback(
                        std::function<void()>(subscriptions().guard([this] { delReportUI(); }))));
                mJuggler_report->add(tween);
            }
        });
        return;
    }
}

void PanelBossBattle::delReportUI() {
    // At most one line, the oldest, goes per scroll, and none while the box is no taller than
    // REPORT_H.
    if (!mBox_report || mBox_report->height() <= REPORT_H || mBox_report->numChildren() == 0) return;
    mBox_report->removeChildAt(0, true);
    if (!mReportLines.empty()) mReportLines.erase(mReportLines.begin());
}

// ---- Ranking strip ----

void PanelBossBattle::setRankList() {
    if (!mBoss_data.isObject() || !mBoss_data["rank_list"].isArray()) return;   // the strip stays as it was
    delList();
    auto layout = screen::topRowsLayout();
    mList = std::make_shared<lattice::controls::List>();
    mList->setIsSelectable(false);
    mList->setWidth(280);
    mList->setHeight(190);
    mList->setLayout(layout);
    mList->setVerticalScrollBarFactory(&GlobalData::verticalScrollBarFactory);
    mList->setSnapScrollPositionsToPixels(true);
    mList->setX((mBox_report ? mBox_report->x() : 0) + 326);
    mList->setY((mBox_report ? mBox_report->y() : 0) + 22);
    addChild(mList);
    // The list starts empty and addList fills it through setListTimer. A ranking without rows
    // leaves the strip blank.
    mList->setDataProvider(std::make_shared<lattice::data::ListCollection>(Value::newArray()));
    addList();
}

void PanelBossBattle::addList() {
    if (!mList || !mBoss_data.isObject()) return;
    const Value rows = rankRows(mBoss_data);
    if (rows.length() == 0) return;
    setListTimer(mList, rows, element::ItemBossRank::registerRow(), false, -1);
}

// Builds one row per ranking entry, in the server's order, with its position counted from 0 in
// indexID_s. A record that is no object or has no list gives an empty array, on which addList
// stops.
Value PanelBossBattle::rankRows(const Value& record) {
    Value rows = Value::newArray();
    const Value& ranks = record.isObject() ? record["rank_list"] : Value::undefined();
    for (std::size_t i = 0; ranks.isArray() && i < ranks.length(); ++i) {
        Value row = screen::recordRow(ranks[i]);
        row.set("status", -1);
        row.set("indexID_s", static_cast<std::int32_t>(i));
        rows.push(row);
    }
    return rows;
}

// ---- Attack and revive ----

void PanelBossBattle::onTRIGGERED_fight(Event* _event) {
    // Without an event the page's own fight button is taken, so the method can be called directly.
    // Either way a disabled button sends nothing.
    auto* button = _event ? dynamic_cast<element::ZAV_Button*>(_event->currentTarget()) : mBtn_inter2.get();
    if (!button || !button->enabled()) return;
    attack();
}

void PanelBossBattle::attack() {
    net::SendServiceRPCFun::send_user_attack_zoneboss(
        screen::guardedReply(*this, [](const Value& re) { applyFightRecord(re[net::SendAndSelect::DATA]); },
                             [this](const Value& re) { reService_fight(re); }),
        Value::newObject({{"attack_num", ZoneBossRecord::attackNum(mBoss_data)}}));
}

void PanelBossBattle::reService_fight(const Value& _re) {
    const Value& data = _re[net::SendAndSelect::DATA];
    mTimer_count = 0;
    if (mTxt_timer) mTxt_timer->setVisible(true);
    if (_timer) _timer->setVisible(true);
    // A fight reply can come while no state is held. The empty object gives the fields below a
    // place to go.
    if (!mBoss_data.isObject()) mBoss_data = Value::newObject();
    const ReplyFields fields(data, "user.attack_zoneboss");
    // The boss and the ranking stay as they were when the reply leaves them out.
    if (const Value* boss = fields.object("boss", ReplyFields::Optional)) mBoss_data.set("boss", *boss);
    if (const Value* log = fields.object("attack_log", ReplyFields::Optional)) mBoss_data.set("attack_log", *log);
    const Value* ranks = fields.list("rank_list", ReplyFields::Optional);
    if (ranks) mBoss_data.set("rank_list", *ranks);
    // Unlike the boss and the ranking, a report that is left out empties the old one. Otherwise
    // check_other would append the earlier entries to the log a second time.
    if (const Value* reports = fields.list("report_list", ReplyFields::Optional)) mBoss_data.set("report_list", *reports);
    else mBoss_data.set("report_list", Value::newArray());
    // Once the end has begun, the reply is still merged into the record, but the page is not
    // redrawn.
    if (mBossIsOver) return;
    // mBossIsOver is false at this point, so the last branch of this method is reached when one of
    // the calls from here on sets it.
    check_selfFight();
    check_other();
    if (ranks) setRankList();   // without a ranking the strip stays as it was
    setFightOther();
    // The attack's damage: a fight reply without it cannot be read (the player is told).
    const auto hp = fields.number("attack_hp", ReplyFields::Essential);
    if (hp && *hp > 0) {
        setFightSelf(*hp);
        // Has to come before the new juggler is made, because clearing the old strike also resets
        // mJuggler_boss.
        clearClip_boss();
        mJuggler_boss = std::make_unique<engine::animation::Juggler>();
        check_teamClip(1);
        if (!truthy(data["boss"]["is_end"])) mClip_reLife_b = false;
    } else if (mBossIsOver) {
        // No strike to show: the boss's end plays at once, which gives the page back its touch
        // (the end left it untouchable, waiting for the strike's last frame).
        setClip_bossOver();
    }
}

void PanelBossBattle::onTRIGGERED_reborn(Event*) { checkReborn(0); }
void PanelBossBattle::onTRIGGERED_rebornSuper(Event*) { checkReborn(1); }

// _coinID is the position in the price list and also picks the revive: 0 is the plain one, 1 the
// super one. The request goes out from the dialog's OK button, not from here.
void PanelBossBattle::checkReborn(int _coinID) {
    const Value& relive = GlobalData::s_mConfig_simple["zone_boss"]["relive_coin"];
    if (!relive.isArray() || static_cast<std::size_t>(_coinID) >= relive.length()) return;   // no price: no revive
    const std::int32_t cost = platform::ToInt32(platform::ToNumber(relive[static_cast<std::size_t>(_coinID)]));
    const double coins = numberOf(userData()["coin"]);
    // Written as a negated comparison so that NaN, from a missing coin balance, counts as too
    // little. A plain "coins < cost" would let it through.
    if (!(coins >= cost)) {
        GlobalFunction::popErrorCoin(cost, {}, "");
        return;
    }
    GlobalFunction::AlertButtonGroup group;
    std::string body;
    if (_coinID == 0) {
        body = global::text(90136, cost);
        group.ok = subscriptions().guard([this] { send_user_reborn(); });
    } else {
        const double share = numberOf(GlobalData::s_mConfig_simple["zone_boss"]["super_relive"]) * 100;
        body = global::text(90137, cost, share);
        group.ok = subscriptions().guard([this] { send_user_super_reborn(); });
    }
    group.no = [] { GlobalFunction::functionNull(); };
    GlobalFunction::popAlert("", utils::Tools::formatLineX(body, GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left"),
                             group, true);
}

void PanelBossBattle::send_user_reborn() {
    net::SendServiceRPCFun::send_user_reborn(screen::guardedReply(
        *this, [](const Value& re) { return applyRebornRecord(re[net::SendAndSelect::DATA]); },
        [this](const Value& re, std::int32_t paid) {
            // mRe_status records which revive was paid for, 1 for the plain one and 2 for the
            // super one. It is set before reService_reborn redraws the page, and a reply that cost
            // nothing leaves it unchanged.
            if (paid > 0) mRe_status = 1;
            reService_reborn(re);
        }));
}

void PanelBossBattle::send_user_super_reborn() {
    net::SendServiceRPCFun::send_user_super_reborn(screen::guardedReply(
        *this, [](const Value& re) { return applyRebornRecord(re[net::SendAndSelect::DATA]); },
        [this](const Value& re, std::int32_t paid) {
            if (paid > 0) mRe_status = 2;
            reService_reborn(re);
        }));
}

void PanelBossBattle::reService_reborn(const Value& _re) {
    const Value& data = _re[net::SendAndSelect::DATA];
    mTimer_count = 0;
    if (mJuggler_reLife && mBox_reSuper && mBox_re) {
        // The boxes slide out by their pivot, so their x stays the same. A box 200 wide at x 0
        // covers -200 to 0 once its pivotX is 200, while a negative pivot pushes the other box out
        // to the right. Starting from 0 makes each slide run its full length.
        mBox_reSuper->setPivotX(0);
        mBox_re->setPivotX(0);
        auto a = std::make_shared<engine::animation::Tween>(Value(mBox_reSuper), 0.1);
        a->animate("pivotX", mBox_reSuper->width());
        mJuggler_reLife->add(a);
        auto b = std::make_shared<engine::animation::Tween>(Value(mBox_re), 0.1);
        b->animate("pivotX", -mBox_re->width());
        // Both slides last 0.1 seconds and this one is added last, so its completion can clear up
        // after the two of them.
        b->setOnComplete(
            engine::utils::Callback(std::function<void()>(subscriptions().guard([this] { onComplete_reLife(); }))));
        mJuggler_reLife->add(b);
    }
    if (!mBoss_data.isObject()) mBoss_data = Value::newObject();
    const ReplyFields fields(data, "user.reborn");
    Value boss = mBoss_data["boss"];
    if (boss.isObject()) boss.set("is_end", data["is_end"]);
    // The reply's boss replaces the one shown when its is_end is the boolean true. In other cases
    // the page keeps the boss it has.
    if (const Value* fresh = fields.object("boss", ReplyFields::Optional))
        if ((*fresh)["is_end"].isBool() && (*fresh)["is_end"].asBool()) mBoss_data.set("boss", *fresh);
    if (const Value* log = fields.object("attack_log", ReplyFields::Optional)) mBoss_data.set("attack_log", *log);
    check_selfFight();
    check_other();
    if (_mTxt_currentCoin) _mTxt_currentCoin->setTxt2(textOf(userData()["coin"]));
}

// ---- Health bar ----

void PanelBossBattle::check_blood() {
    if (!mBoss || !mBoss_data.isObject() || !mBlood_halfA || !mBlood_halfB) return;
    const auto blood = bloodOf(mBoss_data["boss"]);
    // At full health, or when the numbers cannot be read, the bars stay as they are.
    if (!blood) return;
    // While the upper half has health left, its bar takes the ratio and the lower bar stays full.
    // After that the lower bar takes over and the upper one is set to 0.
    if (blood->upper > 0) {
        mBlood_halfB->setClip(blood->upper, 0xFFFF00);
        mBlood_halfB->setRatio(blood->upper);
        mBlood_halfA->setRatio(1);
    } else {
        if (mBlood_halfA->top()) mBlood_halfA->top()->setVisible(true);
        mBlood_halfA->setClip(blood->lower, 0xFFFF00);
        mBlood_halfA->setRatio(blood->lower);
        mBlood_halfB->setRatio(0);
    }
}

// Ends a strike at whatever point it has reached: the tweens are purged before their clips go, and
// the backdrop and boss return to their resting places. It can be called with no strike running,
// since the pointers are checked.
void PanelBossBattle::clearClip_boss() {
    if (mJuggler_boss) mJuggler_boss->purge();
    drop(mClip_boss);
    drop(mClip_boss_bg);
    drop(mClip_boss_blood);
    if (mBg_stage) mBg_stage->setY(mBg_stage_yy);
    if (mBoss) {
        mBoss->setY(mClip_boss_yy);
        mBoss->setAlpha(1);
    }
    mClip_boss_timer = mClip_boss_frame = 0;
    mClip_boss_status = 0;
    mJuggler_boss.reset();
}

void PanelBossBattle::setClip_bossOver() {
    // The juggler also marks that the end has begun, so further calls do nothing until the
    // tear-down resets it.
    if (mJuggler_bossOver) return;
    clearClip_boss();
    mClip_boss_status = 0;
    mClip_boss_timer = mClip_boss_frame = 0;
    mJuggler_bossOver = std::make_unique<engine::animation::Juggler>();
    playSound("E_9020");
    if (auto* overlay = BossOverlay::get()) overlay->after(0.5, [] { playSound("worldBoss2"); });
    playSound("worldBoss2");
    music(sound::SoundManager::SOUND_MAIN);
}

void PanelBossBattle::onComplete_other(const std::shared_ptr<engine::display::Image>& _arg) {
    if (!_arg) return;
    // Taken out of mStrikes first, so the tear-down, which drops what is left in that list, does
    // not meet the image again.
    mStrikes.erase(std::remove(mStrikes.begin(), mStrikes.end(), _arg), mStrikes.end());
    _arg->removeFromParent(true);
}

void PanelBossBattle::onComplete_reLife() {
    // The juggler is gone after the tear-down, so a completion that comes late stops here.
    if (!mJuggler_reLife) return;
    if (mBox_reSuper) mJuggler_reLife->removeTweens(Value(mBox_reSuper));
    if (mBox_re) mJuggler_reLife->removeTweens(Value(mBox_re));
    mJuggler_reLife->purge();
}

// ---- Back and tear-down ----

void PanelBossBattle::onBTN_NAME_BACK() {
    // Set before the panel is shown, so that the selection is already in place when "panel_maze"
    // opens.
    GlobalData::s_tempMazeSelect = "zone_boss";
    GlobalFunction::showPanel_Center("panel_maze");
}

void PanelBossBattle::onREMOVED_FROM_STAGE(Event* _event) {
    if (auto* overlay = BossOverlay::get()) overlay->clear();
    clearClip_boss();
    // From here on timerFun returns at once, and reService_status cannot start the tick again.
    mService = false;
    mService_status = false;
    stopSecondTick();
    removeEventListeners(Event::ENTER_FRAME);
    // The tweens are purged before the objects they move are disposed below. The jugglers
    // themselves are released near the end.
    for (auto* juggler : {mJuggler_report.get(), mJuggler_reLife.get(), mJuggler_other.get(), mJuggler_bossOver.get()})
        if (juggler) juggler->purge();
    // The two tinted images own blur filters. These are disposed first and detached, so that
    // dropping the images does not come upon a filter that is already gone.
    for (auto* image : {&mBoss_red, &mBoss_white})
        if (*image && (*image)->filter()) {
            (*image)->filter()->clearCache();
            (*image)->filter()->dispose();
            (*image)->setFilter(nullptr);
        }
    for (auto& strike : mStrikes) drop(strike);
    mStrikes.clear();
    if (mBlood_halfA) mBlood_halfA->dispose();
    if (mBlood_halfB) mBlood_halfB->dispose();
    drop(mBoss_red);
    drop(mBoss_white);
    drop(mBoss);
    drop(mBoss_box);
    drop(mBg_stage);
    drop(mBlood_halfA);
    drop(mBlood_halfB);
    screen::removeAndDispose(mBox_re, mBox_reSuper, mBox_report, _mBox, mBtn_inter2, mTxtLast, mTxt_enhance);
    // These four were children of _mBox, which has just been removed, so the fields are merely
    // emptied. updateCoin tests for this null.
    mTxt_timer = nullptr;
    _timer = nullptr;
    _bgCoin = nullptr;
    _mTxt_currentCoin = nullptr;
    PanelBossInfo::onREMOVED_FROM_STAGE(_event);
    mJuggler_report.reset();
    mJuggler_reLife.reset();
    mJuggler_other.reset();
    mJuggler_bossOver.reset();
    mReportArr = Value::newArray();
    mReportArrTemp.clear();
    mReportLines.clear();
    rootLayersVisible(true);
    music(sound::SoundManager::SOUND_MAIN);
    // Comes last because mBg_stage drew from this texture. Freeing it before the image was dropped
    // would leave the image with a texture that no longer exists.
    GlobalFunction::delTextureByBD("UI_boss_bg_1_");
}

}  // namespace com::pelvan::game::ui::panel
